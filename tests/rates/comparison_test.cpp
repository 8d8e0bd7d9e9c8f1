/*
 * Checks how weekly schedules written in plain English are read, and how services are ranked by
 * what a call costs under them. The clock tests turn descriptions into sets of minutes and ask
 * which period holds a moment, numbered from 0, with -1 for none. The ranking tests build tariffs
 * from cents, pass them with a query to CompareServices and check the rows for order, dollar cost,
 * flags and the split between periods. Two tests also render rows as text lines to check the
 * layout and the wording. Each test builds its own tariffs and queries, so the tests can run in
 * any order.
 */
#include "rates/comparison.h"

#include <gtest/gtest.h>

#include "rates/comparison_text.h"
#include "rates/period_clock.h"
#include "rates/request_fixture.h"

namespace {

using rates::WeekTime;

// Days count from Sunday as 0, the numbering that Weekday returns and that the minute index in
// Holds relies on.
constexpr int kSunday = 0, kMonday = 1, kSaturday = 6;

// Seconds since midnight, the unit of WeekTime's second: At(16, 55) is 60900.
double At(int hour, int minute) { return hour * 3600.0 + minute * 60.0; }

// The long-distance schedule of the delivered HOUR.DAT and a two-period one.
rates::RatePeriods ThreePeriods() { return display_testing::LongDistancePeriods(); }
// The third slot stays empty. An empty description cannot be read on its own, yet the clock must
// still answer for the other two, so an unused slot may not count as unread.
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
  // Slot k takes cents[2k] and cents[2k + 1], so {18, 17, 12, 11, 9, 8} gives 18/17 by day, 12/11
  // in the evening and 9/8 at night. The rates are cents per minute whatever the billing step: a
  // 30-second first period at 18 costs 9 cents. Six values cover three periods and no more.
  for (std::size_t k = 0; k < t.periods.size(); ++k) {
    t.periods[k].first = cents[2 * k];
    t.periods[k].additional = cents[2 * k + 1];
  }
  t.firstPeriodSeconds = firstSeconds;
  t.additionalPeriodSeconds = additionalSeconds;
  return {std::move(name), t};
}

constexpr int kTuesday = 2, kThursday = 4, kFriday = 5;

// Whether a description holds a moment; nothing when it cannot be read.
std::optional<bool> Holds(std::string_view description, int day, int hour, int minute) {
  const std::optional<rates::PeriodHours> hours = rates::ParsePeriodHours(description);
  if (!hours) return std::nullopt;
  // Minutes are counted from Sunday midnight, so Thursday 10:00 is bit 4 * 1440 + 600 = 6360.
  return hours->minutes.test(static_cast<std::size_t>(day * 1440 + hour * 60 + minute));
}

