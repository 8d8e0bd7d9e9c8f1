#pragma once
// Dates and times of day as people and programs write them, read against forms such as
// "YYYY-MM-DD hh:mm": the one reader of a date or a time that the command line and the
// call log share.
#include <initializer_list>
#include <optional>
#include <string_view>

namespace rates {

struct CalendarDate {
  int year = 0, month = 0, day = 0;
};

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0;
  double SecondsSinceMidnight() const { return hour * 3600.0 + minute * 60.0 + second; }
};

// What a text gave: the date where its form has one, the time where its form has one.
struct DateAndTime {
  std::optional<CalendarDate> date;
  std::optional<TimeOfDay> time;
};

// A form is a pattern of these, every other character standing for itself (a letter in
// either case):
//   YYYY  a year 0001-9999              hh  an hour 00-23 of two digits
//   MM    a month 01-12 of two digits   h   an hour of one or two digits
//   M     a month of one or two digits  mm  a minute 00-59 of two digits
//   DD    a day of two digits           ss  a second 00-59 of two digits
//   D     a day of one or two digits    AM  AM or PM (a.m., p.m., either case); the hour
//   YY    a year of two digits, 2000-2099        then runs 1-12, 12 AM being midnight
//   MMM   a month's English name, whole or its first three letters (Sept too), either case
// The text read as the first form that fits it whole; nothing when none does, or when its
// date or time does not exist (30 February, 24:00).
std::optional<DateAndTime> ReadDateTime(std::string_view text, std::initializer_list<std::string_view> forms);

// The days of a month of a year in the Gregorian calendar.
int DaysInMonth(int year, int month);

}  // namespace rates
