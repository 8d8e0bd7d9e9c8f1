#include "rates/date_parser.h"

#include <array>
#include <cstdint>

namespace rates {
namespace {

// A month's name gives the month's part: kParts counts the parts a text gives.
enum class Part { kYear, kMonth, kDay, kHour, kMinute, kSecond, kShortYear, kMeridiem, kMonthName, kLiteral };
constexpr std::size_t kParts = 8;

struct Token {
  Part part;
  std::size_t minDigits, maxDigits;  // for the parts that are numbers
  char literal;                      // for kLiteral
};

// The tokens of a form, longest name first ("MM" before "M").
struct Name {
  std::string_view text;
  Part part;
  std::size_t minDigits, maxDigits;
};
constexpr std::array<Name, 12> kNames = {{
    {"AM", Part::kMeridiem, 0, 0},
    {"YYYY", Part::kYear, 4, 4},
    {"YY", Part::kShortYear, 2, 2},
    {"MMM", Part::kMonthName, 0, 0},
    {"MM", Part::kMonth, 2, 2},
    {"M", Part::kMonth, 1, 2},
    {"DD", Part::kDay, 2, 2},
    {"D", Part::kDay, 1, 2},
    {"hh", Part::kHour, 2, 2},
    {"h", Part::kHour, 1, 2},
    {"mm", Part::kMinute, 2, 2},
    {"ss", Part::kSecond, 2, 2},
}};

// The names of one first character stand together in the table, so that a form's character
// is matched against those alone: the first of them for each character (none: the size).
constexpr std::array<std::uint8_t, 256> kFirstName = [] {
  std::array<std::uint8_t, 256> first{};
  first.fill(kNames.size());
  for (std::size_t k = kNames.size(); k-- > 0;) first[static_cast<unsigned char>(kNames[k].text.front())] = k;
  return first;
}();
constexpr bool NamesOfACharacterStandTogether() {
  for (std::size_t k = 1; k < kNames.size(); ++k)
    if (kNames[k].text.front() != kNames[k - 1].text.front() &&
        kFirstName[static_cast<unsigned char>(kNames[k].text.front())] != k)
      return false;
  return true;
}
static_assert(NamesOfACharacterStandTogether());

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The month (1-12) that a word names in English, whole or by its first three letters
// (Sept too), in any case; 0 for none.
int MonthNamed(std::string_view word) {
  static constexpr std::string_view kMonths[] = {"january", "february", "march",     "april",   "may",      "june",
                                                 "july",    "august",   "september", "october", "november", "december"};
  if (word.size() < 3) return 0;
  auto same = [&word](std::string_view name, std::size_t size) {
    if (word.size() != size) return false;
    for (std::size_t i = 0; i < size; ++i)
      if (Lower(word[i]) != name[i]) return false;
    return true;
  };
  for (std::size_t m = 0; m < 12; ++m)
    if (same(kMonths[m], kMonths[m].size()) || same(kMonths[m], 3) || (m == 8 && same(kMonths[m], 4))) return static_cast<int>(m) + 1;
  return 0;
}

// The month that the letters of `text` from `pos` name, `pos` moved past them; 0 for none.
int MonthNameAt(std::string_view text, std::size_t& pos) {
  std::size_t after = pos;
  while (after < text.size() && ((text[after] >= 'a' && text[after] <= 'z') || (text[after] >= 'A' && text[after] <= 'Z')))
    ++after;
  const int month = MonthNamed(text.substr(pos, after - pos));
  pos = after;
  return month;
}

// The next token of `form` from `at`, which it moves past it.
Token NextToken(std::string_view form, std::size_t& at) {
  // A character that begins no name stands for itself, whatever follows it.
  const char c = form[at];
  for (std::size_t k = kFirstName[static_cast<unsigned char>(c)]; k < kNames.size() && kNames[k].text.front() == c;
       ++k) {
    const Name& n = kNames[k];
    // Byte by byte: the names are a few letters, and a form is read at every date.
    bool same = at + n.text.size() <= form.size();
    for (std::size_t i = 1; same && i < n.text.size(); ++i) same = form[at + i] == n.text[i];
    if (same) {
      at += n.text.size();
      return {n.part, n.minDigits, n.maxDigits, 0};
    }
  }
  return {Part::kLiteral, 0, 0, form[at++]};
}

// The parts that `text` gives read as `form` (-1 for a part the form lacks); nothing when
// the text does not have the form's shape.
std::optional<std::array<int, kParts>> Match(std::string_view text, std::string_view form) {
  std::array<int, kParts> parts;
  parts.fill(-1);
  std::size_t pos = 0;
  for (std::size_t at = 0; at < form.size();) {
    const Token token = NextToken(form, at);
    if (token.part == Part::kLiteral) {
      if (pos >= text.size() || Lower(text[pos]) != Lower(token.literal)) return std::nullopt;
      ++pos;
      continue;
    }
    if (token.part == Part::kMeridiem) {
      // AM, PM, a.m., p.m. in either case: 0 or 12 hours to add.
      const char first = pos < text.size() ? Lower(text[pos]) : 0;
      if (first != 'a' && first != 'p') return std::nullopt;
      std::size_t after = pos + 1;
      if (after < text.size() && text[after] == '.') ++after;
      if (after >= text.size() || Lower(text[after]) != 'm') return std::nullopt;
      ++after;
      if (after < text.size() && text[after] == '.' && text[pos + 1] == '.') ++after;
      pos = after;
      parts[static_cast<std::size_t>(Part::kMeridiem)] = first == 'p' ? 12 : 0;
      continue;
    }
    if (token.part == Part::kMonthName) {
      const int month = MonthNameAt(text, pos);
      if (month == 0) return std::nullopt;
      parts[static_cast<std::size_t>(Part::kMonth)] = month;
      continue;
    }
    std::size_t digits = 0;
    int value = 0;
    while (digits < token.maxDigits && pos < text.size() && IsDigit(text[pos])) {
      value = value * 10 + (text[pos] - '0');
      ++pos;
      ++digits;
    }
    if (digits < token.minDigits) return std::nullopt;
    parts[static_cast<std::size_t>(token.part)] = value;
  }
  if (pos != text.size()) return std::nullopt;
  return parts;
}

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::optional<DateAndTime> ReadDateTime(std::string_view text, std::initializer_list<std::string_view> forms) {
  for (std::string_view form : forms) {
    const std::optional<std::array<int, kParts>> parts = Match(text, form);
    if (!parts) continue;
    auto [year, month, day, hour, minute, second, shortYear, meridiem] = *parts;
    // Two digits of a year are this century's, as a phone's export means them.
    if (shortYear >= 0) year = 2000 + shortYear;
    // A 12-hour clock: 12 AM is midnight, 12 PM noon.
    if (meridiem >= 0) {
      if (hour < 1 || hour > 12) continue;
      hour = hour % 12 + meridiem;
    }
    DateAndTime read;
    const bool anyDate = year >= 0 || month >= 0 || day >= 0;
    if (anyDate) {
      // A form names a whole date or none of it. Years count from 1: no calendar that
      // people write has a year 0.
      if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) continue;
      read.date = CalendarDate{year, month, day};
    }
    if (hour >= 0 || minute >= 0 || second >= 0) {
      if (hour < 0 || hour > 23 || minute > 59 || second > 59) continue;
      read.time = TimeOfDay{hour, minute < 0 ? 0 : minute, second < 0 ? 0 : second};
    }
    return read;
  }
  return std::nullopt;
}

}  // namespace rates
