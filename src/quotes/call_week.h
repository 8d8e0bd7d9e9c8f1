#pragma once
// When to make a call: one call of a length priced by every service at each whole hour of
// the coming seven days on the caller's clock, with the time at the called place then, and
// the hours that come out cheapest, overall and while the other end is awake.
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/time_zones.h"
#include "rates/comparison.h"
#include "rates/place_clock.h"

namespace quotes {

struct WeekQuery {
  float minutes = 3;
  // The moment from which the week runs, on the caller's clock (its instant and offset
  // say which moment of the world that is).
  platform::DateTime start;
  // The hours of the called place's clock at which a call may be made, [from, to).
  int awakeFrom = 8, awakeTo = 22;
  float discountFactor = 1;
};

// What one service charges for the call started at one hour.
struct HourCost {
  bool priced = false;  // false: the service cannot price the place, or its period is unknown
  float cost = 0;       // dollars, discounted
  int period = -1;      // the period in which the call starts (0-2)
  bool crosses = false; // the call runs into another period
};

struct WeekHour {
  platform::DateTime caller;  // the start on the caller's clock
  int day = 0;                // 0 Sunday ... 6 Saturday, of the caller's date
  rates::ClockThere there;    // the clock at the called place then
  bool awake = false;         // `there` falls in the query's awake hours
  std::vector<HourCost> services;  // one per service, in the order given
  int cheapest = -1;          // the service that costs least (the first of equals); -1 none
  float cost = 0;             // what it costs
};

// A call at one moment: by which service, for how much.
struct WeekChoice {
  platform::DateTime caller;
  rates::ClockThere there;
  int service = -1;
  float cost = 0;
};

struct CallWeek {
  std::vector<std::string> names;  // the services, in the order given
  std::vector<WeekHour> hours;     // 168 hours in order, the first at or after the start
  std::optional<WeekChoice> now;   // the call made at the start itself
  std::optional<WeekChoice> cheapest, cheapestAwake;  // the earliest hours of least cost
};

// `callerZone` turns the caller's clock into moments of the world (daylight time
// included); without one the caller's clock keeps the start's offset all week.
CallWeek PriceWeek(const std::vector<rates::ServiceTariff>& services, const rates::PlaceClock& place,
                   const platform::TimeZone* callerZone, const WeekQuery& query);

// The day's three letters, "Mon", for 0 Sunday ... 6 Saturday.
const char* DayAbbreviation(int day);

}  // namespace quotes
