// Tariff files: every delivered service goes out and back in unchanged, and the reader
// refuses what is not a sound tariff, line by line.
#include "rates/rate_file_service.h"
#include "rates/tariff_text.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "rates/periods.h"
#include "support/tariff_fixture.h"

namespace {

// TELO_SOURCE_DIR comes from the build, so the delivered files are found whatever the working
// directory.
const std::filesystem::path kData = std::filesystem::path(TELO_SOURCE_DIR) / "data";

// Export then import of every service of every delivered rate file gives the file's own
// bytes again and finds the service's period key in HOUR.DAT.
TEST(TariffText, EveryDeliveredServiceGoesOutAndBackInByteForByte) {
  const std::string hours = platform::ReadWholeFile((kData / "HOUR.DAT").string());
  int services = 0, files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kData)) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 7 || name.rfind("INTRA", 0) == 0) continue;
    const std::string ending = name.substr(name.size() - 7);
    if (ending != "RTS.BIN" && ending != "WTS.BIN") continue;
    ++files;
    const std::string bytes = platform::ReadWholeFile(entry.path().string());
    for (std::size_t i = 1; (i + 1) * 50 <= bytes.size() && i <= static_cast<std::size_t>(std::stoi(bytes.substr(0, 40))); ++i) {
      const std::string record = bytes.substr(i * 50, 40);
      const std::string service = record.substr(0, record.find(','));
      std::optional<rates::TariffService> s = rates::ReadRateService(bytes, service);
      ASSERT_TRUE(s) << name << " " << service;
      s->file = name;
      s->reach = rates::ServiceOfReach(bytes, s->reachField);
      const rates::PeriodLines periods = rates::FindPeriodText(s->periodKey, (kData / "HOUR.DAT").string());
      ASSERT_TRUE(periods.names && periods.descriptions) << name << " " << service;
      s->periodNames = *periods.names;
      s->periodDescriptions = *periods.descriptions;

      const platform::Result<rates::TariffService> read = rates::ReadTariffText(rates::WriteTariffText(*s));
      ASSERT_TRUE(read) << name << " " << service << ": " << read.Problem().text;
      rates::TariffService back = *read;
      back.reachField = rates::ReachOf(bytes, back.reach).value_or(-1);
      const rates::PeriodKeyChange key = rates::PeriodKeyFor(hours, back);
      EXPECT_EQ(key.key, s->periodKey) << name << " " << service;
      EXPECT_FALSE(key.bytes) << name << " " << service;
      back.periodKey = key.key;
      const platform::Result<std::string> change = rates::PlaceService(bytes, back);
      ASSERT_TRUE(change) << change.Problem().text;
      EXPECT_TRUE(*change == bytes) << name << " " << service;
      ++services;
    }
  }
  EXPECT_GT(files, 100);
  EXPECT_GT(services, 900);
}

// The tests below edit this text, and the line numbers they expect count from its first line.
const std::string kTariff = testing_support::kHandMadeTariff;

TEST(TariffText, AHandMadeTariffReadsAsWritten) {
  const platform::Result<rates::TariffService> read = rates::ReadTariffText(kTariff);
  ASSERT_TRUE(read) << read.Problem().text;
  ASSERT_EQ(read->rows.size(), 3u);
  EXPECT_EQ(read->rows[1], (rates::TariffRow{"*", 1000, {3000, 2000, 1800, 1200, 1000, 750}}));
  EXPECT_EQ(read->periodNames[2], "NIGHT");
  // Not in HOUR.DAT: added under a key of its own before the end line.
  const std::string hours = "** DAY,NIGHT\nT1,a,b\n** END\nafter\n";
  const rates::PeriodKeyChange key = rates::PeriodKeyFor(hours, *read);
  EXPECT_EQ(key.key, "T2");
  ASSERT_TRUE(key.bytes);
  EXPECT_EQ(*key.bytes,
            "** DAY,NIGHT\nT1,a,b\n** DAY,EVENING,NIGHT\nT2,\"8 AM to 5 PM, Monday through Friday\","
            "\"5 PM to 11 PM, Monday through Friday\",11 PM to 8 AM nightly; all weekend\n** END\nafter\n");
  // Taken in again, the texts are found under that key.
  EXPECT_EQ(rates::PeriodKeyFor(*key.bytes, *read).key, "T2");
  EXPECT_FALSE(rates::PeriodKeyFor(*key.bytes, *read).bytes);
}

