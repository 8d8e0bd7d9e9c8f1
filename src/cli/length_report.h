#pragma once
// `telo --price NUMBER --lengths`: for each place, the cost of every service at each whole
// minute of a range and where the cheapest changes, as text or CSV.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/price_report.h"
#include "rates/period_clock.h"

namespace cli {

void WriteLengths(const std::string& kindWord, rates::WeekTime start, std::pair<int, int> minutes,
                  const std::vector<Place>& places, bool csv, std::ostream& out);

}  // namespace cli
