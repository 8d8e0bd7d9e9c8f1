#include "pricing/local_pricing.h"
#include "quotes/local_call.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text.h"

#include "platform/console/keys.h"
#include "display/display_fixture.h"
#include "support/kit_fixture.h"

namespace {

using platform::kEnter;
using platform::kEsc;

// Three exchanges: Coronado, El Cajon and San Diego; zone 1 within each, zone 2 between
// Coronado and San Diego, zone 3 between Coronado and El Cajon, toll between El Cajon
// and San Diego.
const char* const kPrefixes =
    "232,SD,SAN DIEGO\n"
    "440,EC,EL CAJON\n"
    "555,SD,SAN DIEGO\n"
    "435,CO,CORONADO\n"
    "999,X,END\n"
    "777,SD,AFTER THE END\n";
const char* const kMatrix =
    "3\n"
    "CO,EC,SD\n"
    "CO,4\n"
    "EC,10,4\n"
    "SD,8,12,4\n";
const char* const kTariff =
    "** OTHER COMPANY,\"June 1, 1980\",OTHER\n"
    "1\n"
    "4,9\n"
    "** PACIFIC BELL OF SAN DIEGO,\"January 1, 1990\",LOCAL\n"
    "4\n"
    "4,1\n"
    "8,2\n"
    "10,3\n"
    "12,4\n"
    "** END\n";
const char* const kHours =
    "** Day,Evening,Night\n"
    "LOCAL,Mon-Fri 8am-5pm,Mon-Fri 5pm-11pm,All other times\n"
    "** END\n";

using display_testing::Cents;

class LocalPricing : public testing_support::KitTest {
 protected:
  testing_support::TempDir dir;
  refdata::SetupValues setup{};
  display::AnswerSource answers;
  display::RatesSession session;
  std::vector<std::string> screens;  // the rate displays' screens, as F7 sees them

