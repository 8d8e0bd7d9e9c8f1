#pragma once
// A call log as a phone bill exports it: CSV with a header row, read one row at a time so
// that a log of any length takes the same memory. The columns are found by name
// (`number`, `start`, and `minutes` or `duration`; an optional `city`); every other column
// is ignored. Each row gives a call or the reason it cannot be one.
#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/csv.h"
#include "platform/result.h"
#include "rates/period_clock.h"

namespace quotes {

struct LoggedCall {
  std::string number;     // as written
  std::string city;       // empty without a city column
  std::string startText;  // as written, trimmed
  rates::WeekTime start;  // on the caller's clock, its own date's weekday
  float seconds = 0;
};

struct LogRow {
  std::int64_t line = 0;  // in the file, from 1 (the header is line 1)
  // The call, or why the row is no call (with the row's line).
  platform::Result<LoggedCall> call = platform::Problem{};
};

class CallLogReader {
 public:
  // Reads the header at once.
  explicit CallLogReader(std::istream& in);
  // Done when the header names the columns a call needs; else what it lacks (line 1).
  const platform::Result<>& Header() const { return header_; }
  // The next row that is not blank; false at the end of the log.
  bool Next(LogRow& row);
  // The line longer than any log's where the reading ended (refused as a row); 0 when none.
  std::int64_t CutAt() const { return cutAt_; }

 private:
  platform::CsvReader csv_;
  platform::Result<> header_;
  int number_ = -1, start_ = -1, minutes_ = -1, duration_ = -1, city_ = -1;
  std::int64_t cutAt_ = 0;
};

// A call start written "YYYY-MM-DD HH:MM", with ":SS" and a "T" instead of the blank
// allowed; nothing for a date or time that does not exist.
std::optional<rates::WeekTime> ParseCallStart(const std::string& text);
// A call length of "H:MM:SS" or "M:SS", or a decimal number of minutes; nothing below one
// second or past a week.
std::optional<float> ParseDuration(const std::string& text);
std::optional<float> ParseLogMinutes(const std::string& text);

// The clocks of the rate periods that a log's tariffs use, each made once: a schedule's
// clock is large (the period of every minute of the week) and a few schedules serve every
// place of the reference files.
class PeriodClocks {
 public:
  // The clock of these periods' names and descriptions, made the first time they are asked.
  const rates::PeriodClock& Of(const rates::RatePeriods& periods);

 private:
  std::map<std::array<std::string, 2 * rates::kPeriodCount>, std::unique_ptr<rates::PeriodClock>> clocks_;
};

// What every service of a group (the services of one kind) charged over the log.
struct ServiceTotal {
  std::string name;
  std::int64_t priced = 0;
  std::int64_t notPriced = 0;  // calls of the group this service could not price
  double total = 0;            // dollars, over the calls it priced
};

class LogTotals {
 public:
  // One call of the group: each service's cost, or nothing where it cannot price it.
  // Services named for the first time join the group; those already in it but not named
  // count the call as not priced.
  void Add(const std::vector<std::pair<std::string, std::optional<float>>>& costs);
  std::int64_t calls() const { return calls_; }
  // Cheapest first: the services that priced every call of the group by their totals,
  // then those that left calls unpriced (fewest unpriced first, then by total), so that
  // none of those is ever the cheapest over calls it did not price.
  std::vector<ServiceTotal> Ranked() const;

 private:
  std::vector<ServiceTotal> services_;
  std::map<std::string, std::size_t> index_;
  std::int64_t calls_ = 0;
};

// A service priced every call of its group.
inline bool Complete(const ServiceTotal& t) { return t.notPriced == 0; }

}  // namespace quotes
