#pragma once
// The values of the command line's options as a person writes them; nothing for a text
// that is not one.
#include <optional>
#include <string>
#include <utility>

#include "platform/clock.h"

namespace cli {

// A decimal number of minutes (digits with at most one point: no sign, no exponent, no
// 0x), of at least one second and at most a week.
std::optional<float> Minutes(const std::string& text);
// A time of day HH:MM, 24-hour: seconds since midnight.
std::optional<double> ClockAt(const std::string& text);
// A day of the week, its name or its first three letters at least, in any case: 0 Sunday.
std::optional<int> DayOf(const std::string& text);
// A calendar date written YYYY-MM-DD (year, month and day set).
std::optional<platform::DateTime> DateOf(const std::string& text);
// "A-B", whole numbers from `lowest` up to `highest`, A at most B.
std::optional<std::pair<int, int>> WholeRange(const std::string& text, int lowest, int highest);
// "A-B", whole minutes from 1 up to 600, A at most B.
std::optional<std::pair<int, int>> LengthRange(const std::string& text);
// "A-B", the hours of a clock from 0 up to 24, A below B: 7-23 is from 7 am to 11 pm.
std::optional<std::pair<int, int>> AwakeHours(const std::string& text);

}  // namespace cli
