/*
 * Checks CSV reading, column lookup by header name and CSV writing against tables of small inputs.
 * The reading tests feed text through a buffer into a reader, call Next until it returns false and
 * turn each row into a short string, so line numbers and fields are compared at once. The dialect
 * passed to the reader decides how quotes, line ends, long lines and the separator are treated.
 * The last test joins both halves by reading back what the writer produced.
 */
#include "platform/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::CsvDialect;
using platform::CsvRow;

// Each row as "line:field|field|" with its problem, the way the cases below write it.
std::vector<std::string> Rows(std::string_view text, CsvDialect dialect = {}) {
  platform::TextBuffer buffer(text);
  platform::CsvReader reader(buffer, dialect);
  std::vector<std::string> out;
  // The same row object goes into each Next call, so fields or flags left over from the row before
  // would show up in the compared strings.
  for (CsvRow row; reader.Next(row);) {
    std::string shown = std::to_string(row.line) + ":";
    // The bar follows each field instead of standing between fields, so empty ones can be counted:
    // "a,," gives "a|||", and an empty line gives one bar for its single empty field.
    for (const std::string& f : row.fields) shown += f + "|";
    if (row.problem == CsvRow::kQuoteOpen) shown += " open@" + std::to_string(row.quoteLine);
    if (row.problem == CsvRow::kTooLong) shown += " too long";
    // Empty wins over blank in the shown text, so a case that expects "empty" says nothing about
    // the blank flag.
    if (row.empty) shown += " empty";
    else if (row.blank) shown += " blank";
    out.push_back(shown);
  }
  return out;
}

struct RowsCase {
  const char* what;
  std::string text;
  std::vector<std::string> rows;
};

TEST(CsvReader, StandardRowsFieldsAndLineNumbers) {
  const RowsCase cases[] = {
      {"plain, LF and CR LF", "a,b\r\nc,d\n", {"1:a|b|", "2:c|d|"}},
      {"no line end after the last line", "a,b\nc", {"1:a|b|", "2:c|"}},
      {"a CR alone ends a line", "a\rb\r\nc", {"1:a|", "2:b|", "3:c|"}},
      {"empty fields, and an empty line is an empty row", "a,,\n\nb", {"1:a|||", "2:| empty", "3:b|"}},
      {"blanks and tabs alone", " \t \n", {"1: \t | blank"}},
      {"quotes: separator, doubled quote, text after the closing quote",
       "\"a,b\",\"say \"\"hi\"\"\",\"x\"y\n", {"1:a,b|say \"hi\"|xy|"}},
      {"a quote inside a field is a character", "ab\"c,d\n", {"1:ab\"c|d|"}},
      {"a quoted line end belongs to the field; the row keeps its first line",
       "\"one\r\ntwo\",x\nnext\n", {"1:one\ntwo|x|", "3:next|"}},
      {"an empty line inside quotes is part of the field", "\"a\n\nb\"\n", {"1:a\n\nb|"}},
      {"a quote open at the end: the line where it opened", "a,b\nx,\"y\nz\n", {"1:a|b|", "2:x|y\nz| open@2"}},
      {"a byte order mark at the start is passed over", "\xEF\xBB\xBFname\n\xEF\xBB\xBF", {"1:name|", "2:\xEF\xBB\xBF|"}},
  };
  // No dialect is passed, so these cases pin down the default settings.
  for (const RowsCase& c : cases) EXPECT_EQ(Rows(c.text), c.rows) << c.what;
}

TEST(CsvReader, TheCallLogsDialect) {
  // One line, one row: a quote open at a line's end spoils that row alone; a quote opens
  // anywhere; only LF ends a line, a CR before it dropped.
  const CsvDialect log{.quotesSpanLines = false, .quoteOnlyAtFieldStart = false, .loneCrEndsLine = false};
  // In the second case the quote after "ab" opens, the comma is taken as text and the quote before
  // "e" closes, which leaves the one field "abc,de".
  const RowsCase cases[] = {
      {"open quote spoils its line only", "\"a\nb,c\n", {"1:a| open@1", "2:b|c|"}},
      {"a quote in the middle opens", "ab\"c,d\"e\n", {"1:abc,de|"}},
      {"CR LF, and a CR alone stays", "a\r\nb\rc\n", {"1:a|", "2:b\rc|"}},
  };
  for (const RowsCase& c : cases) EXPECT_EQ(Rows(c.text, log), c.rows) << c.what;
}

