#pragma once
// The chart that F9 opens on the comparison of services: what each service costs for
// a call of every whole minute from 1 to 60 that starts at the comparison's moment, priced
// period by period where it runs into another rate period, and where the cheapest changes.
// Any key returns.
#include "display/comparison_screen.h"

namespace display {

// The chart's first line; the rows above it name the place, the moment and the discount.
inline constexpr int kChartFirstRow = 5;

void ShowLengthChart(ui::Kit& kit, const rates::RateRequest& request, const Comparison& comparison);

// The colour of the n-th service's mark on a background: no two services alike while
// the colours last, and none the background's own.
int MarkColour(std::size_t service, int background);

}  // namespace display
