#include "pricing/long_distance.h"

#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "platform/text.h"
#include "pricing/front_end_fixture.h"
#include "display/display_fixture.h"
#include "refdata/mileage.h"
#include "support/kit_fixture.h"
#include "support/reference_records.h"
#include "refdata/san_diego.h"

namespace {

using platform::kEnter;
using platform::kEsc;
using platform::kF7;
using testing_support::AreaCity;
using testing_support::RateService;

// Service columns: 1 "*" (by distance), 2 a zone key, 3 the Mexico band. Mexico stands
// under its country code, each city led by its city code.
const AreaCity kTijuana = {" 52", "T", "--1", "664 (TIJUANA)", "MX", "11703", " 3253", " -8", "MX"};
const std::vector<AreaCity> kCities = {
    kTijuana,
    {"212", "B", "*E-", "NEW YORK", "NY", " 7401", " 4071", " -5"},
    {"213", "C", "*P-", "LOS ANGELES", "CA", "11824", " 3405", " -8"},
    {"619", "H", "*P-", "SAN DIEGO", "CA", "11716", " 3272", " -8"},
    {"702", "N", "*M-", "LAS VEGAS", "NV", "11514", " 3617", " -8"},
    {"808", "Q", "*H-", "HONOLULU", "HI", "15786", " 2131", "-10"},
    {"907", "K", "*K-", "ANCHORAGE", "AK", "14990", " 6122", " -9"},
};

// Distance rows by bound: up to 1000 miles 20.00 cents a minute by day, up to 3000 miles 30.00.
const std::vector<RateService> kInter = {
    {"BY MILES,*", "890701, 1, 60, 60,LDR", "Rates include federal excise tax.",
     {"*, 1000, 2000, 1900, 1000, 900, 500, 400", "*, 3000, 3000, 2900, 1500, 1400, 800, 700"}},
    {"ZONE PLAN,*", "890601, 2, 18, 6,LDR", "COMMENT: no note",
     {"E, 0, 2500, 2400, 1200, 1100, 600, 500", "M, 0, 2000, 2000, 1100, 1000, 550, 450",
      "P, 0, 2100, 2000, 1000, 900, 500, 400"}},
    {"Sol y Mar mexico plan,*", "890501, 3, 60, 60,LDR", "Dial the city code.",
     {"1, 0, 4800, 3800, 4000, 3200, 3300, 2600"}},
    {"CLUB 619,L", "890901, 2, 60, 6,LDR", "Members only.", {"P, 0, 1600, 1600, 1200, 1200, 800, 800"}},
};
// The same services within California: every rate 11.00 cents by day.
const std::vector<RateService> kCalifornia = {
    {"BY MILES,*", "890701, 1, 60, 60,LDR", "", {"*, 12500, 1100, 1000, 700, 600, 500, 400"}},
    {"ZONE PLAN,*", "890601, 2, 18, 6,LDR", "", {"P, 0, 1000, 1000, 700, 600, 500, 400"}},
    {"Sol y Mar mexico plan,*", "890501, 3, 60, 60,LDR", "", {}},
    {"CLUB 619,L", "890901, 2, 60, 6,LDR", "", {"P, 0, 900, 900, 700, 600, 500, 400"}},
};

const char kHours[] = "** DAY,EVENING,NIGHT\nLDR,weekdays,evenings,nights\n** END\n";
const char kAbbreviations[] = "6\nCA,CALIFORNIA\nNY,NEW YORK\nNV,NEVADA\nHI,HAWAII\nAK,ALASKA\nMX,MEXICO\n";

using display_testing::Cents;

class LongDistance : public pricing_testing::FrontEndTest {
 protected:
  refdata::AbbreviationTable abbreviations;