TEST(CsvReader, AQuotedFieldAcrossLinesOrAStrayQuote) {
  // A quoted field may hold line breaks; a quote that is no such field spoils its own line
  // and gives the lines it took back, each a row again.
  const CsvDialect log{.linesOfAQuote = 2, .quoteOnlyAtFieldStart = false, .loneCrEndsLine = false};
  const RowsCase cases[] = {
      {"a line break in quotes: one row, numbered by its first line", "a,\"b\r\nc\",d\ne\n",
       {"1:a|b\nc|d|", "3:e|"}},
      {"two lines in quotes, the most allowed", "\"a\nb\nc\",d\ne\n", {"1:a\nb\nc|d|", "4:e|"}},
      {"more lines than a quote may take", "\"a\nb\nc\nd\"\ne\n", {"1:a| open@1", "2:b|", "3:c|", "4:d| open@4", "5:e|"}},
      {"open to the end of the text", "x,\"a\nb,c\n", {"1:x|a| open@1", "2:b|c|"}},
      {"closed by a quote that goes on in its field", "x,\"a\nb,\"c\",d\n", {"1:x|a| open@1", "2:b|c|d|"}},
      {"opened inside a field", "ab\"c\nd\n", {"1:abc| open@1", "2:d|"}},
      {"a stray quote after a field across lines", "\"a\nb\",x\n\"c\nd\n", {"1:a\nb|x|", "3:c| open@3", "4:d|"}},
  };
  for (const RowsCase& c : cases) EXPECT_EQ(Rows(c.text, log), c.rows) << c.what;
}

TEST(CsvReader, AnOverlongLineSpoilsItsRowAndReadingGoesOn) {
  const CsvDialect small{.longestLine = 8};
  // The limit is inclusive and leaves out the line end: eight characters pass. A row that is too
  // long comes back without fields, even those read before the long line.
  EXPECT_EQ(Rows("12345678\n123456789,x\nok\n", small),
            (std::vector<std::string>{"1:12345678|", "2: too long", "3:ok|"}));
  // Inside quotes too: the row ends at the long line, the next line starts afresh.
  EXPECT_EQ(Rows("\"ab\n0123456789\nok\n", small), (std::vector<std::string>{"1: too long", "3:ok|"}));
}

TEST(CsvReader, TheSeparatorFoundFromTheHeader) {
  struct Case {
    const char* what;
    std::string text;
    char separator;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"semicolons", "Date;Time;Number;Minutes\n2027-01-02;10:00;\"1,5\";3\n", ';',
       {"1:Date|Time|Number|Minutes|", "2:2027-01-02|10:00|1,5|3|"}},
      {"tabs", "a\tb\tc\n1\t2,5\t3\n", '\t', {"1:a|b|c|", "2:1|2,5|3|"}},
      {"commas win a tie", "a,b;c\n", ',', {"1:a|b;c|"}},
      {"a separator inside quotes does not count", "\"a;b;c\",d\n", ',', {"1:a;b;c|d|"}},
      {"one column", "number\n1\n", ',', {"1:number|", "2:1|"}},
      {"Excel's line that names it", "sep=;\r\nDate;Number,Name\n1;2,5\n", ';', {"2:Date|Number,Name|", "3:1|2,5|"}},
      {"named after a byte order mark, in capitals", "\xEF\xBB\xBFSEP=\t\na,b\tc\n", '\t', {"2:a,b|c|"}},
      {"named alone", "sep=,", ',', {}},
      {"no such line: a header of its own", "sep=;x\na\n", ';', {"1:sep=|x|", "2:a|"}},
  };
  for (const Case& c : cases) {
    platform::TextBuffer buffer(c.text);
    platform::CsvReader reader(buffer, {.separator = platform::kFindSeparator});
    std::vector<std::string> rows;
    for (CsvRow row; reader.Next(row);) {
      std::string shown = std::to_string(row.line) + ":";
      for (const std::string& f : row.fields) shown += f + "|";
      rows.push_back(shown);
    }
    // Asked after the rows are read; "named alone" shows that the separator is known even when no
    // row came out.
    EXPECT_EQ(reader.Separator(), c.separator) << c.what;
    EXPECT_EQ(rows, c.rows) << c.what;
  }
}

