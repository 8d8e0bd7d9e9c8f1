#include "quotes/call_log.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text.h"
#include "rates/date_parser.h"

namespace quotes {
namespace {

// The log as phone bills write it: a comma, semicolon or tab between fields (a European
// spreadsheet writes semicolons); a quoted field may hold a line break (a bill's
// description of two lines), but a quote left open that is no such field spoils its own row
// alone.
constexpr platform::CsvDialect kLogDialect{.separator = platform::kFindSeparator,
                                           .linesOfAQuote = 16,
                                           .quoteOnlyAtFieldStart = false,
                                           .loneCrEndsLine = false,
                                           // Longer than any line of a phone bill; a longer
                                           // one is no log (a device, a binary file): the
                                           // read ends there rather than pass over it without end.
                                           .longestLine = 64 * 1024,
                                           .longLineEndsText = true};
// 604800 seconds, which a float holds exactly; a call of just that length is still accepted.
constexpr float kMostSeconds = 7 * 24 * 3600;

// A field without the blanks and tabs around it, as a view into the field.
std::string_view Trim(std::string_view text) { return platform::TrimmedView(text, " \t"); }

std::optional<float> UsableSeconds(float seconds) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(seconds >= 1) || seconds > kMostSeconds) return std::nullopt;
  return seconds;
}

// A decimal number of up to `wholeDigits` digits before its point ("3", "2.5", ".5", "3.");
// with `comma`, a comma stands for the point as well ("2,5").
std::optional<float> Decimal(std::string_view text, std::size_t wholeDigits, bool comma = false) {
  const std::size_t at = text.find_first_of(comma ? ".," : ".");
  const std::string_view whole = text.substr(0, at);
  const std::string_view part = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
  if (whole.empty() && part.empty()) return std::nullopt;
  if ((!whole.empty() && !platform::AllDigits(whole)) || (!part.empty() && !platform::AllDigits(part)))
    return std::nullopt;
  if (whole.size() > wholeDigits) return std::nullopt;
  std::string number(whole);
  if (at != std::string_view::npos) (number += '.') += part;
  return std::strtof(number.c_str(), nullptr);
}

// A length of "H:MM:SS" or "M:SS" in seconds, 0 included; nothing for another form.
std::optional<float> ClockLength(std::string_view whole) {
  // Each part is all digits, at most six of them: its value is read as it stands.
  auto value = [](std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
  };
  std::string_view parts[3];
  std::size_t count = 0, from = 0;
  for (;;) {
    const std::size_t colon = whole.find(':', from);
    if (count == 3) return std::nullopt;  // a fourth part
    parts[count++] = whole.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from);
    if (colon == std::string_view::npos) break;
    from = colon + 1;
  }
  if (count < 2) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    if (!platform::AllDigits(parts[i]) || parts[i].size() > 6) return std::nullopt;
    if (i > 0 && (parts[i].size() != 2 || value(parts[i]) > 59)) return std::nullopt;
  }
  float seconds = 0;
  for (std::size_t i = 0; i < count; ++i) seconds = seconds * 60 + static_cast<float>(value(parts[i]));
  return seconds;
}

// Which form a log's length column writes.
enum class LengthForm { kSeconds, kDuration, kMinutes };

// The length that the text of a log's length column gives, in seconds, 0 included (a call
// not connected); nothing where it is no length. A number alone as a duration is no length
// unless it is 0, which it is in seconds and minutes alike.
std::optional<float> LengthOf(std::string_view text, LengthForm form, bool decimalComma) {
  switch (form) {
    case LengthForm::kSeconds:
      return Decimal(text, 7, decimalComma);
    case LengthForm::kMinutes: {
      const std::optional<float> minutes = Decimal(text, 6, decimalComma);
      return minutes ? std::optional(*minutes * 60.0f) : std::nullopt;
    }
    case LengthForm::kDuration:
      if (platform::AllDigits(text) && text.find_first_not_of('0') == std::string_view::npos) return 0.0f;
      return ClockLength(text);
  }
  return std::nullopt;
}

}  // namespace