// A key that stands twice in HOUR.DAT is read at its first line, as pricing reads it: the
// texts of its later line never make the key of a tariff that has them.
TEST(TariffText, AKeyIsMatchedAtItsFirstLineAlone) {
  rates::TariffService s = *rates::ReadTariffText(kTariff);
  s.periodKey = "LDR";
  const std::string later =
      "** DAY,EVENING,NIGHT\nLDR,\"8 AM to 5 PM, Monday through Friday\",\"5 PM to 11 PM, Monday through Friday\","
      "11 PM to 8 AM nightly; all weekend\n";
  const std::string hours = "** PEAK,OFF\nLDR,8 AM to 6 PM,other times\n" + later + "** END\n";
  const rates::PeriodKeyChange key = rates::PeriodKeyFor(hours, s);
  EXPECT_EQ(key.key, "T1");
  ASSERT_TRUE(key.bytes);
  EXPECT_EQ(rates::PeriodKeyFor("** END\n" + later, s).key, "T1");  // after the end: not read
}

// Changes the first occurrence only. The text sought must be in the tariff: otherwise find returns
// npos and replace throws std::out_of_range, so a case that no longer matches the fixture cannot
// pass unnoticed.
std::string With(const std::string& from, const std::string& to) {
  std::string text = kTariff;
  text.replace(text.find(from), from.size(), to);
  return text;
}

// The rate files hold code page 437, a tariff file UTF-8: a name goes in converted and out
// again as it was written; a date that exists is taken, 29 February of a leap year too.
TEST(TariffText, TextsAreInTheCodePageAndDatesReal) {
  const std::string written = "\xc3\xbc" "n" "\xc3\xaf" "c" "\xc3\xb6" "d" "\xc3\xa9" " \xc2\xa2";  // ünïcödé ¢
  const platform::Result<rates::TariffService> read = rates::ReadTariffText(With("MY PLAN", written));
  ASSERT_TRUE(read) << read.Problem().text;
  EXPECT_EQ(read->name, "\x81n\x8b" "c\x94" "d\x82 \x9b");  // üïöé ¢ in code page 437
  EXPECT_NE(rates::WriteTariffText(*read).find("service = \"" + written + "\"\n"), std::string::npos);
  for (const char* date : {"240229", "000229", "991231", "260101"})
    EXPECT_TRUE(rates::ReadTariffText(With("261201", date))) << date;
}

// HOUR.DAT keeps no outer blanks: period texts with them are taken without, so that the
// same tariff taken in again finds the key it was given the first time.
TEST(TariffText, OuterBlanksOfPeriodTextsAreNotKept) {
  const std::string text =
      With("[\"DAY\", \"EVENING\"", "[\" DAY\", \"EVENING \"");
  const platform::Result<rates::TariffService> read = rates::ReadTariffText(text);
  ASSERT_TRUE(read) << read.Problem().text;
  EXPECT_EQ(read->periodNames[0], "DAY");
  EXPECT_EQ(read->periodNames[1], "EVENING");
  const rates::PeriodKeyChange first = rates::PeriodKeyFor("** END\n", *read);
  ASSERT_TRUE(first.bytes);
  const rates::PeriodKeyChange again = rates::PeriodKeyFor(*first.bytes, *rates::ReadTariffText(text));
  EXPECT_EQ(again.key, first.key);
  EXPECT_FALSE(again.bytes);
}

