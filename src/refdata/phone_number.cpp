#include "refdata/phone_number.h"

#include <algorithm>
#include <iterator>

namespace refdata {

std::optional<AreaCode> AreaCode::Parse(std::string_view digits) {
  if (digits.size() != 3) return std::nullopt;
  int code = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    code = code * 10 + (c - '0');
  }
  return AreaCode(code);
}

std::string AreaCode::Text() const {
  const std::string digits = std::to_string(code_);
  return std::string(3 - digits.size(), '0') + digits;
}

namespace {

// Keypad digit of each capital letter A-Z, as keypads have carried them since Q and Z
// joined 7 and 9.
constexpr std::string_view kKeypadLetters = "22233344455566677778889999";

}  // namespace

std::string ConvertVanity(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c >= '0' && c <= '9') out += c;
    else if (c >= 'A' && c <= 'Z') out += kKeypadLetters[static_cast<std::size_t>(c - 'A')];
    else if (c == '-' || c == ' ') out += '-';
    else out += '_';
  }
  return out;
}

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where an extension begins ("x5", " ext. 5", " extension 12", ";ext=5" as a tel: URI of
// a vCard writes it, and a pause: "#5", ",,5"): a marker after a digit or a blank, then digits to the end. Vanity
// letters (1-800-XEROX) are no marker, since no digits alone follow them.
std::optional<std::size_t> ExtensionAt(std::string_view text, std::string& extension) {
  std::size_t end = text.size();
  while (end > 0 && Blank(text[end - 1])) --end;
  std::size_t digits = end;
  while (digits > 0 && Digit(text[digits - 1])) --digits;
  if (digits == end || end - digits > 6) return std::nullopt;
  std::size_t marker = digits;
  while (marker > 0 && (Blank(text[marker - 1]) || text[marker - 1] == '.' || text[marker - 1] == ':' ||
                        text[marker - 1] == '='))
    --marker;
  // A pause or a key pressed after the call is answered, as phones write an extension:
  // "#5", ",5", ",,5" or ";5" after a whole number (seven digits or more before it).
  std::size_t pause = digits;
  while (pause > 0 && Blank(text[pause - 1])) --pause;
  std::size_t marks = pause;
  if (marks > 0 && (text[marks - 1] == '#' || text[marks - 1] == ';')) --marks;
  else
    while (marks > 0 && text[marks - 1] == ',') --marks;
  if (marks < pause) {
    const std::string_view before = text.substr(0, marks);
    if (std::count_if(before.begin(), before.end(), Digit) >= 7) {
      extension = std::string(text.substr(digits, end - digits));
      return marks;
    }
  }
  for (std::string_view word : {"extension", "ext", "x"}) {
    if (marker < word.size()) continue;
    const std::size_t from = marker - word.size();
    bool same = true;
    for (std::size_t i = 0; i < word.size(); ++i) same = same && Lower(text[from + i]) == word[i];
    if (!same || from == 0) continue;
    const char before = text[from - 1];
    if (!Digit(before) && !Blank(before) && before != ',' && before != ';') continue;
    extension = std::string(text.substr(digits, end - digits));
    return from;
  }
  return std::nullopt;
}

// The length of the + or 011 that begins a number dialled abroad (or 00, the prefix of
// calls abroad in most of the world outside North America: "00 44 20 ..."), or 0. No
// number of the NANP begins with 0.
std::size_t DialledAbroadLead(std::string_view text) {
  if (!text.empty() && text[0] == '+') return 1;
  if (text.substr(0, 3) == "011") return 3;
  if (text.substr(0, 2) == "00") return 2;
  return 0;
}

// Numbers abroad are written in digits: letters are no keypad letters there.
std::string DigitsOf(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (Digit(c)) digits += c;
  return digits;
}

// A number abroad without the "(0)" of the trunk digit that many write after the country
// code, "+44 (0) 20 7946 0000": it is dialled only at home.
std::string WithoutTrunkZero(std::string_view text) {
  std::string out(text);
  for (std::size_t at = out.find('('); at != std::string::npos; at = out.find('(', at + 1)) {
    std::size_t zero = at + 1;
    while (zero < out.size() && Blank(out[zero])) ++zero;
    if (zero >= out.size() || out[zero] != '0') continue;
    std::size_t close = zero + 1;
    while (close < out.size() && Blank(out[close])) ++close;
    if (close < out.size() && out[close] == ')') out.erase(at, close + 1 - at);
  }
  return out;
}

}  // namespace