const std::vector<std::string>& ColumnKeys() {
  static const std::vector<std::string> kKeys = {"number", "start",   "date", "time", "minutes",
                                                 "duration", "seconds", "city", "type"};
  return kKeys;
}

std::optional<rates::CalendarDate> ParseLogDate(std::string_view text, DateOrder order, bool& misordered) {
  misordered = false;
  auto dayFirst = [&] { return rates::ReadDateTime(text, {"D/M/YYYY", "D/M/YY", "D.M.YYYY", "D.M.YY", "D-M-YYYY"}); };
  auto monthFirst = [&] { return rates::ReadDateTime(text, {"M/D/YYYY", "M/D/YY", "M-D-YYYY"}); };
  if (const std::optional<rates::DateAndTime> iso = rates::ReadDateTime(text, {"YYYY-MM-DD", "YYYY/MM/DD"}))
    return iso->date;
  const std::optional<rates::DateAndTime> read = order == DateOrder::kDayFirst ? dayFirst() : monthFirst();
  if (read) return read->date;
  // A month by its name (Jan 4, 2027; 4 Jan 2027; 04-Jan-2027) reads alike in either
  // order; it is looked for last, as most of a log's dates hold no letter.
  if (std::any_of(text.begin(), text.end(), [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }))
    if (const std::optional<rates::DateAndTime> named = rates::ReadDateTime(
            text, {"MMM D, YYYY", "MMM D YYYY", "D MMM YYYY", "D-MMM-YYYY", "D-MMM-YY", "D MMM, YYYY"}))
      return named->date;
  // 13/04/2027 read month first is no date, nor is 04/13/2027 read day first; read the
  // other way each is one. Dots are how day-first countries write dates (04.01.2027).
  if (order == DateOrder::kDayFirst ? monthFirst().has_value() : dayFirst().has_value()) misordered = true;
  return std::nullopt;
}

std::optional<rates::TimeOfDay> ParseLogTime(std::string_view text) {
  const std::optional<rates::DateAndTime> read =
      rates::ReadDateTime(text, {"h:mm", "h:mm:ss", "h:mm AM", "h:mm:ss AM", "h:mmAM", "h:mm:ssAM", "h AM", "hAM"});
  if (!read) return std::nullopt;
  return read->time;
}

namespace {

// The week time of a date and a time of day.
rates::WeekTime AtWeekTime(const rates::CalendarDate& date, const rates::TimeOfDay& time) {
  return rates::WeekTime{rates::Weekday(date.year, date.month, date.day), time.SecondsSinceMidnight()};
}

// Why a date cannot be read, for the refusal of its row.
std::string DateHint(DateOrder order) {
  return order == DateOrder::kMonthFirst ? " (YYYY-MM-DD or MM/DD/YYYY, then HH:MM)"
                                         : " (YYYY-MM-DD or DD/MM/YYYY, then HH:MM)";
}

// Why a log is refused whose dates are written in the other order than the one it is read
// in: the rows before `date` were read the wrong way round where both orders gave a date.
std::string MisorderedDates(const std::string& date, DateOrder order) {
  return order == DateOrder::kMonthFirst
             ? date + " is a day-first date, so the log's dates are day first and cannot be read month first: "
                      "give --date-order dmy"
             : date + " is a month-first date, so the log's dates are month first and cannot be read day first: "
                      "give --date-order mdy";
}

}  // namespace

namespace {

struct CallStart {
  rates::CalendarDate date;
  rates::TimeOfDay time;
};

// Where a start's date ends and its time of day begins: the first blank, or T between two
// digits (2026-12-22T10:00), after which a time of day stands whole, as a date may hold
// blanks and letters itself (Jan 4, 2027 10:00; 4 Oct 2027 10:00); with its time. Nothing
// where no time of day follows.
std::optional<std::pair<std::size_t, rates::TimeOfDay>> StartCut(std::string_view text) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    const bool between =
        (c == 'T' || c == 't') && at > 0 && at + 1 < text.size() && digit(text[at - 1]) && digit(text[at + 1]);
    if (c != ' ' && !between) continue;
    if (const std::optional<rates::TimeOfDay> time = ParseLogTime(text.substr(at + 1))) return std::pair{at, *time};
  }
  return std::nullopt;
}