  LocalPricing() {
    setup.prefix = "232";
    session.environment = {&answers, "1"};  // as the shell lends it for the lookup
    // F7 shows what the display was given; the refusal tone would stand in for it otherwise.
    answers.Choice([] { return std::optional<display::AnswerValue>(0); }, nullptr);  // the main menu's choice
    session.hooks.fastAdd = [this](ui::Kit&, const display::StoredLookup& s) {
      screens.push_back(platform::ScreenText(console.screen()));
      stored = s;
    };
  }
  void WriteData(const std::string& tariff = kTariff, const std::string& hours = kHours) {
    dir.Write("PFIX619.DAT", kPrefixes);
    dir.Write("MTRX619.DAT", kMatrix);
    dir.Write("RATES619.DAT", tariff);
    dir.Write("HOUR.DAT", hours);
  }
  // Runs the front end on `keys`, playing back `played` when it is given.
  void Run(const std::string& keys, const std::optional<display::StoredLookup>& played = std::nullopt) {
    if (played) answers.StartPlayback(*played);
    backend.Type(keys);
    pricing::RunLocalPricing(kit, setup, answers, session);
    EXPECT_TRUE(backend.ScriptEmpty());
  }
  int Bells() {
    int n = 0;
    for (const auto& t : backend.tones) n += t.hertz == 896;
    return n;
  }
  display::StoredLookup stored{};
};

// Types the TO answer, leaves the form, looks at the display through F7 and leaves it,
// then leaves the next form empty.
std::string PriceTo(const std::string& to) { return to + kEsc + platform::kF7 + kEsc + kEsc; }

TEST(LocalRates, LaterPeriodsThirtyAndSixtyPercentLess) {
  rates::RatePeriods periods;
  quotes::SetLocalRates(10, 3, periods);
  const float first[] = {10, 7, 4}, additional[] = {3, 2.1f, 1.2f};
  for (std::size_t k = 0; k < periods.size(); ++k) {
    EXPECT_FLOAT_EQ(periods[k].first, first[k]) << k;
    EXPECT_FLOAT_EQ(periods[k].additional, additional[k]) << k;
  }
}

TEST_F(LocalPricing, EscapeOnTheUntouchedFormLooksNothingUp) {
  // The form as it waits for the first key.
  EXPECT_THROW(pricing::RunLocalPricing(kit, setup, answers, session), platform::ScriptExhausted);
  EXPECT_EQ(At(2, 3, 57), "PACIFIC BELL OF SAN DIEGO LOCAL call pricing information.");
  EXPECT_NE(Row(4).find("For the local call you would like to price, please enter:"), std::string::npos);
  EXPECT_EQ(At(6, 3, 39), "Prefix of the number you are calling TO");
  EXPECT_EQ(At(7, 3, 41), "Prefix of the number you are calling FROM");
  EXPECT_EQ(At(6, 49, 1), "░");
  EXPECT_EQ(At(7, 49, 4), "232░");
  // No data files at all: any lookup would fail on the missing file.
  Run(kEsc);
  EXPECT_EQ(answers.Lookup().answers[0], std::nullopt);
}

TEST_F(LocalPricing, FullNumberToFromTheCallersPrefix) {
  WriteData();
  Run(PriceTo("555-1234"));
  ASSERT_EQ(screens.size(), 1u);
  const std::string& s = screens[0];
  EXPECT_NE(s.find("Calling from:  232 (SAN DIEGO)"), std::string::npos);
  EXPECT_NE(s.find("Calling to:    555 (SAN DIEGO)"), std::string::npos);
  EXPECT_NE(s.find("Rates effective January 1, 1990"), std::string::npos);
  EXPECT_NE(s.find("for this ZONE 1 call are:"), std::string::npos);
  EXPECT_NE(s.find("Day:      Mon-Fri 8am-5pm"), std::string::npos);
  EXPECT_EQ(stored, (display::StoredLookup{0, {232, 555, std::nullopt, std::nullopt}}));
  EXPECT_EQ(answers.Lookup(), stored);
  // Back on a fresh form afterwards.
  EXPECT_EQ(At(6, 49, 3), "░░░");
  EXPECT_EQ(At(7, 49, 3), "232");
}

TEST_F(LocalPricing, ZonesAndRatesFromTheMatrixAndTariff) {
  WriteData();
  struct Case { std::string keys; std::string from; std::string to; std::string zone; std::vector<std::string> first; };
  const Case cases[] = {
      // First-minute 10 and additional 3: 10, 3, 7, 2.1, 4 and 1.2 cents.
      {"440" + kEnter + "435" + kEnter, "Calling from:  435 (CORONADO)", "Calling to:    440 (EL CAJON)",
       "ZONE 3", {"10.0", "7.0", "4.0", "3.0", "2.1", "1.2"}},
      // Codes in descending order are swapped for the matrix; the names stay with their prefixes.
      {"435" + kEsc, "Calling from:  232 (SAN DIEGO)", "Calling to:    435 (CORONADO)",
       "ZONE 2", {"8.0", "5.6", "3.2", "2.0", "1.4", "0.8"}},
      // The same prefix for both: the charge within the exchange.
      {"440" + kEnter + "440" + kEnter, "Calling from:  440 (EL CAJON)", "Calling to:    440 (EL CAJON)",
       "ZONE 1", {"4.0", "2.8", "1.6", "1.0", "0.7", "0.4"}},
      {"232" + kEnter + "440" + kEnter, "Calling from:  440 (EL CAJON)", "Calling to:    232 (SAN DIEGO)",
       "TOLL", {"12.0", "8.4", "4.8", "4.0", "2.8", "1.6"}},
  };
  for (const auto& c : cases) {
    screens.clear();
    backend.Type(c.keys + platform::kF7);
    backend.Type(kEsc + kEsc);
    pricing::RunLocalPricing(kit, setup, answers, session);
    ASSERT_EQ(screens.size(), 1u) << c.keys;
    std::string s = screens[0];
    EXPECT_NE(s.find(c.from), std::string::npos) << c.from;
    EXPECT_NE(s.find(c.to), std::string::npos) << c.to;
    EXPECT_NE(s.find("for this " + c.zone + " call are:"), std::string::npos) << c.zone;
    std::string row12 = s.substr(s.find("First 1 Min:"), 90);
    std::string row13 = s.substr(s.find("Each additional 1 Min:"), 90);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NE(row12.find(Cents(c.first[k])), std::string::npos) << c.zone << k;
      EXPECT_NE(row13.find(Cents(c.first[k + 3])), std::string::npos) << c.zone << k;
    }
  }
}

TEST_F(LocalPricing, AnswerWithoutAPrefixOrOutOfRangeRingsTheBell) {
  WriteData();
  // 2125 is a line number alone: no prefix part. 123 is below 200. Each gives the bell and
  // a fresh form (TO empty, FROM the caller's prefix again).
  Run("2125" + kEsc + "440" + kEnter + "123" + kEnter + kEsc);
  EXPECT_EQ(Bells(), 2);
  EXPECT_TRUE(screens.empty());
  EXPECT_EQ(answers.Lookup().answers[0], std::nullopt);
  EXPECT_EQ(At(7, 49, 3), "232");
}

