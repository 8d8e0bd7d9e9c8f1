/*
 * Prices the same call with every service and sorts the resulting rows for display. RowFor builds
 * each row from a single PriceService result, and CompareServices orders the rows by the flags and
 * cost that RowFor set. Services that cannot be priced keep a row, so the result is as long as the
 * input.
 */
#include "rates/comparison.h"

#include <algorithm>

namespace rates {
namespace {

ComparisonRow RowFor(const ServiceTariff& service, const ComparisonQuery& query) {
  ComparisonRow row;
  row.name = service.name;
  row.current = service.name == query.currentService;
  if (!service.tariff) return row;
  const Tariff& t = *service.tariff;
  const float seconds = query.minutes * 60.0f;
  QuoteQuery q;
  q.discountFactor = query.discountFactor;
  // The length is passed twice: as a sample it is priced wholly at each period's rates, as a call
  // it is priced from the start time through the periods it meets. Having one sample is what makes
  // samples.front() below the right figure.
  q.sampleSeconds = {seconds};
  q.call = QuoteQuery::Call{query.start, seconds};
  const Quote quote = PriceService(t, q);
  if (quote.damaged || !quote.call) return row;  // no period at all: nothing to price with
  row.available = true;
  row.firstPeriodSeconds = t.firstPeriodSeconds;
  row.additionalPeriodSeconds = t.additionalPeriodSeconds;
  for (const PeriodQuote& p : quote.periods)
    row.periods.push_back({p.period, t.periods[static_cast<std::size_t>(p.period)].name, p.first, p.additional,
                           p.samples.front()});
  row.periodUnknown = quote.call->periodUnknown;
  row.applies = quote.call->applies;
  row.cost = quote.call->cost;
  row.shares = quote.call->shares;
  row.crosses = quote.call->crosses;
  return row;
}

}  // namespace

std::vector<ComparisonRow> CompareServices(const std::vector<ServiceTariff>& services, const ComparisonQuery& query) {
  std::vector<ComparisonRow> rows;
  rows.reserve(services.size());
  for (const ServiceTariff& s : services) rows.push_back(RowFor(s, query));
  std::stable_sort(rows.begin(), rows.end(), [](const ComparisonRow& a, const ComparisonRow& b) {
    if (a.available != b.available) return a.available;
    if (a.periodUnknown != b.periodUnknown) return b.periodUnknown;
    // Rows without a usable cost compare as equal here, and the stable sort leaves them in the
    // given order. Costs of 0.90, unknown, 0.40 and unavailable come out as 0.40, 0.90, unknown,
    // unavailable.
    return a.available && !a.periodUnknown && a.cost < b.cost;
  });
  return rows;
}

}  // namespace rates
