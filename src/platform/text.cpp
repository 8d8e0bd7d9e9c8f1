/*
 * Turns 4-byte reals into text and back, and trims, upper-cases, tests and shortens strings. No
 * state is kept between calls, so the functions can be called in any order. UpperTrimmed builds on
 * TrimBlanks, which copies what TrimmedView finds. The functions that return a string_view point
 * into the caller's text, which must outlive the result.
 */
#include "platform/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

std::string NumberText(float value) {
  if (value == 0 || std::isnan(value)) return " 0";
  double v = value;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  std::string s = buf;
  // %.7g switches to an exponent from 1e7 up and below 0.0001. An infinity prints without an 'e'
  // and so skips this branch, where its logarithm could not be cast to int.
  if (s.find('e') != std::string::npos) {
    // Round to seven significant digits, then write it out without an exponent.
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    // Leaves seven significant digits: 0.00002 has exponent -5, so 11 decimals give 0.00002000000,
    // which the trimming below cuts to 0.00002.
    int decimals = exponent >= 6 ? 0 : 6 - exponent;
    double scale = std::pow(10.0, exponent - 6);
    // A large value is rounded in units of its seventh digit, since %.0f alone would print the
    // digits beyond it: 16777216 has scale 10, 1677721.6 rounds to 1677722, and the text is
    // 16777220.
    double rounded = exponent >= 6 ? std::round(v / scale) * scale : v;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    s = buf;
    // Zeros go only when a point precedes them; the last zero of 16777220 is part of the number.
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
  }
  if (s == "-0") s = "0";
  return s[0] == '-' ? s : " " + s;
}

bool WholeNumberIn(float value, float low, float high) {
  // Both bounds are included; NaN and the infinities fail whatever the bounds.
  return std::isfinite(value) && value >= low && value <= high && value == std::floor(value);
}

float NumericValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  // A sign or a point alone is no number. Past this test there is at least one digit, so number[0]
  // below exists.
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    std::size_t k = j;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
    // The exponent counts only when a digit follows its letter and sign: "5E+2" is read whole,
    // "5EX" as 5.
    if (k > j) i = k;
  }
  // from_chars reads what strtof reads (correctly rounded) without a copy, but takes no
  // plus sign and no D exponent, and leaves out-of-range values to strtof's infinity.
  std::string_view number = text.substr(start, i - start);
  if (number[0] == '+') number.remove_prefix(1);
  if (number.find_first_of("dD") == std::string_view::npos) {
    float value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc() && end == number.data() + number.size()) return value;
  }
  std::string copy(number);
  for (char& c : copy) if (c == 'd' || c == 'D') c = 'e';
  return std::strtof(copy.c_str(), nullptr);
}

int LastNonBlank(std::string_view text) {
  for (int i = static_cast<int>(text.size()); i > 0; --i)
    if (text[i - 1] != ' ') return i;
  return 0;
}

std::string TrimBlanks(std::string_view text, std::string_view blanks) {
  return std::string(TrimmedView(text, blanks));
}

std::string_view TrimmedView(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  // A non-blank character exists here, so the second search succeeds: "  ab " gives first 2, last
  // 3 and length 2.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view TrimTrailing(std::string_view text, std::string_view blanks) {
  const std::size_t last = text.find_last_not_of(blanks);
  return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

void MakeUpperCase(std::string& text) {
  // A plain byte range instead of toupper keeps the result independent of the locale and leaves
  // code page 437 bytes above 127 alone.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  MakeUpperCase(out);
  return out;
}

std::string UpperTrimmed(std::string_view text, std::string_view blanks) {
  return UpperCase(TrimBlanks(text, blanks));
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string Shortened(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  if (width < 3) return std::string(text.substr(0, width));  // no room for the dots
  // "San Francisco" at width 8 keeps five characters, "San F...".
  return std::string(text.substr(0, width - 3)) + "...";
}

}  // namespace platform
