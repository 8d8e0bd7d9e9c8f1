#include "platform/csv.h"

#include <algorithm>
#include <utility>

#include "platform/text.h"

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kQuote = '"';

}  // namespace

CsvReader::CsvReader(std::streambuf& in, CsvDialect dialect) : in_(in), dialect_(dialect) {}

bool CsvReader::ReadAhead() {
  // Only what the text holds ready (a terminal's line, a file's block), so that a row is
  // read as soon as it is there; a text in memory is taken a bounded piece at a time.
  constexpr std::streamsize kMostAhead = 64 * 1024;
  ahead_.clear();
  aheadAt_ = 0;
  std::streamsize ready = in_.in_avail();
  if (ready <= 0) {
    if (in_.sgetc() == std::char_traits<char>::eof()) return false;
    ready = std::max<std::streamsize>(in_.in_avail(), 1);
  }
  ahead_.resize(static_cast<std::size_t>(std::min(ready, kMostAhead)));
  ahead_.resize(static_cast<std::size_t>(in_.sgetn(ahead_.data(), static_cast<std::streamsize>(ahead_.size()))));
  return !ahead_.empty();
}

bool CsvReader::ReadLine() {
  line_.clear();
  lineTooLong_ = false;
  bool any = false;
  if (ended_) return false;
  const bool crEnds = dialect_.loneCrEndsLine;
  for (;;) {
    if (aheadAt_ == ahead_.size() && !ReadAhead()) break;
    any = true;
    const char* const begin = ahead_.data() + aheadAt_;
    const char* const end = ahead_.data() + ahead_.size();
    const char* stop = begin;
    while (stop != end && *stop != '\n' && !(crEnds && *stop == '\r')) ++stop;
    const std::size_t count = static_cast<std::size_t>(stop - begin);
    const std::size_t room = dialect_.longestLine - std::min(line_.size(), dialect_.longestLine);
    line_.append(begin, std::min(count, room));
    aheadAt_ += count;
    if (count > room) {
      lineTooLong_ = true;
      if (dialect_.longLineEndsText) {
        ended_ = true;
        break;
      }
    }
    if (stop == end) continue;
    ++aheadAt_;
    if (*stop == '\r') {
      if (aheadAt_ == ahead_.size()) ReadAhead();
      if (aheadAt_ < ahead_.size() && ahead_[aheadAt_] == '\n') ++aheadAt_;
    }
    break;
  }
  if (!any) return false;
  ++lineNumber_;
  if (!dialect_.loneCrEndsLine && !line_.empty() && line_.back() == '\r') line_.pop_back();
  if (lineNumber_ == 1 && line_.starts_with(kByteOrderMark)) line_.erase(0, kByteOrderMark.size());
  return true;
}

char CsvReader::FindSeparator() const {
  static constexpr char kCandidates[] = {',', ';', '\t'};
  std::size_t counts[3] = {0, 0, 0};
  bool quoted = false;
  for (char c : line_) {
    if (c == kQuote) quoted = !quoted;
    for (std::size_t k = 0; k < 3 && !quoted; ++k)
      if (c == kCandidates[k]) ++counts[k];
  }
  std::size_t best = 0;
  for (std::size_t k = 1; k < 3; ++k)
    if (counts[k] > counts[best]) best = k;
  return kCandidates[best];
}

namespace {

// The next of the row's fields, emptied: the row's fields keep their storage from row to row.
std::string& NextField(std::vector<std::string>& fields, std::size_t& count) {
  if (count == fields.size()) fields.emplace_back();
  std::string& field = fields[count++];
  field.clear();
  return field;
}

}  // namespace

bool CsvReader::TakeSeparator() {
  const bool named = line_.size() == 5 && (line_[0] == 's' || line_[0] == 'S') && (line_[1] == 'e' || line_[1] == 'E') &&
                     (line_[2] == 'p' || line_[2] == 'P') && line_[3] == '=' && line_[4] != kQuote;
  if (!named) {
    dialect_.separator = FindSeparator();
    return true;
  }
  dialect_.separator = line_[4];
  return ReadLine();
}

bool CsvReader::Next(CsvRow& row) {
  // The row's fields are filled in place: a reader of many rows keeps their storage.
  std::vector<std::string> fields = std::move(row.fields);
  row = CsvRow{};
  std::size_t count = 0;
  if (!ReadLine()) return false;
  if (dialect_.separator == kFindSeparator && !TakeSeparator()) return false;
  row.line = lineNumber_;
  if (lineTooLong_) {
    row.problem = CsvRow::kTooLong;
  } else {
    row.empty = line_.empty();
    row.blank = line_.find_first_not_of(" \t") == std::string::npos;
    if (line_.find(kQuote) == std::string::npos) {
      // No quote: the fields are the stretches between the separators.
      for (std::size_t from = 0;;) {
        const std::size_t at = line_.find(dialect_.separator, from);
        NextField(fields, count).assign(line_, from, at == std::string::npos ? std::string::npos : at - from);
        if (at == std::string::npos) break;
        from = at + 1;
      }
    } else {
      SplitQuoted(fields, count, row);
    }
  }
  fields.resize(count);
  row.fields = std::move(fields);
  return true;
}

