/*
 * Turns option texts into numbers, dates and ranges, giving nothing for a text that does not fit.
 * The parsers check the form first, convert next and test the limits last, since atoi and strtof
 * report no error for trailing characters.
 */
#include "cli/option_values.h"

#include <chrono>
#include <cstdlib>

#include "platform/text.h"
#include "quotes/call_log.h"
#include "rates/comparison_text.h"

namespace cli {
namespace {

std::string Upper(std::string text) { return platform::UpperCase(platform::TrimBlanks(text)); }

}  // namespace

std::optional<float> Minutes(const std::string& text) {
  // The check must come first: strtof alone would also take "1e3", "0x10" or "5abc".
  if (!quotes::ParseLogMinutes(text)) return std::nullopt;
  return std::strtof(text.c_str(), nullptr);
}

std::optional<double> ClockAt(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string h = text.substr(0, colon), m = text.substr(colon + 1);
  // The hour may have one digit but the minute needs two: "9:05" passes, "9:5" does not.
  if (!platform::AllDigits(h) || !platform::AllDigits(m) || h.size() > 2 || m.size() != 2) return std::nullopt;
  const int hour = std::atoi(h.c_str()), minute = std::atoi(m.c_str());
  if (hour > 23 || minute > 59) return std::nullopt;
  // "13:30" gives 13 * 3600 + 30 * 60 = 48600.
  return hour * 3600.0 + minute * 60.0;
}

std::optional<int> DayOf(const std::string& text) {
  const std::string typed = Upper(text);
  // One or two letters can fit two days, as "T" or "S" does.
  if (typed.size() < 3) return std::nullopt;
  // The typed text must begin the day's name: "tues" gives 2, "tuesdays" nothing.
  for (int d = 0; d < 7; ++d)
    if (Upper(rates::DayName(d)).compare(0, typed.size(), typed) == 0) return d;
  return std::nullopt;
}

// A calendar date written YYYY-MM-DD.
std::optional<platform::DateTime> DateOf(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::string y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
  if (!platform::AllDigits(y) || !platform::AllDigits(m) || !platform::AllDigits(d)) return std::nullopt;
  platform::DateTime date;
  date.year = std::atoi(y.c_str());
  date.month = std::atoi(m.c_str());
  date.day = std::atoi(d.c_str());
  const std::chrono::year_month_day ymd{std::chrono::year{date.year},
                                        std::chrono::month{static_cast<unsigned>(date.month)},
                                        std::chrono::day{static_cast<unsigned>(date.day)}};
  // Month lengths and leap years count here: 2024-02-29 passes, 2023-02-29 does not.
  if (!ymd.ok()) return std::nullopt;
  return date;
}

// "A-B", whole minutes from 1 up to 600, A at most B.
std::optional<std::pair<int, int>> LengthRange(const std::string& text) {
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) return std::nullopt;
  const std::string a = text.substr(0, dash), b = text.substr(dash + 1);
  // A second dash stays in b and fails the digit test, so "1-5-9" is refused.
  if (!platform::AllDigits(a) || !platform::AllDigits(b) || a.size() > 3 || b.size() > 3) return std::nullopt;
  const int from = std::atoi(a.c_str()), to = std::atoi(b.c_str());
  if (from < 1 || to > 600 || from > to) return std::nullopt;
  return std::pair{from, to};
}

}  // namespace cli
