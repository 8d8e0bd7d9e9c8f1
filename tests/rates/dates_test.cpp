/*
 * Checks the text shown for dates and lengths of time, with tables that pair each input with its
 * exact output, including the leading blank of a duration.
 */
#include "rates/dates.h"

#include <gtest/gtest.h>

namespace {

// Years 00 to 49 become 2000 to 2049, and 50 to 99 become 1950 to 1999. A month outside 1 to 12
// shows as "Month?" while day and year are kept.
TEST(FormatLongDate, MonthDayAndFullYear) {
  struct Case { const char* yymmdd; const char* text; };
  const Case cases[] = {
      {"900704", "July 4, 1990"},
      {"901225", "December 25, 1990"},
      {"900013", "Month? 13, 1990"},
      {"901313", "Month? 13, 1990"},
      {"050301", "March 1, 2005"},
      {"491231", "December 31, 2049"},
      {"500101", "January 1, 1950"},
      {"000229", "February 29, 2000"},
      {"990910", "September 10, 1999"},
  };
  for (const auto& c : cases) EXPECT_EQ(rates::FormatLongDate(c.yymmdd), c.text) << c.yymmdd;
}

TEST(FormatLongDate, TodayFromTheSystemDate) {
  EXPECT_EQ(rates::TodayLongDate(platform::DateTime{2026, 12, 22, 10, 30, 0, 0}), "December 22, 2026");
  EXPECT_EQ(rates::TodayLongDate(platform::DateTime{2101, 2, 3, 0, 0, 0, 0}), "February 3, 2101");
}

// Units at zero are left out, so 86461 shows no hours; seconds appear alone when nothing else is
// left. A month is 2629800 seconds, or 30.4375 days.
TEST(FormatDuration, UnitsAboveZeroThenSeconds) {
  struct Case { float seconds; const char* text; };
  const Case cases[] = {
      {60, " 1 Min"},
      {90, " 1 Min, 30 Sec"},
      {3600, " 1 Hr"},
      {0, " 0 Sec"},
      {150.5f, " 2 Min, 30.5 Sec"},
      {86400, " 1 Day"},
      {86461, " 1 Day, 1 Min, 1 Sec"},
      {2629800, " 1 Mon"},
      {2629800 + 2 * 86400 + 3 * 3600 + 5, " 1 Mon, 2 Day, 3 Hr, 5 Sec"},
      {0.5f, " 0.5 Sec"},
      {30, " 30 Sec"},
      {-10, " 0 Sec"},
  };
  for (const auto& c : cases) EXPECT_EQ(rates::FormatDuration(c.seconds), c.text) << c.seconds;
}

// Rounding comes before the split into units: 59.6 becomes 60 and so 1 Min, never 60 Sec.
TEST(FormatCallLength, ToTheNearestWholeSecond) {
  struct Case { float seconds; const char* text; };
  const Case cases[] = {
      {3.0833f * 60, " 3 Min, 5 Sec"}, {150.5f, " 2 Min, 31 Sec"}, {59.6f, " 1 Min"}, {1.002f, " 1 Sec"}, {90, " 1 Min, 30 Sec"},
  };
  for (const auto& c : cases) EXPECT_EQ(rates::FormatCallLength(c.seconds), c.text) << c.seconds;
}

}  // namespace
