#pragma once
// Telephone numbers as users type them: letters of the keypad, dashes, a leading 1.
#include <optional>
#include <string>
#include <string_view>

namespace refdata {

// An area code, parsed once from its three digits: what the setup keeps and the lookups
// of the caller's own code take.
class AreaCode {
 public:
  constexpr AreaCode() = default;  // 000, which no caller has
  constexpr explicit AreaCode(int code) : code_(code >= 0 && code <= 999 ? code : 0) {}
  // The code of exactly three digits; nothing for any other text.
  static std::optional<AreaCode> Parse(std::string_view digits);

  std::string Text() const;  // three digits, "619"
  float Number() const { return static_cast<float>(code_); }
  bool operator==(const AreaCode&) const = default;

 private:
  int code_ = 0;
};

// One character for each character of the text: digits stay, capital letters become
// their digit on today's keypad (Q on 7, Z on 9), "-" and blanks become "-", everything
// else (lower-case letters too) "_".
std::string ConvertVanity(std::string_view text);

struct PhoneNumber {
  std::string areaCode;    // "" or 3 digits
  std::string prefix;      // "" or 3 digits
  std::string lineNumber;  // "" or 4 digits
  bool accessDigit = false;  // a leading 1 (the long-distance access digit) was removed
  // A number dialled abroad ("+52 844 ...", "011 52 844 ..."): its digits after + or 011,
  // country code first, and no parts above. "+1" and "011 1" lead a number of the NANP,
  // which is read as if they were not there.
  std::string abroad;
  std::string extension;  // the digits after "x", "ext." or "extension", left out of the number
  bool plusOne = false;   // written with "+1" or "011 1": the NANP's own country code

  bool Abroad() const { return !abroad.empty(); }
  // An area code of the toll-free numbers (800, 888, 877, 866, 855, 844, 833).
  bool TollFree() const;
  // A number of the North American plan, whatever kind of call is asked for: one written
  // with +1, a whole ten digits (led by 1 or not), or a toll-free code. None of them is
  // ever a country code: (212) 555-0142 is New York, not Morocco's 212.
  bool NorthAmerican() const;
};

// How three digits alone are read: by their middle digit (0 or 1 an area code, as only area
// codes had before 1995, else a prefix), or as a prefix whatever it is, where the field
// asks for a prefix (since 1995 prefixes such as 209 or 401 have a middle 0 or 1 too). Where
// the field asks for a prefix, six digits are an area code and its prefix (760-435).
enum class ThreeDigits { kByMiddleDigit, kPrefix };

// The one place where a typed number becomes its parts. An extension at the end is set
// apart first; a leading + or 011 makes it a number abroad unless a 1 follows. Else the
// digits of ConvertVanity's result, less one leading 1, split by their count: 3 as `three` says; 4 a line number;
// 6 an area code (digits 1-3, middle digit 0 or 1) or else a prefix (digits 4-6); 7 prefix
// and line number; 10 all three; any other count nothing.
PhoneNumber ParsePhoneNumber(std::string_view text, ThreeDigits three = ThreeDigits::kByMiddleDigit);

// The digits of a number abroad as written after its + or 011 (or alone, where a call
// abroad is asked for): country code first, without the "(0)" of the trunk digit that is
// dialled only at home ("+44 (0) 20 7946 0000") or the 1 once written before a Mexican
// mobile's ten digits ("+52 1 844 123 4567"); letters are no keypad letters there.
std::string DigitsAbroad(std::string_view text);

// A number dialled abroad: + or 011 and then any country code but 1 (or none yet, as in
// "+" before a country's name).
bool DialledAbroad(std::string_view text);

// Calls to these area codes are paid by the number called.
bool TollFreeAreaCode(std::string_view areaCode);

}  // namespace refdata