void CsvReader::SplitQuoted(std::vector<std::string>& fields, std::size_t& count, CsvRow& row) {
  const char separator = dialect_.separator;
  bool bounded = dialect_.quotesSpanLines && dialect_.linesOfAQuote > 0;
  const char stops[] = {separator, kQuote};
  std::string* field = nullptr;
  // The characters up to the next of `these` (or the line's end) from `i` go into the field
  // at once; `i` is left on the last of them.
  auto takeUpTo = [&](const std::string& t, std::size_t& i, std::string_view these) {
    // A plain loop: find_first_of looks each character up in `these` by a call.
    std::size_t end = i;
    auto stops = [these](char c) { return std::any_of(these.begin(), these.end(), [c](char s) { return s == c; }); };
    while (end < t.size() && !stops(t[end])) ++end;
    field->append(t, i, end - i);
    i = end - 1;
  };
  // The first line and the lines taken after it, kept only where a stray quote may have
  // to give them back.
  std::string firstLine, taken;
  for (bool span = dialect_.quotesSpanLines;;) {
    count = 0;
    field = &NextField(fields, count);
    bool quoted = false, atStart = false;
    bool closing = false;  // the stretch open at a line's end is yet to close
    bool stray = false;
    std::int64_t quoteLine = 0;
    std::size_t lines = 0;  // taken after the first
    for (;;) {
      const std::string& t = line_;
      for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (quoted) {
          if (c != kQuote) {
            takeUpTo(t, i, std::string_view(&kQuote, 1));
          } else if (i + 1 < t.size() && t[i + 1] == kQuote) {
            *field += kQuote;
            ++i;
          } else {
            quoted = false;
            if (closing && bounded && i + 1 < t.size() && t[i + 1] != separator) stray = true;
            closing = false;
          }
        } else if (c == separator) {
          field = &NextField(fields, count);
        } else if (c == kQuote && (!dialect_.quoteOnlyAtFieldStart || field->empty())) {
          quoted = true;
          atStart = field->empty();
          quoteLine = lineNumber_;
        } else {
          *field += c;
          takeUpTo(t, ++i, std::string_view(stops, 2));
        }
      }
      if (stray || !quoted) break;
      if (bounded && (!atStart || lines == dialect_.linesOfAQuote)) {
        stray = true;
        break;
      }
      if (bounded && lines == 0) firstLine = line_;
      if (!span || !ReadLine()) {
        stray = bounded && lines > 0;
        if (stray) break;
        row.problem = CsvRow::kQuoteOpen;
        row.quoteLine = quoteLine;
        break;
      }
      if (lineTooLong_) {
        row.problem = CsvRow::kTooLong;
        --count;  // the field the long line breaks into is none
        return;
      }
      if (bounded) (taken += line_) += '\n';
      ++lines;
      closing = true;
      *field += '\n';
    }
    if (!stray) break;
    // A stray quote: its line again, alone, and the lines after it read afresh.
    if (lines > 0) {
      PutBack(taken, row.line);
      line_ = firstLine;
    }
    row.problem = CsvRow::kNone;
    span = false;
    bounded = false;
  }
}

void CsvReader::PutBack(const std::string& lines, std::int64_t line) {
  ahead_.replace(0, aheadAt_, lines);
  aheadAt_ = 0;
  lineNumber_ = line;
}

TextBuffer::TextBuffer(std::string_view text) {
  // The buffer is only read: the get area points into the text without a copy.
  char* begin = const_cast<char*>(text.data());
  setg(begin, begin, begin + text.size());
}

std::vector<int> FindColumns(const std::vector<std::string>& header,
                             const std::vector<std::vector<std::string_view>>& wanted) {
  std::vector<int> columns;
  for (const std::vector<std::string_view>& names : wanted) {
    const std::vector<int> named = ColumnsNamed(header, names);
    columns.push_back(named.empty() ? -1 : named.front());
  }
  return columns;
}

std::vector<int> ColumnsNamed(const std::vector<std::string>& header, const std::vector<std::string_view>& names) {
  std::vector<std::string> wanted;
  for (std::string_view name : names) wanted.push_back(UpperCase(name));
  std::vector<int> columns;
  for (std::size_t c = 0; c < header.size(); ++c)
    if (std::find(wanted.begin(), wanted.end(), UpperTrimmed(header[c], " \t")) != wanted.end())
      columns.push_back(static_cast<int>(c));
  return columns;
}

std::string CsvField(std::string_view text, char separator) {
  const char special[] = {separator, kQuote, '\r', '\n'};
  const bool plain = text.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos &&
                     (text.empty() || text.front() != ' ');
  if (plain) return std::string(text);
  std::string quoted(1, kQuote);
  for (char c : text) {
    quoted += c;
    if (c == kQuote) quoted += kQuote;
  }
  return quoted + kQuote;
}

std::string CsvLine(const std::vector<std::string>& fields, char separator, std::string_view lineEnd) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += separator;
    out += CsvField(fields[i], separator);
  }
  out += lineEnd;
  return out;
}

}  // namespace platform
