#include "rates/cost_table.h"

#include <gtest/gtest.h>

namespace {

const std::string kCent = "\x9b";  // the cent sign of code page 437

rates::RateRequest Request(float first, float additional, float firstSeconds = 60, float additionalSeconds = 60) {
  rates::RateRequest r;
  r.periodText = {"Day", "Evening", "Night", "", "", "", ""};
  r.rates = {first, additional, first, additional, first, additional};
  r.firstPeriodSeconds = firstSeconds;
  r.additionalPeriodSeconds = additionalSeconds;
  return r;
}

TEST(CostText, DollarsAboveOneTenthOfACentBelowADollarElseCents) {
  struct Case { float cost; std::string text; };
  const Case cases[] = {
      {1.5f, "    $1.50   "},
      {0.125f, "       12.5 " + kCent},
      {0.999f, "       99.9 " + kCent},      // exactly the bound: still cents
      {0.9995f, "    $1.00   "},             // just above it: dollars, rounded to cents
      {0, "        0.0 " + kCent},
      {0.04f, "        4.0 " + kCent},
      {12345.678f, "$12345.68   "},           // five digits before the point fill the picture
  };
  for (const auto& c : cases) EXPECT_EQ(rates::CostText(c.cost), c.text) << c.cost;
}

TEST(CallCost, SamplesCountTheAdditionalPeriodsBegun) {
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
    rates::RateRequest r = Request(12, 6, c.firstSeconds, c.additionalSeconds);
    EXPECT_EQ(rates::AdditionalPeriods(c.minutes * 60, c.firstSeconds, c.additionalSeconds), c.periods)
        << c.minutes;
    EXPECT_NEAR(rates::CallCost(r, 0, c.minutes * 60, 1), c.cost, 1e-6) << c.minutes;
  }
}

TEST(CallCost, ChargesAndDiscountFactor) {
  rates::RateRequest r = Request(12, 6);
  r.rates[2] = 8.4f;
  r.rates[3] = 4.2f;
  EXPECT_NEAR(rates::FirstCharge(r, 0, 1), 0.12f, 1e-7);
  EXPECT_NEAR(rates::AdditionalCharge(r, 0, 1), 0.06f, 1e-7);
  EXPECT_NEAR(rates::FirstCharge(r, 1, 1), 0.084f, 1e-7);
  // A discount of 25 percent: three quarters of every cost.
  EXPECT_NEAR(rates::FirstCharge(r, 0, 0.75f), 0.09f, 1e-7);
  EXPECT_NEAR(rates::CallCost(r, 1, 180, 0.75f), 0.75f * (0.084f + 2 * 0.042f), 1e-6);
  // A first period of 30 s at 12 cents a minute costs 6 cents.
  r.firstPeriodSeconds = 30;
  EXPECT_NEAR(rates::FirstCharge(r, 0, 1), 0.06f, 1e-7);
}

TEST(HeadingSentence, LocalTariffBreaksAfterSixtyCharactersAndNamesTheZone) {
  struct Case { float firstRate; std::string rest; };
  const Case cases[] = {
      {4, "for this ZONE 1 call are:"}, {8, "for this ZONE 2 call are:"},
      {10, "for this ZONE 3 call are:"}, {10.5f, "for this TOLL call are:"},
      {6, "for this call are:"}, {0, "for this call are:"},
  };
  for (const auto& c : cases) {
    rates::HeadingSentence h = rates::BuildHeadingSentence("PACIFIC BELL OF SAN DIEGO", c.firstRate);
    EXPECT_EQ(h.first, "The approximate PACIFIC BELL OF SAN DIEGO direct dial MEASURED RATE charges ");
    EXPECT_EQ(h.first.size(), 76u);
    EXPECT_TRUE(h.broken);
    EXPECT_EQ(h.rest, c.rest) << c.firstRate;
  }
}

TEST(HeadingSentence, OtherCarriersNoZoneWordAndOneLineUpToTwentyThreeCharacters) {
  rates::HeadingSentence h = rates::BuildHeadingSentence("ABCDEFGHIJKLMNOPQRSTUVW", 8);
  EXPECT_FALSE(h.broken);
  EXPECT_EQ(h.first + h.rest, "The approximate ABCDEFGHIJKLMNOPQRSTUVW direct dial charges for this call are:");
  EXPECT_TRUE(rates::BuildHeadingSentence("ABCDEFGHIJKLMNOPQRSTUVWX", 8).broken);
  // Letter case counts: only the exact local carrier name gets the measured-rate words.
  EXPECT_EQ(rates::BuildHeadingSentence("Pacific Bell of San Diego", 8).rest, "for this call are:");
}

TEST(SampleLabel, DurationOfTheSample) {
  EXPECT_EQ(rates::SampleLabel(3), "Sample 3 Min call:");
  EXPECT_EQ(rates::SampleLabel(1.5f), "Sample 1 Min, 30 Sec call:");
  EXPECT_EQ(rates::BareNumberText(25), "25");
  EXPECT_EQ(rates::BareNumberText(-2), "-2");
}

}  // namespace
