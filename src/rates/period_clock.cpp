/*
 * Spreads the hours of up to three rate periods over a table with one entry per minute of the
 * week, then answers questions by lookup. The PeriodClock constructor does all the parsing and
 * fills owner_ first, since steady_ is derived from it. If a description cannot be read, both
 * tables stay empty, and At and UntilChange test for that. PeriodClashes works from Claims instead
 * of owner_, because owner_ has already settled every overlap in favour of one period.
 */
#include "rates/period_clock.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace rates {
namespace {

constexpr double kDay = 86400;
constexpr int kDayMinutes = 24 * 60;

// Monday at 3661 s is minute 1440 + 61 = 1501. The clamp keeps a moment outside the week from
// indexing past the tables.
int MinuteOf(WeekTime moment) {
  const int m = moment.day * kDayMinutes + static_cast<int>(std::floor(moment.second / 60));
  return std::clamp(m, 0, kMinutesPerWeek - 1);
}

}  // namespace

WeekTime Later(WeekTime from, double seconds) {
  double total = from.day * kDay + from.second + seconds;
  double week = 7 * kDay;
  // Saturday 86000 s plus 1000 s totals 605400, which leaves 600 s of Sunday. fmod keeps the sign
  // of its first operand, hence the correction below for a negative total.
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
  // Division truncates toward zero, so negative years are shifted by 399 to round down.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // Months count from March as 0, and the fraction gives the days before each: 0 for March, 31 for
  // April, 61 for May.
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days = static_cast<long>(era) * 146097 + doe - 719468;  // 0 = 1 January 1970, a Thursday
  // Adding 4 makes day 0 a Thursday; the second % 7 is for dates before 1970, whose first
  // remainder can be negative.
  return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

PeriodClock::PeriodClock(const RatePeriods& periods) {
  for (int k = 0; k < kPeriodCount; ++k) {
    const RatePeriod& p = periods[static_cast<std::size_t>(k)];
    if (!p.Present()) continue;
    present_[k] = true;
    std::optional<PeriodHours> hours = ParsePeriodHours(p.description);
    // The loop goes on after a failure so that Unread lists every such period.
    if (!hours) {
      unread_.push_back(k);
      continue;
    }
    hours_[k] = std::move(*hours);
    if (hours_[k].otherTimes && other_ < 0) other_ = k;
    // Overwritten by each readable period, so the last one stays unless an "all other times"
    // period replaces it below.
    fallback_ = k;
  }
  if (other_ >= 0) fallback_ = other_;
  if (!Known() || fallback_ < 0) return;
  owner_.assign(kMinutesPerWeek, static_cast<signed char>(fallback_));
  for (int m = 0; m < kMinutesPerWeek; ++m) {
    for (int k = 0; k < kPeriodCount; ++k) {
      if (present_[k] && hours_[k].minutes.test(static_cast<std::size_t>(m))) {
        owner_[m] = static_cast<signed char>(k);
        break;
      }
    }
  }
  // Walked backwards twice round the week, so that the last minute sees the first.
  steady_.assign(kMinutesPerWeek, kDayMinutes);
  int run = kDayMinutes;
  for (int i = 2 * kMinutesPerWeek - 1; i >= 0; --i) {
    const int m = i % kMinutesPerWeek, next = (m + 1) % kMinutesPerWeek;
    // With a change of owner at 17:00, 16:59 gets 1 and 16:58 gets 2. The first lap starts from a
    // guessed run; the second overwrites its results with settled ones.
    run = owner_[m] == owner_[next] ? std::min(run + 1, kDayMinutes) : 1;
    steady_[m] = run;
  }
}

unsigned PeriodClock::Claims(int minute) const {
  unsigned claims = 0;
  for (int k = 0; k < kPeriodCount; ++k)
    if (present_[k] && hours_[k].minutes.test(static_cast<std::size_t>(minute))) claims |= 1u << k;
  return claims;
}

double PeriodClock::UntilChange(WeekTime moment) const {
  if (owner_.empty()) return kDay;
  const int m = MinuteOf(moment);
  const double minuteStart = (m % kDayMinutes) * 60.0;
  // At 16:58:30 with a change at 17:00: 61080 + 2 * 60 - 61110 = 90 seconds.
  const double until = minuteStart + steady_[m] * 60.0 - moment.second;
  // A second outside its day can bring the difference to 0 or below; the 60 keeps the result
  // positive.
  return until > 0 ? std::min(until, kDay) : 60.0;
}

int PeriodClock::At(WeekTime moment) const {
  if (!Known() || owner_.empty()) return -1;
  return owner_[MinuteOf(moment)];
}

std::string PeriodClashText(const PeriodClash& clash, const RatePeriods& periods) {
  static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // A clash may end at minute 10080, one past the week; the % 7 turns that into Sunday 00:00.
  auto moment = [](int minute) {
    char text[16];
    std::snprintf(text, sizeof text, " %02d:%02d", minute % kDayMinutes / 60, minute % 60);
    return kDays[minute / kDayMinutes % 7] + std::string(text);
  };
  const std::string when = moment(clash.from) + " to " + moment(clash.to);
  if (clash.claims == 0) return "no period names " + when;
  std::vector<std::string> names;
  for (int k = 0; k < kPeriodCount; ++k)
    if ((clash.claims >> k) & 1u) names.push_back(periods[static_cast<std::size_t>(k)].name);
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text + (names.size() == 2 ? " both" : " all") + " claim " + when;
}

std::vector<PeriodClash> PeriodClashes(const PeriodClock& clock) {
  std::vector<PeriodClash> clashes;
  if (!clock.Known()) return clashes;
  auto wrong = [&](unsigned claims) {
    // Clearing the lowest set bit leaves 0 only for a single claim: 4 & 3 is 0, but 5 & 4 is 4.
    const bool one = claims != 0 && (claims & (claims - 1)) == 0;
    return !one && !(claims == 0 && clock.OtherTimes());
  };
  for (int m = 0; m < kMinutesPerWeek; ++m) {
    const unsigned claims = clock.Claims(m);
    if (!wrong(claims)) continue;
    // Adjacent minutes merge only while the same periods claim them. A clash running over Saturday
    // midnight comes out as two, one at each end of the list.
    if (!clashes.empty() && clashes.back().to == m && clashes.back().claims == claims) ++clashes.back().to;
    else clashes.push_back({m, m + 1, claims});
  }
  return clashes;
}

}  // namespace rates
