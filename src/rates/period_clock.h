#pragma once
// Which rate period applies at a moment of the week, read from the periods' own
// descriptions in HOUR.DAT ("8 AM to 5 PM, Monday through Friday").
//
// The rule: a description that begins with an hour range ("H[:MM] AM|PM to H[:MM] AM|PM")
// applies within that range on the days it names ("Monday through Friday", "Saturday",
// "weekdays", "weeknights"; "daily", "nightly" or no day at all: every day); a range that
// ends at or before its start runs past midnight into the next day. The first present
// period whose range holds the moment applies; when none does (or a description names no
// hours, such as "all weekend"), the last present period applies, as the catch-all period
// of every delivered schedule is.
#include <array>
#include <optional>
#include <string_view>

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

// When one period applies: its hour range and its days.
struct PeriodWindow {
  double start = 0;  // seconds of the day
  double end = 0;    // at or before start: the range runs past midnight
  unsigned days = 0x7f;  // bit d for day d (0 Sunday)
};
// The window a description names; nothing when it does not begin with an hour range.
std::optional<PeriodWindow> ParsePeriodWindow(std::string_view description);
bool WindowHolds(const PeriodWindow& window, WeekTime moment);

// The periods of one schedule with their windows read once, for asking many moments.
class PeriodClock {
 public:
  explicit PeriodClock(const RatePeriods& periods);
  // The period (0-2) that applies at `moment` among the present ones; -1 when no period
  // is present.
  int At(WeekTime moment) const;
  // Seconds from `moment` to the next moment at which the period may change (the start or
  // end of an hour range, or midnight, where the days change); above 0, at most a day.
  double UntilChange(WeekTime moment) const;

 private:
  std::array<bool, 3> present_{};
  std::array<std::optional<PeriodWindow>, 3> windows_;
  int last_ = -1;
};

inline int PeriodAt(const RatePeriods& periods, WeekTime moment) { return PeriodClock(periods).At(moment); }

}  // namespace rates