// The date and time of a call start, nothing for one that does not exist.
std::optional<CallStart> ReadCallStart(std::string_view text, DateOrder order) {
  const auto cut = StartCut(text);
  if (!cut) return std::nullopt;
  bool misordered = false;
  const std::optional<rates::CalendarDate> date = ParseLogDate(text.substr(0, cut->first), order, misordered);
  if (!date) return std::nullopt;
  return CallStart{*date, cut->second};
}

}  // namespace

std::optional<rates::WeekTime> ParseCallStart(std::string_view text, DateOrder order) {
  const std::optional<CallStart> start = ReadCallStart(text, order);
  if (!start) return std::nullopt;
  return AtWeekTime(start->date, start->time);
}

std::optional<float> ParseLogSeconds(const std::string& text, bool decimalComma) {
  const std::optional<float> seconds = Decimal(text, 7, decimalComma);
  return seconds ? UsableSeconds(*seconds) : std::nullopt;
}

std::optional<float> ParseDuration(const std::string& text) {
  const std::optional<float> seconds = ClockLength(text);
  return seconds ? UsableSeconds(*seconds) : std::nullopt;
}

std::optional<float> ParseLogMinutes(const std::string& text, bool decimalComma) {
  const std::optional<float> minutes = Decimal(text, 6, decimalComma);
  return minutes ? UsableSeconds(*minutes * 60.0f) : std::nullopt;
}

namespace {

// The names each column goes by in the exports of carriers and phones, in the order of
// ColumnKeys; a name the user gives for a column stands alone.
const std::vector<std::vector<std::string_view>>& ColumnVariants() {
  static const std::vector<std::vector<std::string_view>> kVariants = {
      // The names that say the number is the one called; beside them a bill may list the
      // user's own line as "Phone" or "Number" (kAnyNumber).
      {"called number", "number called", "called", "to", "dialed number", "dialled number", "number dialed",
       "number dialled", "destination number"},
      {"start", "start time", "date/time", "date and time", "call start"},
      {"date", "call date"},
      {"time", "call time"},
      {"minutes", "mins", "min", "minutes used"},
      {"duration", "length", "call duration"},
      {"seconds", "secs", "sec", "duration(seconds)", "duration (seconds)", "duration(secs)", "duration (secs)",
       "duration in seconds", "duration(s)"},
      {"city"},
      {"type", "call type", "direction"},
  };
  return kVariants;
}

// The names of a number column that does not say whose number it holds: the number called
// where no column says it is.
const std::vector<std::string_view> kAnyNumber = {"number", "phone", "phone number"};
// A destination is the number called in a switch's record of calls, but the place called
// in a carrier's bill that lists the number beside it (Number, Origination, Destination:
// "NEW YORK NY"): the number called only where no column of a number stands.
const std::vector<std::string_view> kDestination = {"destination"};

// The columns' names as the header writes them, for a message: "Phone, Number".
std::string NamesOf(const std::vector<std::string>& header, const std::vector<int>& columns) {
  std::string names;
  for (int c : columns) (names += names.empty() ? "" : ", ") += Trim(header[static_cast<std::size_t>(c)]);
  return names;
}

// A type that says the caller did not make the call, in any letter case; every other type
// (outgoing, a carrier's own words) is a call made. In a column named type alone, as
// Android's call log exports it, the type may be its number: 1 incoming, 2 outgoing, 3
// missed, 4 voicemail, 5 rejected, 6 blocked, 7 answered on another device.
bool NotMade(std::string_view type, bool numbered) {
  if (numbered && type.size() == 1 && type[0] >= '1' && type[0] <= '7') return type[0] != '2';
  const std::string t = platform::UpperCase(type);
  for (std::string_view word : {"INCOMING", "INCOMING CALL", "IN", "INBOUND", "RECEIVED", "MISSED", "MISSED CALL",
                                "REJECTED", "DECLINED", "BLOCKED", "VOICEMAIL"})
    if (t == word) return true;
  return false;
}

// The column of the number called where the user names none: one whose name says it holds
// the number called wins over one that may hold any number (the user's own line); two of a
// kind leave the number called unknown. -1 where no column is either.
platform::Result<int> NumberColumn(const std::vector<std::string>& names) {
  std::vector<int> found = platform::ColumnsNamed(names, ColumnVariants()[0]);
  if (found.empty()) found = platform::ColumnsNamed(names, kAnyNumber);
  if (found.empty()) found = platform::ColumnsNamed(names, kDestination);
  if (found.size() > 1)
    return platform::Problem{0,
                             "the header row has more than one column that may hold the number called (" +
                                 NamesOf(names, found) + "): name it with --columns number=NAME",
                             1};
  return found.empty() ? -1 : found.front();
}

// "a, b, c".
std::string ListOf(const std::vector<std::string>& items) {
  std::string list;
  for (const std::string& item : items) list += (list.empty() ? "" : ", ") + item;
  return list;
}

}  // namespace

