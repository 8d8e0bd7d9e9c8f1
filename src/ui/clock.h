#pragma once
// The clock texts of the menu header and the rate display.
#include <string>

#include "ui/kit.h"

namespace ui {

struct ClockTimes {
  std::string caller;
  std::string other;  // the clock `offset` hours ahead
};
ClockTimes GetClockTimes(Kit& kit, float offset);

}  // namespace ui
