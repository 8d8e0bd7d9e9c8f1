#pragma once
// What one service charges for one place: up to three time-of-day rate periods, each with
// its name, its description and its two rates, and the lengths of the billing periods.
// Plain data, shared by the readers that fill it, the price function and the screens.
#include <array>
#include <string>

namespace rates {

struct RatePeriod {
  std::string name;         // the column heading; empty: the tariff has no such period
  std::string description;  // when the period applies, as HOUR.DAT words it
  float first = 0;          // cents per minute of the first billing period
  float additional = 0;     // cents per minute of each further billing period

  bool Present() const { return !name.empty(); }
};

inline constexpr int kPeriodCount = 3;
// Periods 1-3 in their fixed order; an absent one keeps its place (and its column).
using RatePeriods = std::array<RatePeriod, kPeriodCount>;

struct Tariff {
  RatePeriods periods;
  float firstPeriodSeconds = 60;
  float additionalPeriodSeconds = 60;
};

}  // namespace rates
