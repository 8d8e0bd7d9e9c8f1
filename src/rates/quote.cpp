#include "rates/quote.h"

#include <algorithm>
#include <cmath>

namespace rates {
namespace {

constexpr float kMostDollarsPerBillingPeriod = 1000;
// A call is walked rate period by rate period; beyond ten years that walk is not worth
// taking and the call is not priced.
constexpr double kLongestCallSeconds = 10 * 365.25 * 86400;

bool UsableSeconds(float seconds) { return std::isfinite(seconds) && seconds >= 1; }

bool UsableRate(float centsPerMinute, float seconds) {
  return std::isfinite(centsPerMinute) && centsPerMinute >= 0 &&
         static_cast<double>(centsPerMinute) * seconds / 6000.0 <= kMostDollarsPerBillingPeriod;
}

PeriodShare& ShareOf(std::vector<PeriodShare>& shares, const Tariff& tariff, int k) {
  for (PeriodShare& s : shares)
    if (s.period == k) return s;
  PeriodShare& s = shares.emplace_back();
  s.period = k;
  s.name = tariff.periods[static_cast<std::size_t>(k)].name;
  return s;
}

// The first additional billing period that begins at or after `moment` (seconds into the
// call), counting from `from`.
long long FirstBeginningAtOrAfter(double moment, double firstSeconds, double additionalSeconds, long long from) {
  auto begins = [&](long long i) { return firstSeconds + static_cast<double>(i) * additionalSeconds; };
  long long i = static_cast<long long>(std::ceil((moment - firstSeconds) / additionalSeconds));
  i = std::max(i, from);
  while (i > from && begins(i - 1) >= moment) --i;
  while (begins(i) < moment) ++i;
  return i;
}

// Each billing period at the rate of the period in which it begins, from the period
// `applies` in which the call starts: the sum in cents times seconds per minute, as the
// display's own formula. The additional ones are counted a stretch of one rate period at
// a time, so the work grows with the period changes the call passes, not with its billing
// periods; `stretch(k, count)` hears of each stretch of additional periods in order.
template <typename Stretch>
double WalkCall(const CallRates& tariff, const PeriodClock& clock, const QuoteQuery::Call& call, int applies,
                Stretch&& stretch) {
  const auto k = [](int period) { return static_cast<std::size_t>(period); };
  const double first = tariff.firstPeriodSeconds, additional = tariff.additionalPeriodSeconds;
  double sum = tariff.first[k(applies)] * tariff.firstPeriodSeconds;
  const auto n = static_cast<long long>(
      AdditionalPeriods(call.seconds, tariff.firstPeriodSeconds, tariff.additionalPeriodSeconds));
  for (long long i = 0; i < n;) {
    const double begins = first + static_cast<double>(i) * additional;
    const WeekTime moment = Later(call.start, begins);
    const int at = clock.At(moment);
    const long long end =
        std::min(n, std::max(i + 1, FirstBeginningAtOrAfter(begins + clock.UntilChange(moment), first, additional, i)));
    const float each = tariff.additional[k(at)] * tariff.additionalPeriodSeconds;
    sum += static_cast<double>(each) * static_cast<double>(end - i);
    stretch(at, end - i);
    i = end;
  }
  return sum;
}

// The period in which the call starts, or nothing when the call cannot be priced (no
// period present, or longer than the walk is worth).
std::optional<int> StartPeriod(const PeriodClock& clock, const QuoteQuery::Call& call) {
  const int applies = clock.At(call.start);
  if (applies < 0 || !(call.seconds <= kLongestCallSeconds)) return std::nullopt;
  return applies;
}

float Dollars(double sum, float discountFactor) { return static_cast<float>(sum / 60.0 * discountFactor / 100.0); }

std::optional<CallQuote> PriceCall(const Tariff& tariff, const PeriodClock& clock, const QuoteQuery::Call& call,
                                   float discountFactor) {
  CallQuote out;
  if (!clock.Known()) {
    out.periodUnknown = true;
    return out;
  }
  const std::optional<int> applies = StartPeriod(clock, call);
  if (!applies) return std::nullopt;
  out.applies = *applies;
  ShareOf(out.shares, tariff, *applies).firstPeriods = 1;
  const double sum = WalkCall(RatesOf(tariff), clock, call, *applies,
                              [&](int k, long long count) { ShareOf(out.shares, tariff, k).additionalPeriods += count; });
  out.cost = Dollars(sum, discountFactor);
  out.crosses = out.shares.size() > 1;
  return out;
}

}  // namespace

bool TariffDamaged(const Tariff& tariff) {
  if (!UsableSeconds(tariff.firstPeriodSeconds) || !UsableSeconds(tariff.additionalPeriodSeconds)) return true;
  for (const RatePeriod& p : tariff.periods) {
    if (!p.Present()) continue;
    if (!UsableRate(p.first, tariff.firstPeriodSeconds) || !UsableRate(p.additional, tariff.additionalPeriodSeconds))
      return true;
  }
  return false;
}

float AdditionalPeriods(float seconds, float firstPeriodSeconds, float additionalPeriodSeconds) {
  float extra = seconds - firstPeriodSeconds;
  if (extra <= 0) return 0;
  return std::floor((additionalPeriodSeconds - 1 + extra) / additionalPeriodSeconds);
}

Quote PriceService(const Tariff& tariff, const QuoteQuery& query) {
  Quote quote;
  if (TariffDamaged(tariff)) {
    quote.damaged = true;
    return quote;
  }
  const float d = query.discountFactor;
  const float first = tariff.firstPeriodSeconds, additional = tariff.additionalPeriodSeconds;
  for (int k = 0; k < kPeriodCount; ++k) {
    const RatePeriod& rate = tariff.periods[static_cast<std::size_t>(k)];
    if (!rate.Present()) continue;
    PeriodQuote& p = quote.periods.emplace_back();
    p.period = k;
    p.first = rate.first * first * d / 6000.0f;
    p.additional = rate.additional * additional * d / 6000.0f;
    for (float seconds : query.sampleSeconds) {
      const float n = AdditionalPeriods(seconds, first, additional);
      p.samples.push_back((rate.first * first / 60.0f + rate.additional * additional * n / 60.0f) * d / 100.0f);
    }
  }
  if (query.call) quote.call = PriceCall(tariff, PeriodClock(tariff.periods), *query.call, d);
  return quote;
}

CallRates RatesOf(const Tariff& tariff) {
  CallRates rates;
  for (std::size_t k = 0; k < tariff.periods.size(); ++k) {
    rates.first[k] = tariff.periods[k].first;
    rates.additional[k] = tariff.periods[k].additional;
  }
  rates.firstPeriodSeconds = tariff.firstPeriodSeconds;
  rates.additionalPeriodSeconds = tariff.additionalPeriodSeconds;
  return rates;
}

std::optional<float> CallCost(const Tariff& tariff, const PeriodClock& clock, const QuoteQuery::Call& call,
                              PeriodDollars* byPeriod) {
  return CallCost(RatesOf(tariff), clock, call, byPeriod);
}

std::optional<float> CallCost(const CallRates& rates, const PeriodClock& clock, const QuoteQuery::Call& call,
                              PeriodDollars* byPeriod) {
  if (!clock.Known()) return 0.0f;  // as PriceOneCall's quote of an unknown period costs
  const std::optional<int> applies = StartPeriod(clock, call);
  if (!applies) return std::nullopt;
  if (!byPeriod) return Dollars(WalkCall(rates, clock, call, *applies, [](int, long long) {}), 1);
  // The same sums as WalkCall's, each kept with the period its billing periods begin in.
  const auto k = [](int period) { return static_cast<std::size_t>(period); };
  PeriodDollars& split = *byPeriod;
  split[k(*applies)] += Dollars(rates.first[k(*applies)] * rates.firstPeriodSeconds, 1);
  return Dollars(WalkCall(rates, clock, call, *applies,
                          [&](int at, long long count) {
                            const float each = rates.additional[k(at)] * rates.additionalPeriodSeconds;
                            split[k(at)] += static_cast<double>(each) * static_cast<double>(count) / 6000.0;
                          }),
                 1);
}

std::optional<CallQuote> PriceOneCall(const Tariff& tariff, const PeriodClock& clock, const QuoteQuery::Call& call,
                                      float discountFactor) {
  if (TariffDamaged(tariff)) return std::nullopt;
  return PriceCall(tariff, clock, call, discountFactor);
}

}  // namespace rates