// Ranges include their start and exclude their end: 16:59 is in a range ending at 5 PM, 17:00 is
// not. Days without hours mean the whole day, and hours without days mean every day. An end
// without a start, as in "Sun to 5pm", runs from midnight, and "Friday through Monday" wraps round
// the end of the week. Parts joined by semicolons add up.
TEST(PeriodClock, HoursAndDaysAsPeopleWriteThem) {
  struct Case { const char* text; int day, hour, minute; bool holds; };
  const Case cases[] = {
      {"8 AM to 5 PM, Monday through Friday", kThursday, 10, 0, true},
      {"8 AM to 5 PM, Monday through Friday", kSaturday, 10, 0, false},
      {"8 AM to 5 PM, Monday through Friday", kThursday, 17, 0, false},
      {"Mon-Fri 8am-5pm", kThursday, 10, 0, true},
      {"Mon-Fri 8am-5pm", kThursday, 7, 59, false},
      {"Mon-Fri 8am-5pm", kSunday, 10, 0, false},
      {"Monday through Friday, 08:00 until 17:00", kFriday, 16, 59, true},
      {"weekdays 8:00-17:00", kTuesday, 8, 0, true},
      {"weekdays 8:00-17:00", kSaturday, 8, 0, false},
      {"8 a.m. to 5 p.m. weekdays", kMonday, 12, 0, true},
      {"noon to midnight", kSaturday, 23, 59, true},
      {"noon to midnight", kSaturday, 11, 59, false},
      {"12 noon - 12 midnight daily", kSunday, 12, 0, true},
      {"11 PM to 8 AM nightly", kSaturday, 3, 0, true},
      {"11 PM to 8 AM nightly", kSaturday, 9, 0, false},
      {"7 PM to 7 AM weeknights", kMonday, 20, 0, true},
      {"7 PM to 7 AM weeknights", kSaturday, 6, 0, true},  // the morning after Friday night
      {"7 PM to 7 AM weeknights", kSaturday, 20, 0, false},
      {"Sat", kSaturday, 13, 0, true},
      {"Sun", kSaturday, 13, 0, false},
      {"all weekend", kSunday, 13, 0, true},
      {"weekends", kSaturday, 0, 0, true},
      {"weekends", kFriday, 23, 59, false},
      {"all day Saturday and Sunday", kSunday, 23, 59, true},
      {"Sun to 5pm", kSunday, 16, 59, true},
      {"Sun to 5pm", kSunday, 17, 0, false},
      {"11 PM to 8 AM nightly; Saturday; Sunday until 5 PM", kSunday, 12, 0, true},
      {"11 PM to 8 AM nightly; Saturday; Sunday until 5 PM", kSunday, 18, 0, false},
      {"5 AM to 3 PM weekdays; all weekend (your time)", kSaturday, 20, 0, true},
      {"3 PM to 10 PM, Monday through Friday (your time)", kFriday, 21, 0, true},
      {"Friday through Monday", kSunday, 9, 0, true},
      {"Friday through Monday", kTuesday, 9, 0, false},
      {"from 6 PM", kTuesday, 23, 0, true},
      {"12 AM to 12:30 PM, Saturday", kSaturday, 12, 29, true},
  };
  for (const Case& c : cases) {
    const std::optional<bool> holds = Holds(c.text, c.day, c.hour, c.minute);
    // This has to be an ASSERT, because the next line dereferences the optional, which is
    // undefined when it is empty.
    ASSERT_TRUE(holds.has_value()) << c.text;
    EXPECT_EQ(*holds, c.holds) << c.text << " day " << c.day << " " << c.hour << ":" << c.minute;
  }
  // The catch-all has no minutes of its own. It only sets a flag, since what it covers depends on
  // the other periods of the schedule, which the parser does not see.
  EXPECT_TRUE(rates::ParsePeriodHours("all other times")->otherTimes);
  EXPECT_TRUE(rates::ParsePeriodHours("All other times")->minutes.none());
}

// One part that cannot be understood refuses the whole text, even if the rest is clear. "8 to 5"
// fails for want of AM or PM, while "8:00-17:00" above is read as 24-hour time.
TEST(PeriodClock, DescriptionsThatCannotBeRead) {
  for (const char* text : {"", "8 to 5", "13 PM to 2 AM", "Friday through Monday 8 AM to", "whenever the moon is full",
                           "8:75 to 9:00", "8 AM to 5 PM (your time", "8 AM to 5 PM; 6 PM to 7 PM to 8 PM",
                           "all other times except Sunday"})
    EXPECT_FALSE(rates::ParsePeriodHours(text).has_value()) << text;
}

// One unread period makes the whole schedule unknown. Thursday 10:00 lies plainly in the readable
// day period, yet At gives -1, and Unread names the culprit by its index, here 1.
TEST(PeriodClock, AUnreadableDescriptionIsNotGuessed) {
  rates::RatePeriods periods = ThreePeriods();
  periods[1].description = "evenings, mostly";
  const rates::PeriodClock clock(periods);
  EXPECT_FALSE(clock.Known());
  EXPECT_EQ(clock.Unread(), std::vector<int>{1});
  EXPECT_EQ(clock.At({kThursday, At(10, 0)}), -1);
  EXPECT_TRUE(rates::PeriodClock(ThreePeriods()).Known());
}

// The catch-all stands first here, so it must be worked out after the others whatever its place.
// Taking the periods in turn and letting index 0 claim every moment would break the Thursday
// cases.
TEST(PeriodClock, AllOtherTimesHoldsWhatTheOthersLeave) {
  const rates::RatePeriods periods = {{{"NIGHT", "all other times"},
                                      {"DAY", "Mon-Fri 8am-5pm"},
                                      {"EVENING", "Mon-Fri 5pm-11pm"}}};
  EXPECT_EQ(rates::PeriodAt(periods, {kThursday, At(10, 0)}), 1);
  EXPECT_EQ(rates::PeriodAt(periods, {kThursday, At(18, 0)}), 2);
  EXPECT_EQ(rates::PeriodAt(periods, {kSunday, At(10, 0)}), 0);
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
  // With all slots empty there is no period to fall back on, so the answer is -1 and not period 0.
  rates::RatePeriods none{};
  EXPECT_EQ(rates::PeriodAt(none, {kMonday, 0}), -1);
}