TEST(TariffText, WhatIsNotASoundTariffIsRefusedWithItsLine) {
  struct Case {
    std::string text;
    int line;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"BEGIN:VCARD\nN:Ann\nEND:VCARD\n", 1, "not a name = value line"},
      {"", 0, "not a tariff file"},
      {std::string("file = \"X\0Y\"\n", 13), 0, "binary bytes"},
      {"file = \"" + std::string(10 << 20, 'A') + "\"\n", 1, "more than 4096"},
      {kTariff.substr(0, kTariff.find("note")), 0, "missing: note, reach, row (a cut file?)"},
      {With("12.00, 9.00", "12.00, -9.00"), 12, "a rate is negative: -9.00"},
      {With("\"*\", 1000", "\"*\", 400"), 13, "bounds are not ascending: 400 after 500"},
      {With("first_period_seconds = 60", "first_period_seconds = 0"), 6, "1 at least"},
      {With("additional_period_seconds = 60", "additional_period_seconds = 0.5"), 7, "1 at least"},
      {With("MY PLAN", "A NAME OF FAR MORE THAN THIRTY-EIGHT LETTERS"), 0, "1 to 38 characters"},
      {With("MY PLAN", "MINE, YOURS"), 0, "without comma"},
      {With("My own carrier.", std::string(41, 'n')), 10, "longer than 40"},
      {With("12.00, 9.00", "12.001, 9.00"), 12, "at most two decimals"},
      {With("\"261201\"", "\"26-12-01\""), 5, "six digits"},
      {With("every caller", "friends"), 4, "offered_to"},
      {With("row = [\"*\", 500", "row = [\"*\", 500, 1"), 12, "a key in double quotes, a bound and six rates"},
      {With("note = \"My own carrier.\"", "note = \"My own carrier."), 10, "closing double quote"},
      {kTariff + "reach = \"BASE\"\n", 15, "given twice"},
      // Each hour of the week in exactly one period, or the hours named.
      {With("5 PM to 11 PM, Monday through Friday", "5 PM to 11 PM daily"), 9,
       "EVENING and NIGHT both claim Sunday 17:00 to Sunday 23:00"},
      {With("5 PM to 11 PM, Monday through Friday", "5 PM to 11 PM daily"), 9,
       "EVENING and NIGHT both claim Saturday 17:00 to Saturday 23:00"},
      {With("nightly; all weekend", "nightly"), 9, "no period names Sunday 08:00 to Sunday 23:00"},
      {With("nightly; all weekend", "when it suits us"), 9,
       "cannot tell when NIGHT applies from \"11 PM to 8 AM when it suits us\""},
      // A date that is no date would be shown as "Month? 99, 1999".
      {With("\"261201\"", "\"999999\""), 5, "six digits, YYMMDD: 999999"},
      {With("\"261201\"", "\"260231\""), 5, "six digits, YYMMDD: 260231"},
      {With("\"261201\"", "\"250229\""), 5, "six digits, YYMMDD: 250229"},
      {With("\"261201\"", "\"261300\""), 5, "six digits, YYMMDD: 261300"},
      // A record reads its bound from its third character: a longer key would turn into a
      // row of miles.
      {With("row = [\"*\", 500", "row = [\"AB\", 3"), 12, "a row key is one character"},
      {With("row = [\"*\", 500", "row = [\"A 5\", 0"), 12, "a row key is one character"},
      {With("MY PLAN", "** MY PLAN"), 0, "begins with **"},
  };
  for (const Case& c : cases) {
    const platform::Result<rates::TariffService> read = rates::ReadTariffText(c.text);
    ASSERT_FALSE(read) << c.says;
    bool found = false;
    platform::ForEachProblem(read.Problem(), [&](const platform::Problem& e) {
      found = found || (e.line == c.line && e.text.find(c.says) != std::string::npos);
    });
    EXPECT_TRUE(found) << c.says << ": " << read.Problem().line << " " << read.Problem().text;
  }
}

// The index keeps record numbers of five characters: a service that would start beyond
// record 9999 does not fit.
TEST(TariffText, AFullIndexTakesNoMoreServices) {
  platform::Result<rates::TariffService> read = rates::ReadTariffText(kTariff);
  ASSERT_TRUE(read);
  std::string bytes = " 1" + std::string(48, ' ');
  bytes += "BIG,*" + std::string(35, ' ') + " 3   " + " 9997";
  bytes += std::string(50 * 9997, ' ');
  EXPECT_FALSE(rates::PlaceService(bytes, *read));
  read->name = "BIG";  // a replacement of the same size still fits
  read->rows.resize(1);
  EXPECT_TRUE(rates::PlaceService(bytes, *read));
}

}  // namespace
