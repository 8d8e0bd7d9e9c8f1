/*
 * Reads the console clock once and derives both clock texts and the offset from that reading, so a
 * minute passing between two readings cannot set them apart.
 */
#include "ui/clock.h"

#include "rates/dates.h"

namespace ui {

ClockTimes GetClockTimes(Kit& kit, const rates::PlaceClock& other) {
  const platform::DateTime now = kit.console.Now();
  const rates::ClockThere there = rates::ClockAt(other, now);
  ClockTimes t;
  t.caller = rates::FormatClockTime(now.hour, now.minute, -1);
  t.other = rates::FormatClockTime(there.wall.hour, there.wall.minute, -1);
  t.offsetHours = there.offsetHours;
  return t;
}

ClockTimes GetClockTimes(Kit& kit, float offset) { return GetClockTimes(kit, rates::PlaceClock{std::nullopt, offset}); }

}  // namespace ui
