/*
 * Prices one call at every whole minute of a range for each service and answers questions from the
 * resulting table. CostsByLength builds names, costs and crossesFrom in step, one entry per
 * service kept, and the other functions rely on those matching positions. CheapestRuns condenses
 * the table into runs, which RunsText words.
 */
#include "quotes/length_costs.h"

#include "rates/quote.h"

namespace quotes {

LengthCosts CostsByLength(const std::vector<rates::ServiceTariff>& services, rates::WeekTime start, int from, int to,
                          float discountFactor) {
  LengthCosts out;
  out.from = from;
  out.to = to;
  for (const rates::ServiceTariff& s : services) {
    if (!s.tariff) continue;
    const rates::PeriodClock clock(s.tariff->periods);
    std::vector<float> costs;
    int crossesFrom = 0;
    for (int m = from; m <= to; ++m) {
      const std::optional<rates::CallQuote> quote =
          rates::PriceOneCall(*s.tariff, clock, rates::QuoteQuery::Call{start, static_cast<float>(m * 60)}, discountFactor);
      // One length without a price is enough to give up the service: the short list fails the size
      // check below, so every row kept covers the whole range.
      if (!quote || quote->periodUnknown) break;
      costs.push_back(quote->cost);
      // Lengths rise, so the first crossing met is the shortest; 0 still means none found.
      if (quote->crosses && crossesFrom == 0) crossesFrom = m;
    }
    if (costs.size() != static_cast<std::size_t>(to - from + 1)) continue;
    out.names.push_back(s.name);
    out.costs.push_back(std::move(costs));
    out.crossesFrom.push_back(crossesFrom);
  }
  return out;
}

int FirstCrossing(const LengthCosts& costs) {
  int first = 0;
  // Zeros mean no crossing and are passed over: 0, 12 and 7 give 7.
  for (int m : costs.crossesFrom)
    if (m > 0 && (first == 0 || m < first)) first = m;
  return first;
}

std::vector<int> SameAsEarlier(const LengthCosts& costs) {
  std::vector<int> same(costs.names.size(), -1);
  for (std::size_t s = 1; s < costs.names.size(); ++s)
    for (std::size_t e = 0; e < s && same[s] < 0; ++e)
      if (same[e] < 0 && costs.costs[e] == costs.costs[s]) same[s] = static_cast<int>(e);
  return same;
}

std::vector<CheapestRun> CheapestRuns(const LengthCosts& costs) {
  std::vector<CheapestRun> runs;
  if (costs.names.empty()) return runs;
  for (int m = costs.from; m <= costs.to; ++m) {
    const std::size_t i = static_cast<std::size_t>(m - costs.from);
    std::size_t best = 0;
    // The strict comparison leaves a tie with the service listed first.
    for (std::size_t s = 1; s < costs.names.size(); ++s)
      if (costs.costs[s][i] < costs.costs[best][i]) best = s;
    if (!runs.empty() && runs.back().name == costs.names[best]) {
      runs.back().to = m;
    } else {
      runs.push_back(CheapestRun{costs.names[best], m, m});
    }
  }
  return runs;
}

std::string RunsText(const std::vector<CheapestRun>& runs) {
  if (runs.empty()) return "";
  if (runs.size() == 1) return runs.front().name + " at every length";
  std::string text;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const CheapestRun& r = runs[i];
    if (i > 0) text += ", ";
    // The first run's start and the last run's end are the range's own limits, so only the lengths
    // where the service changes are named.
    if (i == 0)
      text += r.name + " up to " + std::to_string(r.to) + " min";
    else if (i + 1 == runs.size())
      text += r.name + " from " + std::to_string(r.from) + " min";
    else
      text += r.name + " " + std::to_string(r.from) + "-" + std::to_string(r.to) + " min";
  }
  return text;
}

}  // namespace quotes
