#pragma once
// The week that F10 opens on the comparison of services: the comparison's call (its first
// sample length, its discount) started at each whole hour of the coming seven days, each
// hour shaded by what the cheapest service charges then, the called place's night hours
// marked, and the call now, the cheapest hour and the cheapest awake hour below. Any key
// returns.
#include "display/comparison_screen.h"

namespace display {

// The grid's heading of hours; the days follow on the rows below it.
inline constexpr int kWeekGridRow = 5;

void ShowCallWeek(ui::Kit& kit, const rates::RateRequest& request, const Comparison& comparison,
                  const rates::PlaceClock& otherClock);

}  // namespace display