// The day named is the one on which the range begins. Friday 5:00 belongs to the night that began
// on Thursday and is therefore out, while Saturday 5:59 is still part of Friday's night.
TEST(PeriodClock, RangePastMidnightHoldsTheNextMorningOfTheDayNamed) {
  EXPECT_EQ(Holds("10 PM to 6 AM, Friday", kFriday, 23, 0), true);
  EXPECT_EQ(Holds("10 PM to 6 AM, Friday", kSaturday, 5, 59), true);
  EXPECT_EQ(Holds("10 PM to 6 AM, Friday", kSaturday, 23, 0), false);
  EXPECT_EQ(Holds("10 PM to 6 AM, Friday", kFriday, 5, 0), false);
}

TEST(PeriodClock, WeekdaysAndLaterMoments) {
  EXPECT_EQ(rates::Weekday(2026, 12, 23), 3);  // a Wednesday
  EXPECT_EQ(rates::Weekday(2000, 2, 29), 2);
  EXPECT_EQ(rates::Weekday(1989, 7, 1), 6);
  EXPECT_EQ(rates::Weekday(2024, 3, 1), 5);
  // 23:30 is second 84600; an hour more makes 88200, which is 1800 seconds into the next day, and
  // day 7 wraps to Sunday, 0.
  WeekTime t = rates::Later({kSaturday, At(23, 30)}, 3600);
  EXPECT_EQ(t.day, kSunday);
  EXPECT_EQ(t.second, At(0, 30));
}

// Cents per minute. DEAR is cheapest by day, EVE by evening and night; GONE cannot price
// the place.
std::vector<rates::ServiceTariff> ThreeServices() {
  // GONE sits in the middle of the input, so its last place in the results can only come from the
  // ranking.
  return {Service("DEAR", {20, 20, 30, 30, 30, 30}), rates::ServiceTariff{"GONE", std::nullopt},
          Service("EVE", {25, 25, 10, 10, 5, 5})};
}

// The same services change places with the hour. For 10 minutes on Monday morning DEAR costs 10 *
// 20 cents = 2.00 against 2.50 for EVE; at 8 PM EVE costs 1.00 and DEAR 3.00.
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
  // Rates go in as cents and come out as dollars: 25 cents shows as 0.25, and the night call is 10
  // * 5 cents = 0.50.
  EXPECT_EQ(evening[0].periods[2].name, "NIGHT/WEEKEND");
  EXPECT_NEAR(evening[0].periods[2].call, 0.50f, 1e-5);
  EXPECT_NEAR(evening[0].periods[0].first, 0.25f, 1e-6);
}

// BARE has rates of 1 cent but no period to which they could apply, so it must not win on price.
// It counts as unavailable, just like a service without a tariff.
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

// Rows fall into three groups: those with a known cost, those whose period is unknown, and those
// that cannot price the place. ODD would be cheapest at 1 cent and its day period is readable, but
// the unread night period keeps it out of the ranking.
TEST(CompareServices, ServiceWhosePeriodCannotBeReadIsMarkedNotRanked) {
  rates::RatePeriods unread = ThreePeriods();
  unread[2].description = "whenever";
  std::vector<rates::ServiceTariff> services = {Service("ODD", {1, 1, 1, 1, 1, 1}, 60, 60, unread),
                                                rates::ServiceTariff{"GONE", std::nullopt},
                                                Service("DEAR", {20, 20, 30, 30, 30, 30})};
  rates::ComparisonQuery q;
  q.start = {kMonday, At(10, 0)};
  std::vector<rates::ComparisonRow> rows = rates::CompareServices(services, q);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "DEAR");
  EXPECT_EQ(rows[1].name, "ODD");  // cheaper in every period, but when the call falls is not known
  EXPECT_TRUE(rows[1].available);
  EXPECT_TRUE(rows[1].periodUnknown);
  EXPECT_EQ(rows[1].applies, -1);
  EXPECT_EQ(rows[1].periods.size(), 3u);  // the charges of each period still stand
  // The text must say that the period is unknown on at least one line, and no line may carry an
  // asterisk, since no period can be singled out when applies is -1.
  bool marked = false;
  for (const std::string& line : rates::ComparisonRowLines(rows[1])) {
    marked = marked || line.find("period unknown") != std::string::npos;
    EXPECT_EQ(line.find('*'), std::string::npos) << line;
  }
  EXPECT_TRUE(marked);
  EXPECT_EQ(rows[2].name, "GONE");
}

