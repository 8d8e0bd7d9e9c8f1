#pragma once
// A call log as phone bills and phones export it: CSV (a comma, semicolon or tab between
// fields, found from the header) read one row at a time, so that a log of any length takes
// the same memory. The columns are found by name with their common variants (`called
// number`, `to`, or else `number`, `phone`; `start`, or `date` and `time` apart; `minutes`,
// `mins`, `duration`, or `seconds` where the header says seconds; an optional `city` and
// `type`), or by the names a user gives; every other column is ignored. Each row gives a
// call, the reason it cannot be one, or that it was no call made (incoming, missed).
#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/csv.h"
#include "platform/result.h"
#include "rates/date_parser.h"
#include "rates/period_clock.h"
#include "rates/quote.h"

namespace quotes {

struct LoggedCall {
  std::string number;     // as written
  std::string city;       // empty without a city column
  std::string startText;  // as written, trimmed
  rates::WeekTime start;  // on the caller's clock, its own date's weekday
  rates::CalendarDate date;  // of the start, as the log's date order read it
  float seconds = 0;
};

struct LogRow {
  std::int64_t line = 0;  // in the file, from 1 (the header is line 1)
  // The call, or why the row is no call (with the row's line).
  platform::Result<LoggedCall> call = platform::Problem{};
  // The row's type says the call was not made by the caller: "incoming", "missed" ...;
  // then `call` holds nothing and the row is no refusal.
  std::string notMade;
  // A call of no length (0 seconds): dialled but never answered, as every phone's history
  // and a bill's "Minutes 0" show them. `call` holds it, its `seconds` 0; it costs nothing.
  bool notConnected = false;
};

// How a log writes its dates: month first (01/04/2027 is 4 January) as US bills do, or day
// first as European ones do. ISO dates (2027-01-04) read alike in both.
enum class DateOrder { kMonthFirst, kDayFirst };

// The columns of a log: each name that the reader looks for (number, start, date, time,
// minutes, duration, seconds, city, type) and the header's name for it, where the user
// gives one.
using ColumnNames = std::map<std::string, std::string>;
// The names a user may give columns for.
const std::vector<std::string>& ColumnKeys();

struct LogFormat {
  DateOrder dates = DateOrder::kMonthFirst;
  ColumnNames columns;
};

class CallLogReader {
 public:
  // Reads the header at once.
  explicit CallLogReader(std::istream& in, const LogFormat& format = {});
  // Done when the header names the columns a call needs; else what it lacks (line 1).
  const platform::Result<>& Header() const { return header_; }
  // How the header was read where a user may not expect it (two length columns: the one
  // that is used); each a line of its own.
  const std::vector<std::string>& HeaderNotes() const { return notes_; }
  // The next row that is not blank; false at the end of the log, at a line longer than
  // any log's, or once the log is refused.
  bool Next(LogRow& row);
  // The line longer than any log's where the reading ended (no row); 0 when none.
  std::int64_t CutAt() const { return cutAt_; }
  // Done, or the log refused as a whole with the line that shows why: a date written day
  // first in a log read month first (or the other way round), which says that the dates of
  // the rows before it were misread too. No row follows it.
  const platform::Result<>& Refusal() const { return refusal_; }