CallLogReader::CallLogReader(std::istream& in, const LogFormat& format)
    : csv_(*in.rdbuf(), kLogDialect), dates_(format.dates) {
  platform::CsvRow header;
  if (!csv_.Next(header)) {
    header_ = platform::Problem{0, "no header row", 1};
    return;
  }
  if (header.problem == platform::CsvRow::kTooLong) {
    header_ = platform::Problem{0, "no header row: the first line is longer than 64 KB", 1};
    return;
  }
  if (header.problem == platform::CsvRow::kQuoteOpen) {
    header_ = platform::Problem{0, "a quote left open in the header row", 1};
    return;
  }
  // A spreadsheet's "Unicode text" is UTF-16, its mark first: no name of it reads as one.
  if (const std::string& first = header.fields.front(); first.rfind("\xFF\xFE", 0) == 0 || first.rfind("\xFE\xFF", 0) == 0) {
    header_ = platform::Problem{0, "written in UTF-16, as a spreadsheet saves Unicode text: save it as CSV (UTF-8)", 1};
    return;
  }
  header_ = TakeColumns(header.fields, format);
}

platform::Result<> CallLogReader::TakeColumns(const std::vector<std::string>& names, const LogFormat& format) {
  int* const kept[] = {&number_, &start_, &date_, &time_, &minutes_, &duration_, &seconds_, &city_, &type_};
  auto refuse = [](std::string why) { return platform::Problem{0, std::move(why), 1}; };
  // A column the user names is that column, and must stand in the header.
  auto named = [&](std::size_t k) { return format.columns.count(ColumnKeys()[k]) > 0; };
  for (std::size_t k = 0; k < ColumnKeys().size(); ++k) {
    if (!named(k)) continue;
    const std::string& name = format.columns.at(ColumnKeys()[k]);
    const std::vector<int> found = platform::ColumnsNamed(names, {name});
    if (found.empty())
      return refuse("the header row has no column named " + name + " (--columns " + ColumnKeys()[k] + "=" + name + ")");
    *kept[k] = found.front();
  }
  enum Key : std::size_t { kNumber, kStart, kDate, kTime, kMinutes, kDuration, kSeconds, kCity, kType };
  // The parts whose columns stand for one another: where the user names one of a part's
  // columns, the others of that part are the user's too, or none.
  auto userPart = [&](std::initializer_list<std::size_t> part) {
    for (std::size_t k : part)
      if (named(k)) return true;
    return false;
  };
  const bool userStart = userPart({kStart, kDate, kTime}), userLength = userPart({kMinutes, kDuration, kSeconds});
  for (std::size_t k = 0; k < ColumnKeys().size(); ++k) {
    if (named(k) || k == kNumber) continue;
    if ((userStart && (k == kStart || k == kDate || k == kTime)) ||
        (userLength && (k == kMinutes || k == kDuration || k == kSeconds)))
      continue;
    const std::vector<int> found = platform::ColumnsNamed(names, ColumnVariants()[k]);
    if (!found.empty()) *kept[k] = found.front();
  }
  if (!named(kNumber)) {
    const platform::Result<int> number = NumberColumn(names);
    if (!number) return number.Problem();
    number_ = *number;
  }
  // A whole start is read before a date and a time apart; a date without a time column
  // carries the time too, as phones export it (Date: 2026-12-22 10:00:00).
  if (start_ < 0 && date_ >= 0 && time_ < 0) start_ = date_;
  if (start_ >= 0) date_ = time_ = -1;
  // A spreadsheet writes semicolons between its fields where the comma is its decimal mark.
  decimalComma_ = csv_.Separator() == ';';
  if (duration_ >= 0) durationName_ = NamesOf(names, {duration_});
  numberedTypes_ = type_ >= 0 && platform::UpperCase(NamesOf(names, {type_})) == "TYPE";
  std::vector<std::string> lacking;
  if (number_ < 0) lacking.emplace_back("number");
  if (start_ < 0 && (date_ < 0 || time_ < 0)) lacking.emplace_back(time_ >= 0 ? "date" : "start (or date and time)");
  if (minutes_ < 0 && duration_ < 0 && seconds_ < 0) lacking.emplace_back("minutes (or duration, or seconds)");
  if (!lacking.empty()) return refuse("the header row has no column named " + ListOf(lacking) + " (--columns names them)");
  // The length of a call, where two columns give one: the call's own length (seconds, or a
  // duration) before the minutes a bill charged, which each tariff rounds in its own way.
  std::vector<int> standing;
  for (int c : {seconds_, duration_, minutes_})
    if (c >= 0) standing.push_back(c);
  if (standing.size() > 1) {
    notes_.push_back("the lengths are read from " + NamesOf(names, {standing.front()}) + "; " +
                     NamesOf(names, std::vector<int>(standing.begin() + 1, standing.end())) +
                     " left aside (--columns names the one to read)");
  }
  return platform::Done();
}

