#pragma once
// The clock texts of the menu header and the rate display.
#include <string>

#include "rates/place_clock.h"
#include "ui/kit.h"

namespace ui {

struct ClockTimes {
  std::string caller;
  std::string other;  // the clock of the other place at this moment
  float offsetHours = 0;  // the other place's clock minus the caller's at this moment
};
ClockTimes GetClockTimes(Kit& kit, const rates::PlaceClock& other);
// The other clock `offset` hours ahead of the caller's.
ClockTimes GetClockTimes(Kit& kit, float offset);

}  // namespace ui
