#include "rates/quote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "rates/request_fixture.h"

namespace {

using rates::WeekTime;

constexpr int kMonday = 1;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

double At(int hour, int minute) { return hour * 3600.0 + minute * 60.0; }

// Day, evening and night of the delivered long-distance schedule at these rates (cents
// per minute), with these billing periods.
rates::Tariff Schedule(float first, float additional, float firstSeconds = 60, float additionalSeconds = 60) {
  rates::Tariff t;
  t.periods = display_testing::LongDistancePeriods(first, additional, first * 0.7f, additional * 0.7f,
                                                   first * 0.4f, additional * 0.4f);
  t.firstPeriodSeconds = firstSeconds;
  t.additionalPeriodSeconds = additionalSeconds;
  return t;
}

rates::QuoteQuery Samples(std::vector<float> seconds, float discountFactor = 1) {
  rates::QuoteQuery q;
  q.sampleSeconds = std::move(seconds);
  q.discountFactor = discountFactor;
  return q;
}

TEST(PriceService, SamplesCountTheAdditionalPeriodsBegun) {
  // 12 cents a minute first, 6 cents each additional minute: dollars per call.
  struct Case { float minutes; float firstSeconds; float additionalSeconds; float periods; float cost; };
  const Case cases[] = {
      {1, 60, 60, 0, 0.12f},         // one minute: the first-period charge alone
      {1.5f, 60, 60, 1, 0.18f},      // the first plus one additional
      {10, 60, 60, 9, 0.66f},        // the first plus nine additional
      {0.25f, 60, 60, 0, 0.12f},     // the first period is charged in full however short
      {3, 30, 6, 25, 0.21f},         // 150 s past the first 30 s: 25 periods of 6 s
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rates::AdditionalPeriods(c.minutes * 60, c.firstSeconds, c.additionalSeconds), c.periods)
        << c.minutes;
    const rates::Quote q =
        rates::PriceService(Schedule(12, 6, c.firstSeconds, c.additionalSeconds), Samples({c.minutes * 60}));
    ASSERT_EQ(q.periods.size(), 3u);
    EXPECT_NEAR(q.periods[0].samples[0], c.cost, 1e-6) << c.minutes;
  }
}

TEST(PriceService, ChargesOfEveryPresentPeriodAndTheDiscount) {
  rates::Tariff t = Schedule(12, 6);
  t.periods[1].name = "";  // absent: no figures, and the others keep their period numbers
  rates::Quote q = rates::PriceService(t, Samples({180}));
  ASSERT_EQ(q.periods.size(), 2u);
  EXPECT_EQ(q.periods[0].period, 0);
  EXPECT_EQ(q.periods[1].period, 2);
  EXPECT_NEAR(q.periods[0].first, 0.12f, 1e-7);
  EXPECT_NEAR(q.periods[0].additional, 0.06f, 1e-7);
  EXPECT_NEAR(q.periods[1].first, 0.048f, 1e-7);
  EXPECT_FALSE(q.call);  // none asked for
  // A discount of 25 percent: three quarters of every figure.
  q = rates::PriceService(t, Samples({180}, 0.75f));
  EXPECT_NEAR(q.periods[0].first, 0.09f, 1e-7);
  EXPECT_NEAR(q.periods[0].samples[0], 0.75f * (0.12f + 2 * 0.06f), 1e-6);
  // A first period of 30 s at 12 cents a minute costs 6 cents.
  t.firstPeriodSeconds = 30;
  EXPECT_NEAR(rates::PriceService(t, Samples({})).periods[0].first, 0.06f, 1e-7);
}

TEST(PriceService, DamagedTariffsAreNotPriced) {
  struct Case {
    const char* what;
    float firstSeconds, additionalSeconds, rate;
    bool damaged;
  };
  const Case cases[] = {
      {"sound", 60, 60, 12, false},
      {"a rate of 0", 60, 60, 0, false},
      {"one second", 1, 1, 12, false},
      {"additional period of 0.001 s", 60, 0.001f, 12, true},
      {"additional period of 1e-30 s", 60, 1e-30f, 12, true},
      {"additional period of 0", 60, 0, 12, true},
      {"first period below a second", 0.5f, 60, 12, true},
      {"a period not a number", 60, kNaN, 12, true},
      {"an endless period", 60, kInfinity, 12, true},
      {"a negative rate", 60, 60, -1, true},
      {"a rate not a number", 60, 60, kNaN, true},
      {"an endless rate", 60, 60, kInfinity, true},
      {"$1,000 a minute", 60, 60, 100000, false},
      {"more than $1,000 a minute", 60, 60, 100001, true},
      {"$999 for a billing period of a day", 60, 86400, 69.4f, false},
      {"more than $1,000 for a billing period of a day", 60, 86400, 70, true},
  };
  for (const Case& c : cases) {
    const rates::Tariff t = Schedule(c.rate, c.rate, c.firstSeconds, c.additionalSeconds);
    EXPECT_EQ(rates::TariffDamaged(t), c.damaged) << c.what;
    rates::QuoteQuery q = Samples({600});
    q.call = rates::QuoteQuery::Call{{kMonday, At(10, 0)}, 600};
    const rates::Quote quote = rates::PriceService(t, q);
    EXPECT_EQ(quote.damaged, c.damaged) << c.what;
    if (c.damaged) {
      EXPECT_TRUE(quote.periods.empty()) << c.what;
      EXPECT_FALSE(quote.call) << c.what;
    }
  }
  // A bad rate in a period the tariff does not have harms nothing.
  rates::Tariff t = Schedule(12, 6);
  t.periods[2] = {"", "", -5, kNaN};
  EXPECT_FALSE(rates::TariffDamaged(t));
}