namespace {

// The problem of a row whose date exists only in the other date order: it says that every
// date of the log is written that way, those before it read the wrong way round wherever
// both orders gave a date, so none of the log is priced.
constexpr int kLogInTheOtherOrder = 1;

// When a row's call began, from a whole start (no time column) or a date and a time apart;
// else why not.
platform::Result<CallStart> RowStart(std::string_view date, std::optional<std::string_view> time, DateOrder order) {
  bool misordered = false;
  auto otherOrder = [&](std::string_view day) {
    return platform::Problem{kLogInTheOtherOrder, MisorderedDates(std::string(day), order)};
  };
  if (!time) {
    if (std::optional<CallStart> start = ReadCallStart(date, order)) return *start;
    // Why it is no start: a date of the other order says so of the whole log.
    const auto timed = StartCut(date);
    const std::size_t cut = timed ? timed->first : date.find_first_of(" Tt");
    if (cut != std::string_view::npos) ParseLogDate(date.substr(0, cut), order, misordered);
    if (misordered) return otherOrder(date.substr(0, cut));
    return platform::Problem{0, date.empty() ? "no start" : "no such start " + std::string(date) + DateHint(order)};
  }
  const std::optional<rates::CalendarDate> day = ParseLogDate(date, order, misordered);
  if (misordered) return otherOrder(date);
  if (!day) return platform::Problem{0, date.empty() ? "no date" : "no such date " + std::string(date) + DateHint(order)};
  const std::optional<rates::TimeOfDay> at = ParseLogTime(*time);
  if (!at)
    return platform::Problem{0, time->empty() ? "no time" : "no such time " + std::string(*time) + " (HH:MM, or HH:MM AM)"};
  return CallStart{*day, *at};
}

const char* LengthName(LengthForm form) {
  return form == LengthForm::kSeconds ? "seconds" : form == LengthForm::kDuration ? "duration" : "minutes";
}

// The seconds of a row's length, 0 for a call that was not connected; else why it is none.
platform::Result<float> RowSeconds(std::string_view length, LengthForm form, bool decimalComma,
                                   const std::string& durationName) {
  const std::optional<float> seconds = LengthOf(length, form, decimalComma);
  if (seconds && (*seconds == 0 || UsableSeconds(*seconds))) return *seconds;
  const std::string text(length);
  // A number alone in a duration column is seconds in one export and minutes in another:
  // the user says which.
  const std::string alone = ParseLogSeconds(text, decimalComma)
                                ? "; a number alone: give --columns seconds=" + durationName + " or minutes=" + durationName
                                : "";
  return platform::Problem{
      0, text.empty()                    ? std::string("no ") + LengthName(form)
         : form == LengthForm::kSeconds  ? "a length of " + text + " seconds (from one second up to a week)"
         : form == LengthForm::kDuration ? "a duration of " + text + " (H:MM:SS or M:SS, from one second up to a week" +
                                               alone + ")"
                                         : "a length of " + text + " minutes (from one second up to a week)"};
}

// A row of empty fields (",,,", as a spreadsheet writes a row it kept empty) is a blank
// line: passed over, counted nowhere.
bool BlankRow(const platform::CsvRow& row) {
  if (row.blank) return true;
  if (row.problem != platform::CsvRow::kNone) return false;
  for (const std::string& f : row.fields)
    if (!Trim(f).empty()) return false;
  return true;
}

}  // namespace

