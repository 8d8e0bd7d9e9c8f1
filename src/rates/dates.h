#pragma once
// Dates, durations and abbreviations as screens and printouts write them.
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace rates {

// "July 4, 1990" from a YYMMDD text: month name ("Month?" outside 1-12), the day as number
// text, ", " and the year in full (two-digit years 00-49 are 2000-2049, 50-99 are 1950-1999).
std::string FormatLongDate(std::string_view yymmdd);
// Today's date in the same form, with the year in full from the system date.
std::string TodayLongDate(const platform::DateTime& now);
// " 1 Min, 30 Sec": months (2629800 s), days, hours and minutes that are above 0, then the
// seconds when above 0 or when nothing else was written. A negative duration counts as 0.
std::string FormatDuration(float seconds);
// A call's length as FormatDuration writes it, to the nearest whole second: a length typed
// in decimal minutes (3.0833) is "3 Min, 5 Sec", not a fraction of a second no tariff bills.
std::string FormatCallLength(float seconds);
// 12-hour clock text such as " 9:05 am"; a negative second leaves the seconds out.
std::string FormatClockTime(int hour, int minute, int second);
// 24-hour clock text HH:MM, "09:05".
std::string ClockText24(const platform::DateTime& time);

}  // namespace rates
