#pragma once
// The chart that F9 opens on the comparison of services: what each service costs for
// every whole minute from 1 to 60 in the rate period in force at the comparison's moment,
// and where the cheapest changes. Any key returns.
#include "display/comparison_screen.h"

namespace display {

// The chart's first line; the rows above it name the place, the moment and the discount.
inline constexpr int kChartFirstRow = 5;

void ShowLengthChart(ui::Kit& kit, const rates::RateRequest& request, const Comparison& comparison);

// The colour of the n-th service's mark on a background: no two services alike while
// the colours last, and none the background's own.
int MarkColour(std::size_t service, int background);

}  // namespace display
