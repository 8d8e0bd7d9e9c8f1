#pragma once
// The names and descriptions of a tariff's time-of-day rate periods, from HOUR.DAT.
//
// HOUR.DAT is read line by line up to the line "** END". A heading line ("** " and up to
// three names) gives the period names of the schedule lines after it; a schedule line
// begins with its key and a comma, then up to three descriptions.
#include <string>

#include "rates/rate_request.h"
#include "refdata/lookup_stats.h"
#include "ui/kit.h"

namespace rates {

// Finds the schedule line of `periodKey` (compared exactly, and only where the key is
// followed by a comma) and fills entries 3-5 with its descriptions and entries 0-2 with
// the names of the last heading line before it. Not found: false; entries 3-5 keep what
// they held and entries 0-2 hold the names of the last heading read. Every heading and
// every other line passed over grows the progress bar by 0.002. A missing HOUR.DAT
// throws the run-time failure for a file not found.
bool LoadPeriodText(ui::Kit& kit, const std::string& periodKey, PeriodText& periodText,
                    refdata::LookupStats* stats = nullptr);

}  // namespace rates
