#include "ui/clock.h"

#include <cmath>

#include "rates/dates.h"

namespace ui {

ClockTimes GetClockTimes(Kit& kit, float offset) {
  platform::DateTime now = kit.console.Now();
  int h = now.hour;
  int m = now.minute;
  ClockTimes t;
  t.caller = rates::FormatClockTime(h, m, -1);
  // An offset no two places on earth can have (a damaged setup's time zone) leaves both
  // clocks alike rather than overflow the hour.
  if (offset == 0 || !(std::fabs(offset) < 48)) {
    t.other = t.caller;
    return t;
  }
  double whole = std::floor(offset);
  double fraction = offset - whole;
  whole = std::fmod(whole, 24.0);
  h += static_cast<int>(whole);
  if (fraction != 0) {
    m += static_cast<int>(std::floor(fraction * 60));
    if (m >= 60) {
      m -= 60;
      h += 1;
    }
  }
  if (h < 0) {
    h += 24;
  } else if (h > 23) {
    h -= 24;
  }
  t.other = rates::FormatClockTime(h, m, -1);
  return t;
}

}  // namespace ui
