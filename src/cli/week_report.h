#pragma once
// `telo --price NUMBER --when`: for each place, the cheapest service and cost of the call
// at each hour of the coming week, with the hours that are night at the other end, as a
// grid for a reader or as CSV (one row per service and hour).
#include <ostream>
#include <string>
#include <vector>

#include "cli/price_report.h"
#include "platform/time_zones.h"
#include "quotes/call_week.h"

namespace cli {

void WriteWeek(const std::string& kindWord, const quotes::WeekQuery& query, const platform::TimeZone& callerZone,
               const std::vector<Place>& places, bool csv, std::ostream& out);

}  // namespace cli