TEST_F(LocalPricing, ThreeDigitsAreAPrefixWhateverTheMiddleDigit) {
  WriteData();
  dir.Write("PFIX619.DAT", std::string("209,SD,SAN DIEGO\n401,EC,EL CAJON\n") + kPrefixes);
  setup.prefix = "209";
  // TO 401 from the untouched FROM 209; then TO 209 from a typed 401.
  Run("401" + kEsc + platform::kF7 + kEsc + "209" + kEnter + "401" + kEnter + platform::kF7 + kEsc + kEsc);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(screens[0].find("Calling from:  209 (SAN DIEGO)"), std::string::npos);
  EXPECT_NE(screens[0].find("Calling to:    401 (EL CAJON)"), std::string::npos);
  EXPECT_NE(screens[1].find("Calling from:  401 (EL CAJON)"), std::string::npos);
  EXPECT_NE(screens[1].find("Calling to:    209 (SAN DIEGO)"), std::string::npos);
  EXPECT_EQ(Bells(), 0);
}

TEST_F(LocalPricing, FailedLookupsBringTheFormBack) {
  WriteData();
  // 777 stands after the end record: the prefix message waits for a key, then the form.
  Run("777" + kEsc + "x" + kEsc);
  EXPECT_TRUE(screens.empty());
  EXPECT_EQ(answers.Lookup().answers[1], 777);

  // No tariff section, or no period key for it: the form comes back without a message.
  WriteData("** END\n");
  Run("440" + kEsc + kEsc);
  WriteData(kTariff, "** Day\nOTHER,x\n** END\n");
  Run("440" + kEsc + kEsc);
  EXPECT_TRUE(screens.empty());
}

// The county under its codes: PFIX619.DAT keyed by the prefix alone, PFIXAREA.DAT by the
// code and the prefix, where 435 is Coronado under 619 and Oceanside under 760.
class CountyPricing : public LocalPricing {
 protected:
  void SetUp() override {
    WriteData();
    dir.Write("PFIX619.DAT", "232,SD,SAN DIEGO\n420,CV,CHULA VISTA\n435,CO,CORONADO\n454,LJ,LA JOLLA\n999,X,END\n");
    dir.Write("PFIXAREA.DAT", "619,232,SD,\"SAN DIEGO\"\n619,420,CV,\"CHULA VISTA\"\n619,435,CO,\"CORONADO\"\n"
                              "858,454,LJ,\"LA JOLLA\"\n760,435,OC,\"OCEANSIDE\"\n999,999,\"\",\"\"\n");
    dir.Write("MTRX619.DAT", "5\nCO,CV,LJ,OC,SD\nCO,4\nCV,8,4\nLJ,12,12,4\nOC,12,12,10,4\nSD,8,8,8,12,4\n");
  }
  // The n-th display seen without its first row, whose clock moves on.
  std::string Display(std::size_t n) { return screens.at(n).substr(screens.at(n).find('\n')); }
};

TEST_F(CountyPricing, A858CallerIsPricedAsA619CallerFromTheSameExchange) {
  setup.areaCode = refdata::AreaCode(858);
  setup.prefix = "454";
  Run(PriceTo("420"));
  setup.areaCode = refdata::AreaCode(619);
  setup.prefix = "232";
  Run("420" + kEnter + "454" + kEnter + platform::kF7 + kEsc + kEsc);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(screens[0].find("Calling from:  454 (LA JOLLA)"), std::string::npos);
  EXPECT_NE(screens[0].find("Calling to:    420 (CHULA VISTA)"), std::string::npos);
  EXPECT_NE(screens[0].find("for this TOLL call are:"), std::string::npos);
  EXPECT_EQ(Display(0), Display(1));
  EXPECT_EQ(stored, (display::StoredLookup{0, {454, 420, std::nullopt, std::nullopt}}));
}

