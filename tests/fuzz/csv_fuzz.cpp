// The CSV reader on any bytes, in any dialect (the first byte picks the separator, the
// switches and the lines a quote may take, the second the longest line): it ends; line
// numbers rise; a kept field is never longer than the text; a row read with quotes kept to
// one line holds no line end, and with quotes of a few lines no more of them; a found
// separator is one of the three. The date reader on each field: what it gives exists. Then
// the fields written as a row and read back are the same.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/csv.h"
#include "rates/date_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input input(data, size);
  const std::uint8_t how = input.Byte();
  static constexpr char kSeparators[] = {',', ';', '\t', platform::kFindSeparator};
  platform::CsvDialect dialect;
  dialect.separator = kSeparators[how & 3];
  dialect.quotesSpanLines = how & 4;
  dialect.quoteOnlyAtFieldStart = how & 8;
  dialect.loneCrEndsLine = how & 16;
  dialect.linesOfAQuote = (how & 32) ? 1u + (how >> 6) : 0u;
  dialect.longestLine = 1 + input.Byte() * 16u;
  const std::string_view text = input.Rest();
  platform::TextBuffer buffer(text);
  platform::CsvReader reader(buffer, dialect);
  std::int64_t last = 0;
  for (platform::CsvRow row; reader.Next(row);) {
    FUZZ_CHECK(row.line > last);
    last = row.line;
    const char separator = reader.Separator();
    FUZZ_CHECK(separator == ',' || separator == ';' || separator == '\t');
    if (row.problem == platform::CsvRow::kQuoteOpen) FUZZ_CHECK(row.quoteLine >= row.line);
    FUZZ_CHECK(!(row.empty || row.blank) || row.problem == platform::CsvRow::kNone);
    for (const std::string& field : row.fields) {
      FUZZ_CHECK(field.size() <= text.size());
      if (!dialect.quotesSpanLines) FUZZ_CHECK(field.find('\n') == std::string::npos);
      // A quote that may take so many lines takes no more (a quoted CR LF is one).
      if (dialect.quotesSpanLines && dialect.linesOfAQuote > 0)
        FUZZ_CHECK(static_cast<std::size_t>(std::count(field.begin(), field.end(), '\n')) <= dialect.linesOfAQuote);
      if (const auto read = rates::ReadDateTime(field, {"YYYY-MM-DD hh:mm:ss", "M/D/YYYY", "D.M.YYYY h:mm", "MMM D, YYYY", "D-MMM-YY"})) {
        if (read->date)
          FUZZ_CHECK(read->date->year >= 1 && read->date->month >= 1 && read->date->month <= 12 &&
                     read->date->day >= 1 && read->date->day <= rates::DaysInMonth(read->date->year, read->date->month));
        if (read->time) FUZZ_CHECK(read->time->SecondsSinceMidnight() >= 0 && read->time->SecondsSinceMidnight() < 86400);
      }
    }
    if (row.problem != platform::CsvRow::kNone) continue;
    // Written in the standard dialect, the row reads back as it was (a CR inside a field
    // stands for a line end, as it ended one when it was read).
    std::vector<std::string> fields = row.fields;
    const std::string written = platform::CsvLine(fields, separator);
    platform::TextBuffer again(written);
    platform::CsvReader back(again, {.separator = separator, .longestLine = written.size() + 1});
    platform::CsvRow reread;
    FUZZ_CHECK(back.Next(reread) && reread.problem == platform::CsvRow::kNone);
    for (std::string& f : fields) {
      std::string lines;
      for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '\r' && i + 1 < f.size() && f[i + 1] == '\n') continue;
        lines += f[i] == '\r' ? '\n' : f[i];
      }
      f = lines;
    }
    if (written.starts_with("\xEF\xBB\xBF")) continue;  // a mark at the start is passed over
    FUZZ_CHECK(reread.fields == fields);
  }
  return 0;
}
