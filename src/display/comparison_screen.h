#pragma once
// The screen that F9 opens on a long-distance or international rate display: every
// service of the same kind for the same place, cheapest first for the first sample call
// made now, the current service marked. F9 there charts what each service costs by the
// length of the call, F10 shows when in the coming week the call costs least; any other
// key returns (PgDn and PgUp page through the services when they do not fit on one
// screen).
#include <vector>

#include "rates/comparison.h"
#include "display/display_state.h"

namespace display {

// The moment of the week on the console's clock.
rates::WeekTime NowOnTheWeek(ui::Kit& kit);

// What the comparison shows, fixed when it opens: the chart prices the same services at
// the same moment.
struct Comparison {
  std::vector<rates::ServiceTariff> services;
  std::vector<rates::ComparisonRow> rows;  // ordered, cheapest first
  rates::WeekTime moment;
  platform::DateTime opened;  // the same moment on the caller's clock, date included
  float minutes = 3;  // the call that orders the rows
  float discountPercent = 0;
  float discountFactor = 1;
};

// The comparison for the display as it stands: its services, its first sample length,
// its discount, the moment now. No services when the request has none to compare.
Comparison CompareForDisplay(DisplayContext& display);

// Draws the rows, with the clocks of both ends as the rate display shows them, and waits;
// returns on any key but its own.
void ShowComparison(ui::Kit& kit, const rates::RateRequest& request, const Comparison& comparison,
                    const rates::PlaceClock& otherClock);

}  // namespace display
