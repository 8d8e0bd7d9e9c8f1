/*
 * Turns dates, durations and clock times into display text, keeping no state between calls. Both
 * long-date functions end in LongDate, one fed from two-digit slices of a text, the other from a
 * DateTime. FormatCallLength rounds first and leaves the splitting into units to FormatDuration.
 */
#include "rates/dates.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "platform/text.h"

namespace rates {
namespace {

const std::string& MonthName(float month) {
  static const std::array<std::string, 12> names = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  static const std::string unknown = "Month?";
  // Written as a negated range test so that NaN, which fails both comparisons, is caught before
  // the cast to an index.
  if (!(month >= 1 && month <= 12)) return unknown;
  return names[static_cast<std::size_t>(month) - 1];
}

std::string LongDate(float month, float day, int year) {
  return MonthName(month) + platform::NumberText(day) + ", " + std::to_string(year);
}

}  // namespace

std::string FormatLongDate(std::string_view yymmdd) {
  // substr throws when it starts past the end, so a text too short for a part gives an empty view
  // instead.
  auto part = [&](std::size_t from) {
    return platform::NumericValue(from < yymmdd.size() ? yymmdd.substr(from, 2) : std::string_view());
  };
  int yy = static_cast<int>(std::floor(part(0)));
  int year = yy < 50 ? 2000 + yy : 1900 + yy;
  return LongDate(part(2), part(4), year);
}

std::string TodayLongDate(const platform::DateTime& now) {
  return LongDate(static_cast<float>(now.month), static_cast<float>(now.day), now.year);
}

std::string FormatDuration(float seconds) {
  double t = seconds > 0 ? seconds : 0;
  struct Unit { double length; const char* word; };
  static const Unit units[] = {{2629800, " Mon"}, {86400, " Day"}, {3600, " Hr"}, {60, " Min"}};
  std::string out;
  // Largest unit first, each leaving its remainder to the next: 90061 s gives 1 day, then 3661 s
  // gives 1 hour, 1 minute and 1 second.
  for (const Unit& u : units) {
    double count = std::floor(t / u.length);
    t -= count * u.length;
    if (count > 0) {
      if (!out.empty()) out += ",";
      out += platform::NumberText(static_cast<float>(count)) + u.word;
    }
  }
  if (t > 0 || out.empty()) {
    if (!out.empty()) out += ",";
    out += platform::NumberText(static_cast<float>(t)) + " Sec";
  }
  return out;
}

// Rounding before the split lets seconds carry: 59.6 becomes 60 and reads as 1 minute.
std::string FormatCallLength(float seconds) { return FormatDuration(std::round(seconds)); }

std::string FormatClockTime(int h, int m, int s) {
  // Chosen before h is reduced to 12-hour form; afterwards 13 would be 1 and read as am.
  std::string suffix = h < 12 ? " am" : " pm";
  if (h == 0) h = 12;
  if (h > 12) h -= 12;
  std::string hour = (h < 10 ? " " : "") + std::to_string(h);
  auto two = [](int v) { return (v < 10 ? ":0" : ":") + std::to_string(v); };
  std::string text = hour + two(m);
  if (s >= 0) text += two(s);
  return text + suffix;
}

std::string ClockText24(const platform::DateTime& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", time.hour, time.minute);
  return text;
}

}  // namespace rates
