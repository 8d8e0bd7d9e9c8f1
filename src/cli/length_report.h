#pragma once
// What `telo --price NUMBER --lengths` prints: for each place, the cost of every service at
// each whole minute of a range and where the cheapest changes, as text or CSV. The query
// prices each place and hands it over; the report only writes.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/price_report.h"
#include "quotes/length_costs.h"
#include "rates/period_clock.h"

namespace cli {

class LengthReport {
 public:
  virtual ~LengthReport() = default;
  // Before the first place: the kind of the services and when the calls start.
  virtual void Begin(const std::string& kindWord, rates::WeekTime start) = 0;
  // One place: every service's cost by length, and the runs of the cheapest.
  virtual void Priced(const Place& place, const quotes::LengthCosts& costs,
                      const std::vector<quotes::CheapestRun>& runs) = 0;
};

std::unique_ptr<LengthReport> MakeLengthReport(bool csv, std::ostream& out);

}  // namespace cli
