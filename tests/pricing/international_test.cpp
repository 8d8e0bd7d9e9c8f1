#include "pricing/international.h"

#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "platform/text.h"
#include "pricing/front_end_fixture.h"
#include "display/display_fixture.h"
#include "support/kit_fixture.h"
#include "support/reference_records.h"

namespace {

using platform::kEnter;
using platform::kEsc;
using platform::kF7;
using testing_support::CountryCity;
using testing_support::RateService;

// Rate keys: column 1 a distance group, column 2 the numbering zone. Period keys: 2 for
// Europe and the Middle East, 3 for Asia.
const std::vector<CountryCity> kCountries = {
    {" 7", "D7---------", "495 (MOSCOW)", "8", "2", "RUSSIA"},
    {" 44", "D4---------", "20 (LONDON)", "5", "2", "UNITED KINGDOM"},
    {" 44", "D4---------", "121 (BIRMINGHAM)", "5", "2", "UNITED KINGDOM"},
    {" 971", "E9---------", "4 (DUBAI)", "9", "2", "UNITED ARAB EMIRATES"},
    {" 998", "F9---------", "71 (TASHKENT)", "10", "3", "UZBEKISTAN"},
};

const std::vector<RateService> kServices = {
    {"SEAWARD,*", "890401, 1, 60, 60,9", "DIAL: 011 + COUNTRY + CITY + NUMBER",
     {"D, 0, 24000, 13500, 18000, 10100, 14400, 8100", "E, 0, 28400, 16700, 21300, 12500, 17000, 10000",
      "F, 0, 32600, 19200, 24400, 14400, 19500, 11500"}},
    {"GULL,*", "890315, 2, 60, 6,9", "COMMENT: by numbering zone", {"4, 0, 24000, 13500, 18000, 10100, 14400, 8100"}},
    {"MEMBERS,L", "890901, 1, 60, 6,9", "Members on San Diego 619 exchanges only.",
     {"D, 0, 10000, 6000, 8000, 5000, 6000, 4000"}},
};

// Period key 9 (the services' own) is there too, so that taking it instead of the
// country's would show.
const char kHours[] =
    "** SERVICE,ONLY\n9,never,never\n"
    "** STANDARD,DISCOUNT,ECONOMY\n"
    "2,7 AM to 1 PM,1 PM to 6 PM,6 PM to 7 AM\n"
    "3,3 PM to 10 PM,10 PM to 5 AM,5 AM to 3 PM\n"
    "** END\n";

using display_testing::Cents;

class International : public pricing_testing::FrontEndTest {
 protected:
  International() {
    dir.Write("INTLCODE.BIN", testing_support::CountryFile(" 5", kCountries));
    dir.Write("INTLRTS.BIN", testing_support::RateFile(kServices));
    dir.Write("HOUR.DAT", kHours);
  }
  void Run(const std::string& keys) {
    backend.Type(keys);
    pricing::RunInternationalPricing(kit, setup, answers, lists, session);
    EXPECT_TRUE(backend.ScriptEmpty());
  }
  std::string Seen(int row, int column, int length) { return FrontEndTest::Seen(0, row, column, length); }
};

TEST_F(International, ServiceMenuForTheCallerAndTheForm) {
  setup.localExchange = false;
  backend.Type("A");
  EXPECT_THROW(pricing::RunInternationalPricing(kit, setup, answers, lists, session), platform::ScriptExhausted);
  EXPECT_NE(Row(2).find("SEAWARD International call pricing information."), std::string::npos);
  EXPECT_NE(Row(4).find("Please enter the following data for the country you are calling:"), std::string::npos);
  EXPECT_EQ(At(6, 3, 28), "COUNTRY CODE or COUNTRY NAME");
  EXPECT_EQ(lists.international.names, (std::vector<std::string>{"SEAWARD", "GULL"}));
  // Rebuilt for a caller on a local exchange.
  setup.localExchange = true;
  Run(kEsc);
  EXPECT_NE(Row(2).find("INTERNATIONAL SERVICES MENU"), std::string::npos);
  EXPECT_EQ(At(7, 3, 11), "C - MEMBERS");
}

TEST_F(International, ByCodeOrByNameToTheDisplay) {
  struct Case {
    std::string keys, to, zoneClock, firstCharge, period1;
  };
  const Case cases[] = {
      // 44 by code, its city menu, Birmingham. Greenwich time (5) for a caller at -8: 8 hours on.
      {"A44" + kEnter + "B", "Calling to   011 + 44(UNITED KINGDOM) + 121 (BIRMINGHAM) + Local Number",
       "   6:30 pm", "$2.40", "STANDARD:  7 AM to 1 PM"},
      // UNI by name, then the second country; one city, no menu.
      {"AUNI" + kEnter + "B", "Calling to   011 + 971(UNITED ARAB EMIRATES) + 4 (DUBAI) + Local Number",
       "  10:30 pm", "$2.84", "STANDARD:  7 AM to 1 PM"},
      // A single match by name and a single city: no menu at all.
      {"AUZ" + kEnter, "Calling to   011 + 998(UZBEKISTAN) + 71 (TASHKENT) + Local Number", "  11:30 pm",
       "$3.26", "STANDARD:  3 PM to 10 PM"},
      // By zone key 4, in 6-second steps.
      {"B44" + kEnter + "A", "Calling to   011 + 44(UNITED KINGDOM) + 20 (LONDON) + Local Number", "   6:30 pm",
       "$2.40", "STANDARD:  7 AM to 1 PM"},
  };
  for (const Case& c : cases) {
    screens.clear();
    Run(c.keys + kF7 + kEsc + kEsc + kEsc);
    ASSERT_EQ(screens.size(), 1u) << c.to;
    EXPECT_EQ(Seen(2, 3, 34), "Calling from SAN DIEGO, CALIFORNIA");
    // The clock stands from column 69: a longer line ends before it.
    const std::string fitted = c.to.size() > 66 ? c.to.substr(0, 63) + "..." : c.to;
    EXPECT_EQ(Seen(3, 3, 66), testing_support::Pad(fitted, 66));
    EXPECT_EQ(Seen(3, 69, 10), c.zoneClock) << c.to;
    EXPECT_EQ(Seen(12, 35, 12), "    " + c.firstCharge + "   ") << c.to;
    EXPECT_EQ(Seen(19, 3, static_cast<int>(c.period1.size())), c.period1) << c.to;
  }
}

TEST_F(International, NotesThatAreInstructionsOrCommentsAreNotShown) {
  struct Case { std::string letter, note; };
  const Case cases[] = {{"A", ""}, {"B", ""}, {"C", "Members on San Diego 619 exchanges only."}};
  for (const Case& c : cases) {
    screens.clear();
    Run(c.letter + "44" + kEnter + "A" + kF7 + kEsc + kEsc + kEsc);
    ASSERT_EQ(screens.size(), 1u) << c.letter;
    EXPECT_EQ(platform::TrimBlanks(Seen(6, 2, 78)), c.note) << c.letter;
  }
}

TEST_F(International, AnswersThatFindNoCountryBringTheFormBack) {
  // 0 and letters search by name and find nothing (no message); 45 is not a code of the
  // file (the message takes a key); ESC in the city menu.
  Run("A0" + kEnter + "XYZ" + kEnter + "45" + kEnter + "x" + "44" + kEnter + kEsc + kEsc + kEsc);
  EXPECT_TRUE(screens.empty());
  EXPECT_EQ(Answered(1), 0);
  EXPECT_EQ(Answered(2), std::nullopt);
}

TEST_F(International, PlaybackRunsOneServiceOneCountryOneDisplay) {
  Play(3, 0, 4);
  Run(kF7 + kEsc);
  EXPECT_TRUE(screens.empty());
  EXPECT_EQ(At(3, 3, 48), "Calling to   011 + 44(UNITED KINGDOM) + 121 (BIR");
  // A service or record that the files no longer hold.
  struct Recorded { display::AnswerValue service, record; };
  for (const Recorded recorded : {Recorded{7, 4}, Recorded{0, 7}, Recorded{0, 1}}) {
    Play(3, recorded.service, recorded.record);
    Run("x");
    EXPECT_TRUE(Shows("SORRY, THAT DATA IS NOT AVAILABLE")) << recorded.service << " " << recorded.record;
  }
}

}  // namespace