// Each billing period at the rate of the period in which it begins, counted one by one:
// what the stretch-by-stretch count must give.
double OneByOne(const rates::Tariff& t, WeekTime start, float seconds) {
  const rates::PeriodClock clock(t.periods);
  double sum = t.periods[static_cast<std::size_t>(clock.At(start))].first * t.firstPeriodSeconds;
  const auto n = static_cast<long long>(rates::AdditionalPeriods(seconds, t.firstPeriodSeconds, t.additionalPeriodSeconds));
  for (long long i = 0; i < n; ++i) {
    const int k = clock.At(rates::Later(start, t.firstPeriodSeconds + static_cast<double>(i) * t.additionalPeriodSeconds));
    sum += t.periods[static_cast<std::size_t>(k)].additional * t.additionalPeriodSeconds;
  }
  return sum / 6000.0;
}

TEST(PriceService, CallsAcrossPeriodsCountedStretchByStretch) {
  struct Case { int day; int hour, minute; float minutes, firstSeconds, additionalSeconds; };
  const Case cases[] = {
      {kMonday, 16, 55, 10, 60, 60},  {kMonday, 16, 55, 10, 30, 6},  {kMonday, 16, 59, 1.5f, 60, 60},
      {kMonday, 22, 50, 30, 18, 6},   {5, 22, 0, 600, 60, 6},        {6, 23, 30, 2000, 30, 6},
      {0, 16, 0, 10080, 60, 60},      {kMonday, 7, 59, 10080, 1, 1}, {3, 12, 0, 777.7f, 45, 7},
  };
  for (const Case& c : cases) {
    const rates::Tariff t = Schedule(18, 17, c.firstSeconds, c.additionalSeconds);
    const WeekTime start{c.day, At(c.hour, c.minute)};
    rates::QuoteQuery q;
    q.call = rates::QuoteQuery::Call{start, c.minutes * 60};
    const rates::Quote quote = rates::PriceService(t, q);
    ASSERT_TRUE(quote.call);
    const double expected = OneByOne(t, start, c.minutes * 60);
    EXPECT_NEAR(quote.call->cost, expected, expected * 1e-6) << c.day << " " << c.hour << ":" << c.minute;
    long long periods = 0;
    for (const rates::PeriodShare& s : quote.call->shares) periods += s.firstPeriods + s.additionalPeriods;
    EXPECT_EQ(periods, 1 + static_cast<long long>(rates::AdditionalPeriods(c.minutes * 60, c.firstSeconds,
                                                                           c.additionalSeconds)));
  }
}

// A call log asks for the cost alone: the very figure of PriceOneCall's quote, bit for bit,
// across period changes, for a schedule that cannot be read and for one with no period.
TEST(CallCost, IsTheCostOfTheWholeQuote) {
  rates::Tariff unread = Schedule(18, 17);
  unread.periods[1].description = "whenever I like";
  rates::Tariff none = Schedule(18, 17);
  for (rates::RatePeriod& p : none.periods) p.name.clear();
  const rates::Tariff tariffs[] = {Schedule(18, 17), Schedule(18, 17, 30, 6), Schedule(9.5f, 3.1f, 18, 6), unread,
                                   none};
  for (const rates::Tariff& t : tariffs) {
    const rates::PeriodClock clock(t.periods);
    for (int day = 0; day < 7; ++day) {
      for (int hour = 0; hour < 24; hour += 5) {
        for (float minutes : {0.1f, 1.0f, 2.5f, 61.0f, 777.7f, 10080.0f}) {
          const rates::QuoteQuery::Call call{WeekTime{day, At(hour, 59)}, minutes * 60};
          const std::optional<rates::CallQuote> quote = rates::PriceOneCall(t, clock, call);
          const std::optional<float> cost = rates::CallCost(t, clock, call);
          ASSERT_EQ(cost.has_value(), quote.has_value()) << day << " " << hour << " " << minutes;
          if (cost) EXPECT_EQ(*cost, quote->cost) << day << " " << hour << " " << minutes;
          // Split by rate period, the same cost, whose parts add up to it and fall in the
          // periods the quote says the call runs through.
          rates::PeriodDollars split{};
          const std::optional<float> splitCost = rates::CallCost(t, clock, call, &split);
          ASSERT_EQ(splitCost, cost);
          if (!cost || !clock.Known()) continue;
          double sum = 0;
          for (int k = 0; k < rates::kPeriodCount; ++k) {
            sum += split[static_cast<std::size_t>(k)];
            const bool runs = std::any_of(quote->shares.begin(), quote->shares.end(),
                                          [k](const rates::PeriodShare& p) { return p.period == k; });
            if (!runs) EXPECT_EQ(split[static_cast<std::size_t>(k)], 0) << day << " " << hour << " " << minutes;
          }
          EXPECT_NEAR(sum, *cost, 1e-6 * std::max(1.0f, *cost)) << day << " " << hour << " " << minutes;
        }
      }
    }
  }
}

TEST(PriceService, AWeekOfOneSecondPeriodsInBoundedTime) {
  const rates::Tariff t = Schedule(18, 17, 1, 1);
  rates::QuoteQuery q;
  q.call = rates::QuoteQuery::Call{{kMonday, At(0, 0)}, 7 * 86400};
  const auto begun = std::chrono::steady_clock::now();
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(rates::PriceService(t, q).call);
  // A count one billing period at a time takes about a second for these hundred calls.
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(250));
}

}  // namespace
