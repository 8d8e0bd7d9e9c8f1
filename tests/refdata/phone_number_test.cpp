#include "refdata/phone_number.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using refdata::ConvertVanity;
using refdata::ParsePhoneNumber;

TEST(ConvertVanity, KeypadTable) {
  struct Case { const char* text; const char* digits; };
  const Case cases[] = {
      {"1-212-CAR-RENT", "1-212-227-7368"},
      {"555 TAXI", "555-8294"},
      {"QUIZ", "7849"},  // today's keypad: Q on 7, Z on 9
      {"abc", "___"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "22233344455566677778889999"},
      {"(619)#*.", "_619____"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertVanity(c.text), c.digits) << c.text;
}

TEST(AreaCode, ParsedFromExactlyThreeDigits) {
  struct Case { const char* text; std::optional<const char*> area; };
  const Case cases[] = {
      {"619", "619"}, {"012", "012"}, {"000", "000"}, {"61", std::nullopt}, {"6190", std::nullopt},
      {"", std::nullopt}, {"6 9", std::nullopt}, {"-19", std::nullopt}, {"61A", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<refdata::AreaCode> parsed = refdata::AreaCode::Parse(c.text);
    ASSERT_EQ(parsed.has_value(), c.area.has_value()) << c.text;
    if (parsed) EXPECT_EQ(parsed->Text(), *c.area) << c.text;
  }
  EXPECT_EQ(refdata::AreaCode(760).Number(), 760.0f);
  EXPECT_EQ(refdata::AreaCode::Parse("858"), refdata::AreaCode(858));
}

TEST(ParsePhoneNumber, ByDigitCount) {
  struct Case { const char* text; const char* area; const char* prefix; const char* line; };
  const Case cases[] = {
      {"1-212-CAR-RENT", "212", "227", "7368"},
      {"555-TAXI", "", "555", "8294"},
      {"212", "212", "", ""},
      {"619", "619", "", ""},
      {"555", "", "555", ""},
      {"1555", "", "555", ""},          // the leading 1 goes first
      {"8294", "", "", "8294"},
      {"212555", "212", "", ""},        // six digits: an area code ...
      {"555821", "", "821", ""},        // ... or else the prefix from digits 4-6
      {"1 619 555", "619", "", ""},
      {"(619) 555-1212", "619", "555", "1212"},
      {"11-212-555-8294", "", "", ""},  // only one 1 removed: 11 digits
      {"12", "", "", ""},
      {"55512", "", "", ""},
      {"55512345", "", "", ""},
      {"555123456", "", "", ""},
      {"1", "", "", ""},
      {"", "", "", ""},
      {"qqzz", "", "", ""},
      {"QQZZ", "", "", "7799"},
  };
  for (const auto& c : cases) {
    auto n = ParsePhoneNumber(c.text);
    EXPECT_EQ(n.areaCode, c.area) << c.text;
    EXPECT_EQ(n.prefix, c.prefix) << c.text;
    EXPECT_EQ(n.lineNumber, c.line) << c.text;
  }
}

// A field that asks for a prefix takes three digits as one whatever the middle digit, and
// six as an area code and its prefix; longer numbers are read as everywhere else.
TEST(ParsePhoneNumber, ThreeDigitsInAPrefixFieldAreAPrefix) {
  struct Case { const char* text; const char* area; const char* prefix; const char* line; };
  const Case cases[] = {
      {"209", "", "209", ""}, {"216", "", "216", ""}, {"400", "", "400", ""}, {"401", "", "401", ""},
      {"555", "", "555", ""}, {"1-209", "", "209", ""},
      {"209-1234", "", "209", "1234"}, {"212555", "212", "555", ""}, {"760-435", "760", "435", ""},
      {"1-858-454", "858", "454", ""}, {"619-209-1234", "619", "209", "1234"},
  };
  for (const auto& c : cases) {
    auto n = ParsePhoneNumber(c.text, refdata::ThreeDigits::kPrefix);
    EXPECT_EQ(n.areaCode, c.area) << c.text;
    EXPECT_EQ(n.prefix, c.prefix) << c.text;
    EXPECT_EQ(n.lineNumber, c.line) << c.text;
  }
}

// The dialer tells an extension (four digits) from a 1 and four digits by it.
TEST(ParsePhoneNumber, SaysWhetherItRemovedTheAccessDigit) {
  EXPECT_TRUE(ParsePhoneNumber("1-8294").accessDigit);
  EXPECT_TRUE(ParsePhoneNumber("1-212-CAR-RENT").accessDigit);
  EXPECT_FALSE(ParsePhoneNumber("8294").accessDigit);
  EXPECT_FALSE(ParsePhoneNumber("555-TAXI").accessDigit);
}

}  // namespace

namespace {

// A number of the NANP reads the same however it is written: +1, 011 1, dots, brackets.
TEST(ParsePhoneNumber, NanpNumberHoweverWritten) {
  for (const char* text : {"+1 212 555 1234", "+1 (212) 555-1234", "1-212-555-1234", "212.555.1234",
                           "011 1 212 555 1234", "  +12125551234", "(212) 555-1234 x5", "212-555-1234 ext. 5",
                           "212 555 1234 Extension 12", "212-555-1234x5", "+1 212 555 1234 EXT 5",
                           "001 212 555 1234", "(212) 555-1234 #5", "212-555-1234,,5"}) {
    const refdata::PhoneNumber n = ParsePhoneNumber(text);
    EXPECT_EQ(n.areaCode, "212") << text;
    EXPECT_EQ(n.prefix, "555") << text;
    EXPECT_EQ(n.lineNumber, "1234") << text;
    EXPECT_FALSE(n.Abroad()) << text;
  }
}

TEST(ParsePhoneNumber, SetsAnExtensionApart) {
  struct Case { const char* text; const char* extension; const char* line; };
  const Case cases[] = {
      {"(212) 555-1234 x5", "5", "1234"},
      {"212-555-1234 ext. 5", "5", "1234"},
      {"212-555-1234 ext: 205", "205", "1234"},
      {"+1-212-555-1234;ext=5", "5", "1234"},  // a tel: URI's, as a vCard 4.0 writes it
      {"555-1234X12", "12", "1234"},
      {"1-800-XEROX", "", ""},        // vanity letters, not an extension
      {"1-800-GOT-JUNK", "", "5865"},
      {"555-TAXI", "", "8294"},
      {"x5", "", ""},                 // a marker with nothing before it is no extension
      // A pause or a key after a whole number, as phones write an extension.
      {"(212) 555-1234 #5", "5", "1234"},
      {"212-555-1234#205", "205", "1234"},
      {"212-555-1234,5", "5", "1234"},
      {"212-555-1234,,5", "5", "1234"},
      {"212-555-1234 ,, 5", "5", "1234"},
      {"212-555-1234;5", "5", "1234"},
      {"555-1234,12", "12", "1234"},
      {"+44 20 7946 0000,,12", "12", ""},
      {"555,5", "", "5555"},          // not after a whole number: no extension
  };
  for (const auto& c : cases) {
    const refdata::PhoneNumber n = ParsePhoneNumber(c.text);
    EXPECT_EQ(n.extension, c.extension) << c.text;
    EXPECT_EQ(n.lineNumber, c.line) << c.text;
  }
}

TEST(ParsePhoneNumber, NumbersAbroadKeepTheirDigits) {
  struct Case { const char* text; const char* abroad; };
  const Case cases[] = {
      {"+52 844 123 4567", "528441234567"},
      {"011 52 844 123 4567", "528441234567"},
      {"+44 (20) 7946-0000", "442079460000"},
      {"+44 20 7946 0000 x12", "442079460000"},
      {"+1 212 555 1234", ""},
      {"52 844 123 4567", ""},  // no + or 011: not dialled abroad
      // The trunk digit written after the country code is not dialled from abroad.
      {"+44 (0) 20 7946 0000", "442079460000"},
      {"+44 (0)20 7946 0000", "442079460000"},
      {"+33 ( 0 ) 1 23 45 67 89", "33123456789"},
      {"+44 (20) 7946-0000", "442079460000"},  // a city code in brackets stays
      // Nor is Mexico's mobile 1 before the ten digits.
      {"+52 1 844 123 4567", "528441234567"},
      {"011 52 1 55 1234 5678", "525512345678"},
      {"+52 55 1234 5678", "525512345678"},
      // 00, the prefix of calls abroad outside North America, as 011 and + are.
      {"00 44 20 7946 0000", "442079460000"},
      {"0044 (0)20 7946 0000", "442079460000"},
      {"00 52 1 844 123 4567", "528441234567"},
      {"001 212 555 1234", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePhoneNumber(c.text).abroad, c.abroad) << c.text;
  EXPECT_TRUE(refdata::DialledAbroad("+52 844"));
  EXPECT_TRUE(refdata::DialledAbroad(" 011 44"));
  EXPECT_TRUE(refdata::DialledAbroad("00 44"));
  EXPECT_FALSE(refdata::DialledAbroad("00 1 212 555 1234"));
  EXPECT_TRUE(refdata::DialledAbroad("+FRANCE"));
  EXPECT_FALSE(refdata::DialledAbroad("+1 212 555 1234"));
  EXPECT_FALSE(refdata::DialledAbroad("011 1 212 555 1234"));
  EXPECT_FALSE(refdata::DialledAbroad("619 555 1234"));
}

// A North American number is never read as a country code, whatever kind of call is asked
// for: +1, a whole ten digits with or without the 1, a toll-free code.
TEST(ParsePhoneNumber, NorthAmericanNumbersAreNeverCountryCodes) {
  struct Case { const char* text; bool northAmerican; };
  const Case cases[] = {
      {"(212) 555-0142", true},   {"907-842-1234", true},      {"+1 212 555 1234", true},
      {"011 1 212 555 1234", true}, {"1-212-555-1234", true},  {"212.555.1234 x5", true},
      {"+1 212", true},           {"1-800-FLOWERS", true},     {"800", true},
      {"555-1234", false},        {"212", false},              {"44 20 7946 0000", false},
      {"+44 20 7946 0000", false}, {"+52 844 123 4567", false}, {"33 1 23 45 67 89", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePhoneNumber(c.text).NorthAmerican(), c.northAmerican) << c.text;
}

TEST(ParsePhoneNumber, TollFreeWhereverTyped) {
  for (const char* text : {"1-800-FLOWERS", "+1 888 555 0100", "(877) 555-0100", "866.555.0100", "855 555 0100",
                           "011 1 844 555 0100", "833-555-0100 x2"})
    EXPECT_TRUE(ParsePhoneNumber(text).TollFree()) << text;
  for (const char* text : {"811-555-0100", "+52 844 123 4567", "619-555-0100", "800"})
    EXPECT_EQ(ParsePhoneNumber(text).TollFree(), std::string(text) == "800") << text;
}

}  // namespace