  LongDistance() {
    setup.areaCode = refdata::AreaCode(619);
    setup.latitude = refdata::kSanDiego.latitude;
    setup.longitude = refdata::kSanDiego.longitude;
    setup.stateAbbreviation = "CA";
    setup.homeLetter = "H";
    dir.Write("AREACODE.BIN", testing_support::AreaFile(kCities));
    dir.Write("INTERRTS.BIN", testing_support::RateFile(kInter));
    dir.Write("CARTS.BIN", testing_support::RateFile(kCalifornia));
    dir.Write("HOUR.DAT", kHours);
    dir.Write("ABBREV.DAT", kAbbreviations);
  }
  void Run(const std::string& keys) {
    backend.Type(keys);
    pricing::RunLongDistancePricing(kit, quotes::CallKind::kResidential, setup, answers, lists, abbreviations, session);
    EXPECT_TRUE(backend.ScriptEmpty());
  }
  std::vector<std::string> MenuItems() {
    std::vector<std::string> items;
    for (int row = 5; row <= 17; ++row) {
      std::string item = platform::TrimBlanks(At(row, 3, 36));
      if (!item.empty()) items.push_back(item);
    }
    return items;
  }
};

// Picks the service by letter, types the area code, looks at the display through F7 and
// leaves it, leaves the next form empty and the services menu with ESC.
std::string Price(const std::string& letter, const std::string& code) {
  return letter + code + kEnter + kF7 + kEsc + kEsc + kEsc;
}

TEST_F(LongDistance, ServicesOfferedToTheCallerAndRebuiltWhenTheFlagChanges) {
  setup.localExchange = false;
  Run(kEsc);
  EXPECT_NE(Row(2).find("RESIDENTIAL LONG DISTANCE SERVICES MENU"), std::string::npos);
  EXPECT_EQ(MenuItems(), (std::vector<std::string>{"A - BY MILES", "B - ZONE PLAN", "C - Sol y Mar mexico plan"}));
  // A changed file is not read again while the flag stays the same.
  dir.Write("INTERRTS.BIN", testing_support::RateFile({kInter[3]}));
  Run(kEsc);
  EXPECT_EQ(MenuItems().size(), 3u);
  // A caller on a local exchange: rebuilt, every service.
  setup.localExchange = true;
  Run(kEsc);
  EXPECT_EQ(MenuItems(), (std::vector<std::string>{"A - CLUB 619"}));
  // A build that offered nothing is tried again at the next call.
  setup.localExchange = false;
  Run(kEsc);
  EXPECT_TRUE(MenuItems().empty());
  dir.Write("INTERRTS.BIN", testing_support::RateFile(kInter));
  Run(kEsc);
  EXPECT_EQ(MenuItems().size(), 3u);
  EXPECT_EQ(lists.business.ListedCount(), 0);
}

TEST_F(LongDistance, TheFormNamesTheServiceAndItsKindOfCode) {
  struct Case { std::string letter, title, label; };
  const Case cases[] = {
      {"A", "BY MILES RESIDENTIAL long distance calling information.", "The AREA CODE you are calling TO"},
      {"C", "Sol y Mar mexico plan RESIDENTIAL long distance calling information.",
       "The CITY CODE you are calling TO"},
  };
  for (const Case& c : cases) {
    // The form as it waits for its first key.
    backend.Type(c.letter);
    EXPECT_THROW(pricing::RunLongDistancePricing(kit, quotes::CallKind::kResidential, setup, answers, lists, abbreviations, session),
                 platform::ScriptExhausted);
    EXPECT_NE(Row(2).find(c.title), std::string::npos) << c.letter;
    EXPECT_NE(Row(4).find("For the long distance call you would like to price, please enter:"), std::string::npos);
    EXPECT_EQ(At(6, 3, static_cast<int>(c.label.size())), c.label);
  }
}

TEST_F(LongDistance, CitiesPricedByDistanceByKeyAndFromTheStateFile) {
  // San Diego to New York is about 2,428 miles (the 3000-mile band), to Las Vegas about
  // 250 (the 1000-mile band).
  ASSERT_NEAR(refdata::GreatCircleMiles(refdata::kSanDiego.latitude, refdata::kSanDiego.longitude, 40.71f, 74.01f), 2428, 5);
  ASSERT_LT(refdata::GreatCircleMiles(refdata::kSanDiego.latitude, refdata::kSanDiego.longitude, 36.17f, 115.14f), 1000);
  struct Case {
    std::string letter, code, to, firstCharge, note;
  };
  const Case cases[] = {
      {"A", "212", "Calling to   212, NEW YORK, NEW YORK", "30.0", "Rates include federal excise tax."},
      {"A", "702", "Calling to   702, LAS VEGAS, NEVADA", "20.0", "Rates include federal excise tax."},
      // Key M, 20 cents a minute for the first 18 seconds.
      {"B", "702", "Calling to   702, LAS VEGAS, NEVADA", "6.0", ""},
      // Within California but outside the caller's LATA: CARTS.BIN, by distance and by key P.
      {"A", "213", "Calling to   213, LOS ANGELES, CALIFORNIA", "11.0", "Rates include federal excise tax."},
      {"B", "213", "Calling to   213, LOS ANGELES, CALIFORNIA", "3.0", ""},
      // The Mexico plan takes a Mexican city code, or Mexico's country code and its list.
      {"C", "664", "Calling to   52, 664 (TIJUANA), MEXICO", "48.0", "Dial the city code."},
      {"C", "52", "Calling to   52, 664 (TIJUANA), MEXICO", "48.0", "Dial the city code."},
  };
  for (const Case& c : cases) {
    screens.clear();
    Run(Price(c.letter, c.code));
    ASSERT_EQ(screens.size(), 1u) << c.to;
    EXPECT_EQ(Seen(0, 2, 3, 39), "Calling from 619, SAN DIEGO, CALIFORNIA");
    EXPECT_EQ(Seen(0, 3, 3, static_cast<int>(c.to.size())), c.to);
    EXPECT_EQ(Seen(0, 12, 35, 13), Cents(c.firstCharge)) << c.to;
    EXPECT_EQ(Seen(0, 6), "║ " + c.note + std::string(77 - c.note.size(), ' ') + "║") << c.to;
    EXPECT_EQ(Seen(0, 19, 3, 20), "DAY:      weekdays  ");
  }
  // the service, the record, and the check of the city the record holds
  const display::AnswerValue tijuana = refdata::CityCheck(*refdata::ReadAreaRecord(1));
  EXPECT_EQ(stored.back(), (display::StoredLookup{1, {2, 1, tijuana, std::nullopt}}));
}

TEST_F(LongDistance, ClocksOfTheCityAndTheFirstPeriod) {
  // New York is three hours east: its clock on row 3; the zone plan's 18-second first period.
  Run("B212" + kEnter + kF7 + kEsc + kEsc + kEsc);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(Seen(0, 2, 69, 11), "  10:30 am ");
  EXPECT_EQ(Seen(0, 3, 69, 11), "   1:30 pm ");
  EXPECT_EQ(Seen(0, 12, 3, 13), "First 18 Sec:");
  EXPECT_EQ(Seen(0, 13, 3, 22), "Each additional 6 Sec:");
}

TEST_F(LongDistance, AnswersThatFindNoCityBringTheFormBack) {
  // Letters only (after a priced call, too), an area code not in the file (its message
  // takes a key), and a code whose one city is inside the caller's own LATA (its message
  // takes a key).
  Run("A" + std::string("702") + kEnter + kF7 + kEsc + "ABC" + kEnter + "555" + kEnter + "x" + "619" + kEnter + "x" +
      kEsc + kEsc);
  EXPECT_EQ(screens.size(), 1u);
  EXPECT_EQ(Answered(2), 5);
}

// The city menu leaves out the places of the caller's own LATA; when that leaves out every
// place of the area code, the user is told why, for either kind.
TEST_F(LongDistance, AnAreaCodeWhollyInsideTheCallersLataGivesTheIntraLataMessage) {
  dir.Write("INTERWTS.BIN", testing_support::RateFile(kInter));
  for (const quotes::CallKind kind : {quotes::CallKind::kResidential, quotes::CallKind::kBusiness}) {
    backend.Type("A" "619" + kEnter);
    EXPECT_THROW(pricing::RunLongDistancePricing(kit, kind, setup, answers, lists, abbreviations, session),
                 platform::ScriptExhausted);
    EXPECT_EQ(At(11, 18, 41), "Call pricing information is not available") << quotes::KindWord(kind);
    EXPECT_EQ(At(12, 18, 41), "in the TELO(tm) database at this time for") << quotes::KindWord(kind);
    EXPECT_EQ(At(13, 28, 21), "intra-LATA calls. (H)") << quotes::KindWord(kind);
    EXPECT_FALSE(Shows("SORRY, THAT DATA IS NOT AVAILABLE")) << quotes::KindWord(kind);
  }
  EXPECT_TRUE(screens.empty());
}

// A code a caller types means one set of places: 664 is Montserrat's area code, and on a
// form that asks for a Mexican city code it is Tijuana's; 52 lists Mexico's cities under
// a title that names Mexico, and the other services offer none of them.
TEST_F(LongDistance, MexicoUnderItsCountryCodeAndItsCityCodes) {
  dir.Write("AREACODE.BIN",
            testing_support::AreaFile({kTijuana, {" 52", "S", "--1", "844 (SALTILLO)", "MX", "10100", " 2542", " -6", "MX"},
                                       {"212", "B", "*E-", "NEW YORK", "NY", " 7401", " 4071", " -5"},
                                       {"664", "R", "*E-", "BRADES", "MS", " 6222", " 1679", " -4", "MS"}}));
  dir.Write("ABBREV.DAT", "3\nNY,NEW YORK\nMX,MEXICO\nMS,MONTSERRAT\n");
  struct Case {
    std::string keys, to;
  };
  const Case cases[] = {
      {"C664" + kEnter, "Calling to   52, 664 (TIJUANA), MEXICO"},
      {"C844" + kEnter, "Calling to   52, 844 (SALTILLO), MEXICO"},
      {"C52" + kEnter + "B", "Calling to   52, 844 (SALTILLO), MEXICO"},
      {"B664" + kEnter, "Calling to   664, BRADES, MONTSERRAT"},
  };
  for (const Case& c : cases) {
    screens.clear();
    Run(c.keys + kF7 + kEsc + kEsc + kEsc);
    ASSERT_EQ(screens.size(), 1u) << c.to;
    EXPECT_EQ(Seen(0, 3, 3, static_cast<int>(c.to.size())), c.to);
  }
  // the menu of Mexico's cities, as the user sees it before choosing
  backend.Type("C52" + kEnter);
  EXPECT_THROW(pricing::RunLongDistancePricing(kit, quotes::CallKind::kResidential, setup, answers, lists, abbreviations, session),
               platform::ScriptExhausted);
  EXPECT_EQ(platform::TrimBlanks(At(2, 17, 42)), "Select the MEXICO city in country code 52");
  EXPECT_EQ(MenuItems(), (std::vector<std::string>{"A - 664 (TIJUANA)", "B - 844 (SALTILLO)"}));
  // 52 and the Mexican city codes reach nothing through a service that does not price Mexico
  // (each not-available message takes a key), nor a toll-free code through the Mexico plan.
  screens.clear();
  Run("A52" + kEnter + "x" + "844" + kEnter + "x" + kEsc + kEsc);
  Run("C800" + kEnter + "x" + kEsc + kEsc);
  EXPECT_TRUE(screens.empty());
}

// A stored lookup keeps the check of its city beside the record: after the reference
// files were made anew (Mexico moved under 52, every record after it moved on), it plays
// the city it was stored for, or says it is not available; never the city that now
// stands at its old record. One stored before checks were kept plays its record.
TEST_F(LongDistance, AStoredCityIsFoundAgainAfterTheFileChanged) {
  const display::AnswerValue lasVegas = refdata::CityCheck(*refdata::ReadAreaRecord(5));
  const display::AnswerValue newYork = refdata::CityCheck(*refdata::ReadAreaRecord(2));
  // Las Vegas stood at record 5; in the file made anew two Mexican cities come first
  std::vector<AreaCity> remade = kCities;
  remade.insert(remade.begin() + 1, {" 52", "S", "--1", "844 (SALTILLO)", "MX", "10100", " 2542", " -6", "MX"});
  dir.Write("AREACODE.BIN", testing_support::AreaFile(remade));
  ASSERT_EQ(refdata::ReadAreaRecord(5)->city, "SAN DIEGO");
  struct Case {
    std::optional<display::AnswerValue> check;
    display::AnswerValue record;
    const char* shown;  // the display's to-line, or nullptr for the not-available message
  };
  const Case cases[] = {
      {lasVegas, 5, "Calling to   702, LAS VEGAS, NEVADA"},   // found under its check
      {newYork, 3, "Calling to   212, NEW YORK, NEW YORK"},   // its record still holds it
      {lasVegas, 99, "Calling to   702, LAS VEGAS, NEVADA"},  // a record past the end
      {7029999, 6, nullptr},                                    // a check no city has
      {std::nullopt, 3, "Calling to   212, NEW YORK, NEW YORK"},  // stored without a check
  };
  for (const Case& c : cases) {
    answers.StartPlayback({1, {0, c.record, c.check, std::nullopt}});
    Run(c.shown ? kEsc : std::string("x"));
    if (c.shown) {
      EXPECT_EQ(At(3, 3, static_cast<int>(std::string(c.shown).size())), c.shown) << c.record;
    } else {
      EXPECT_TRUE(Shows("SORRY, THAT DATA IS NOT AVAILABLE")) << c.record;
    }
  }
  // A Mexico plan lookup stored when Tijuana stood at a record that now holds a place of
  // the United States, without a check: that place is not priced by the plan.
  answers.StartPlayback({1, {2, 3, std::nullopt, std::nullopt}});
  Run("x");
  EXPECT_TRUE(Shows("SORRY, THAT DATA IS NOT AVAILABLE"));
  EXPECT_TRUE(screens.empty());
}

TEST_F(LongDistance, RefusedCalls) {
  struct Case { std::string callerState; display::AnswerValue recorded; std::string third; };
  const Case cases[] = {
      // The caller's own LATA, through a recorded city (the city menu never offers it).
      {"CALIFORNIA", 4, "intra-LATA calls. (H)"},
      {"HAWAII", 7, "calls between ALASKA and HAWAII."},
      {"ALASKA", 6, "calls between ALASKA and HAWAII."},
  };
  for (const Case& c : cases) {
    setup.stateName = c.callerState;
    Play(1, 0, c.recorded);
    Run("x");
    EXPECT_TRUE(Shows("Call pricing information is not available")) << c.third;
    EXPECT_TRUE(Shows("in the TELO(tm) database at this time for")) << c.third;
    EXPECT_TRUE(Shows(c.third)) << c.third;
  }
  EXPECT_TRUE(screens.empty());
}

TEST_F(LongDistance, PlaybackRunsOneServiceOneCityOneDisplay) {
  Play(1, 1, 5);
  // F7 is refused in playback; ESC leaves the display and the front end with it.
  Run(kF7 + kEsc);
  EXPECT_TRUE(screens.empty());
  EXPECT_EQ(At(3, 3, 35), "Calling to   702, LAS VEGAS, NEVADA");
  EXPECT_NE(Row(8).find("The approximate ZONE PLAN direct dial"), std::string::npos);

  // A recorded service or city that the files no longer hold: not available, then back.
  struct Recorded { display::AnswerValue service; std::optional<display::AnswerValue> city; };
  for (const Recorded recorded : {Recorded{9, 5}, Recorded{-1, 5}, Recorded{1, 8}, Recorded{1, std::nullopt}}) {
    Play(1, recorded.service, recorded.city);
    Run("x");
    EXPECT_TRUE(Shows("SORRY, THAT DATA IS NOT AVAILABLE")) << recorded.service;
  }
}

TEST(StateRateFile, OnlyTwoLettersMakeAFileName) {
  EXPECT_EQ(quotes::StateRateFile("CA", "RTS.BIN"), "CARTS.BIN");
  EXPECT_EQ(quotes::StateRateFile("NY", "WTS.BIN"), "NYWTS.BIN");
  for (const char* bad : {"", "C", "CAL", "C ", " C", "ca", "1A", "C.", "./", "C/", "..", "\xc3\x89"})
    EXPECT_EQ(quotes::StateRateFile(bad, "RTS.BIN"), std::nullopt) << bad;
}

TEST_F(LongDistance, DamagedServiceHeadersAreNotAvailable) {
  struct Case { std::string header; bool usable; };
  const Case cases[] = {
      {"890701, 1, 60, 60,LDR", true},   {"890701, 10, 0, 6,LDR", true},
      {"890701, 0, 60, 60,LDR", false},  {"890701, 11, 60, 60,LDR", false}, {"890701, 1.5, 60, 60,LDR", false},
      {"890701, 1, 60, 0,LDR", false},   {"890701, 1, 60, X,LDR", false},   {"890701, 1, -6, 6,LDR", false},
  };
  for (const Case& c : cases) {
    RateService s = kInter[0];
    s.header = c.header;
    dir.Write("INTERRTS.BIN", testing_support::RateFile({s}));
    EXPECT_EQ(quotes::LongDistanceHeader(quotes::KindOf(quotes::CallKind::kResidential), 2, "BY MILES").has_value(), c.usable) << c.header;
  }
  // An index entry whose header record lies past the end of the file.
  dir.Write("INTERRTS.BIN", testing_support::RateRecord("1") + testing_support::RateRecord("BY MILES,*", 40, 3));
  EXPECT_EQ(quotes::LongDistanceHeader(quotes::KindOf(quotes::CallKind::kResidential), 2, "BY MILES"), std::nullopt);
  // Through the front end: the message, then the services menu again.
  Run("A" + std::string("x") + kEsc);
  EXPECT_NE(Row(2).find("SERVICES MENU"), std::string::npos);
}

}  // namespace
