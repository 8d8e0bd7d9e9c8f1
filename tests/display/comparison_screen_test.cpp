#include "display/comparison_screen.h"

#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "rates/comparison.h"
#include "display/display_fixture.h"

namespace {

using platform::kEnter;
using platform::kEsc;
using platform::kF2;
using platform::kF5;
using platform::kF9;
using platform::kPgDn;
using platform::kPgUp;


rates::RateRequest Tariff(const std::string& name, std::array<float, 6> cents) {
  return display_testing::LongDistanceRequest(name, cents, "Calling to   212, NEW YORK, NEW YORK");
}

// EVE is on the display; DEAR is cheaper by day (the test clock stands at 10:30 on a
// Tuesday), GONE cannot price the place.
std::vector<rates::ServiceTariff> Services(int copies = 1) {
  std::vector<rates::ServiceTariff> s;
  for (int i = 0; i < copies; ++i) {
    const std::string n = copies > 1 ? std::to_string(i) : "";
    s.push_back({"EVE" + n, Tariff("EVE" + n, {25, 25, 10, 10, 5, 5})});
    s.push_back({"GONE" + n, std::nullopt});
    s.push_back({"DEAR" + n, Tariff("DEAR" + n, {20, 20, 30, 30, 30, 30})});
  }
  return s;
}

class Compare : public display_testing::DisplayTest {
 protected:
  Compare() {
    request = Tariff("EVE", {25, 25, 10, 10, 5, 5});
    request.services = [this] {
      ++gathered;
      return Services(copies);
    };
  }
  // Runs the display until the script runs dry on the screen the keys lead to.
  void RunInto(const std::string& keys) {
    backend.Type(keys);
    EXPECT_THROW(display::RateDisplay(kit, request, session), platform::ScriptExhausted);
  }
  int gathered = 0;
  int copies = 1;
};

TEST_F(Compare, LegendOffersF9WithoutMovingTheOthers) {
  RunInto("");
  EXPECT_EQ(At(25, 1, 19), "ESC=Exit           ");
  EXPECT_EQ(At(25, 21, 19), "F9=Compare Services");
  EXPECT_TRUE(Highlighted(25, 21));
  EXPECT_EQ(At(24, 61, 19), "F8=DOS Shell       ");
  EXPECT_EQ(gathered, 0);  // the services are read only when asked for
}

TEST_F(Compare, ScreenOrdersTheServicesForTheFirstSampleNow) {
  RunInto(kF9);
  EXPECT_EQ(gathered, 1);
  EXPECT_EQ(Line(1).find("Every service for this call, cheapest first"), 18u);
  // Both places on one clock: the caller's alone, as on the display.
  EXPECT_EQ(Line(2), "  Calling from 619, SAN DIEGO, CALIFORNIA                             10:30 am");
  EXPECT_EQ(Line(3), "  Calling to   212, NEW YORK, NEW YORK");
  EXPECT_EQ(Line(4), "  Ordered by a 3 Min call made now; * marks the period that applies now");
  EXPECT_EQ(Line(6), "  Service                    Period             First Additional 3 Min call");
  // DEAR first by day: 20 cents a minute, 60 cents for 3 minutes.
  EXPECT_EQ(Line(8), "  DEAR                       DAY               20.0 ¢     20.0 ¢     60.0 ¢ *");
  EXPECT_EQ(Line(9), "   1 Min, then 1 Min         EVENING           30.0 ¢     30.0 ¢     90.0 ¢");
  EXPECT_EQ(Line(10), "                             NIGHT/WEEKEND     30.0 ¢     30.0 ¢     90.0 ¢");
  EXPECT_EQ(Line(11), "> EVE                        DAY               25.0 ¢     25.0 ¢     75.0 ¢ *");
  EXPECT_TRUE(Highlighted(11, 3));
  EXPECT_FALSE(Highlighted(8, 3));
  EXPECT_EQ(Line(14), "  GONE                       not available");
  EXPECT_EQ(Line(15), "");
  EXPECT_EQ(Line(25), "Any key=Return      F9=Chart by Length  F10=When to Call");
}

TEST_F(Compare, DiscountOfTheDisplayOnEveryRow) {
  RunInto(kF2 + "50" + kEnter + kF9);
  EXPECT_NE(Row(5).find("User-specified 50 percent discount factor in effect"), std::string::npos);
  EXPECT_EQ(At(8, 45, 33), "   10.0 ¢     10.0 ¢     30.0 ¢ *");
  EXPECT_EQ(At(11, 45, 33), "   12.5 ¢     12.5 ¢     37.5 ¢ *");
}

TEST_F(Compare, AnyKeyReturnsToTheDisplayAsItWas) {
  // Discount and timing set before F9 are there after it.
  RunInto(kF2 + "25" + kEnter + kF5 + kF9 + "x");
  EXPECT_NE(Row(7).find("User-specified 25 percent discount factor in effect"), std::string::npos);
  EXPECT_EQ(At(15, 19, 18), "Timing in Progress");
  EXPECT_EQ(At(24, 1, 19), "F5=Stop Timing     ");
  EXPECT_EQ(At(12, 35, 13), display_testing::Cents("18.8"));  // 25 cents less a quarter
  EXPECT_EQ(Refusals(), 0);
}

TEST_F(Compare, ServicesThatDoNotFitArePagedAndPagingNeverLeaves) {
  copies = 3;  // 9 services, 21 lines: two pages
  request.carrierName = "EVE2";
  RunInto(kF9 + kPgUp + kPgDn + kPgDn);
  EXPECT_NE(Row(24).find("Page 2 of 2"), std::string::npos);
  // Page 1 holds the three DEARs and two EVEs whole; the third EVE opens page 2.
  EXPECT_EQ(Line(8).substr(0, 6), "> EVE2");
  EXPECT_EQ(Line(11).substr(0, 7), "  GONE0");
  EXPECT_EQ(Line(13).substr(0, 7), "  GONE2");
  EXPECT_EQ(Line(14), "");
  // Back from the chart on the page it was opened from.
  RunInto(kF9 + kPgDn + kF9 + "x");
  EXPECT_NE(Row(24).find("Page 2 of 2"), std::string::npos);
  EXPECT_EQ(Line(8).substr(0, 6), "> EVE2");
}

TEST_F(Compare, PagingKeysStayOnTheComparison) {
  copies = 3;
  // Had a paging key left the comparison, the display would refuse the keys after it.
  Run(kF9 + kPgDn + kPgDn + kPgUp + kPgUp + "q" + kEsc);
  EXPECT_EQ(Refusals(), 0);
}

// At 4:55 PM on a weekday a 10-minute call runs 5 minutes into the evening: PELICAN,
// dearer by day but cheaper in the evening, costs less than KESTREL, and both rows say
// how the call was priced, as the command line does.
TEST_F(Compare, ACallIntoTheEveningRanksByWhatItCostsAndSaysSo) {
  request = Tariff("KESTREL", {27, 27, 26, 26, 20, 20});
  request.firstPeriodSeconds = 30;
  request.additionalPeriodSeconds = 6;
  request.services = [this] {
    return std::vector<rates::ServiceTariff>{{"KESTREL", request},
                                             {"PELICAN", Tariff("PELICAN", {29.1f, 29.1f, 19.5f, 19.5f, 15, 15})}};
  };
  session.sampleMinutes[0] = 10;
  backend.Advance(6 * 3600 + 25 * 60);  // the test clock's Tuesday, 10:30 to 16:55
  RunInto(kF9);
  EXPECT_EQ(Line(8).substr(0, 9), "  PELICAN");
  EXPECT_EQ(Line(10).find("NIGHT/WEEKEND"), 29u);
  EXPECT_EQ(Line(11), "   runs into EVENING: DAY 5, EVENING 5 billing periods = $2.43");
  EXPECT_EQ(Line(12).substr(0, 9), "> KESTREL");
  EXPECT_EQ(Line(15), "   runs into EVENING: DAY 46, EVENING 50 billing periods = $2.65");
}

TEST(CompareLocal, NoF9WhereThereIsOneTariff) {
  display_testing::Rig rig;
  display::RatesSession session;
  rates::RateRequest local = display_testing::LocalRequest();
  rig.backend.Type(kF9 + kEsc);
  display::RateDisplay(rig.kit, local, session);
  EXPECT_EQ(rig.At(25, 21, 19), std::string(19, ' '));
  EXPECT_EQ(display_testing::TonesOf(rig.backend, 60, 3), 1);
}

}  // namespace
