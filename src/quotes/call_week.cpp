/*
 * Prices one call of a given length at the start moment and at each of the 168 whole hours that
 * follow, with every service, and picks the cheapest choices. PriceWeek steps the caller's wall
 * clock hour by hour, fixes each step to a moment of the world, reads the clock at the place
 * called, and prices the call by the caller's weekday and time. The wall time must be settled
 * before the instant, since the clock at the other end is derived from it.
 */
#include "quotes/call_week.h"

#include "rates/date_parser.h"
#include "rates/period_clock.h"
#include "rates/quote.h"

namespace quotes {
namespace {

constexpr int kWeekHours = 7 * 24;

// The caller's wall clock `hours` whole hours after the hour `first` (on the same date,
// hour 0-23 or beyond), with the date carried over.
platform::DateTime WallHour(platform::DateTime first, int hours) {
  // Hour 23 on 31 December plus 2 gives 25: one round of the loop leaves hour 1 on 1 January of
  // the next year.
  int hour = first.hour + hours;
  first.minute = first.second = 0;
  while (hour >= 24) {
    hour -= 24;
    if (++first.day > rates::DaysInMonth(first.year, first.month)) {
      first.day = 1;
      if (++first.month > 12) {
        first.month = 1;
        ++first.year;
      }
    }
  }
  first.hour = hour;
  // Pricing reads this field and not `hour`, so the two must agree. The instant and offset are
  // still those of `first` until OnTheWorld sets them.
  first.secondsSinceMidnight = hour * 3600.0;
  return first;
}

// Days since 1970-01-01 of a date of the Gregorian calendar.
long DaysSinceEpoch(int year, int month, int day) {
  // January and February count to the year before, which puts the leap day at the end of the
  // counted year.
  year -= month <= 2;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yearOfEra = year - era * 400;
  // Months run from March as 0, so April gives (153 + 2) / 5 = 31 days before it.
  const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // A 400-year era has 146097 days, and 719468 shifts the origin so that 1970-01-01 gives 0.
  return era * 146097 + dayOfEra - 719468;
}

// The wall time `wall` as a moment of the world: by the caller's zone, else at the
// start's offset.
platform::DateTime OnTheWorld(platform::DateTime wall, const platform::DateTime& start,
                              const platform::TimeZone* zone) {
  if (zone) {
    // The offset is looked up at the new instant, so hours after a daylight saving change within
    // the week get the changed offset.
    wall.instant = zone->InstantOf(wall);
    wall.utcOffsetSeconds = zone->At(wall.instant).utcOffsetSeconds;
    return wall;
  }
  const long days = DaysSinceEpoch(wall.year, wall.month, wall.day) - DaysSinceEpoch(start.year, start.month, start.day);
  // From 22:30 to 01:00 the next day: 86400 + 3600 - 81000 = 9000 seconds, or 2.5 hours.
  const double delta = days * 86400.0 + wall.secondsSinceMidnight - start.secondsSinceMidnight;
  wall.instant = start.instant + static_cast<std::int64_t>(delta);
  wall.utcOffsetSeconds = start.utcOffsetSeconds;
  return wall;
}

// `hour`'s cheapest service among those that price it.
void FindCheapest(WeekHour& hour) {
  for (std::size_t s = 0; s < hour.services.size(); ++s) {
    const HourCost& c = hour.services[s];
    if (!c.priced) continue;
    // Relies on `cheapest` being negative on entry. The strict comparison leaves a tie with the
    // service listed first.
    if (hour.cheapest < 0 || c.cost < hour.cost) {
      hour.cheapest = static_cast<int>(s);
      hour.cost = c.cost;
    }
  }
}

// Tests the clock at the place called, not the caller's. The end is excluded: with 8 to 22, 21:59
// counts and 22:00 does not.
bool Awake(const rates::ClockThere& there, const WeekQuery& q) {
  const int minute = there.wall.hour * 60 + there.wall.minute;
  return minute >= q.awakeFrom * 60 && minute < q.awakeTo * 60;
}

// Meaningful only when `hour.cheapest` is not negative; PriceWeek checks that before each use.
WeekChoice ChoiceOf(const WeekHour& hour) { return WeekChoice{hour.caller, hour.there, hour.cheapest, hour.cost}; }

}  // namespace

const char* DayAbbreviation(int day) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // The second modulo brings negative days into range: -1 becomes 6, "Sat".
  return kDays[((day % 7) + 7) % 7];
}

CallWeek PriceWeek(const std::vector<rates::ServiceTariff>& services, const rates::PlaceClock& place,
                   const platform::TimeZone* callerZone, const WeekQuery& query) {
  CallWeek week;
  // One entry for each service, in the same order, built once for all 169 pricings. An empty entry
  // marks a service with no tariff or a damaged one, which keeps its place but is never priced.
  std::vector<std::optional<rates::PeriodClock>> clocks;
  for (const rates::ServiceTariff& s : services) {
    week.names.push_back(s.name);
    if (s.tariff && !rates::TariffDamaged(*s.tariff))
      clocks.emplace_back(rates::PeriodClock(s.tariff->periods));
    else
      clocks.emplace_back();
  }
  const float seconds = query.minutes * 60.0f;
  auto priceAt = [&](const platform::DateTime& caller, int day) {
    WeekHour hour;
    hour.caller = caller;
    hour.day = day;
    hour.there = rates::ClockAt(place, caller);
    hour.awake = Awake(hour.there, query);
    // Rates follow the caller's day and time; the clock at the other end only decides `awake`.
    const rates::WeekTime moment{day, caller.secondsSinceMidnight};
    for (std::size_t s = 0; s < services.size(); ++s) {
      HourCost cost;
      if (clocks[s]) {
        const std::optional<rates::CallQuote> call =
            rates::PriceOneCall(*services[s].tariff, *clocks[s], {moment, seconds}, query.discountFactor);
        if (call && !call->periodUnknown) {
          cost.priced = true;
          cost.cost = call->cost;
          cost.period = call->applies;
          cost.crosses = call->crosses;
        }
      }
      // Pushed even when unpriced, so that an index into `services` also fits `week.names`.
      hour.services.push_back(cost);
    }
    FindCheapest(hour);
    return hour;
  };

  const platform::DateTime& start = query.start;
  const WeekHour now = priceAt(start, rates::Weekday(start.year, start.month, start.day));
  if (now.cheapest >= 0) week.now = ChoiceOf(now);

  // The first whole hour at or after the start.
  platform::DateTime first = start;
  // The minute alone is not enough: 10:00:30 has minute 0 but 36030 seconds, not 36000, so the
  // first hour is 11:00.
  const bool onTheHour = start.minute == 0 && start.secondsSinceMidnight == start.hour * 3600.0;
  first = WallHour(first, onTheHour ? 0 : 1);
  for (int k = 0; k < kWeekHours; ++k) {
    const platform::DateTime wall = OnTheWorld(WallHour(first, k), start, callerZone);
    week.hours.push_back(priceAt(wall, rates::Weekday(wall.year, wall.month, wall.day)));
    const WeekHour& h = week.hours.back();
    if (h.cheapest < 0) continue;
    // Strict comparisons keep the earliest hour on a tie. Both choices stay empty if no hour
    // qualifies, and the start moment itself competes in neither.
    if (!week.cheapest || h.cost < week.cheapest->cost) week.cheapest = ChoiceOf(h);
    if (h.awake && (!week.cheapestAwake || h.cost < week.cheapestAwake->cost)) week.cheapestAwake = ChoiceOf(h);
  }
  return week;
}

}  // namespace quotes
