// Typed telephone numbers: ConvertVanity keeps one character per character and gives only
// digits, "-" and "_"; ParsePhoneNumber gives parts of the right sizes or none, made of
// the digits that were typed.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "refdata/phone_number.h"

namespace {
bool Digits(const std::string& text, std::size_t count) {
  return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = fuzzing::AsText(data, size);
  std::string vanity = refdata::ConvertVanity(text);
  FUZZ_CHECK(vanity.size() == text.size());
  FUZZ_CHECK(vanity.find_first_not_of("0123456789-_") == std::string::npos);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] >= '0' && text[i] <= '9') FUZZ_CHECK(vanity[i] == text[i]);

  refdata::PhoneNumber number = refdata::ParsePhoneNumber(text);
  FUZZ_CHECK(number.areaCode.empty() || Digits(number.areaCode, 3));
  FUZZ_CHECK(number.prefix.empty() || Digits(number.prefix, 3));
  FUZZ_CHECK(number.lineNumber.empty() || Digits(number.lineNumber, 4));
  std::string parts = number.areaCode + number.prefix + number.lineNumber;
  // A number abroad has no parts, only digits that were typed.
  if (number.Abroad()) FUZZ_CHECK(parts.empty() && refdata::DialledAbroad(text));
  for (char c : number.abroad) FUZZ_CHECK(c >= '0' && c <= '9');
  FUZZ_CHECK(number.extension.size() <= 6);
  // What follows holds of a number without an extension or a +/011 lead.
  if (!number.extension.empty() || text.find_first_of("+") != std::string_view::npos ||
      text.find("011") != std::string_view::npos)
    return 0;
  std::string digits;
  for (char c : vanity)
    if (c >= '0' && c <= '9') digits += c;
  // The parts are the typed digits in order; seven or ten of them (less one leading 1)
  // are taken whole.
  FUZZ_CHECK(digits.find(parts) != std::string::npos);
  std::string body = !digits.empty() && digits[0] == '1' ? digits.substr(1) : digits;
  if (body.size() == 7 || body.size() == 10) FUZZ_CHECK(parts == body);
  // Three or six digits are an area code only when the middle digit of one says so.
  if ((body.size() == 3 || body.size() == 6) && !number.areaCode.empty())
    FUZZ_CHECK(number.areaCode[1] == '0' || number.areaCode[1] == '1');
  if (body.size() != 3 && body.size() != 4 && body.size() != 6 && body.size() != 7 && body.size() != 10)
    FUZZ_CHECK(parts.empty());
  return 0;
}
