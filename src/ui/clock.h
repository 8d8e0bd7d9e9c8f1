#pragma once
// The clock texts of the menu header and the rate display.
#include <string>

#include "ui/kit.h"

namespace ui {

// 12-hour clock text such as " 9:05 am"; a negative second leaves the seconds out.
std::string FormatClockTime(int hour, int minute, int second);
struct ClockTimes {
  std::string caller;
  std::string other;  // the clock `offset` hours ahead
};
ClockTimes GetClockTimes(Kit& kit, float offset);

}  // namespace ui
