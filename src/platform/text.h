#pragma once
// The text basics every layer uses: number text, numeric value, trimming.
// Texts hold one byte per code page 437 character.
#include <string>
#include <string_view>

namespace platform {

// Shortest decimal form of a 4-byte real with up to seven significant digits and no
// trailing zeros, preceded by a blank when it is 0 or more: 10 -> " 10", -8 -> "-8",
// 117.15 -> " 117.15", 0.5 -> " 0.5". Never an exponent.
std::string NumberText(float value);
// The number written at the start of text after leading blanks (sign, digits, point,
// exponent); 0 when there is none.
float NumericValue(std::string_view text);
// True when the value is a whole number from `low` to `high`: the test for a number read
// from a file or a stored lookup that stands for a position or a record.
bool WholeNumberIn(float value, float low, float high);

// Position (from 1) of the last character that is not a blank; 0 for an empty or all-blank text.
int LastNonBlank(std::string_view text);
// The text without the `blanks` (the blank alone by default; " \t" for blanks and tabs)
// at its start and end.
std::string TrimBlanks(std::string_view text, std::string_view blanks = " ");
// The same as a view into `text`.
std::string_view TrimmedView(std::string_view text, std::string_view blanks = " ");
// The text without the `blanks` at its end.
std::string_view TrimTrailing(std::string_view text, std::string_view blanks = " ");
// Letters a-z as A-Z; every other byte unchanged.
std::string UpperCase(std::string_view text);
// The same, in the text's own storage.
void MakeUpperCase(std::string& text);
// A name as it is compared whatever its case and padding: trimmed of `blanks`, upper case.
std::string UpperTrimmed(std::string_view text, std::string_view blanks = " ");
// True when the text is not empty and holds the digits 0-9 alone.
bool AllDigits(std::string_view text);
// The text in at most `width` characters: a longer one cut to width - 3 and "..." (below
// a width of 3, to the width alone).
std::string Shortened(std::string_view text, std::size_t width);

}  // namespace platform