 private:
  // The columns of the header's names, as the format names or finds them.
  platform::Result<> TakeColumns(const std::vector<std::string>& names, const LogFormat& format);
  platform::CsvReader csv_;
  platform::CsvRow read_;  // the row being read, its storage kept from row to row
  platform::Result<> header_;
  std::vector<std::string> notes_;
  platform::Result<> refusal_;
  DateOrder dates_;
  bool decimalComma_ = false;  // a comma may stand for the decimal point
  std::string durationName_;   // the header's name of the duration column
  bool numberedTypes_ = false;  // the type column is Android's, whose types may be numbers
  int number_ = -1, start_ = -1, date_ = -1, time_ = -1, minutes_ = -1, duration_ = -1, seconds_ = -1, city_ = -1,
      type_ = -1;
  std::int64_t cutAt_ = 0;
};

// A date of a log: ISO (2027-01-04), or with slashes, dots or dashes in the order given
// (01/04/2027, 1/4/27, 4.1.2027); nothing for one that does not exist. `misordered` is set
// when the date is written in the other order: read month first, one that exists only day
// first (13/04/2027) or with dots (04.01.2027, as day-first countries write dates); read
// day first, one that exists only month first (04/13/2027).
std::optional<rates::CalendarDate> ParseLogDate(std::string_view text, DateOrder order, bool& misordered);
// A time of day: 24-hour (10:00, 10:00:30) or 12-hour (10:00 AM, 10:00:30 pm).
std::optional<rates::TimeOfDay> ParseLogTime(std::string_view text);
// A call start: a date and a time of day, a blank or a "T" between them ("2026-12-22
// 10:00", "01/04/2027 10:00 AM"); nothing for a date or time that does not exist.
std::optional<rates::WeekTime> ParseCallStart(std::string_view text, DateOrder order = DateOrder::kMonthFirst);
// A length in whole or decimal seconds, where the header says seconds. With
// `decimalComma`, a comma may stand for the point ("2,5"), as a spreadsheet that writes
// semicolons between its fields writes decimals.
std::optional<float> ParseLogSeconds(const std::string& text, bool decimalComma = false);
// A call length of "H:MM:SS" or "M:SS", or a decimal number of minutes; nothing below one
// second or past a week.
std::optional<float> ParseDuration(const std::string& text);
std::optional<float> ParseLogMinutes(const std::string& text, bool decimalComma = false);

// The clocks of the rate periods that a log's tariffs use, each made once: a schedule's
// clock is large (the period of every minute of the week) and a few schedules serve every
// place of the reference files.
class PeriodClocks {
 public:
  // The clock of these periods' names and descriptions, made the first time they are asked.
  const rates::PeriodClock& Of(const rates::RatePeriods& periods);

 private:
  // The periods' names and descriptions of each clock, looked through in turn without a
  // copy of the texts asked for: a run has a few of them.
  struct Kept {
    std::array<std::string, 2 * rates::kPeriodCount> texts;
    std::unique_ptr<rates::PeriodClock> clock;
  };
  std::vector<Kept> clocks_;
};

// What every service of a group (the services of one kind) charged over the log.
struct ServiceTotal {
  std::string name;
  std::int64_t priced = 0;
  std::int64_t notPriced = 0;  // calls of the group this service could not price
  double total = 0;            // dollars, over the calls it priced
  // The dollars of the total whose billing periods begin in each rate period, and the
  // periods' names as the service's tariff gives them.
  rates::PeriodDollars byPeriod{};
  std::array<std::string, rates::kPeriodCount> periodNames;
};

// One call's cost by one service, split by rate period, with the tariff's periods.
struct PeriodSplit {
  rates::PeriodDollars dollars{};
  const rates::RatePeriods* periods = nullptr;
};

class LogTotals {
 public:
  // One call of the group: each service's cost, or nothing where it cannot price it.
  // Services named for the first time join the group; those already in it but not named
  // count the call as not priced.
  // With `splits` (one for each cost), each service's total is split by rate period too.
  // A name's text must not change while the totals are kept (the names of a run's services
  // are kept for the run): a list of names that comes again from where it came before is
  // taken to be the same list without comparing its texts.
  void Add(const std::vector<std::pair<std::string_view, std::optional<float>>>& costs,
           const std::vector<PeriodSplit>* splits = nullptr);
  std::int64_t calls() const { return calls_; }
  // Cheapest first: the services that priced every call of the group by their totals,
  // then those that left calls unpriced (fewest unpriced first, then by total), so that
  // none of those is ever the cheapest over calls it did not price.
  std::vector<ServiceTotal> Ranked() const;

 private:
  std::vector<ServiceTotal> services_;
  std::map<std::string, std::size_t, std::less<>> index_;
  std::vector<bool> named_;  // of one call, kept to spare a vector for each
  // A list of names as calls gave it, and the service of each name (kNotCounted for a
  // name that came earlier in the list).
  static constexpr std::size_t kNotCounted = static_cast<std::size_t>(-1);
  struct NamedList {
    std::vector<std::string_view> names;
    std::vector<std::size_t> services;
  };
  std::vector<NamedList> lists_;  // a few, as the calls gave them
  std::size_t lastList_ = 0;      // the list of the call before
  std::int64_t calls_ = 0;
};

// A service priced every call of its group.
inline bool Complete(const ServiceTotal& t) { return t.notPriced == 0; }

}  // namespace quotes
