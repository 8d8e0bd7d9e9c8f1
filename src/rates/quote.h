#pragma once
// The one price function: what a service charges for one place, in dollars. The rate
// display, its timing row and its printout, the comparison of services (F9) and the
// command line all ask it, so that a charge is worked out one way everywhere.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "rates/period_clock.h"
#include "rates/tariff.h"

namespace rates {

// A tariff that cannot be priced sensibly: a billing period below one second (or not a
// number), a rate of a present period that is negative or not a number, or a single
// billing period costing more than $1,000. Such a service is not available: never shown,
// ranked or printed.
bool TariffDamaged(const Tariff& tariff);

// Additional billing periods begun by a call of `seconds`: 0 while the first period
// lasts, then one more at every start of an additional period.
float AdditionalPeriods(float seconds, float firstPeriodSeconds, float additionalPeriodSeconds);

// How many billing periods of a call begin in one rate period.
struct PeriodShare {
  int period = 0;  // 0-2
  std::string name;
  int firstPeriods = 0;  // 0 or 1
  long long additionalPeriods = 0;
};

struct QuoteQuery {
  float discountFactor = 1;          // applied to every charge and cost
  std::vector<float> sampleSeconds;  // call lengths priced whole in each present period
  // A call made at a moment of the week: each billing period at the rate of the period
  // in which it begins.
  struct Call {
    WeekTime start;
    float seconds = 0;
  };
  std::optional<Call> call;
};

// The figures of one present period.
struct PeriodQuote {
  int period = 0;  // 0-2
  float first = 0;
  float additional = 0;
  std::vector<float> samples;  // one per sample length, the whole call at this period's rates
};

struct CallQuote {
  int applies = -1;  // the period in which the call starts
  float cost = 0;
  std::vector<PeriodShare> shares;  // the periods the call runs through, in order
  bool crosses = false;             // it runs into another period
  // A description of a period cannot be read: which period applies, and so what the
  // call costs, is not known (nothing else is filled).
  bool periodUnknown = false;
};

struct Quote {
  bool damaged = false;  // nothing else is filled
  std::vector<PeriodQuote> periods;  // the present ones, in order
  std::optional<CallQuote> call;     // with a call asked for and a period present
};

Quote PriceService(const Tariff& tariff, const QuoteQuery& query);

// One call by one tariff as PriceService prices it, with the clock of the tariff's periods
// made once by the caller for many calls; nothing for a damaged tariff or none present.
std::optional<CallQuote> PriceOneCall(const Tariff& tariff, const PeriodClock& clock, const QuoteQuery::Call& call,
                                      float discountFactor = 1);

// The cost alone of PriceOneCall's quote, for a tariff that is not damaged (TariffDamaged),
// without the shares of the periods: what a call log asks of every call. With `byPeriod`,
// the dollars of the billing periods that begin in each rate period are added to it.
using PeriodDollars = std::array<double, kPeriodCount>;
std::optional<float> CallCost(const Tariff& tariff, const PeriodClock& clock, const QuoteQuery::Call& call,
                              PeriodDollars* byPeriod = nullptr);

// The figures of a tariff that the cost of a call is made of, without its texts: small
// enough that a log's pricer keeps them side by side for each place, call after call.
struct CallRates {
  std::array<float, kPeriodCount> first{}, additional{};  // cents per minute, by period
  float firstPeriodSeconds = 60;
  float additionalPeriodSeconds = 60;
};
CallRates RatesOf(const Tariff& tariff);
// CallCost of the tariff whose figures these are.
std::optional<float> CallCost(const CallRates& rates, const PeriodClock& clock, const QuoteQuery::Call& call,
                              PeriodDollars* byPeriod = nullptr);

// The query of a cost table: the sample lengths in minutes, no call.
template <typename Minutes>
QuoteQuery SampleQuery(const Minutes& sampleMinutes, float discountFactor) {
  QuoteQuery q;
  q.discountFactor = discountFactor;
  for (float m : sampleMinutes) q.sampleSeconds.push_back(m * 60.0f);
  return q;
}

}  // namespace rates
