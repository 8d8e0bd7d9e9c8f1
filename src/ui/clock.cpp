#include "ui/clock.h"

#include <cmath>

namespace ui {

std::string FormatClockTime(int h, int m, int s) {
  std::string suffix = h < 12 ? " am" : " pm";
  if (h == 0) h = 12;
  if (h > 12) h -= 12;
  std::string hour = (h < 10 ? " " : "") + std::to_string(h);
  auto two = [](int v) { return (v < 10 ? ":0" : ":") + std::to_string(v); };
  std::string text = hour + two(m);
  if (s >= 0) text += two(s);
  return text + suffix;
}

ClockTimes GetClockTimes(Kit& kit, float offset) {
  platform::DateTime now = kit.console.Now();
  int h = now.hour;
  int m = now.minute;
  ClockTimes t;
  t.caller = FormatClockTime(h, m, -1);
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
  t.other = FormatClockTime(h, m, -1);
  return t;
}

}  // namespace ui
