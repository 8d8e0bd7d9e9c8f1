#include "refdata/phone_number.h"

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

std::string ConvertVanity(std::string_view text) {
  // Keypad digit of each capital letter A-Z, as keypads have carried them since Q and Z
  // joined 7 and 9.
  static constexpr std::string_view kLetters = "22233344455566677778889999";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c >= '0' && c <= '9') out += c;
    else if (c >= 'A' && c <= 'Z') out += kLetters[static_cast<std::size_t>(c - 'A')];
    else if (c == '-' || c == ' ') out += '-';
    else out += '_';
  }
  return out;
}

PhoneNumber ParsePhoneNumber(std::string_view text, ThreeDigits three) {
  std::string digits;
  for (char c : ConvertVanity(text))
    if (c >= '0' && c <= '9') digits += c;
  PhoneNumber out;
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
