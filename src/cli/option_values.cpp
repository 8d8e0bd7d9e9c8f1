/*
 * Turns the text of options into numbers, days, dates and ranges, checking the form before
 * converting and returning nothing for text that does not fit. The minute and hour ranges share
 * one parser and differ in their limits.
 */
#include "cli/option_values.h"

#include <cstdlib>

#include "platform/text.h"
#include "quotes/call_log.h"
#include "rates/comparison_text.h"
#include "rates/date_parser.h"

namespace cli {

std::optional<float> Minutes(const std::string& text) {
  if (!quotes::ParseLogMinutes(text)) return std::nullopt;
  // `strtof` alone would also take signs, exponents and hexadecimal, so the stricter check has to
  // come first.
  return std::strtof(text.c_str(), nullptr);
}

std::optional<double> ClockAt(const std::string& text) {
  const std::optional<rates::DateAndTime> read = rates::ReadDateTime(text, {"h:mm"});
  if (!read) return std::nullopt;
  return read->time->SecondsSinceMidnight();
}

std::optional<int> DayOf(const std::string& text) {
  const std::string typed = platform::UpperTrimmed(text);
  // Two letters are refused even where they would do, as "MO". "THURS" gives 4, and text longer
  // than the day's name matches none.
  if (typed.size() < 3) return std::nullopt;
  for (int d = 0; d < 7; ++d)
    if (platform::UpperTrimmed(rates::DayName(d)).compare(0, typed.size(), typed) == 0) return d;
  return std::nullopt;
}

std::optional<platform::DateTime> DateOf(const std::string& text) {
  const std::optional<rates::DateAndTime> read = rates::ReadDateTime(text, {"YYYY-MM-DD"});
  if (!read) return std::nullopt;
  platform::DateTime date;
  date.year = read->date->year;
  date.month = read->date->month;
  date.day = read->date->day;
  return date;
}

std::optional<std::pair<int, int>> WholeRange(const std::string& text, int lowest, int highest) {
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) return std::nullopt;
  const std::string a = text.substr(0, dash), b = text.substr(dash + 1);
  // Three digits at most keep `atoi` far from overflow, so "0010-20" is refused. "1-5-9" fails
  // too, as its second part is "5-9".
  if (!platform::AllDigits(a) || !platform::AllDigits(b) || a.size() > 3 || b.size() > 3) return std::nullopt;
  const int from = std::atoi(a.c_str()), to = std::atoi(b.c_str());
  if (from < lowest || to > highest || from > to) return std::nullopt;
  return std::pair{from, to};
}

std::optional<std::pair<int, int>> LengthRange(const std::string& text) { return WholeRange(text, 1, 600); }

std::optional<std::pair<int, int>> AwakeHours(const std::string& text) {
  const std::optional<std::pair<int, int>> hours = WholeRange(text, 0, 24);
  // An empty span such as 7-7 is refused here, since `WholeRange` lets equal ends pass; 0-24 is
  // the whole day.
  if (!hours || hours->first == hours->second) return std::nullopt;
  return hours;
}

}  // namespace cli
