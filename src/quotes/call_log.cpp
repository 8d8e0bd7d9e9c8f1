/*
 * Turns CSV text into calls, one row at a time, and adds up what each service charged for them.
 * The reader finds its columns while it is constructed, and a header problem found then makes
 * every later read return false. A row that cannot be used still comes back, with its line number
 * and a reason, so reading goes on after it. The totals are separate from the reader and keep
 * every service counted over the same number of calls, which is what makes the ranking fair.
 */
#include "quotes/call_log.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/text.h"

namespace quotes {
namespace {

// Longer than any line of a phone bill; a longer one is refused, not kept in memory.
constexpr std::size_t kLongestLine = 64 * 1024;
// 604800 seconds, which a float holds exactly; a call of just that length is still accepted.
constexpr float kMostSeconds = 7 * 24 * 3600;

bool Digits(const std::string& text, std::size_t from, std::size_t count) {
  if (from + count > text.size()) return false;
  for (std::size_t i = from; i < from + count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// Digits must have passed for the same range first, since atoi gives 0 for text that is no number.
int Number(const std::string& text, std::size_t from, std::size_t count) {
  return std::atoi(text.substr(from, count).c_str());
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  const std::size_t from = text.find_first_not_of(" \t");
  if (from == std::string::npos) return "";
  return text.substr(from, text.find_last_not_of(" \t") - from + 1);
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table; ParseCallStart tests the month before it calls this.
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}

std::optional<float> UsableSeconds(float seconds) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(seconds >= 1) || seconds > kMostSeconds) return std::nullopt;
  return seconds;
}

}  // namespace

// Starts with one field, so an empty line gives one empty field and a trailing comma adds another.
// For example 7,"a ""b"", c" gives 7 and a "b", c. Blanks are kept here; the reader trims them.
std::optional<std::vector<std::string>> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        // A doubled quote stands for one quote character, and the extra step skips its second half
        // so that it does not close the field.
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  if (quoted) return std::nullopt;
  return fields;
}

std::optional<rates::WeekTime> ParseCallStart(const std::string& text) {
  // YYYY-MM-DD HH:MM[:SS]
  if (text.size() != 16 && text.size() != 19) return std::nullopt;
  if (!Digits(text, 0, 4) || text[4] != '-' || !Digits(text, 5, 2) || text[7] != '-' || !Digits(text, 8, 2))
    return std::nullopt;
  if ((text[10] != ' ' && text[10] != 'T' && text[10] != 't') || !Digits(text, 11, 2) || text[13] != ':' ||
      !Digits(text, 14, 2))
    return std::nullopt;
  int second = 0;
  if (text.size() == 19) {
    if (text[16] != ':' || !Digits(text, 17, 2)) return std::nullopt;
    second = Number(text, 17, 2);
  }
  const int year = Number(text, 0, 4), month = Number(text, 5, 2), day = Number(text, 8, 2);
  const int hour = Number(text, 11, 2), minute = Number(text, 14, 2);
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  // Seconds since midnight beside the weekday of the date: 13:05 gives 13 * 3600 + 5 * 60 = 47100.
  return rates::WeekTime{rates::Weekday(year, month, day), hour * 3600.0 + minute * 60.0 + second};
}

std::optional<float> ParseDuration(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t colon; (colon = text.find(':', from)) != std::string::npos; from = colon + 1)
    parts.push_back(text.substr(from, colon - from));
  parts.push_back(text.substr(from));
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // At most six digits, which keeps atoi within the range of int.
    if (!platform::AllDigits(parts[i]) || parts[i].size() > 6) return std::nullopt;
    // Only the parts after the first need two digits up to 59, so 90:00 is a valid hour and a
    // half.
    if (i > 0 && (parts[i].size() != 2 || Number(parts[i], 0, 2) > 59)) return std::nullopt;
  }
  float seconds = 0;
  // Each step moves the sum up one unit of 60: 1:02:03 runs 1, 62, 3723.
  for (const std::string& p : parts) seconds = seconds * 60 + static_cast<float>(std::atoi(p.c_str()));
  return UsableSeconds(seconds);
}

std::optional<float> ParseLogMinutes(const std::string& text) {
  const std::size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string part = point == std::string::npos ? "" : text.substr(point + 1);
  // One side of the point may be missing, so ".5" is 30 seconds and "2." is two minutes, but a
  // lone "." is refused.
  if (whole.empty() && part.empty()) return std::nullopt;
  // strtof would also take signs, exponents and words such as "inf"; the digit test keeps these
  // out before it is called.
  if ((!whole.empty() && !platform::AllDigits(whole)) || (!part.empty() && !platform::AllDigits(part)))
    return std::nullopt;
  if (whole.size() > 6) return std::nullopt;
  return UsableSeconds(std::strtof(text.c_str(), nullptr) * 60.0f);
}