TEST(FindColumns, ByNameAndVariantsInAnyCaseAndPadding) {
  const std::vector<std::string> header = {" Date ", "TIME", "\tphone number", "Minutes", "date"};
  // The result has one index per list of names, in the order of the lists, with -1 where nothing
  // matches. Both " Date " and "date" fit the first list, and the lower index wins.
  EXPECT_EQ(platform::FindColumns(header, {{"date"}, {"Number", "Phone Number"}, {"minutes"}, {"city"}}),
            (std::vector<int>{0, 2, 3, -1}));
  // The first column that is one of the names, whichever name it is.
  EXPECT_EQ(platform::FindColumns({"Duration", "Minutes"}, {{"minutes", "duration"}}), std::vector<int>{0});
  // An empty header still gives one entry per list, not an empty result.
  EXPECT_EQ(platform::FindColumns({}, {{"x"}}), std::vector<int>{-1});
}

// Every column of the names, so that a reader knows when two claim one part.
TEST(ColumnsNamed, EveryColumnThatIsOneOfTheNames) {
  // The whole name must match once case and padding are set aside: "Called Number" is not found by
  // "number". Indexes come in header order, whatever the order of the names.
  const std::vector<std::string> header = {"Phone", " number ", "Called Number", "PHONE"};
  const std::vector<std::pair<std::vector<std::string_view>, std::vector<int>>> cases = {
      {{"phone", "number"}, {0, 1, 3}},
      {{"called number"}, {2}},
      {{"to"}, {}},
      {{}, {}},
  };
  for (const auto& [names, columns] : cases) EXPECT_EQ(platform::ColumnsNamed(header, names), columns);
}

TEST(CsvField, QuotedOnlyWhereAReaderWouldMisreadIt) {
  struct Case {
    std::string text;
    char separator;
    std::string written;
  };
  // Whether a semicolon needs quotes depends on the separator in use. A leading blank is quoted, a
  // trailing one is not.
  const Case cases[] = {
      {"plain", ',', "plain"},
      {"", ',', ""},
      {"a,b", ',', "\"a,b\""},
      {"a;b", ',', "a;b"},
      {"a;b", ';', "\"a;b\""},
      {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
      {"two\nlines", ',', "\"two\nlines\""},
      {"cr\ralone", ',', "\"cr\ralone\""},
      {" leading blank", ',', "\" leading blank\""},
      {"trailing blank ", ',', "trailing blank "},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::CsvField(c.text, c.separator), c.written) << c.text;
  // The empty last field still gets its comma before it, so the line reads back as three fields.
  EXPECT_EQ(platform::CsvLine({"a", "b,c", ""}, ',', "\r\n"), "a,\"b,c\",\r\n");
}

TEST(CsvField, WhatIsWrittenReadsBackTheSame) {
  const std::vector<std::string> fields = {"", " x", "a,b", "\"", "l1\nl2", "l1\r\nl2", "semi;colon", "tab\there"};
  for (char separator : {',', ';', '\t'}) {
    const std::string text = platform::CsvLine(fields, separator) + platform::CsvLine({"end"}, separator);
    platform::TextBuffer buffer(text);
    platform::CsvReader reader(buffer, {.separator = separator});
    CsvRow row;
    ASSERT_TRUE(reader.Next(row));
    // A CR LF inside a field reads back as the one line end it stands for.
    std::vector<std::string> expected = fields;
    // Index 5 is the field with the CR LF; it must be changed along with the list above.
    expected[5] = "l1\nl2";
    EXPECT_EQ(row.fields, expected) << separator;
    ASSERT_TRUE(reader.Next(row));
    EXPECT_EQ(row.fields, std::vector<std::string>{"end"});
    EXPECT_EQ(row.line, 4);
    // The line end after "end" must not produce another, empty row.
    EXPECT_FALSE(reader.Next(row));
  }
}

}  // namespace
