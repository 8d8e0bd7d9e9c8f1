#pragma once
// Which rate period applies at a moment of the week, read from the periods' own
// descriptions in HOUR.DAT ("8 AM to 5 PM, Monday through Friday"; period_hours.h says
// how they are read).
//
// Where two descriptions name the same minute, the period listed first applies. A minute
// that no description names belongs to the period marked "all other times", else to the
// last present period, as the catch-all period of every delivered schedule is. A
// description that cannot be read makes the clock unknown: it is reported, never guessed.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rates/period_hours.h"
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
  // Seconds from `moment` to the next moment at which the period changes; above 0, at
  // most a day.
  double UntilChange(WeekTime moment) const;
  // The periods whose descriptions name the minute `minute` of the week (bit k for period
  // k), as they are written, before the first listed is taken.
  unsigned Claims(int minute) const;
  // Whether a period holds "all other times" (what no description names).
  bool OtherTimes() const { return other_ >= 0; }

 private:
  std::array<bool, 3> present_{};
  std::array<PeriodHours, 3> hours_;
  std::vector<int> unread_;
  int fallback_ = -1;
  int other_ = -1;
  std::vector<signed char> owner_;  // the period of each minute of the week
  std::vector<int> steady_;         // minutes from each one to the next change of owner
};

// A stretch of the week on which the descriptions of a schedule do not name exactly one
// period: two or more claim it, or none does (and no period holds "all other times").
struct PeriodClash {
  int from = 0, to = 0;  // minutes of the week, [from, to)
  unsigned claims = 0;   // bit k for period k; 0 when none names it
};
// Every such stretch, in the order of the week; nothing for a clock that is not known.
std::vector<PeriodClash> PeriodClashes(const PeriodClock& clock);
// "EVENING and NIGHT both claim Sunday 17:00 to Sunday 23:00", "no period names Monday
// 00:00 to Monday 05:00": one clash in words, with the names of `periods`.
std::string PeriodClashText(const PeriodClash& clash, const RatePeriods& periods);

inline int PeriodAt(const RatePeriods& periods, WeekTime moment) { return PeriodClock(periods).At(moment); }

}  // namespace rates
