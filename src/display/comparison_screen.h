#pragma once
// The screen that F9 opens on a long-distance or international rate display: every
// service of the same kind for the same place, cheapest first for the first sample call
// made now, the current service marked. Any key returns (PgDn and PgUp page through the
// services when they do not fit on one screen).
#include <vector>

#include "rates/comparison.h"
#include "display/display_state.h"

namespace display {

// The moment of the week on the console's clock.
rates::WeekTime NowOnTheWeek(ui::Kit& kit);

// The comparison for the display as it stands: its services, its first sample length,
// its discount, the moment now. Nothing when the request has no services to compare.
std::vector<rates::ComparisonRow> CompareForDisplay(DisplayContext& display);

// Draws the rows, with the clocks of both ends as the rate display shows them, and waits;
// returns on any key but a paging one.
void ShowComparison(ui::Kit& kit, const rates::RateRequest& request, const std::vector<rates::ComparisonRow>& rows,
                    float minutes, float discountPercent, const rates::PlaceClock& otherClock);

}  // namespace display
