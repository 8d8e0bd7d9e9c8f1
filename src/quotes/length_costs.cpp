/*
 * Prices one call start at every whole minute of a range for each service, then reduces that table
 * to stretches of lengths sharing a cheapest service. The functions feed each other: CostsByLength
 * fills names and costs as parallel rows, CheapestRuns scans them minute by minute, and RunsText
 * words the result. RunsText prints only one end of the first and last run, so it relies on runs
 * that are adjacent and ascending.
 */
#include "quotes/length_costs.h"

#include "rates/quote.h"

namespace quotes {

LengthCosts CostsByLength(const std::vector<rates::ServiceTariff>& services, rates::WeekTime start, int from, int to,
                          float discountFactor) {
  LengthCosts out;
  out.from = from;
  out.to = to;
  rates::QuoteQuery query;
  query.discountFactor = discountFactor;
  // Sample k belongs to minute from + k, so 2 to 4 gives 120, 180 and 240 seconds.
  for (int m = from; m <= to; ++m) query.sampleSeconds.push_back(static_cast<float>(m) * 60.0f);
  // This call only reveals which period applies at the start; its cost is not read.
  query.call = rates::QuoteQuery::Call{start, 60};
  for (const rates::ServiceTariff& s : services) {
    if (!s.tariff) continue;
    const rates::Quote quote = rates::PriceService(*s.tariff, query);
    if (quote.damaged || !quote.call) continue;
    for (const rates::PeriodQuote& p : quote.periods) {
      if (p.period != quote.call->applies) continue;
      out.names.push_back(s.name);
      out.costs.push_back(p.samples);
    }
  }
  return out;
}

std::vector<CheapestRun> CheapestRuns(const LengthCosts& costs) {
  std::vector<CheapestRun> runs;
  if (costs.names.empty()) return runs;
  for (int m = costs.from; m <= costs.to; ++m) {
    const std::size_t i = static_cast<std::size_t>(m - costs.from);
    std::size_t best = 0;
    for (std::size_t s = 1; s < costs.names.size(); ++s)
      if (costs.costs[s][i] < costs.costs[best][i]) best = s;
    // Cheapest services A, A, B at minutes 1 to 3 give runs 1-2 and 3-3.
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