bool CallLogReader::Next(LogRow& row) {
  if (!header_ || !refusal_) return false;
  platform::CsvRow& read = read_;
  do {
    if (!csv_.Next(read)) return false;
  } while (BlankRow(read));
  // The reading ends at a line longer than any log's: what it holds is no row.
  if (read.problem == platform::CsvRow::kTooLong) {
    cutAt_ = read.line;
    return false;
  }
  // The call's texts keep their storage from row to row, as the fields do.
  LoggedCall call = row.call ? std::move(*row.call) : LoggedCall{};
  row.line = read.line;
  row.notMade.clear();
  row.notConnected = false;
  auto refuse = [&](std::string why) {
    row.call = platform::Problem{0, std::move(why), read.line};
    return true;
  };
  if (read.problem == platform::CsvRow::kQuoteOpen) return refuse("a quote left open");
  // Views into the row's fields, trimmed.
  auto field = [&](int column) -> std::optional<std::string_view> {
    if (column < 0 || static_cast<std::size_t>(column) >= read.fields.size()) return std::nullopt;
    return Trim(read.fields[static_cast<std::size_t>(column)]);
  };
  if (std::optional<std::string_view> type = field(type_); type && NotMade(*type, numberedTypes_)) {
    row.notMade = *type;
    row.call = platform::Problem{};
    return true;
  }
  const bool whole = start_ >= 0;
  const std::optional<std::string_view> number = field(number_);
  const std::optional<std::string_view> date = field(whole ? start_ : date_),
                                        time = whole ? std::string_view() : field(time_);
  const LengthForm form = seconds_ >= 0    ? LengthForm::kSeconds
                          : duration_ >= 0 ? LengthForm::kDuration
                                           : LengthForm::kMinutes;
  const std::optional<std::string_view> length = field(form == LengthForm::kSeconds    ? seconds_
                                                       : form == LengthForm::kDuration ? duration_
                                                                                       : minutes_);
  if (!number || !date || !time || !length)
    return refuse("no " +
                  std::string(!number ? "number" : !date ? (whole ? "start" : "date") : !time ? "time" : LengthName(form)) +
                  " column in this row");
  if (number->empty()) return refuse("no number");
  const platform::Result<CallStart> start =
      RowStart(*date, whole ? std::optional<std::string_view>() : time, dates_);
  if (!start) {
    if (start.Problem().status != kLogInTheOtherOrder) return refuse(start.Problem().text);
    refusal_ = platform::Problem{0, start.Problem().text, read.line};
    return false;
  }
  const platform::Result<float> seconds = RowSeconds(*length, form, decimalComma_, durationName_);
  if (!seconds) return refuse(seconds.Problem().text);
  row.notConnected = *seconds == 0;
  call.number.assign(*number);
  call.startText.assign(*date);
  if (!whole) {
    call.startText += ' ';
    call.startText += *time;
  }
  call.start = AtWeekTime(start->date, start->time);
  call.date = start->date;
  call.seconds = *seconds;
  if (std::optional<std::string_view> city = field(city_)) call.city.assign(*city);
  else call.city.clear();
  row.call = std::move(call);
  return true;
}

