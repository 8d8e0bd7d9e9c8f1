/*
 * Pins down how a comma-separated line is cut into fields. NextField takes one field from a
 * position counted from 1 and returns the position after its comma, or 0 when nothing more
 * follows. SplitFields gives the fields of a whole line as a list, and FieldAt reads from that
 * list, with an empty string past its end.
 */
#include "refdata/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using refdata::NextField;
using refdata::SplitFields;

TEST(NextField, FieldAndFollowingPosition) {
  struct Case { const char* line; int position; const char* field; int next; };
  // In the quoted San Diego line the quotes stand at 1 and 15 and the separating comma at 16, so
  // the next field starts at 17. The comma at 11 is part of the field.
  const Case cases[] = {
      {"ABC  ,DEF", 1, "ABC  ", 7},  // blanks before the comma belong to the field
      {"ABC  ,DEF", 7, "DEF", 0},
      {"ABC  ,DEF", 10, "", 0},      // past the end of the line
      {"ABC  ,DEF", 0, "", 0},
      {"  X", 1, "X", 0},
      {"A,B,   ", 3, "B", 0},        // a trailing comma opens nothing
      {"\"SAN DIEGO, CA\",5", 1, "SAN DIEGO, CA", 17},
      {"\"AB\"xyz,C", 1, "AB", 9},    // text between the closing quote and the comma is ignored
      {"\"AB\"", 1, "AB", 0},
      {"\"OPEN, ENDED   ", 1, "OPEN, ENDED", 0},
      {"\"", 1, "", 0},
      {"** END", 1, "END", 0},
      {"** END", 4, "END", 0},
      {"** HELP,X", 1, "HELP", 9},
      {"**", 1, "**", 0},
      {"** ", 1, "**", 0},           // too short for a section name: the marker stays
      {"   ", 1, "", 0},
      {"X ,  ", 1, "X ", 0},
  };
  for (const auto& c : cases) {
    auto r = NextField(c.line, c.position);
    EXPECT_EQ(r.field, c.field) << "[" << c.line << "] from " << c.position;
    EXPECT_EQ(r.next, c.next) << "[" << c.line << "] from " << c.position;
  }
}

TEST(SplitFields, WholeLines) {
  struct Case { const char* line; std::vector<std::string> fields; };
  // An empty field between commas is kept, a trailing comma adds none, and a blank line still
  // gives one empty field.
  const Case cases[] = {
      {"", {""}},
      {"    ", {""}},
      {"  X", {"X"}},
      {"A,,B", {"A", "", "B"}},
      {"A,B,", {"A", "B"}},
      {",A", {"", "A"}},
      {"\"SAN DIEGO, CA\",5", {"SAN DIEGO, CA", "5"}},
      {"** END", {"END"}},
      {"** HELP,X", {"HELP", "X"}},
      {"** PACIFIC BELL OF SAN DIEGO,900101,L  ", {"PACIFIC BELL OF SAN DIEGO", "900101", "L"}},
      {"**", {"**"}},
      {"619 , 4,  8 ,10", {"619 ", "4", "8 ", "10"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitFields(c.line), c.fields) << "[" << c.line << "]";
}

TEST(SplitFields, KeepsEveryFieldOfALongLine) {
  std::string line;
  for (int i = 0; i < 30; ++i) line += (i ? "," : "") + std::to_string(i);
  auto fields = SplitFields(line);
  ASSERT_EQ(fields.size(), 30u);
  EXPECT_EQ(fields[29], "29");
  EXPECT_EQ(refdata::FieldAt(fields, 29), "29");
  EXPECT_EQ(refdata::FieldAt(fields, 30), "");
}

}  // namespace