std::string DigitsAbroad(std::string_view text) {
  std::string digits = DigitsOf(WithoutTrunkZero(text));
  // Mexico's mobile numbers were written with a 1 after 52 until 2019, and still are: the
  // ten digits after it are the number.
  if (digits.size() == 13 && digits.starts_with("521")) digits.erase(2, 1);
  return digits;
}

bool DialledAbroad(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  const std::size_t lead = DialledAbroadLead(text);
  if (lead == 0) return false;
  const std::string digits = DigitsOf(text.substr(lead));
  return digits.empty() || digits[0] != '1';
}

bool TollFreeAreaCode(std::string_view areaCode) {
  static constexpr std::string_view kCodes[] = {"800", "888", "877", "866", "855", "844", "833"};
  // Every number of a log is asked about: most are told apart by their first digit.
  static_assert(std::all_of(std::begin(kCodes), std::end(kCodes), [](std::string_view c) { return c[0] == '8'; }));
  if (areaCode.empty() || areaCode[0] != '8') return false;
  for (std::string_view code : kCodes)
    if (areaCode == code) return true;
  return false;
}

bool PhoneNumber::TollFree() const { return TollFreeAreaCode(areaCode); }

bool PhoneNumber::NorthAmerican() const {
  if (Abroad()) return false;
  return plusOne || TollFree() || (!areaCode.empty() && !prefix.empty() && !lineNumber.empty());
}

PhoneNumber ParsePhoneNumber(std::string_view text, ThreeDigits three) {
  PhoneNumber out;
  if (std::optional<std::size_t> at = ExtensionAt(text, out.extension)) text = text.substr(0, *at);
  std::size_t start = 0;
  while (start < text.size() && Blank(text[start])) ++start;
  text = text.substr(start);
  if (const std::size_t lead = DialledAbroadLead(text)) {
    std::string abroad = DigitsAbroad(text.substr(lead));
    if (abroad.empty() || abroad[0] != '1') {
      out.abroad = abroad;
      return out;
    }
    text = text.substr(lead);
    out.plusOne = true;
  }
  // The digits of ConvertVanity's result, made at once: its other characters are no digits.
  std::string digits;
  for (char c : text) {
    if (Digit(c)) digits += c;
    else if (c >= 'A' && c <= 'Z') digits += kKeypadLetters[static_cast<std::size_t>(c - 'A')];
  }
  if (!digits.empty() && digits[0] == '1') {
    digits.erase(0, 1);
    out.accessDigit = true;
  }

  // Only an area code has 0 or 1 as its middle digit.
  const bool areaFirst = digits.size() >= 2 && (digits[1] == '0' || digits[1] == '1');
  switch (digits.size()) {
    case 3:
      (areaFirst && three == ThreeDigits::kByMiddleDigit ? out.areaCode : out.prefix) = digits;
      break;
    case 4:
      out.lineNumber = digits;
      break;
    case 6:
      if (areaFirst || three == ThreeDigits::kPrefix) out.areaCode = digits.substr(0, 3);
      if (!areaFirst || three == ThreeDigits::kPrefix) out.prefix = digits.substr(3, 3);
      break;
    case 7:
      out.prefix = digits.substr(0, 3);
      out.lineNumber = digits.substr(3, 4);
      break;
    case 10:
      out.areaCode = digits.substr(0, 3);
      out.prefix = digits.substr(3, 3);
      out.lineNumber = digits.substr(6, 4);
      break;
    default:
      break;
  }
  return out;
}

}  // namespace refdata
