/*
 * Checks cost, heading and sample label texts exactly, blanks included. Where a test has a table,
 * a failing row prints its input and the later rows still run.
 */
#include "rates/cost_table.h"

#include <gtest/gtest.h>

namespace {

// A std::string, so that + can append this single byte to the literals in the rows below.
const std::string kCent = "\x9b";  // the cent sign of code page 437

TEST(CostText, DollarsAboveOneTenthOfACentBelowADollarElseCents) {
  struct Case { float cost; std::string text; };
  // Costs are in dollars, so 0.125 reads 12.5 cents. Dollar texts are 12 bytes long, cent texts
  // 13.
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

TEST(HeadingSentence, LocalTariffBreaksAfterSixtyCharactersAndNamesTheZone) {
  struct Case { float firstRate; std::string rest; };
  // Zones go by exact rates, not ranges: 6 lies between 4 and 8 yet names no zone, while 10.5,
  // above 10, is TOLL.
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
  // 16 characters before the name, 23 in it and 21 after make 60, which still fits; a 24th letter
  // makes 61 and breaks the line.
  EXPECT_FALSE(h.broken);
  EXPECT_EQ(h.first + h.rest, "The approximate ABCDEFGHIJKLMNOPQRSTUVW direct dial charges for this call are:");
  EXPECT_TRUE(rates::BuildHeadingSentence("ABCDEFGHIJKLMNOPQRSTUVWX", 8).broken);
  // Letter case counts: only the exact local carrier name gets the measured-rate words.
  EXPECT_EQ(rates::BuildHeadingSentence("Pacific Bell of San Diego", 8).rest, "for this call are:");
}

TEST(SampleLabel, DurationOfTheSample) {
  // The argument is in minutes: 1.5 gives 1 minute and 30 seconds.
  EXPECT_EQ(rates::SampleLabel(3), "Sample 3 Min call:");
  EXPECT_EQ(rates::SampleLabel(1.5f), "Sample 1 Min, 30 Sec call:");
  EXPECT_EQ(rates::BareNumberText(25), "25");
  EXPECT_EQ(rates::BareNumberText(-2), "-2");
}

}  // namespace