const rates::PeriodClock& PeriodClocks::Of(const rates::RatePeriods& periods) {
  auto same = [&periods](const Kept& kept) {
    for (std::size_t k = 0; k < periods.size(); ++k)
      if (kept.texts[2 * k] != periods[k].name || kept.texts[2 * k + 1] != periods[k].description) return false;
    return true;
  };
  if (auto at = std::find_if(clocks_.begin(), clocks_.end(), same); at != clocks_.end()) return *at->clock;
  Kept& kept = clocks_.emplace_back();
  for (std::size_t k = 0; k < periods.size(); ++k) {
    kept.texts[2 * k] = periods[k].name;
    kept.texts[2 * k + 1] = periods[k].description;
  }
  kept.clock = std::make_unique<rates::PeriodClock>(periods);
  return *kept.clock;
}

void LogTotals::Add(const std::vector<std::pair<std::string_view, std::optional<float>>>& costs,
                    const std::vector<PeriodSplit>* splits) {
  auto count = [](ServiceTotal& t, const std::optional<float>& cost, const PeriodSplit* split) {
    if (cost) {
      ++t.priced;
      t.total += *cost;
      if (!split || !split->periods) return;
      for (std::size_t k = 0; k < t.byPeriod.size(); ++k) {
        t.byPeriod[k] += split->dollars[k];
        if (t.periodNames[k].empty()) t.periodNames[k] = (*split->periods)[k].name;
      }
    } else {
      ++t.notPriced;
    }
  };
  auto splitOf = [splits](std::size_t i) { return splits && i < splits->size() ? &(*splits)[i] : nullptr; };
  // The calls of a log name the same few lists of services, call after call, from the
  // same texts: each list's services are found by name once.
  auto sameTexts = [&costs](const NamedList& list) {
    if (list.names.size() != costs.size()) return false;
    for (std::size_t i = 0; i < costs.size(); ++i)
      if (costs[i].first.data() != list.names[i].data() || costs[i].first.size() != list.names[i].size())
        return false;
    return true;
  };
  // The list of the call before first.
  auto listed = lastList_ < lists_.size() && sameTexts(lists_[lastList_])
                    ? lists_.begin() + static_cast<std::ptrdiff_t>(lastList_)
                    : std::find_if(lists_.begin(), lists_.end(), sameTexts);
  NamedList found;
  if (listed == lists_.end()) {
    named_.assign(services_.size(), false);
    for (std::size_t i = 0; i < costs.size(); ++i) {
      const std::string_view name = costs[i].first;
      found.names.push_back(name);
      auto at = index_.find(name);
      if (at == index_.end()) {
        at = index_.emplace(std::string(name), services_.size()).first;
        services_.push_back(ServiceTotal{std::string(name), 0, calls_, 0});
        named_.push_back(false);
      }
      // A name twice: the first one counts.
      found.services.push_back(named_[at->second] ? kNotCounted : at->second);
      named_[at->second] = true;
    }
    constexpr std::size_t kMostLists = 64;
    if (lists_.size() < kMostLists) listed = lists_.insert(lists_.end(), found);
  }
  if (listed != lists_.end()) lastList_ = static_cast<std::size_t>(listed - lists_.begin());
  const NamedList& list = listed == lists_.end() ? found : *listed;
  named_.assign(services_.size(), false);
  for (std::size_t i = 0; i < costs.size(); ++i) {
    if (list.services[i] == kNotCounted) continue;
    named_[list.services[i]] = true;
    count(services_[list.services[i]], costs[i].second, splitOf(i));
  }
  for (std::size_t i = 0; i < services_.size(); ++i)
    if (!named_[i]) ++services_[i].notPriced;
  ++calls_;
}

std::vector<ServiceTotal> LogTotals::Ranked() const {
  std::vector<ServiceTotal> ranked = services_;
  // A service that priced all 10 calls for $12 comes before one that priced 9 for $3. Full ties
  // keep the order in which the services joined.
  std::stable_sort(ranked.begin(), ranked.end(), [](const ServiceTotal& a, const ServiceTotal& b) {
    if (a.notPriced != b.notPriced) return a.notPriced < b.notPriced;
    return a.total < b.total;
  });
  return ranked;
}

}  // namespace quotes
