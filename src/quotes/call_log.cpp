#include "quotes/call_log.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text.h"
#include "rates/date_parser.h"

namespace quotes {
namespace {

// The log as phone bills write it: a comma between fields, and a quote left open at the
// end of a line spoils that row alone.
constexpr platform::CsvDialect kLogDialect{.separator = ',',
                                           .quotesSpanLines = false,
                                           .quoteOnlyAtFieldStart = false,
                                           .loneCrEndsLine = false,
                                           // Longer than any line of a phone bill; a longer
                                           // one is no log (a device, a binary file): the
                                           // read ends there rather than pass over it without end.
                                           .longestLine = 64 * 1024,
                                           .longLineEndsText = true};
constexpr float kMostSeconds = 7 * 24 * 3600;

int Number(const std::string& text, std::size_t from, std::size_t count) {
  return std::atoi(text.substr(from, count).c_str());
}

std::string Trim(const std::string& text) { return platform::TrimBlanks(text, " \t"); }

std::optional<float> UsableSeconds(float seconds) {
  if (!(seconds >= 1) || seconds > kMostSeconds) return std::nullopt;
  return seconds;
}

}  // namespace

std::optional<rates::WeekTime> ParseCallStart(const std::string& text) {
  const std::optional<rates::DateAndTime> read = rates::ReadDateTime(
      text, {"YYYY-MM-DD hh:mm", "YYYY-MM-DD hh:mm:ss", "YYYY-MM-DDThh:mm", "YYYY-MM-DDThh:mm:ss"});
  if (!read) return std::nullopt;
  return rates::WeekTime{rates::Weekday(read->date->year, read->date->month, read->date->day),
                         read->time->SecondsSinceMidnight()};
}

std::optional<float> ParseDuration(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t colon; (colon = text.find(':', from)) != std::string::npos; from = colon + 1)
    parts.push_back(text.substr(from, colon - from));
  parts.push_back(text.substr(from));
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!platform::AllDigits(parts[i]) || parts[i].size() > 6) return std::nullopt;
    if (i > 0 && (parts[i].size() != 2 || Number(parts[i], 0, 2) > 59)) return std::nullopt;
  }
  float seconds = 0;
  for (const std::string& p : parts) seconds = seconds * 60 + static_cast<float>(std::atoi(p.c_str()));
  return UsableSeconds(seconds);
}

std::optional<float> ParseLogMinutes(const std::string& text) {
  const std::size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string part = point == std::string::npos ? "" : text.substr(point + 1);
  if (whole.empty() && part.empty()) return std::nullopt;
  if ((!whole.empty() && !platform::AllDigits(whole)) || (!part.empty() && !platform::AllDigits(part)))
    return std::nullopt;
  if (whole.size() > 6) return std::nullopt;
  return UsableSeconds(std::strtof(text.c_str(), nullptr) * 60.0f);
}

CallLogReader::CallLogReader(std::istream& in) : csv_(*in.rdbuf(), kLogDialect) {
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
  const std::vector<int> columns =
      platform::FindColumns(header.fields, {{"number"}, {"start"}, {"minutes"}, {"duration"}, {"city"}});
  number_ = columns[0];
  start_ = columns[1];
  minutes_ = columns[2];
  duration_ = columns[3];
  city_ = columns[4];
  std::string lacking;
  if (number_ < 0) lacking += " number";
  if (start_ < 0) lacking += " start";
  if (minutes_ < 0 && duration_ < 0) lacking += " minutes (or duration)";
  if (!lacking.empty()) header_ = platform::Problem{0, "the header row has no column named" + lacking, 1};
}

bool CallLogReader::Next(LogRow& row) {
  if (!header_) return false;
  platform::CsvRow read;
  do {
    if (!csv_.Next(read)) return false;
  } while (read.blank);
  row = LogRow{};
  row.line = read.line;
  if (read.problem == platform::CsvRow::kTooLong) cutAt_ = read.line;
  auto refuse = [&](std::string why) {
    row.call = platform::Problem{0, std::move(why), read.line};
    return true;
  };
  if (read.problem == platform::CsvRow::kTooLong) return refuse("a line longer than 64 KB, where the reading ends");
  if (read.problem == platform::CsvRow::kQuoteOpen) return refuse("a quote left open");
  auto field = [&](int column) -> std::optional<std::string> {
    if (column < 0 || static_cast<std::size_t>(column) >= read.fields.size()) return std::nullopt;
    return Trim(read.fields[static_cast<std::size_t>(column)]);
  };
  LoggedCall call;
  const std::optional<std::string> number = field(number_), start = field(start_);
  const int lengthColumn = duration_ >= 0 ? duration_ : minutes_;
  const std::optional<std::string> length = field(lengthColumn);
  const char* lengthName = duration_ >= 0 ? "duration" : "minutes";
  if (!number || !start || !length)
    return refuse("no " + std::string(!number ? "number" : !start ? "start" : lengthName) + " column in this row");
  if (number->empty()) return refuse("no number");
  const std::optional<rates::WeekTime> when = ParseCallStart(*start);
  if (!when) return refuse(start->empty() ? "no start" : "no such start " + *start + " (YYYY-MM-DD HH:MM)");
  const std::optional<float> seconds = duration_ >= 0 ? ParseDuration(*length) : ParseLogMinutes(*length);
  if (!seconds) {
    return refuse(length->empty() ? std::string("no ") + lengthName
                  : duration_ >= 0
                      ? "a duration of " + *length + " (H:MM:SS or M:SS, from one second up to a week)"
                      : "a length of " + *length + " minutes (from one second up to a week)");
  }
  call.number = *number;
  call.startText = *start;
  call.start = *when;
  call.seconds = *seconds;
  if (std::optional<std::string> city = field(city_)) call.city = *city;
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

void LogTotals::Add(const std::vector<std::pair<std::string, std::optional<float>>>& costs) {
  std::vector<bool> named(services_.size(), false);
  for (const auto& [name, cost] : costs) {
    auto [at, added] = index_.try_emplace(name, services_.size());
    if (added) {
      services_.push_back(ServiceTotal{name, 0, calls_, 0});
      named.push_back(false);
    }
    if (named[at->second]) continue;  // a name twice: the first one counts
    named[at->second] = true;
    ServiceTotal& t = services_[at->second];
    if (cost) {
      ++t.priced;
      t.total += *cost;
    } else {
      ++t.notPriced;
    }
  }
  for (std::size_t i = 0; i < services_.size(); ++i)
    if (!named[i]) ++services_[i].notPriced;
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
