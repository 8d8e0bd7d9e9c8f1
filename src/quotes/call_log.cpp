#include "quotes/call_log.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text.h"
#include "rates/date_parser.h"

namespace quotes {
namespace {

// The log as phone bills write it: a comma, semicolon or tab between fields (a European
// spreadsheet writes semicolons), and a quote left open at the end of a line spoils that
// row alone.
constexpr platform::CsvDialect kLogDialect{.separator = platform::kFindSeparator,
                                           .quotesSpanLines = false,
                                           .quoteOnlyAtFieldStart = false,
                                           .loneCrEndsLine = false,
                                           // Longer than any line of a phone bill; a longer
                                           // one is no log (a device, a binary file): the
                                           // read ends there rather than pass over it without end.
                                           .longestLine = 64 * 1024,
                                           .longLineEndsText = true};
constexpr float kMostSeconds = 7 * 24 * 3600;

// A field without the blanks and tabs around it, as a view into the field.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<float> UsableSeconds(float seconds) {
  if (!(seconds >= 1) || seconds > kMostSeconds) return std::nullopt;
  return seconds;
}

// A decimal number of up to `wholeDigits` digits before its point ("3", "2.5", ".5", "3."),
// or its comma with `decimalComma` ("2,5").
std::optional<float> Decimal(const std::string& text, std::size_t wholeDigits, bool decimalComma) {
  if (decimalComma && text.find(',') != std::string::npos && text.find('.') == std::string::npos) {
    std::string pointed = text;
    pointed[pointed.find(',')] = '.';
    return Decimal(pointed, wholeDigits, false);
  }
  const std::size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string part = point == std::string::npos ? "" : text.substr(point + 1);
  if (whole.empty() && part.empty()) return std::nullopt;
  if ((!whole.empty() && !platform::AllDigits(whole)) || (!part.empty() && !platform::AllDigits(part)))
    return std::nullopt;
  if (whole.size() > wholeDigits) return std::nullopt;
  return std::strtof(text.c_str(), nullptr);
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
  if (const std::optional<rates::DateAndTime> iso = rates::ReadDateTime(text, {"YYYY-MM-DD", "YYYY/MM/DD"}))
    return iso->date;
  if (order == DateOrder::kDayFirst) {
    if (const std::optional<rates::DateAndTime> read = dayFirst()) return read->date;
    return std::nullopt;
  }
  if (const std::optional<rates::DateAndTime> read = rates::ReadDateTime(text, {"M/D/YYYY", "M/D/YY", "M-D-YYYY"}))
    return read->date;
  // 13/04/2027 read month first is no date; read day first it is one.
  if (dayFirst()) misordered = true;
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
std::string DateHint(bool misordered, DateOrder order) {
  if (misordered) return " (a day-first date: give --date-order dmy)";
  return order == DateOrder::kMonthFirst ? " (YYYY-MM-DD or MM/DD/YYYY, then HH:MM)"
                                         : " (YYYY-MM-DD or DD/MM/YYYY, then HH:MM)";
}

}  // namespace

std::optional<rates::WeekTime> ParseCallStart(std::string_view text, DateOrder order) {
  const std::size_t cut = text.find_first_of(" Tt");
  if (cut == std::string_view::npos) return std::nullopt;
  bool misordered = false;
  const std::optional<rates::CalendarDate> date = ParseLogDate(text.substr(0, cut), order, misordered);
  const std::optional<rates::TimeOfDay> time = ParseLogTime(text.substr(cut + 1));
  if (!date || !time) return std::nullopt;
  return AtWeekTime(*date, *time);
}

std::optional<float> ParseLogSeconds(const std::string& text, bool decimalComma) {
  const std::optional<float> seconds = Decimal(text, 7, decimalComma);
  return seconds ? UsableSeconds(*seconds) : std::nullopt;
}

std::optional<float> ParseDuration(const std::string& text) {
  // Each part is all digits, at most six of them: its value is read as it stands.
  auto value = [](std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
  };
  const std::string_view whole = text;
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
  return UsableSeconds(seconds);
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
      {"number", "phone", "phone number", "called number", "number called", "to", "called", "dialed number",
       "destination number"},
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

// A type that says the caller did not make the call, in any letter case; every other type
// (outgoing, a carrier's own words) is a call made.
bool NotMade(std::string_view type) {
  const std::string t = platform::UpperCase(type);
  for (std::string_view word : {"INCOMING", "INCOMING CALL", "IN", "INBOUND", "RECEIVED", "MISSED", "MISSED CALL",
                                "REJECTED", "DECLINED", "BLOCKED", "VOICEMAIL"})
    if (t == word) return true;
  return false;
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
  std::vector<std::vector<std::string_view>> wanted = ColumnVariants();
  for (std::size_t k = 0; k < ColumnKeys().size(); ++k) {
    const auto named = format.columns.find(ColumnKeys()[k]);
    if (named != format.columns.end()) wanted[k] = {named->second};
  }
  const std::vector<int> columns = platform::FindColumns(header.fields, wanted);
  int* const kept[] = {&number_, &start_, &date_, &time_, &minutes_, &duration_, &seconds_, &city_, &type_};
  for (std::size_t k = 0; k < columns.size(); ++k) *kept[k] = columns[k];
  // A whole start is read before a date and a time apart; a date without a time column
  // carries the time too, as phones export it (Date: 2026-12-22 10:00:00).
  if (start_ < 0 && date_ >= 0 && time_ < 0) start_ = date_;
  if (start_ >= 0) date_ = time_ = -1;
  // A spreadsheet writes semicolons between its fields where the comma is its decimal mark.
  decimalComma_ = csv_.Separator() == ';';
  if (duration_ >= 0) durationName_ = platform::TrimBlanks(header.fields[static_cast<std::size_t>(duration_)], " \t");
  std::string lacking;
  auto lacks = [&lacking](const char* name) { lacking += (lacking.empty() ? " " : ", ") + std::string(name); };
  if (number_ < 0) lacks("number");
  if (start_ < 0 && (date_ < 0 || time_ < 0)) lacks(time_ >= 0 ? "date" : "start (or date and time)");
  if (minutes_ < 0 && duration_ < 0 && seconds_ < 0) lacks("minutes (or duration, or seconds)");
  if (!lacking.empty())
    header_ = platform::Problem{0, "the header row has no column named" + lacking + " (--columns names them)", 1};
}

bool CallLogReader::Next(LogRow& row) {
  if (!header_) return false;
  platform::CsvRow& read = read_;
  do {
    if (!csv_.Next(read)) return false;
  } while (read.blank);
  // The call's texts keep their storage from row to row, as the fields do.
  LoggedCall call = row.call ? std::move(*row.call) : LoggedCall{};
  row.line = read.line;
  row.notMade.clear();
  if (read.problem == platform::CsvRow::kTooLong) cutAt_ = read.line;
  auto refuse = [&](std::string why) {
    row.call = platform::Problem{0, std::move(why), read.line};
    return true;
  };
  if (read.problem == platform::CsvRow::kTooLong) return refuse("a line longer than 64 KB, where the reading ends");
  if (read.problem == platform::CsvRow::kQuoteOpen) return refuse("a quote left open");
  // Views into the row's fields, trimmed.
  auto field = [&](int column) -> std::optional<std::string_view> {
    if (column < 0 || static_cast<std::size_t>(column) >= read.fields.size()) return std::nullopt;
    return Trim(read.fields[static_cast<std::size_t>(column)]);
  };
  if (std::optional<std::string_view> type = field(type_); type && NotMade(*type)) {
    row.notMade = *type;
    row.call = platform::Problem{};
    return true;
  }
  const bool whole = start_ >= 0;
  const std::optional<std::string_view> number = field(number_);
  const std::optional<std::string_view> date = field(whole ? start_ : date_),
                                        time = whole ? std::string_view() : field(time_);
  const int lengthColumn = seconds_ >= 0 ? seconds_ : duration_ >= 0 ? duration_ : minutes_;
  const std::optional<std::string_view> length = field(lengthColumn);
  const char* lengthName = seconds_ >= 0 ? "seconds" : duration_ >= 0 ? "duration" : "minutes";
  if (!number || !date || !time || !length)
    return refuse("no " +
                  std::string(!number ? "number" : !date ? (whole ? "start" : "date") : !time ? "time" : lengthName) +
                  " column in this row");
  if (number->empty()) return refuse("no number");
  std::optional<rates::WeekTime> when;
  bool misordered = false;
  if (whole) {
    when = ParseCallStart(*date, dates_);
    const std::size_t cut = date->find_first_of(" Tt");
    if (!when && cut != std::string_view::npos) ParseLogDate(date->substr(0, cut), dates_, misordered);
    if (!when)
      return refuse(date->empty() ? "no start" : "no such start " + std::string(*date) + DateHint(misordered, dates_));
  } else {
    const std::optional<rates::CalendarDate> day = ParseLogDate(*date, dates_, misordered);
    if (!day)
      return refuse(date->empty() ? "no date" : "no such date " + std::string(*date) + DateHint(misordered, dates_));
    const std::optional<rates::TimeOfDay> at = ParseLogTime(*time);
    if (!at)
      return refuse(time->empty() ? "no time" : "no such time " + std::string(*time) + " (HH:MM, or HH:MM AM)");
    when = AtWeekTime(*day, *at);
  }
  const std::string lengthText(*length);
  const std::optional<float> seconds = seconds_ >= 0    ? ParseLogSeconds(lengthText, decimalComma_)
                                       : duration_ >= 0 ? ParseDuration(lengthText)
                                                        : ParseLogMinutes(lengthText, decimalComma_);
  if (!seconds) {
    // A number alone in a duration column is seconds in one export and minutes in another:
    // the user says which.
    const std::string alone = ParseLogSeconds(lengthText, decimalComma_)
                                  ? "; a number alone: give --columns seconds=" + durationName_ + " or minutes=" +
                                        durationName_
                                  : "";
    return refuse(length->empty() ? std::string("no ") + lengthName
                  : seconds_ >= 0 ? "a length of " + lengthText + " seconds (from one second up to a week)"
                  : duration_ >= 0
                      ? "a duration of " + lengthText + " (H:MM:SS or M:SS, from one second up to a week" + alone + ")"
                      : "a length of " + lengthText + " minutes (from one second up to a week)");
  }
  call.number.assign(*number);
  call.startText.assign(*date);
  if (!whole) {
    call.startText += ' ';
    call.startText += *time;
  }
  call.start = *when;
  call.seconds = *seconds;
  if (std::optional<std::string_view> city = field(city_)) call.city.assign(*city);
  else call.city.clear();
  row.call = std::move(call);
  return true;
}

const rates::PeriodClock& PeriodClocks::Of(const rates::RatePeriods& periods) {
  std::array<std::string, 2 * rates::kPeriodCount> key;
  for (std::size_t k = 0; k < periods.size(); ++k) {
    key[2 * k] = periods[k].name;
    key[2 * k + 1] = periods[k].description;
  }
  std::unique_ptr<rates::PeriodClock>& clock = clocks_[key];
  if (!clock) clock = std::make_unique<rates::PeriodClock>(periods);
  return *clock;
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
  // The calls of a log name the same services in the same order, call after call, most
  // often from the same texts.
  bool same = costs.size() == services_.size();
  const bool asBefore = same && inOrder_.size() == costs.size();
  for (std::size_t i = 0; same && i < costs.size(); ++i) {
    const std::string_view name = costs[i].first;
    if (asBefore && name.data() == inOrder_[i].data() && name.size() == inOrder_[i].size()) continue;
    same = name == services_[i].name;
  }
  if (same) {
    inOrder_.resize(costs.size());
    for (std::size_t i = 0; i < costs.size(); ++i) inOrder_[i] = costs[i].first;
    for (std::size_t i = 0; i < costs.size(); ++i) count(services_[i], costs[i].second, splitOf(i));
    ++calls_;
    return;
  }
  named_.assign(services_.size(), false);
  for (std::size_t i = 0; i < costs.size(); ++i) {
    const auto& [name, cost] = costs[i];
    auto at = index_.find(name);
    if (at == index_.end()) {
      at = index_.emplace(std::string(name), services_.size()).first;
      services_.push_back(ServiceTotal{std::string(name), 0, calls_, 0});
      named_.push_back(false);
    }
    if (named_[at->second]) continue;  // a name twice: the first one counts
    named_[at->second] = true;
    count(services_[at->second], cost, splitOf(i));
  }
  for (std::size_t i = 0; i < services_.size(); ++i)
    if (!named_[i]) ++services_[i].notPriced;
  ++calls_;
}

std::vector<ServiceTotal> LogTotals::Ranked() const {
  std::vector<ServiceTotal> ranked = services_;
  std::stable_sort(ranked.begin(), ranked.end(), [](const ServiceTotal& a, const ServiceTotal& b) {
    if (a.notPriced != b.notPriced) return a.notPriced < b.notPriced;
    return a.total < b.total;
  });
  return ranked;
}

}  // namespace quotes
