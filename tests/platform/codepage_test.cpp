/*
 * Checks the conversions between Unicode, UTF-8 and code page 437 against small tables, and by a
 * round trip through UTF-8 of codes 1 to 255.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, UnicodeCharactersTakeTheirOwnCodeElseTheNearestLetter) {
  struct Case {
    char32_t from;
    char code;
  };
  // A letter the code page lacks falls back to its base letter, as U'Ł' to 'L'; what has no
  // likeness gives '?', and so does a tab, although 9 is a code too.
  const Case cases[] = {
      {U'A', 'A'},       {U' ', ' '},         {U'~', '~'},      {U'é', '\x82'},  {U'Ñ', '\xA5'},
      {U'ß', '\xE1'},    {U'☺', '\x01'},      {U'⌂', '\x7F'},   {U'\u00A0', '\xFF'},
      {U'Ł', 'L'},       {U'ő', 'o'},         {U'Š', 'S'},      {U'ț', 't'},     {U'Ø', 'O'},
      {U'À', 'A'},       {U'ấ', 'a'},         {U'ý', 'y'},      {U'\u2019', '\''}, {U'\u201C', '"'},
      {U'\u2013', '-'},  {U'Ж', '?'},         {U'中', '?'},     {U'\t', '?'},    {0xFFFD, '?'},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Cp437FromUnicode(c.from), c.code) << std::hex << static_cast<unsigned>(c.from);
}

TEST(CodePage, EveryCodeComesBackFromItsUtf8Form) {
  for (int code = 1; code < 256; ++code) {
    const std::string one(1, static_cast<char>(code));
    EXPECT_EQ(platform::Utf8ToCp437(platform::Cp437ToUtf8(one)), one) << code;
  }
}

TEST(CodePage, MalformedUtf8IsNoCharacter) {
  struct Case {
    std::string bytes;
    std::u32string decoded;
  };
  // The number of replacements counts: C0 and AF give one each, the surrogate's three bytes one
  // together, and the '(' after C3 is kept.
  const Case cases[] = {
      {"a\xC3\xA9z", U"aéz"},
      {"\xC3", U"\uFFFD"},               // cut short at the end
      {"\xC3(", U"\uFFFD("},             // a continuation that is none
      {"\xC0\xAF", U"\uFFFD\uFFFD"},     // overlong
      {"\xED\xA0\x80", U"\uFFFD"},     // a surrogate
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xFF", U"\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::DecodeUtf8(c.bytes), c.decoded) << c.bytes;
}

}  // namespace