TEST_F(CountyPricing, TheCallersOwnCodeDecidesWhichTownAPrefixIs) {
  struct Case { const char *area, *prefix, *to, *fromLine, *toLine, *zone; };
  const Case cases[] = {
      {"760", "435", "232", "Calling from:  435 (OCEANSIDE)", "Calling to:    232 (SAN DIEGO)", "TOLL"},
      {"760", "435", "435", "Calling from:  435 (OCEANSIDE)", "Calling to:    435 (OCEANSIDE)", "ZONE 1"},
      {"442", "435", "454", "Calling from:  435 (OCEANSIDE)", "Calling to:    454 (LA JOLLA)", "ZONE 3"},
      {"619", "435", "232", "Calling from:  435 (CORONADO)", "Calling to:    232 (SAN DIEGO)", "ZONE 2"},
  };
  for (const auto& c : cases) {
    screens.clear();
    setup.areaCode = *refdata::AreaCode::Parse(c.area);
    setup.prefix = c.prefix;
    Run(PriceTo(c.to));
    ASSERT_EQ(screens.size(), 1u) << c.area << " " << c.to;
    EXPECT_NE(screens[0].find(c.fromLine), std::string::npos) << c.area << " " << c.fromLine;
    EXPECT_NE(screens[0].find(c.toLine), std::string::npos) << c.area << " " << c.toLine;
    EXPECT_NE(screens[0].find(std::string("for this ") + c.zone + " call are:"), std::string::npos) << c.zone;
  }
}

TEST_F(CountyPricing, ANumberWithItsAreaCodeIsPricedAsThatCodesTown) {
  // From San Diego: Coronado and La Jolla 8 cents (zone 2), Oceanside 12 (toll).
  struct Case { std::string to; const char* toLine; const char* zone; display::AnswerValue stored; };
  const Case cases[] = {
      {"760-435", "Calling to:    435 (OCEANSIDE)", "TOLL", 760435},
      {"7604351234", "Calling to:    435 (OCEANSIDE)", "TOLL", 760435},
      {"1-442-435-1234", "Calling to:    435 (OCEANSIDE)", "TOLL", 442435},
      {"619 435", "Calling to:    435 (CORONADO)", "ZONE 2", 619435},
      {"858-454", "Calling to:    454 (LA JOLLA)", "ZONE 2", 858454},
  };
  for (const auto& c : cases) {
    screens.clear();
    Run(PriceTo(c.to));
    ASSERT_EQ(screens.size(), 1u) << c.to;
    EXPECT_NE(screens[0].find("Calling from:  232 (SAN DIEGO)"), std::string::npos) << c.to;
    EXPECT_NE(screens[0].find(c.toLine), std::string::npos) << c.to;
    EXPECT_NE(screens[0].find(std::string("for this ") + c.zone + " call are:"), std::string::npos) << c.to;
    EXPECT_EQ(stored.answers[1], c.stored) << c.to;
  }
}

TEST_F(CountyPricing, ABarePrefixOfTwoTownsAsksWhichAndPricesTheChoice) {
  // The menu as it waits.
  backend.Type("435" + kEsc);
  EXPECT_THROW(pricing::RunLocalPricing(kit, setup, answers, session), platform::ScriptExhausted);
  EXPECT_NE(Row(2).find("435: CORONADO (619) or OCEANSIDE (760)"), std::string::npos) << Row(2);
  EXPECT_EQ(platform::TrimBlanks(At(5, 3, 38)), "A - CORONADO (619)");
  EXPECT_EQ(platform::TrimBlanks(At(6, 3, 38)), "B - OCEANSIDE (760)");

  struct Case { std::string pick; const char* toLine; display::AnswerValue stored; };
  const Case cases[] = {{"a", "Calling to:    435 (CORONADO)", 619435}, {"b", "Calling to:    435 (OCEANSIDE)", 760435}};
  for (const auto& c : cases) {
    screens.clear();
    Run("435" + kEsc + c.pick + platform::kF7 + kEsc + kEsc);
    ASSERT_EQ(screens.size(), 1u) << c.pick;
    EXPECT_NE(screens[0].find(c.toLine), std::string::npos) << c.pick;
    EXPECT_EQ(stored, (display::StoredLookup{0, {232, c.stored, std::nullopt, std::nullopt}})) << c.pick;
  }
  // A typed FROM of two towns asks as well; leaving the menu brings a fresh form back.
  screens.clear();
  Run("232" + kEnter + "435" + kEnter + kEsc + kEsc);
  EXPECT_TRUE(screens.empty());
  EXPECT_EQ(At(7, 49, 3), "232");
}

TEST_F(CountyPricing, OneTownOrTheCallersOwnPrefixIsNotAsked) {
  // 454 is one town; 435 from a 760 caller on 435 is the caller's own exchange.
  Run(PriceTo("454"));
  setup.areaCode = refdata::AreaCode(760);
  setup.prefix = "435";
  Run(PriceTo("435"));
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(screens[0].find("Calling to:    454 (LA JOLLA)"), std::string::npos);
  EXPECT_NE(screens[1].find("Calling to:    435 (OCEANSIDE)"), std::string::npos);
}

