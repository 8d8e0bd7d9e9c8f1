#pragma once
// Which service is cheapest for one place as the call grows longer: the cost of a call of
// each whole minute of a range that starts at a moment, priced as any call is (period by
// period where it runs into another rate period), and the lengths at which the cheapest
// service changes.
#include <string>
#include <vector>

#include "rates/comparison.h"
#include "rates/period_clock.h"

namespace quotes {

struct LengthCosts {
  int from = 1, to = 60;           // whole minutes
  std::vector<std::string> names;  // the services that price the place
  std::vector<std::vector<float>> costs;  // [service][minute - from], dollars
  // [service]: the shortest length of the range whose call runs into another rate period
  // (and on into more), 0 when none does.
  std::vector<int> crossesFrom;
};
// `discountFactor` is applied to every cost, as on the rate display. A service that cannot
// price the call (no tariff, a damaged one, or a period that cannot be read) is left out.
LengthCosts CostsByLength(const std::vector<rates::ServiceTariff>& services, rates::WeekTime start, int from, int to,
                          float discountFactor = 1);

// The runs of lengths over which one service stays the cheapest (the first of equals).
struct CheapestRun {
  std::string name;
  int from = 0, to = 0;
};
std::vector<CheapestRun> CheapestRuns(const LengthCosts& costs);
// "KESTREL up to 4 min, PELICAN from 5 min"; with three or more, the middle ones as
// "WREN 5-9 min"; one alone "KESTREL at every length".
std::string RunsText(const std::vector<CheapestRun>& runs);
// The shortest length at which some service's call runs into another rate period; 0 for
// none.
int FirstCrossing(const LengthCosts& costs);
// For each service, the earlier one that costs the same at every length, or -1.
std::vector<int> SameAsEarlier(const LengthCosts& costs);

}  // namespace quotes
