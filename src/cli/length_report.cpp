#include "cli/length_report.h"

#include <cstdio>

#include "platform/csv.h"
#include "platform/text.h"
#include "quotes/length_costs.h"
#include "rates/comparison_text.h"

namespace cli {

void WriteLengths(const std::string& kindWord, rates::WeekTime start, std::pair<int, int> minutes,
                  const std::vector<Place>& places, bool csv, std::ostream& out) {
  if (csv) out << "place,service,minutes,cost_usd,cheapest,crosses\n";
  if (!csv)
    out << kindWord << " services by the length of a call that starts at "
        << platform::TrimBlanks(rates::MomentText(start))
        << ";\na call that runs into another rate period is priced period by period\n";
  for (const Place& place : places) {
    const quotes::LengthCosts costs = quotes::CostsByLength(place.tariffs, start, minutes.first, minutes.second);
    const std::vector<quotes::CheapestRun> runs = quotes::CheapestRuns(costs);
    auto cheapestAt = [&](int m) {
      for (const quotes::CheapestRun& r : runs)
        if (m >= r.from && m <= r.to) return r.name;
      return std::string();
    };
    const std::string where = platform::TrimBlanks(place.toLine);
    if (csv) {
      for (std::size_t s = 0; s < costs.names.size(); ++s)
        for (int m = costs.from; m <= costs.to; ++m)
          out << platform::CsvField(PlaceName(place.toLine)) << "," << platform::CsvField(costs.names[s]) << "," << m << ","
              << Dollars(costs.costs[s][static_cast<std::size_t>(m - costs.from)]) << ","
              << (cheapestAt(m) == costs.names[s] ? 1 : 0) << ","
              << (costs.crossesFrom[s] > 0 && m >= costs.crossesFrom[s] ? 1 : 0) << "\n";
      continue;
    }
    out << "\n" << where << "\n";
    if (costs.names.empty()) {
      out << "(no service prices it)\n";
      continue;
    }
    out << "Cheapest: " << quotes::RunsText(runs) << "\n";
    for (std::size_t s = 0; s < costs.names.size(); ++s) {
      out << "  " << static_cast<char>('A' + s % 26) << " " << costs.names[s];
      if (costs.crossesFrom[s] > 0)
        out << " (from " << costs.crossesFrom[s] << " min into another rate period)";
      out << "\n";
    }
    out << "MIN";
    for (std::size_t s = 0; s < costs.names.size(); ++s) out << "         " << static_cast<char>('A' + s % 26);
    out << "\n";
    for (int m = costs.from; m <= costs.to; ++m) {
      char cell[32];
      std::snprintf(cell, sizeof cell, "%3d", m);
      out << cell;
      for (std::size_t s = 0; s < costs.names.size(); ++s) {
        std::snprintf(cell, sizeof cell, " %9.2f",
                      static_cast<double>(costs.costs[s][static_cast<std::size_t>(m - costs.from)]));
        out << cell;
      }
      out << "\n";
    }
  }
}

}  // namespace cli
