/*
 * Pins the exact results of the text helpers: numbers to text and back, cutting to a width,
 * trimming and upper-casing. Tables of cases drive the first three tests, each failure printing
 * its input; the trimming test checks single calls.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, ShortestFormWithBlankForNonNegatives) {
  struct Case { float value; const char* text; };
  // Seven significant digits at most: 12345678 fits a float exactly, yet its text is rounded to
  // 12345680.
  const Case cases[] = {
      {10, " 10"}, {-8, "-8"}, {0, " 0"}, {117.15f, " 117.15"}, {32.717f, " 32.717"},
      {12.5f, " 12.5"}, {0.5f, " 0.5"}, {8191, " 8191"}, {1.0f / 3, " 0.3333333"},
      {12345678, " 12345680"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::NumberText(c.value), c.text) << c.value;
}

TEST(NumericValue, NumberAtStartAfterBlanks) {
  struct Case { const char* text; float value; };
  // Reading stops at the first character that cannot continue the number: the second blank in "
  // 619 555", or an E without digits in "12E". No number gives 0.
  const Case cases[] = {
      {" 117.15", 117.15f}, {"-8", -8}, {"abc", 0}, {"", 0}, {"  619 555", 619},
      {"1.5e2x", 150}, {"12E", 12}, {".5", 0.5f}, {"-", 0},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(platform::NumericValue(c.text), c.value) << c.text;
}

TEST(Shortened, CutWithDotsOnlyWhenLonger) {
  struct Case { const char* text; std::size_t width; const char* shortened; };
  // The dots count towards the width: 6 leaves three letters, 3 leaves none, and 2 has no room for
  // dots, so the text is just cut.
  const Case cases[] = {
      {"abcdef", 6, "abcdef"}, {"abcdefg", 6, "abc..."}, {"", 0, ""}, {"abc", 3, "abc"},
      {"abcd", 3, "..."}, {"abcd", 2, "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::Shortened(c.text, c.width), c.shortened) << c.text << " " << c.width;
}

TEST(TrimBlanks, EdgeCases) {
  EXPECT_EQ(platform::TrimBlanks("  x  "), "x");
  EXPECT_EQ(platform::TrimBlanks("   "), "");
  // The position counts from 1, so 0 can mean that there is none.
  EXPECT_EQ(platform::LastNonBlank("ab  "), 2);
  EXPECT_EQ(platform::LastNonBlank(""), 0);
  EXPECT_EQ(platform::TrimBlanks("\t x\t ", " \t"), "x");
  // Without a second argument only spaces are trimmed, so the outer tabs stay and shield the space
  // inside.
  EXPECT_EQ(platform::TrimBlanks("\t x\t "), "\t x\t");
  EXPECT_EQ(platform::TrimBlanks(" \t\r", " \t\r"), "");
  EXPECT_EQ(platform::TrimTrailing("  a b  "), "  a b");
  EXPECT_EQ(platform::TrimTrailing("   "), "");
  EXPECT_EQ(platform::UpperTrimmed("  Zip code\t", " \t"), "ZIP CODE");
  EXPECT_EQ(platform::UpperTrimmed("caf\x82 "), "CAF\x82");  // bytes past ASCII as they are
}

}  // namespace
