/*
 * Checks the reading of dates and times by a list of forms, where a text gives a date, a time,
 * both or nothing. Shown turns each result into one string, so the tables can compare accepted and
 * refused texts alike. The tests cover strict matching, calendar limits, the order of the forms,
 * 12-hour times and month names.
 */
#include "rates/date_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "2026-12-22 10:05:00", "2026-12-22", "10:05:00" or "-" for what a text gave.
std::string Shown(std::string_view text, std::initializer_list<std::string_view> forms) {
  // The result is empty when no form fits. Inside it the date and the time are optional too, so a
  // form with only a date shows no time, rather than a midnight nobody wrote.
  const std::optional<rates::DateAndTime> read = rates::ReadDateTime(text, forms);
  if (!read) return "-";
  char out[64] = "";
  std::string shown;
  if (read->date) {
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", read->date->year, read->date->month, read->date->day);
    shown = out;
  }
  if (read->time) {
    std::snprintf(out, sizeof out, "%02d:%02d:%02d", read->time->hour, read->time->minute, read->time->second);
    shown += (shown.empty() ? "" : " ") + std::string(out);
  }
  return shown;
}

TEST(ReadDateTime, TheFormsOfTheCommandLineAndTheCallLog) {
  struct Case {
    const char* text;
    std::string read;
  };
  // Doubled letters demand exactly two digits, and a form must match the text from end to end. The
  // T between date and time is also taken in lower case.
  const std::initializer_list<std::string_view> callStart = {"YYYY-MM-DD hh:mm", "YYYY-MM-DD hh:mm:ss",
                                                             "YYYY-MM-DDThh:mm", "YYYY-MM-DDThh:mm:ss"};
  const Case starts[] = {
      {"2026-12-22 10:05", "2026-12-22 10:05:00"},
      {"2026-12-22T10:05:07", "2026-12-22 10:05:07"},
      {"2026-12-22t23:59:59", "2026-12-22 23:59:59"},
      {"2024-02-29 00:00", "2024-02-29 00:00:00"},
      {"2026-12-22 9:05", "-"},        // the log's hours have two digits
      {"2026-1-22 10:05", "-"},
      {"2026-12-22", "-"},
      {"2026-12-22 10:05 ", "-"},      // the whole text, nothing after it
      {"2026-12-22  10:05", "-"},
      {"2026-12-22 10:05:", "-"},
  };
  for (const Case& c : starts) EXPECT_EQ(Shown(c.text, callStart), c.read) << c.text;

  // A single h takes one or two digits but mm needs two, so 7:05 and 07:05 are read and 7:5 is
  // not.
  const Case clock[] = {{"7:05", "07:05:00"}, {"07:05", "07:05:00"}, {"23:59", "23:59:00"},
                        {"7:5", "-"},         {"123:00", "-"},      {":05", "-"}, {"07:05:30", "-"}};
  for (const Case& c : clock) EXPECT_EQ(Shown(c.text, {"h:mm"}), c.read) << c.text;
}

TEST(ReadDateTime, OnlyDatesAndTimesThatExist) {
  struct Case {
    const char* text;
    bool exists;
  };
  // Leap years follow the Gregorian rule: 1900 is divisible by 100 but not by 400 and has no 29
  // February, while 2000 has one. Years start at 1.
  const Case cases[] = {
      {"2026-02-28", true},  {"2026-02-29", false}, {"2024-02-29", true}, {"1900-02-29", false},
      {"2000-02-29", true},  {"2026-04-31", false}, {"2026-12-31", true}, {"2026-13-01", false},
      {"2026-00-10", false}, {"2026-01-00", false}, {"0000-03-01", false}, {"0001-01-01", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.text, {"YYYY-MM-DD"}) != "-", c.exists) << c.text;
  // 24:00 is not taken as the end of the day, nor is second 60 as a leap second.
  EXPECT_EQ(Shown("24:00", {"hh:mm"}), "-");
  EXPECT_EQ(Shown("23:60", {"hh:mm"}), "-");
  EXPECT_EQ(Shown("23:59:60", {"hh:mm:ss"}), "-");
}