// "1 Day, 3 Hr, 46 Min, 39 Sec, then 1 Min" once wrote over the second period's name.
TEST(CompareServices, ALongBillingTextLeavesThePeriodNamesWhole) {
  // 60 gives a short billing text, 99999 a long one with four units: 86400 + 3 * 3600 + 46 * 60 +
  // 39.
  for (const float first : {60.0f, 99999.0f}) {
    rates::ComparisonRow row;
    row.name = "SLOW";
    row.available = true;
    row.firstPeriodSeconds = first;
    row.additionalPeriodSeconds = 60;
    // The row is filled by hand, without CompareServices, so only the text layout is under test.
    row.periods = {{0, "DAY", 1, 1, 1}, {1, "EVENING", 1, 1, 1}, {2, "NIGHT", 1, 1, 1}};
    // The first three lines belong to the three periods in order, with each name starting at
    // column 29, counted from 0. A billing text that ran over its space would overwrite or shift
    // the name there.
    const std::vector<std::string> lines = rates::ComparisonRowLines(row);
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(lines[i].substr(29, row.periods[i].name.size()), row.periods[i].name) << first << ": " << lines[i];
    const std::string billing = first == 60 ? "1 Min, then 1 Min" : "1 Day, 3 Hr, 46 Min, 39 Sec, then 1 Min";
    int shown = 0;
    // Adds 1 for each line that begins with three blanks and the full billing text. The total must
    // be exactly 1, so the text may be neither cut short nor repeated.
    for (const std::string& line : lines) shown += line.find("   " + billing) == 0;
    EXPECT_EQ(shown, 1) << first;
  }
}

TEST(CompareServices, DiscountOnEveryRowAndEveryFigure) {
  rates::ComparisonQuery q;
  q.minutes = 10;
  q.start = {kMonday, At(10, 0)};
  std::vector<rates::ComparisonRow> full = rates::CompareServices(ThreeServices(), q);
  q.discountFactor = 0.75f;
  std::vector<rates::ComparisonRow> off = rates::CompareServices(ThreeServices(), q);
  ASSERT_EQ(full.size(), off.size());
  // Counts the period figures compared, so that the test cannot pass on rows with empty period
  // lists. Two priced services with three periods each make 6; GONE adds none.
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

// Each billing step is charged at the rate of the period in which it begins. With 30/6, the first
// 30 seconds leave 270 seconds before 5 PM, which is 45 steps; the call has (600 - 30) / 6 = 95
// steps in all, so 50 fall in the evening.
TEST(CompareServices, TenMinutesFrom455PmIntoTheEveningPricedPeriodByPeriod) {
  // Day 18 / 17 cents, evening 12 / 11 cents a minute. Starting at 4:55 PM on a Monday.
  const std::array<float, 6> cents{18, 17, 12, 11, 9, 8};
  const WeekTime start{kMonday, At(16, 55)};
  struct Case {
    float firstSeconds, additionalSeconds;
    long long dayAdditional, eveningAdditional;
    double cost;
  };
  // Costs are in dollars before the discount. Dividing by 100 turns cents into dollars; 6000 also
  // turns seconds into minutes. The results are 1.41 and 1.405, halved below by the factor 0.5.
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
    // A crossing call still reports the period in which it starts as the one that applies.
    EXPECT_EQ(row.applies, 0);
    // Shares list only the periods the call touches, in the order it reaches them, so night is
    // absent. The first billing period occurs once per call and counts for the day alone.
    ASSERT_EQ(row.shares.size(), 2u);
    EXPECT_EQ(row.shares[0].name, "DAY");
    EXPECT_EQ(row.shares[0].firstPeriods, 1);
    EXPECT_EQ(row.shares[0].additionalPeriods, c.dayAdditional);
    EXPECT_EQ(row.shares[1].name, "EVENING");
    EXPECT_EQ(row.shares[1].firstPeriods, 0);
    EXPECT_EQ(row.shares[1].additionalPeriods, c.eveningAdditional);
  }
}

// The call figure of a period prices the whole call at that period's rates, so it must equal the
// cost when nothing is crossed: 30 seconds at 18 and 570 at 17 cents a minute make 1.705.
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
  // By day rates alone KESTREL would cost 2.70 and PELICAN 2.91. Split at 5 PM, KESTREL costs 1.35
  // + 1.30 = 2.65 and PELICAN 1.455 + 0.975 = 2.43, which reverses the order.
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
