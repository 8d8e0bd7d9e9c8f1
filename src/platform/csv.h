#pragma once
// Comma-separated values as spreadsheets, phone bills and address books write them: one
// reader that takes a text row by row (any length of text in the memory of one row), the
// columns of its header found by name, and one writer of fields and rows.
#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The separator is found from the first line (the header): of comma, semicolon and tab,
// the one that stands most often outside quotes there; a comma when none does. A first
// line "sep=X", as Excel writes it, names the separator instead and is no row.
inline constexpr char kFindSeparator = '\0';

// How a text is cut into rows and fields. The defaults read what RFC 4180 describes and
// what spreadsheets write beyond it (a CR alone ending a line).
struct CsvDialect {
  char separator = ',';  // or kFindSeparator
  // A line end inside quotes belongs to the field (as "\n"). Without it a quote left open
  // at the end of a line spoils that row only, and the next line starts a row of its own.
  bool quotesSpanLines = true;
  // With quotes spanning lines, the most lines one quoted stretch may take (0: any). A
  // stretch that takes more, is still open at the end of the text, opened inside a field,
  // or whose closing quote is followed by more of its field is no field across lines but a
  // stray quote: the row is its first line alone (a quote left open), and the lines after
  // it are read again as rows of their own, so that one stray quote never swallows rows.
  std::size_t linesOfAQuote = 0;
  // A quote opens a quoted stretch only where a field begins; elsewhere it is a character
  // of the field. Without it a quote anywhere outside quotes opens one.
  bool quoteOnlyAtFieldStart = true;
  // A CR alone ends a line, as LF and CR LF do. Without it only LF ends a line (a CR just
  // before it dropped) and a CR elsewhere is a character of its field.
  bool loneCrEndsLine = true;
  // A longer line spoils its row; its bytes past this are passed over, never kept.
  std::size_t longestLine = std::size_t{1} << 20;
  // A longer line ends the text there: nothing past its first `longestLine` bytes is read,
  // so that a text without line ends (a device, a binary) ends in bounded time.
  bool longLineEndsText = false;
};

struct CsvRow {
  // What is wrong with the row itself, not a failure of the reading: the reader goes on
  // past it, and each format says in its own words whether it refuses the row or the file.
  enum Problem {
    kNone,
    kQuoteOpen,  // a quote left open: at the end of the text, or of the line
    kTooLong,    // a line longer than the dialect's longest
  };
  std::vector<std::string> fields;  // the bytes of the text, quotes taken off
  std::int64_t line = 0;            // where the row begins, from 1
  Problem problem = kNone;
  std::int64_t quoteLine = 0;  // kQuoteOpen: the line on which the open quote stands
  bool empty = false;          // the row is a line without a byte
  bool blank = false;          // the row is a line of blanks and tabs alone (or none)
};

// The rows of a text, in order; every line gives a row or a part of one, an empty line an
// empty row. A UTF-8 byte order mark at the very start is passed over.
class CsvReader {
 public:
  explicit CsvReader(std::streambuf& in, CsvDialect dialect = {});
  // The next row; false at the end of the text.
  bool Next(CsvRow& row);
  // The separator in use: the given one, or (after the first row) the one found.
  char Separator() const { return dialect_.separator; }

 private:
  bool ReadLine();
  // Puts lines already read back in front of what is still to be read, the next line
  // numbered after `line`.
  void PutBack(const std::string& lines, std::int64_t line);
  bool ReadAhead();
  char FindSeparator() const;
  // The separator of a log whose separator is to be found, from its first line: Excel's
  // "sep=;" names it (and is no row), else the header's counts do. False at the end.
  bool TakeSeparator();
  // The fields of the line read, which holds a quote, and of the lines its quoted fields
  // run over: the first `count` of `fields`.
  void SplitQuoted(std::vector<std::string>& fields, std::size_t& count, CsvRow& row);
  std::streambuf& in_;
  CsvDialect dialect_;
  // What the text had ready when it was last asked, taken at once so that a line end is
  // found by a search, not byte by byte; the next line begins at `aheadAt_`.
  std::string ahead_;
  std::size_t aheadAt_ = 0;
  std::string line_;
  bool lineTooLong_ = false;
  bool ended_ = false;  // a long line ended the text
  std::int64_t lineNumber_ = 0;
};

// A text already in memory as a stream buffer, for CsvReader, without a copy; the text
// must outlive it.
class TextBuffer : public std::streambuf {
 public:
  explicit TextBuffer(std::string_view text);
};

// For each wanted column (its names: the usual one and its variants) the index of the
// first header field that is one of them, whatever its case and surrounding blanks and
// tabs; -1 for a column the header lacks.
std::vector<int> FindColumns(const std::vector<std::string>& header,
                             const std::vector<std::vector<std::string_view>>& wanted);
// Every header field that is one of the names, in the header's order, compared as
// FindColumns compares them: for a reader that must know when two columns claim one part.
std::vector<int> ColumnsNamed(const std::vector<std::string>& header, const std::vector<std::string_view>& names);

// A field as it is written: in quotes (a quote inside doubled) when it holds the
// separator, a quote or a line end, or begins with a blank that a reader might trim.
std::string CsvField(std::string_view text, char separator = ',');
// A row: each field as CsvField writes it, separated, then `lineEnd`.
std::string CsvLine(const std::vector<std::string>& fields, char separator = ',', std::string_view lineEnd = "\n");

}  // namespace platform
