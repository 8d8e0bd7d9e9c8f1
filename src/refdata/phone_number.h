#pragma once
// Telephone numbers as users type them: letters of the keypad, dashes, a leading 1.
#include <string>
#include <string_view>

namespace refdata {

// One character for each character of the text: digits stay, keypad letters (capitals
// only; no Q or Z) become their digit, "-" and blanks become "-", everything else "_".
std::string ConvertVanity(std::string_view text);

struct PhoneNumber {
  std::string areaCode;    // "" or 3 digits
  std::string prefix;      // "" or 3 digits
  std::string lineNumber;  // "" or 4 digits
  bool accessDigit = false;  // a leading 1 (the long-distance access digit) was removed
};

// The one place where a typed number becomes its parts: the digits of ConvertVanity's
// result, less one leading 1, split by their count: 3 an area code (middle digit 0 or 1)
// or a prefix; 4 a line number; 6 an area code (digits 1-3, middle digit 0 or 1) or else
// a prefix (digits 4-6); 7 prefix and line number; 10 all three; any other count nothing.
PhoneNumber ParsePhoneNumber(std::string_view text);

}  // namespace refdata
