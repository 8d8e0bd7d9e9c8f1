#include "rates/comparison.h"

#include <algorithm>

#include "rates/cost_table.h"

namespace rates {
namespace {

PeriodShare& ShareOf(std::vector<PeriodShare>& shares, const RateRequest& tariff, int k) {
  for (PeriodShare& s : shares)
    if (s.period == k) return s;
  PeriodShare& s = shares.emplace_back();
  s.period = k;
  s.name = tariff.periodText[k];
  return s;
}

ComparisonRow RowFor(const ServiceTariff& service, const ComparisonQuery& query) {
  ComparisonRow row;
  row.name = service.name;
  row.current = service.name == query.currentService;
  if (!service.tariff) return row;
  const RateRequest& t = *service.tariff;
  row.applies = PeriodAt(t.periodText, query.start);
  if (row.applies < 0) return row;  // no period at all: nothing to price with
  row.available = true;
  row.firstPeriodSeconds = t.firstPeriodSeconds;
  row.additionalPeriodSeconds = t.additionalPeriodSeconds;
  const float seconds = query.minutes * 60.0f;
  for (int k = 0; k < 3; ++k) {
    if (!PeriodPresent(t, k)) continue;
    PeriodFigures& p = row.periods.emplace_back();
    p.period = k;
    p.name = t.periodText[k];
    p.first = FirstCharge(t, k, query.discountFactor);
    p.additional = AdditionalCharge(t, k, query.discountFactor);
    p.call = CallCost(t, k, seconds, query.discountFactor);
  }
  if (query.acrossPeriods) {
    row.cost = CostAcrossPeriods(t, seconds, query.start, query.discountFactor, &row.shares);
    row.crosses = row.shares.size() > 1;
  } else {
    row.cost = CallCost(t, row.applies, seconds, query.discountFactor);
  }
  return row;
}

}  // namespace

float CostAcrossPeriods(const RateRequest& tariff, float seconds, WeekTime start, float discountFactor,
                        std::vector<PeriodShare>* shares) {
  std::vector<PeriodShare> local;
  std::vector<PeriodShare>& out = shares ? *shares : local;
  out.clear();
  const PeriodClock clock(tariff.periodText);
  const int k0 = clock.At(start);
  if (k0 < 0) return 0;
  // In cents times seconds per minute until the end, as the display's own formula.
  double sum = tariff.rates[2 * k0] * tariff.firstPeriodSeconds;
  ShareOf(out, tariff, k0).firstPeriods = 1;
  const long n = static_cast<long>(AdditionalPeriods(seconds, tariff.firstPeriodSeconds,
                                                     tariff.additionalPeriodSeconds));
  for (long i = 0; i < n; ++i) {
    const double begins = tariff.firstPeriodSeconds + static_cast<double>(i) * tariff.additionalPeriodSeconds;
    const int k = clock.At(Later(start, begins));
    sum += tariff.rates[2 * k + 1] * tariff.additionalPeriodSeconds;
    ++ShareOf(out, tariff, k).additionalPeriods;
  }
  return static_cast<float>(sum / 60.0 * discountFactor / 100.0);
}

std::vector<ComparisonRow> CompareServices(const std::vector<ServiceTariff>& services, const ComparisonQuery& query) {
  std::vector<ComparisonRow> rows;
  rows.reserve(services.size());
  for (const ServiceTariff& s : services) rows.push_back(RowFor(s, query));
  std::stable_sort(rows.begin(), rows.end(), [](const ComparisonRow& a, const ComparisonRow& b) {
    if (a.available != b.available) return a.available;
    return a.available && a.cost < b.cost;
  });
  return rows;
}

}  // namespace rates