TEST(ReadDateTime, TheFirstFormThatGivesADateThatExists) {
  // Month first, then day first: 13/12 can only be the 13th of December.
  const std::initializer_list<std::string_view> either = {"M/D/YYYY", "D/M/YYYY"};
  // A date that does not exist rules out the form, not the text: 13/12 fails as month 13 and then
  // fits day first. 1/2/2027 fits both forms, so the order of the list decides and gives 2
  // January.
  EXPECT_EQ(Shown("12/13/2026", either), "2026-12-13");
  EXPECT_EQ(Shown("13/12/2026", either), "2026-12-13");
  EXPECT_EQ(Shown("1/2/2027", either), "2027-01-02");
  EXPECT_EQ(Shown("31/31/2027", either), "-");
  EXPECT_EQ(Shown("22.12.2026 7:05", {"DD.MM.YYYY h:mm"}), "2026-12-22 07:05:00");
}

}  // namespace

namespace {

// A phone's export writes two-digit years and 12-hour times: 12 AM is midnight, 12 PM noon.
TEST(ReadDateTime, TwoDigitYearsAndTwelveHourTimes) {
  struct Case {
    const char* text;
    std::string read;
  };
  // Two-digit years all fall in 2000 to 2099 here, so 99 is 2099. Hours with AM or PM run from 1
  // to 12, which rules out 0:30 AM and 13:00 PM.
  const Case cases[] = {
      {"1/4/27", "2027-01-04"},       {"12/31/99", "2099-12-31"},   {"2/29/25", "-"},
      {"10:00 AM", "10:00:00"},       {"10:00 pm", "22:00:00"},     {"12:00 AM", "00:00:00"},
      {"12:30 PM", "12:30:00"},       {"9:05:30 p.m.", "21:05:30"}, {"11:59PM", "23:59:00"},
      {"13:00 PM", "-"},              {"0:30 AM", "-"},             {"10:00 XM", "-"},
      {"7 pm", "19:00:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shown(c.text, {"M/D/YY", "h:mm AM", "h:mm:ss AM", "h:mmAM", "h AM"}), c.read) << c.text;
}

}  // namespace

namespace {

// A month by its English name, whole or in three letters, in any case, as bills and
// phones write dates; a word that is no month, or a part of one, is no date.
TEST(ReadDateTime, MonthsByName) {
  struct Case {
    const char* text;
    std::string read;
  };
  // MMM matches short and full names alike, and "Sept" as well, but not other cuts such as "Janu".
  // The comma is literal, so "Jan 4 2027" fits none of these forms.
  const std::initializer_list<std::string_view> forms = {"MMM D, YYYY", "D MMM YYYY", "D-MMM-YYYY", "D-MMM-YY"};
  const Case cases[] = {
      {"Jan 4, 2027", "2027-01-04"},      {"January 4, 2027", "2027-01-04"}, {"4 Jan 2027", "2027-01-04"},
      {"04-Jan-2027", "2027-01-04"},      {"04-JAN-27", "2027-01-04"},       {"dec 31, 2026", "2026-12-31"},
      {"Sept 1, 2027", "2027-09-01"},     {"Sep 1, 2027", "2027-09-01"},     {"September 1, 2027", "2027-09-01"},
      {"29 Feb 2024", "2024-02-29"},      {"29 Feb 2027", "-"},              {"Ja 4, 2027", "-"},
      {"Janu 4, 2027", "-"},              {"Dez 4, 2027", "-"},              {"Januaryx 4, 2027", "-"},
      {"4 May 2027", "2027-05-04"},       {"Jan 4 2027", "-"},               {"13-Jan-2027", "2027-01-13"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.text, forms), c.read) << c.text;
}

}  // namespace
