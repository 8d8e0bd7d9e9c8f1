#include "rates/comparison.h"

#include <gtest/gtest.h>

#include "rates/period_clock.h"
#include "rates/request_fixture.h"

namespace {

using rates::WeekTime;

constexpr int kSunday = 0, kMonday = 1, kSaturday = 6;

double At(int hour, int minute) { return hour * 3600.0 + minute * 60.0; }

// The long-distance schedule of the delivered HOUR.DAT and a two-period one.
rates::RatePeriods ThreePeriods() { return display_testing::LongDistancePeriods(); }
rates::RatePeriods TwoPeriods() {
  return {{{"PEAK", "7 AM to 7 PM, Monday through Friday"},
           {"OFF-PEAK", "7 PM to 7 AM weeknights; all day Saturday and Sunday"},
           {}}};
}

// cents: the first and additional rates of periods 1-3 in turn.
rates::ServiceTariff Service(std::string name, std::array<float, 6> cents, float firstSeconds = 60,
                             float additionalSeconds = 60, rates::RatePeriods periods = ThreePeriods()) {
  rates::Tariff t;
  t.periods = std::move(periods);
  for (std::size_t k = 0; k < t.periods.size(); ++k) {
    t.periods[k].first = cents[2 * k];
    t.periods[k].additional = cents[2 * k + 1];
  }
  t.firstPeriodSeconds = firstSeconds;
  t.additionalPeriodSeconds = additionalSeconds;
  return {std::move(name), t};
}

TEST(PeriodClock, WindowsFromTheDescriptions) {
  struct Case { const char* text; bool parsed; double start, end; unsigned days; };
  const Case cases[] = {
      {"8 AM to 5 PM, Monday through Friday", true, At(8, 0), At(17, 0), 0x3e},
      {"5 PM to 11 PM, Sunday through Friday", true, At(17, 0), At(23, 0), 0x3f},
      {"5 PM to 11 PM daily", true, At(17, 0), At(23, 0), 0x7f},
      {"11 PM to 7 AM nightly; all day Sunday", true, At(23, 0), At(7, 0), 0x7f},
      {"7 AM to 5 PM, Monday through Saturday", true, At(7, 0), At(17, 0), 0x7e},
      {"12 AM to 12:30 PM, Saturday", true, 0, At(12, 30), 0x40},
      {"3 PM to 10 PM, Monday through Friday (your time)", true, At(15, 0), At(22, 0), 0x3e},
      {"Friday through Monday 8 AM", false, 0, 0, 0},
      {"all weekend", false, 0, 0, 0},
      {"13 PM to 2 AM", false, 0, 0, 0},
      {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::optional<rates::PeriodWindow> w = rates::ParsePeriodWindow(c.text);
    ASSERT_EQ(w.has_value(), c.parsed) << c.text;
    if (!w) continue;
    EXPECT_EQ(w->start, c.start) << c.text;
    EXPECT_EQ(w->end, c.end) << c.text;
    EXPECT_EQ(w->days, c.days) << c.text;
  }
}

TEST(PeriodClock, PeriodThatAppliesAtAMoment) {
  struct Case { rates::RatePeriods periods; WeekTime moment; int period; };
  const Case cases[] = {
      {ThreePeriods(), {kMonday, At(8, 0)}, 0},
      {ThreePeriods(), {kMonday, At(16, 59)}, 0},
      {ThreePeriods(), {kMonday, At(17, 0)}, 1},
      {ThreePeriods(), {kSunday, At(18, 0)}, 1},      // Sunday evenings are evenings
      {ThreePeriods(), {kSaturday, At(18, 0)}, 2},    // Saturday is not named: the catch-all
      {ThreePeriods(), {kSunday, At(12, 0)}, 2},
      {ThreePeriods(), {kMonday, At(23, 0)}, 2},
      {ThreePeriods(), {kMonday, At(7, 59)}, 2},
      {TwoPeriods(), {kMonday, At(18, 59)}, 0},
      {TwoPeriods(), {kMonday, At(19, 0)}, 1},
      {TwoPeriods(), {kSaturday, At(12, 0)}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rates::PeriodAt(c.periods, c.moment), c.period) << c.moment.day << " " << c.moment.second;
  rates::RatePeriods none{};
  EXPECT_EQ(rates::PeriodAt(none, {kMonday, 0}), -1);
}

TEST(PeriodClock, RangePastMidnightHoldsTheNextMorningOfTheDayNamed) {
  rates::PeriodWindow fridayNight = *rates::ParsePeriodWindow("10 PM to 6 AM, Friday");
  EXPECT_TRUE(rates::WindowHolds(fridayNight, {5, At(23, 0)}));
  EXPECT_TRUE(rates::WindowHolds(fridayNight, {kSaturday, At(5, 59)}));
  EXPECT_FALSE(rates::WindowHolds(fridayNight, {kSaturday, At(23, 0)}));
  EXPECT_FALSE(rates::WindowHolds(fridayNight, {5, At(5, 0)}));
}

TEST(PeriodClock, WeekdaysAndLaterMoments) {
  EXPECT_EQ(rates::Weekday(2026, 12, 23), 3);  // a Wednesday
  EXPECT_EQ(rates::Weekday(2000, 2, 29), 2);
  EXPECT_EQ(rates::Weekday(1989, 7, 1), 6);
  EXPECT_EQ(rates::Weekday(2024, 3, 1), 5);
  WeekTime t = rates::Later({kSaturday, At(23, 30)}, 3600);
  EXPECT_EQ(t.day, kSunday);
  EXPECT_EQ(t.second, At(0, 30));
}

// Cents per minute. DEAR is cheapest by day, EVE by evening and night; GONE cannot price
// the place.
std::vector<rates::ServiceTariff> ThreeServices() {
  return {Service("DEAR", {20, 20, 30, 30, 30, 30}), rates::ServiceTariff{"GONE", std::nullopt},
          Service("EVE", {25, 25, 10, 10, 5, 5})};
}

TEST(CompareServices, OrderedByTheCostInThePeriodThatApplies) {
  rates::ComparisonQuery q;
  q.minutes = 10;
  q.currentService = "EVE";
  q.start = {kMonday, At(10, 0)};
  std::vector<rates::ComparisonRow> day = rates::CompareServices(ThreeServices(), q);
  ASSERT_EQ(day.size(), 3u);
  EXPECT_EQ(day[0].name, "DEAR");
  EXPECT_EQ(day[1].name, "EVE");
  EXPECT_EQ(day[2].name, "GONE");
  EXPECT_EQ(day[0].applies, 0);
  EXPECT_NEAR(day[0].cost, 2.00f, 1e-5);
  EXPECT_NEAR(day[1].cost, 2.50f, 1e-5);
  EXPECT_FALSE(day[0].current);
  EXPECT_TRUE(day[1].current);

  q.start = {kMonday, At(20, 0)};
  std::vector<rates::ComparisonRow> evening = rates::CompareServices(ThreeServices(), q);
  EXPECT_EQ(evening[0].name, "EVE");
  EXPECT_EQ(evening[0].applies, 1);
  EXPECT_NEAR(evening[0].cost, 1.00f, 1e-5);
  EXPECT_EQ(evening[1].name, "DEAR");
  EXPECT_EQ(evening[2].name, "GONE");
  // Every period's figures are there whichever applies.
  ASSERT_EQ(evening[0].periods.size(), 3u);
  EXPECT_EQ(evening[0].periods[2].name, "NIGHT/WEEKEND");
  EXPECT_NEAR(evening[0].periods[2].call, 0.50f, 1e-5);
  EXPECT_NEAR(evening[0].periods[0].first, 0.25f, 1e-6);
}

TEST(CompareServices, ServiceThatCannotPriceThePlaceIsLastAndNotAvailable) {
  // Also one whose schedule has no period at all.
  std::vector<rates::ServiceTariff> services = {rates::ServiceTariff{"GONE", std::nullopt},
                                                Service("BARE", {1, 1, 1, 1, 1, 1}, 60, 60, rates::RatePeriods{}),
                                                Service("DEAR", {20, 20, 30, 30, 30, 30})};
  rates::ComparisonQuery q;
  q.currentService = "GONE";
  std::vector<rates::ComparisonRow> rows = rates::CompareServices(services, q);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "DEAR");
  EXPECT_TRUE(rows[0].available);
  EXPECT_EQ(rows[1].name, "GONE");  // the unavailable keep their order
  EXPECT_FALSE(rows[1].available);
  EXPECT_TRUE(rows[1].current);
  EXPECT_TRUE(rows[1].periods.empty());
  EXPECT_EQ(rows[2].name, "BARE");
  EXPECT_FALSE(rows[2].available);
}

TEST(CompareServices, DiscountOnEveryRowAndEveryFigure) {
  rates::ComparisonQuery q;
  q.minutes = 10;
  q.start = {kMonday, At(10, 0)};
  std::vector<rates::ComparisonRow> full = rates::CompareServices(ThreeServices(), q);
  q.discountFactor = 0.75f;
  std::vector<rates::ComparisonRow> off = rates::CompareServices(ThreeServices(), q);
  ASSERT_EQ(full.size(), off.size());
  int checked = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    ASSERT_EQ(full[i].name, off[i].name);
    EXPECT_NEAR(off[i].cost, 0.75f * full[i].cost, 1e-5) << full[i].name;
    ASSERT_EQ(full[i].periods.size(), off[i].periods.size());
    for (std::size_t p = 0; p < full[i].periods.size(); ++p, ++checked) {
      EXPECT_NEAR(off[i].periods[p].first, 0.75f * full[i].periods[p].first, 1e-6);
      EXPECT_NEAR(off[i].periods[p].additional, 0.75f * full[i].periods[p].additional, 1e-6);
      EXPECT_NEAR(off[i].periods[p].call, 0.75f * full[i].periods[p].call, 1e-5);
    }
  }
  EXPECT_EQ(checked, 6);
}

TEST(CompareServices, TenMinutesFrom455PmIntoTheEveningPricedPeriodByPeriod) {
  // Day 18 / 17 cents, evening 12 / 11 cents a minute. Starting at 4:55 PM on a Monday.
  const std::array<float, 6> cents{18, 17, 12, 11, 9, 8};
  const WeekTime start{kMonday, At(16, 55)};
  struct Case {
    float firstSeconds, additionalSeconds;
    long long dayAdditional, eveningAdditional;
    double cost;
  };
  const Case cases[] = {
      // 60/60: the first minute and 4 more begin before 5 PM, the last 5 after it.
      {60, 60, 4, 5, (18 + 4 * 17 + 5 * 11) / 100.0},
      // 30/6: 30 s at 18, then 6 s steps; 45 begin before 5 PM, 50 from 5 PM on.
      {30, 6, 45, 50, (18 * 30 + 45 * 17 * 6 + 50 * 11 * 6) / 6000.0},
  };
  for (const Case& c : cases) {
    rates::ServiceTariff s = Service("X", cents, c.firstSeconds, c.additionalSeconds);
    rates::ComparisonQuery q;
    q.minutes = 10;
    q.start = start;
    q.discountFactor = 0.5f;
    const std::vector<rates::ComparisonRow> rows = rates::CompareServices({s}, q);
    ASSERT_EQ(rows.size(), 1u);
    const rates::ComparisonRow& row = rows[0];
    EXPECT_TRUE(row.crosses);
    EXPECT_NEAR(row.cost, c.cost / 2, 1e-5) << c.firstSeconds;
    EXPECT_EQ(row.applies, 0);
    ASSERT_EQ(row.shares.size(), 2u);
    EXPECT_EQ(row.shares[0].name, "DAY");
    EXPECT_EQ(row.shares[0].firstPeriods, 1);
    EXPECT_EQ(row.shares[0].additionalPeriods, c.dayAdditional);
    EXPECT_EQ(row.shares[1].name, "EVENING");
    EXPECT_EQ(row.shares[1].firstPeriods, 0);
    EXPECT_EQ(row.shares[1].additionalPeriods, c.eveningAdditional);
  }
}

TEST(CompareServices, CallWithinOnePeriodCostsWhatTheDisplaySays) {
  rates::ComparisonQuery q;
  q.minutes = 10;
  q.start = {kMonday, At(10, 0)};
  const rates::ComparisonRow row = rates::CompareServices({Service("X", {18, 17, 12, 11, 9, 8}, 30, 6)}, q)[0];
  EXPECT_FALSE(row.crosses);
  EXPECT_EQ(row.shares.size(), 1u);
  EXPECT_NEAR(row.cost, row.periods[0].call, 1e-5);
}

// The case of the delivered data: at 4:55 PM on a weekday a 10-minute call with PELICAN
// (60/60, cheaper in the evening) costs less than with KESTREL (30/6, dearer evenings),
// although by the day rate alone KESTREL looks cheaper.
TEST(CompareServices, ACallIntoTheCheaperEveningRanksByWhatItReallyCosts) {
  rates::ComparisonQuery q;
  q.minutes = 10;
  q.start = {kMonday, At(16, 55)};
  const std::vector<rates::ComparisonRow> rows =
      rates::CompareServices({Service("KESTREL", {27, 27, 26, 26, 20, 20}, 30, 6),
                              Service("PELICAN", {29.1f, 29.1f, 19.5f, 19.5f, 15, 15})},
                             q);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "PELICAN");
  EXPECT_NEAR(rows[0].cost, (5 * 29.1 + 5 * 19.5) / 100, 1e-4);  // 5 day and 5 evening minutes
  EXPECT_TRUE(rows[0].crosses);
  EXPECT_EQ(rows[1].name, "KESTREL");
}

}  // namespace