CallLogReader::CallLogReader(std::istream& in) : in_(in) {
  std::string header;
  bool tooLong = false;
  if (!ReadLine(header, tooLong) || tooLong) {
    headerProblem_ = "no header row";
    return;
  }
  // A UTF-8 byte order mark would otherwise become part of the first column's name, and that
  // column would not be found.
  if (header.rfind("\xEF\xBB\xBF", 0) == 0) header.erase(0, 3);
  const std::optional<std::vector<std::string>> names = SplitCsvLine(header);
  if (!names) {
    headerProblem_ = "a quote left open in the header row";
    return;
  }
  for (std::size_t i = 0; i < names->size(); ++i) {
    const std::string name = Lower(Trim((*names)[i]));
    int* column = name == "number"     ? &number_
                  : name == "start"    ? &start_
                  : name == "minutes"  ? &minutes_
                  : name == "duration" ? &duration_
                  : name == "city"     ? &city_
                                       : nullptr;
    // A column name that appears twice keeps its first position.
    if (column && *column < 0) *column = static_cast<int>(i);
  }
  std::string lacking;
  if (number_ < 0) lacking += " number";
  if (start_ < 0) lacking += " start";
  if (minutes_ < 0 && duration_ < 0) lacking += " minutes (or duration)";
  if (!lacking.empty()) headerProblem_ = "the header row has no column named" + lacking;
}

// Gives one line without its ending, LF or CRLF, and false only when there was nothing left to
// read. A last line without a line feed is still returned.
bool CallLogReader::ReadLine(std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* buffer = in_.rdbuf();
  bool any = false;
  for (int c; (c = buffer->sbumpc()) != std::char_traits<char>::eof();) {
    any = true;
    if (c == '\n') break;
    if (line.size() < kLongestLine) {
      line += static_cast<char>(c);
    } else {
      // The rest of an overlong line is read and dropped, so that the next call starts at the next
      // row.
      tooLong = true;
    }
  }
  if (!any) return false;
  // Blank lines are counted as well, so the numbers given to rows match the file.
  ++line_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool CallLogReader::Next(LogRow& row) {
  if (headerProblem_) return false;
  std::string line;
  bool tooLong = false;
  do {
    // An overlong line leaves the loop even if the part kept is all blanks, so that it is reported
    // and not skipped.
    if (!ReadLine(line, tooLong)) return false;
  } while (!tooLong && Trim(line).empty());
  row = LogRow{};
  row.line = line_;
  if (tooLong) {
    row.refusal = "a line longer than 64 KB";
    return true;
  }
  const std::optional<std::vector<std::string>> fields = SplitCsvLine(line);
  if (!fields) {
    row.refusal = "a quote left open";
    return true;
  }
  auto field = [&](int column) -> std::optional<std::string> {
    // Nothing means the row is too short to have the column; an empty text means the column is
    // there but blank. The refusals below tell the two apart.
    if (column < 0 || static_cast<std::size_t>(column) >= fields->size()) return std::nullopt;
    return Trim((*fields)[static_cast<std::size_t>(column)]);
  };
  LoggedCall call;
  const std::optional<std::string> number = field(number_), start = field(start_);
  // With both columns present duration decides alone: a blank duration is refused even if minutes
  // is filled in.
  const int lengthColumn = duration_ >= 0 ? duration_ : minutes_;
  const std::optional<std::string> length = field(lengthColumn);
  const char* lengthName = duration_ >= 0 ? "duration" : "minutes";
  if (!number || !start || !length) {
    row.refusal = "no " + std::string(!number ? "number" : !start ? "start" : lengthName) + " column in this row";
    return true;
  }
  if (number->empty()) {
    row.refusal = "no number";
    return true;
  }
  const std::optional<rates::WeekTime> when = ParseCallStart(*start);
  if (!when) {
    row.refusal = start->empty() ? "no start" : "no such start " + *start + " (YYYY-MM-DD HH:MM)";
    return true;
  }
  const std::optional<float> seconds = duration_ >= 0 ? ParseDuration(*length) : ParseLogMinutes(*length);
  if (!seconds) {
    row.refusal = length->empty() ? std::string("no ") + lengthName
                  : duration_ >= 0
                      ? "a duration of " + *length + " (H:MM:SS or M:SS, from one second up to a week)"
                      : "a length of " + *length + " minutes (from one second up to a week)";
    return true;
  }
  call.number = *number;
  call.startText = *start;
  call.start = *when;
  call.seconds = *seconds;
  if (std::optional<std::string> city = field(city_)) call.city = *city;
  // Set only after every check has passed, so a row has either a call or a refusal.
  row.call = std::move(call);
  return true;
}

// After each call priced + notPriced equals calls_ for every service, including those that joined
// late.
void LogTotals::Add(const std::vector<std::pair<std::string, std::optional<float>>>& costs) {
  std::vector<bool> named(services_.size(), false);
  for (const auto& [name, cost] : costs) {
    auto [at, added] = index_.try_emplace(name, services_.size());
    if (added) {
      // A newcomer is charged with all earlier calls as not priced: joining at the fourth call it
      // starts with 3. The current call is counted below, so calls_ must not be raised before
      // this.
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
  // A service that priced all 10 calls for $12 comes before one that priced 9 for $3. Full ties
  // keep the order in which the services joined.
  std::stable_sort(ranked.begin(), ranked.end(), [](const ServiceTotal& a, const ServiceTotal& b) {
    if (a.notPriced != b.notPriced) return a.notPriced < b.notPriced;
    return a.total < b.total;
  });
  return ranked;
}

}  // namespace quotes
