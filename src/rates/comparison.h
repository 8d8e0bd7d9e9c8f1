#pragma once
// Every service of one kind side by side for one place: the charges of each rate period,
// the cost of one call length in each, and the services ordered by what the call costs
// when it is made, cheapest first. Pure arithmetic on tariffs already read; nothing drawn.
#include <optional>
#include <string>
#include <vector>

#include "rates/period_clock.h"
#include "rates/quote.h"
#include "rates/tariff.h"

namespace rates {

// One service's tariff for the place, or nothing when the service cannot price it.
struct ServiceTariff {
  std::string name;
  std::optional<Tariff> tariff;
};

struct ComparisonQuery {
  float minutes = 3;          // the call length
  WeekTime start;             // when the call is made, on the caller's clock
  float discountFactor = 1;   // applied to every charge and cost
  std::string currentService; // marked in its row
};

// The figures of one present period, in dollars, discounted.
struct PeriodFigures {
  int period = 0;  // 0-2
  std::string name;
  float first = 0;
  float additional = 0;
  float call = 0;  // the whole call at this period's rates
};

struct ComparisonRow {
  std::string name;
  bool current = false;
  bool available = false;           // false: the service cannot price the place, or is damaged
  float firstPeriodSeconds = 0;     // the service's billing periods
  float additionalPeriodSeconds = 0;
  std::vector<PeriodFigures> periods;  // the present periods, in order
  int applies = -1;                 // the period that applies at the start
  // What orders the rows: the call as it is priced, each billing period at the rate of
  // the period in which it begins.
  float cost = 0;
  std::vector<PeriodShare> shares;  // the periods the call runs through
  bool crosses = false;             // the call runs into another period
  bool periodUnknown = false;       // which period applies cannot be read: no cost
};

// One row per service, priced by PriceService: the available ones by their cost,
// cheapest first (ties keep the order given), then those whose period is unknown, then
// those that cannot price the place, each in the order given.
std::vector<ComparisonRow> CompareServices(const std::vector<ServiceTariff>& services, const ComparisonQuery& query);

}  // namespace rates
