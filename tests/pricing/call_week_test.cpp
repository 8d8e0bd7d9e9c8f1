#include "quotes/call_week.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/codepage.h"
#include "quotes/call_week_text.h"
#include "rates/dates.h"

namespace {

// Two services whose cheap hours are known by hand, a 10-minute call, one-minute billing:
// SATURDAY 20 cents a minute, 5 all day Saturday ($2.00, $0.50);
// NIGHTOWL 15 cents a minute from 8 am to 11 pm, 4 at night ($1.50, $0.40).
rates::ServiceTariff Service(std::string name, rates::RatePeriods periods) {
  rates::Tariff t;
  t.periods = std::move(periods);
  return {std::move(name), t};
}

std::vector<rates::ServiceTariff> Services() {
  return {Service("SATURDAY", {{{"WEEK", "Sunday through Friday", 20, 20}, {"SAT", "all day Saturday", 5, 5}, {}}}),
          Service("NIGHTOWL", {{{"DAY", "8 AM to 11 PM daily", 15, 15}, {"NIGHT", "11 PM to 8 AM daily", 4, 4}, {}}}),
          {"NOT HERE", std::nullopt}};
}

const platform::TimeZone& SanDiego() {
  static const platform::TimeZone zone = *platform::TimeZone::Load("America/Los_Angeles");
  return zone;
}

// The caller's clock at a wall time of San Diego.
platform::DateTime Wall(int year, int month, int day, int hour, int minute) {
  platform::DateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.secondsSinceMidnight = hour * 3600.0 + minute * 60.0;
  t.instant = SanDiego().InstantOf(t);
  t.utcOffsetSeconds = SanDiego().At(t.instant).utcOffsetSeconds;
  return t;
}

quotes::CallWeek Week(const rates::PlaceClock& place, platform::DateTime start) {
  quotes::WeekQuery q;
  q.minutes = 10;
  q.start = start;
  return quotes::PriceWeek(Services(), place, &SanDiego(), q);
}

std::string At(const quotes::WeekChoice& c) {
  char text[64];
  std::snprintf(text, sizeof text, "%s %02d:%02d there %02d:%02d",
                quotes::DayAbbreviation(rates::Weekday(c.caller.year, c.caller.month, c.caller.day)), c.caller.hour,
                c.caller.minute, c.there.wall.hour, c.there.wall.minute);
  return text;
}

TEST(CallWeek, CheapestHourAndCheapestAwakeHourByTheOtherEndsClock) {
  // From Monday 4 January 2027, 12:30 pm in San Diego.
  const platform::DateTime start = Wall(2027, 1, 4, 12, 30);
  struct Case {
    const char* place;
    rates::PlaceClock clock;
    const char* cheapest;
    const char* awake;
    const char* awakeService;
    float awakeCost;
  };
  const Case cases[] = {
      // The same clock: the nights are asleep there too, so awake the cheapest is Saturday.
      {"San Diego", rates::PlaceClock{SanDiego(), 0}, "Mon 23:00 there 23:00", "Sat 08:00 there 08:00", "SATURDAY",
       0.50f},
      // Three hours ahead: the last night hours here are morning there.
      {"New York", rates::LoadPlaceClock("America/New_York", -5), "Mon 23:00 there 02:00", "Tue 05:00 there 08:00",
       "NIGHTOWL", 0.40f},
      // Eleven hours ahead: the night here is the day there.
      {"Moscow", rates::LoadPlaceClock("Europe/Moscow", 3), "Mon 23:00 there 10:00", "Mon 23:00 there 10:00",
       "NIGHTOWL", 0.40f},
      // The same eleven hours from the files alone, without a zone.
      {"stored +11", rates::PlaceClock{std::nullopt, 11}, "Mon 23:00 there 10:00", "Mon 23:00 there 10:00",
       "NIGHTOWL", 0.40f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    const quotes::CallWeek week = Week(c.clock, start);
    ASSERT_EQ(week.hours.size(), 168u);
    ASSERT_TRUE(week.now && week.cheapest && week.cheapestAwake);
    // Monday 12:30 pm: NIGHTOWL's day rate beats SATURDAY's weekday rate.
    EXPECT_EQ(week.names[static_cast<std::size_t>(week.now->service)], "NIGHTOWL");
    EXPECT_FLOAT_EQ(week.now->cost, 1.50f);
    EXPECT_EQ(At(*week.cheapest), c.cheapest);
    EXPECT_EQ(week.names[static_cast<std::size_t>(week.cheapest->service)], "NIGHTOWL");
    EXPECT_FLOAT_EQ(week.cheapest->cost, 0.40f);
    EXPECT_EQ(At(*week.cheapestAwake), c.awake);
    EXPECT_EQ(week.names[static_cast<std::size_t>(week.cheapestAwake->service)], c.awakeService);
    EXPECT_FLOAT_EQ(week.cheapestAwake->cost, c.awakeCost);
  }
}

TEST(CallWeek, EveryHourOfTheWeekOnceFromTheNextWholeHour) {
  const quotes::CallWeek week = Week(rates::PlaceClock{std::nullopt, 0}, Wall(2027, 1, 6, 15, 37));
  ASSERT_EQ(week.hours.size(), 168u);
  EXPECT_EQ(week.hours.front().caller.hour, 16);  // Wednesday 4 pm, then on to Wednesday 3 pm
  EXPECT_EQ(week.hours.back().caller.day, 13);
  EXPECT_EQ(week.hours.back().caller.hour, 15);
  std::set<std::pair<int, int>> seen;
  for (const quotes::WeekHour& h : week.hours) seen.insert({h.day, h.caller.hour});
  EXPECT_EQ(seen.size(), 168u);
  // A service that cannot price the place is never the cheapest, and has no cost.
  for (const quotes::WeekHour& h : week.hours) {
    EXPECT_FALSE(h.services[2].priced);
    EXPECT_NE(h.cheapest, 2);
  }
  // A call started on the hour is priced across the boundary it meets: 10:55 pm would
  // cross, but at whole hours the 10 pm call stays in the day rate.
  const quotes::WeekHour& tenPm = week.hours[(22 - 16) + 24];  // Thursday 10 pm
  EXPECT_FLOAT_EQ(tenPm.services[1].cost, 1.50f);
}

TEST(CallWeek, AWeekThatHoldsADaylightSavingChange) {
  // San Diego springs forward on Sunday 14 March 2027; London only on 28 March, so London
  // is eight hours ahead before the change and seven after.
  const quotes::CallWeek week =
      Week(rates::LoadPlaceClock("Europe/London", 0), Wall(2027, 3, 8, 12, 0));
  ASSERT_EQ(week.hours.size(), 168u);
  int before = 0, after = 0;
  for (const quotes::WeekHour& h : week.hours) {
    const int ahead = ((h.there.wall.hour - h.caller.hour) % 24 + 24) % 24;
    if (h.caller.day < 14 || (h.caller.day == 14 && h.caller.hour < 2)) {
      EXPECT_EQ(ahead, 8) << h.caller.day << " " << h.caller.hour;
      ++before;
    } else if (h.caller.day > 14 || h.caller.hour > 2) {
      EXPECT_EQ(ahead, 7) << h.caller.day << " " << h.caller.hour;
      ++after;
    }
  }
  EXPECT_GT(before, 100);
  EXPECT_GT(after, 20);
  // 2 am of that Sunday is not on the clock: its cell is the call made at 3 am.
  for (const quotes::WeekHour& h : week.hours)
    if (h.caller.day == 14 && h.caller.hour == 2) {
      EXPECT_EQ(h.there.wall.hour, 10);
    }
}

TEST(CallWeekText, GridShadesLegendAndAdvice) {
  const quotes::CallWeek week = Week(rates::LoadPlaceClock("America/New_York", -5), Wall(2027, 1, 4, 12, 30));
  const quotes::WeekShades shades = quotes::ShadeWeek(week);
  // Three costs in the week ($0.40 nights, $0.50 Saturday days, $1.50 other days): one
  // shade each, the cheapest lightest.
  ASSERT_EQ(shades.bands.size(), 3u);
  EXPECT_FLOAT_EQ(shades.bands[0].from, 0.40f);
  EXPECT_FLOAT_EQ(shades.bands[2].from, 1.50f);
  const std::vector<std::string> grid = quotes::WeekGridLines(week, shades);
  ASSERT_EQ(grid.size(), 8u);
  EXPECT_EQ(grid[0].substr(0, 11), "      0  1 ");
  EXPECT_EQ(grid[1].substr(0, 3), "Mon");
  EXPECT_EQ(grid[7].substr(0, 3), "Sun");
  auto cell = [&](int line, int hour) { return grid[static_cast<std::size_t>(line)].substr(5 + 3 * hour, 3); };
  const std::string light(2, platform::kLightShade), medium(2, platform::kMediumShade),
      dark(2, platform::kDarkShade);
  const std::string night(1, platform::kMiddleDot);
  EXPECT_EQ(cell(1, 23), light + night);  // Monday 11 pm: night rate, 2 am in New York
  EXPECT_EQ(cell(2, 5), light + " ");     // Tuesday 5 am: night rate, 8 am there
  EXPECT_EQ(cell(2, 12), dark + " ");     // Tuesday noon: day rate
  EXPECT_EQ(cell(6, 12), medium + " ");   // Saturday noon: SATURDAY's day
  const std::vector<std::string> legend = quotes::ShadeLegend(shades, 8, 22);
  ASSERT_EQ(legend.size(), 1u);
  EXPECT_EQ(legend[0], light + " $0.40  " + medium + " $0.50  " + dark + " $1.50  " + night +
                           " night there (10 pm to 8 am)");
  const std::vector<std::string> advice = quotes::WeekAdvice(week);
  ASSERT_EQ(advice.size(), 3u);
  EXPECT_EQ(advice[0], "Now, Mon 12:30 pm (3:30 pm there): NIGHTOWL $1.50");
  EXPECT_EQ(advice[1], "Cheapest hour, Mon 11:00 pm (2:00 am there): NIGHTOWL $0.40, saves $1.10");
  EXPECT_EQ(advice[2], "Cheapest awake hour, Tue 5:00 am (8:00 am there): NIGHTOWL $0.40, saves $1.10");
}

TEST(CallWeekText, ManyCostsShareFourShadesOfEqualRanges) {
  // Each hour dearer than the last: the costs fall into four equal ranges.
  quotes::CallWeek week;
  week.names = {"A"};
  for (int k = 0; k < 168; ++k) {
    quotes::WeekHour h;
    h.day = k / 24;
    h.caller.hour = k % 24;
    h.cheapest = 0;
    h.cost = 1.0f + static_cast<float>(k) / 100.0f;
    week.hours.push_back(h);
  }
  const quotes::WeekShades shades = quotes::ShadeWeek(week);
  ASSERT_EQ(shades.bands.size(), 4u);
  EXPECT_FLOAT_EQ(shades.bands[0].from, 1.00f);
  EXPECT_FLOAT_EQ(shades.bands[3].to, 2.67f);
  EXPECT_EQ(shades.level.front(), 0);
  EXPECT_EQ(shades.level.back(), 3);
  EXPECT_EQ(shades.level[84], 2);
}

}  // namespace
