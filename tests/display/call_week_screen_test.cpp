#include "display/call_week_screen.h"

#include <gtest/gtest.h>

#include "display/display_fixture.h"
#include "display/rate_display.h"
#include "platform/console/keys.h"

namespace {

using platform::kF10;
using platform::kF9;

rates::RateRequest Tariff(const std::string& name, std::array<float, 6> cents) {
  return display_testing::LongDistanceRequest(name, cents, "Calling to   720, BOULDER, COLORADO");
}

// KESTREL and PELICAN, a 3-minute call: PELICAN is the cheaper in every period, $0.30 by
// day, $0.15 in the evening and $0.12 at night.
class WeekScreen : public display_testing::DisplayTest {
 protected:
  WeekScreen() {
    request = Tariff("KESTREL", {30, 5, 20, 2.5f, 10, 2});
    request.zoneOffsetHours = 1;
    request.services = [this] {
      return std::vector<rates::ServiceTariff>{{"KESTREL", request},
                                               {"PELICAN", Tariff("PELICAN", {10, 10, 5, 5, 4, 4})}};
    };
  }
  void RunInto(const std::string& keys) {
    backend.Type(keys);
    EXPECT_THROW(display::RateDisplay(kit, request, session), platform::ScriptExhausted);
  }
};

TEST_F(WeekScreen, F10OnTheComparisonShowsTheWeekAndAnyKeyReturns) {
  RunInto(kF9);
  EXPECT_EQ(At(25, 41, 19), "F10=When to Call   ");
  EXPECT_TRUE(Highlighted(25, 41));

  RunInto(kF9 + kF10);
  EXPECT_NE(Line(1).find("When to call: the cheapest service at each hour of the week"), std::string::npos);
  EXPECT_EQ(Line(2), "  Calling to   720, BOULDER, COLORADO");
  EXPECT_EQ(Line(3), "  A 3 Min call started on the hour in the coming week (from 10:30 am on Tuesday)");
  const int grid = display::kWeekGridRow;
  EXPECT_EQ(At(grid, 1, 12), "      0  1  ");
  EXPECT_EQ(At(grid + 1, 1, 3), "Mon");
  EXPECT_EQ(At(grid + 7, 1, 3), "Sun");
  // Tuesday: night before 8 am, day to 5 pm, evening to 11 pm; the dot marks the night in
  // Boulder, an hour ahead (9 pm to 7 am here).
  EXPECT_EQ(At(grid + 2, 6 + 3 * 6, 3), "░░·");  // 6 am here, 7 am there
  EXPECT_EQ(At(grid + 2, 6 + 3 * 7, 3), "░░ ");  // 7 am, 8 am there
  EXPECT_EQ(At(grid + 2, 6 + 3 * 12, 3), "▓▓ ");
  EXPECT_EQ(At(grid + 2, 6 + 3 * 20, 3), "▒▒ ");
  EXPECT_EQ(At(grid + 2, 6 + 3 * 21, 3), "▒▒·");  // 9 pm, 10 pm there
  EXPECT_EQ(Line(grid + 9), "░░ $0.12  ▒▒ $0.15  ▓▓ $0.30  · night there (10 pm to 8 am)");
  EXPECT_EQ(Line(17), "Now, Tue 10:30 am (11:30 am there): PELICAN $0.30");
  EXPECT_EQ(Line(18), "Cheapest hour, Tue 11:00 pm (12:00 am there): PELICAN $0.12, saves $0.18");
  EXPECT_EQ(Line(19), "Cheapest awake hour, Wed 7:00 am (8:00 am there): PELICAN $0.12, saves $0.18");
  EXPECT_EQ(Line(25), "Any key=Return");

  RunInto(kF9 + kF10 + "x");
  EXPECT_NE(Line(1).find("Every service for this call, cheapest first"), std::string::npos);
}

}  // namespace
