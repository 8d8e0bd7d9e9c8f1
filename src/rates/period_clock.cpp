#include "rates/period_clock.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace rates {
namespace {

constexpr double kDay = 86400;
constexpr unsigned kEveryDay = 0x7f;
constexpr unsigned kMondayToFriday = 0x3e;
constexpr unsigned kWeekend = 0x41;

const std::array<std::string_view, 7> kDayNames = {"sunday",   "monday", "tuesday", "wednesday",
                                                   "thursday", "friday", "saturday"};

class Reader {
 public:
  explicit Reader(std::string text) : text_(std::move(text)) {}

  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == ',')) ++pos_;
  }
  bool Take(std::string_view word) {
    SkipBlanks();
    if (text_.compare(pos_, word.size(), word) != 0) return false;
    pos_ += word.size();
    return true;
  }
  std::optional<int> Number() {
    SkipBlanks();
    std::size_t start = pos_;
    int value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) && pos_ - start < 3)
      value = value * 10 + (text_[pos_++] - '0');
    if (pos_ == start) return std::nullopt;
    return value;
  }
  // "8 AM", "11:30 PM", "noon", "midnight": seconds of the day.
  std::optional<double> Clock() {
    if (Take("noon")) return 12 * 3600.0;
    if (Take("midnight")) return 0.0;
    std::optional<int> hour = Number();
    if (!hour || *hour < 1 || *hour > 12) return std::nullopt;
    int minute = 0;
    if (pos_ < text_.size() && text_[pos_] == ':') {
      ++pos_;
      std::optional<int> m = Number();
      if (!m || *m > 59) return std::nullopt;
      minute = *m;
    }
    bool pm;
    if (Take("am") || Take("a.m.")) {
      pm = false;
    } else if (Take("pm") || Take("p.m.")) {
      pm = true;
    } else {
      return std::nullopt;
    }
    int h = *hour % 12 + (pm ? 12 : 0);
    return h * 3600.0 + minute * 60.0;
  }
  // The rest of the first clause: up to a semicolon or an opening parenthesis.
  std::string Clause() const {
    std::string rest = text_.substr(pos_);
    return rest.substr(0, rest.find_first_of(";("));
  }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

int DayAt(const std::string& clause, std::size_t at, std::size_t* length) {
  for (int d = 0; d < 7; ++d) {
    if (clause.compare(at, kDayNames[d].size(), kDayNames[d]) == 0) {
      *length = kDayNames[d].size();
      return d;
    }
  }
  return -1;
}

// The days a clause names: ranges ("monday through friday"), single days, or the words
// for groups of days; every day when it names none.
unsigned DaysOf(const std::string& clause) {
  unsigned days = 0;
  if (clause.find("weekday") != std::string::npos || clause.find("weeknight") != std::string::npos)
    days |= kMondayToFriday;
  if (clause.find("weekend") != std::string::npos) days |= kWeekend;
  for (std::size_t i = 0; i < clause.size(); ++i) {
    std::size_t length = 0;
    const int from = DayAt(clause, i, &length);
    if (from < 0) continue;
    std::size_t j = i + length;
    while (j < clause.size() && clause[j] == ' ') ++j;
    int to = from;
    for (std::string_view joiner : {"through ", "to ", "- "}) {
      if (clause.compare(j, joiner.size(), joiner) != 0) continue;
      std::size_t toLength = 0;
      const int d = DayAt(clause, j + joiner.size(), &toLength);
      if (d >= 0) {
        to = d;
        j += joiner.size() + toLength;
      }
      break;
    }
    for (int d = from;; d = (d + 1) % 7) {
      days |= 1u << d;
      if (d == to) break;
    }
    i = j - 1;
  }
  return days == 0 ? kEveryDay : days;
}

}  // namespace

WeekTime Later(WeekTime from, double seconds) {
  double total = from.day * kDay + from.second + seconds;
  double week = 7 * kDay;
  total = std::fmod(total, week);
  if (total < 0) total += week;
  WeekTime t;
  t.day = static_cast<int>(total / kDay);
  t.second = total - t.day * kDay;
  return t;
}

int Weekday(int year, int month, int day) {
  // Days from 1 March of year 0, so that the leap day ends the counted year.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days = static_cast<long>(era) * 146097 + doe - 719468;  // 0 = 1 January 1970, a Thursday
  return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

std::optional<PeriodWindow> ParsePeriodWindow(std::string_view description) {
  std::string lower(description);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Reader reader(lower);
  std::optional<double> start = reader.Clock();
  if (!start) return std::nullopt;
  if (!reader.Take("to") && !reader.Take("-")) return std::nullopt;
  std::optional<double> end = reader.Clock();
  if (!end) return std::nullopt;
  PeriodWindow w;
  w.start = *start;
  w.end = *end;
  w.days = DaysOf(reader.Clause());
  return w;
}

bool WindowHolds(const PeriodWindow& window, WeekTime moment) {
  auto on = [&](int day) { return (window.days >> ((day + 7) % 7)) & 1u; };
  if (window.start < window.end)
    return on(moment.day) && moment.second >= window.start && moment.second < window.end;
  // Past midnight: the evening part on the day named, the morning part on the day after.
  return (on(moment.day) && moment.second >= window.start) || (on(moment.day - 1) && moment.second < window.end);
}

PeriodClock::PeriodClock(const RatePeriods& periods) {
  for (int k = 0; k < kPeriodCount; ++k) {
    const RatePeriod& p = periods[static_cast<std::size_t>(k)];
    if (!p.Present()) continue;
    present_[k] = true;
    windows_[k] = ParsePeriodWindow(p.description);
    last_ = k;
  }
}

double PeriodClock::UntilChange(WeekTime moment) const {
  double until = kDay - moment.second;
  for (int k = 0; k < kPeriodCount; ++k) {
    if (!present_[k] || !windows_[k]) continue;
    for (double edge : {windows_[k]->start, windows_[k]->end}) {
      double d = edge - moment.second;
      if (d <= 0) d += kDay;
      until = std::min(until, d);
    }
  }
  return until > 0 ? until : kDay;
}

int PeriodClock::At(WeekTime moment) const {
  for (int k = 0; k < 3; ++k)
    if (present_[k] && windows_[k] && WindowHolds(*windows_[k], moment)) return k;
  return last_;
}

}  // namespace rates
