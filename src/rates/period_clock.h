#pragma once
// Which rate period applies at a moment of the week, read from the periods' own
// descriptions in HOUR.DAT ("8 AM to 5 PM, Monday through Friday").
//
// A description is one or more clauses parted by ";" (remarks in parentheses are
// skipped). Each clause names hours, days, or both: "8am-5pm", "8:00 to 17:00", "noon
// until midnight", "Sun to 5pm" (from the start of Sunday), "Mon-Fri", "Monday through
// Friday", "weekdays", "weeknights", "Sat", "weekends", "all weekend", "daily", "nightly";
// hours without days hold every day, days without hours the whole day. An hour range that
// ends at or before its start runs past midnight into the next day. "all other times"
// marks the period that holds whatever the others leave.
//
// The first present period one of whose clauses holds the moment applies; else the one
// marked "all other times", else the last present period, as the catch-all period of
// every delivered schedule is. A description that cannot be read makes the clock unknown:
// it is reported, never guessed.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "rates/tariff.h"

namespace rates {

// A moment of the week on the caller's clock.
struct WeekTime {
  int day = 1;        // 0 Sunday, 1 Monday ... 6 Saturday
  double second = 0;  // of the day, 0 up to below 86400
};

// The moment `seconds` (0 or more) after `from`, days wrapping past Saturday.
WeekTime Later(WeekTime from, double seconds);
// 0 Sunday .. 6 Saturday of a date of the Gregorian calendar.
int Weekday(int year, int month, int day);

// One clause of a description: an hour range on some days.
struct PeriodWindow {
  double start = 0;      // seconds of the day
  double end = 86400;    // at or before start: the range runs past midnight
  unsigned days = 0x7f;  // bit d for day d (0 Sunday)
};
// When one period applies.
struct PeriodHours {
  std::vector<PeriodWindow> windows;
  bool otherTimes = false;  // "all other times"
};
// The hours a description names; nothing when some clause of it cannot be read.
std::optional<PeriodHours> ParsePeriodHours(std::string_view description);
bool WindowHolds(const PeriodWindow& window, WeekTime moment);

// The periods of one schedule with their hours read once, for asking many moments.
class PeriodClock {
 public:
  explicit PeriodClock(const RatePeriods& periods);
  // False when the description of a present period cannot be read.
  bool Known() const { return unread_.empty(); }
  // The present periods (0-2) whose descriptions cannot be read.
  const std::vector<int>& Unread() const { return unread_; }
  // The period (0-2) that applies at `moment` among the present ones; -1 when no period
  // is present or the clock is not known.
  int At(WeekTime moment) const;
  // Seconds from `moment` to the next moment at which the period may change (the start or
  // end of an hour range, or midnight, where the days change); above 0, at most a day.
  double UntilChange(WeekTime moment) const;

 private:
  std::array<bool, 3> present_{};
  std::array<PeriodHours, 3> hours_;
  std::vector<int> unread_;
  int fallback_ = -1;
};

inline int PeriodAt(const RatePeriods& periods, WeekTime moment) { return PeriodClock(periods).At(moment); }

}  // namespace rates