TEST_F(CountyPricing, PlaybackPricesTheStoredTownWithoutAsking) {
  Run(kEsc, display::StoredLookup{0, {232, 760435, std::nullopt, std::nullopt}});
  EXPECT_NE(Row(3).find("Calling to:    435 (OCEANSIDE)"), std::string::npos) << Row(3);
}

// A prefix typed alone is the town under the caller's code: a stored lookup keeps that
// code and plays back the same towns for a caller of another code; one stored by an
// earlier version, without it, takes the code of today's caller.
TEST_F(CountyPricing, AStoredLookupKeepsTheCodeItsBarePrefixesStoodUnder) {
  setup.areaCode = refdata::AreaCode(619);
  setup.prefix = "435";
  answers.Choice([] { return std::optional<display::AnswerValue>(0); }, nullptr, display::CountedAgainst{true, 8191});
  Run(PriceTo("232"));
  ASSERT_TRUE(stored.countedAgainst);
  EXPECT_EQ(stored.countedAgainst->key, "619");
  display::StoredLookup earlier = stored;
  earlier.countedAgainst.reset();
  setup.areaCode = refdata::AreaCode(760);
  struct Case { const char* what; display::StoredLookup played; const char* fromLine; };
  for (const Case& c : {Case{"kept", stored, "Calling from:  435 (CORONADO)"},
                        Case{"earlier", earlier, "Calling from:  435 (OCEANSIDE)"}}) {
    Run(kEsc, c.played);
    EXPECT_NE(Row(2).find(c.fromLine), std::string::npos) << c.what << ": " << Row(2);
  }
}

// A prefix typed with its code is that code's exchange or none: PFIX619.DAT's 420 (Chula
// Vista) is no town of 760 or 858, whose lists lack it; typed alone, it is.
TEST_F(CountyPricing, APrefixTypedWithItsCodeIsThatCodesExchangeOrNone) {
  const struct {
    const char* to;
    bool priced;
  } cases[] = {{"760-420", false}, {"858-420", false}, {"619-420", true}, {"420", true}};
  for (const auto& c : cases) {
    if (c.priced) {
      screens.clear();
      Run(PriceTo(c.to));
      ASSERT_EQ(screens.size(), 1u) << c.to;
      EXPECT_NE(screens[0].find("Calling to:    420 (CHULA VISTA)"), std::string::npos) << c.to;
    } else {
      // The message waits for its key, which the script no longer has.
      backend.Type(std::string(c.to) + kEsc);
      EXPECT_THROW(pricing::RunLocalPricing(kit, setup, answers, session), platform::ScriptExhausted) << c.to;
      EXPECT_NE(platform::ScreenText(console.screen()).find("Prefix  420 is not available in the"), std::string::npos)
          << c.to << "\n" << platform::ScreenText(console.screen());
    }
  }
}

TEST_F(CountyPricing, WithoutTheCountyFileEveryPrefixIsPFIX619sTown) {
  std::filesystem::remove(dir.path() + "/PFIXAREA.DAT");
  Run(PriceTo("435"));
  Run(PriceTo("760-435"));
  ASSERT_EQ(screens.size(), 2u);
  for (const std::string& s : screens) EXPECT_NE(s.find("Calling to:    435 (CORONADO)"), std::string::npos);
}

TEST_F(LocalPricing, PlaybackUsesTheRecordedPrefixesForOneDisplay) {
  WriteData();
  // F7 is refused in playback (no store): the display's ESC then ends the front end.
  Run(platform::kF7 + kEsc, display::StoredLookup{0, {232, 440, std::nullopt, std::nullopt}});
  EXPECT_TRUE(screens.empty());
  EXPECT_NE(Row(2).find("Calling from:  232 (SAN DIEGO)"), std::string::npos);
  EXPECT_NE(Row(3).find("Calling to:    440 (EL CAJON)"), std::string::npos);
}

TEST_F(LocalPricing, PlaybackOfAFailingLookupReturnsAfterItsMessage) {
  WriteData();
  // A prefix no longer in the data, and a recording whose answers are gone: one message
  // each, then back to the caller (no form, no retrying the same answers).
  for (const display::StoredLookup& recorded :
       {display::StoredLookup{0, {232, 777, std::nullopt, std::nullopt}}, display::StoredLookup{0, {}}}) {
    Run("x", recorded);
    EXPECT_NE(Row(12).find("is not available in the"), std::string::npos);
  }
}

}  // namespace
