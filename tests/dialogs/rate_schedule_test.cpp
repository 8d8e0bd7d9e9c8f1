#include "rates/rate_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "dialogs/tariff_lookup.h"
#include "rates/rate_file_service.h"
#include "support/kit_fixture.h"

namespace {

using Rates = rates::RowRates;

// One 50-byte index or header record: the text area, then numbers A and B.
std::string Index(const std::string& text, const std::string& a = "", const std::string& b = "") {
  auto pad = [](std::string s, std::size_t n) { s.resize(n, ' '); return s; };
  return pad(text, 40) + pad(a, 5) + pad(b, 5);
}
std::string RateRow(const std::string& line) { std::string s = line; s.resize(50, ' '); return s; }

// Three services: one priced by distance bands (rows 7-9), one by key (rows 12-13), one
// whose block holds its two header records only.
std::string RateFile(const std::string& count = "3") {
  std::vector<std::string> records = {
      Index(count),
      Index("ACME DIAL,*", "5", "5"),
      Index("KEYED PLAN,1", "10", "4"),
      Index("EMPTY PLAN", "14", "2"),
      Index("900101,*,60,60,DAY3"),
      Index("COMMENT"),
      RateRow("A,  10,1800,1700,1200,1100,900,800"),
      RateRow("A,1000,2400,2300,1600,1500,1200,1100"),
      RateRow("A,5750,3300,3200,2200,2100,1700,1600"),
      Index("900101,1,30,6,DAY3"),
      Index("Rates include tax"),
      RateRow("NE,x,2000,1900,1500,1400,1000,900"),
      RateRow("Z,x,0,500,0,0,0,0"),
      Index("900101,2,60,60,DAY3"),
      Index("COMMENT"),
  };
  std::string bytes;
  for (const auto& r : records) bytes += r;
  return bytes;
}

class Schedule : public testing_support::KitTest {
 protected:
  testing_support::TempDir dir;
  refdata::LookupStats stats;

  std::optional<Rates> Find(const std::string& service, const std::string& key, float value) {
    return rates::FindRates("RATES.BIN", service, key, value, &stats);
  }
  std::optional<Rates> Lookup(const std::string& service, const std::string& key, float value) {
    return dialogs::LookupRates(kit, "RATES.BIN", service, key, value, &stats);
  }
};

TEST_F(Schedule, RowChosenByValueOrByKey) {
  dir.Write("RATES.BIN", RateFile());
  struct Case { std::string service; std::string key; float value; Rates rates; long records; };
  const Case cases[] = {
      {"ACME DIAL", "", 10, {1800, 1700, 1200, 1100, 900, 800}, 3},      // at the bound: that row
      {"ACME DIAL", "", 10.5f, {2400, 2300, 1600, 1500, 1200, 1100}, 4},  // just above: the next
      {"ACME DIAL", "", 0, {1800, 1700, 1200, 1100, 900, 800}, 3},
      {"ACME DIAL", "", 5750, {3300, 3200, 2200, 2100, 1700, 1600}, 5},
      {"KEYED PLAN", "NE", 0, {2000, 1900, 1500, 1400, 1000, 900}, 4},   // the value is not used
  };
  for (const auto& c : cases) {
    stats = {};
    EXPECT_EQ(Find(c.service, c.key, c.value), c.rates) << c.service << c.key << c.value;
    // Record 1, the index up to the service, and the rows up to the chosen one: nothing else.
    EXPECT_EQ(stats.recordsRead, c.records) << c.service << c.key << c.value;

    console.Clear();
    EXPECT_EQ(Lookup(c.service, c.key, c.value), c.rates) << c.service << c.key << c.value;
    EXPECT_EQ(kit.lastProgress, 1);
    EXPECT_NE(Row(12).find("Looking up rate data..."), std::string::npos);
  }
  EXPECT_TRUE(backend.ScriptEmpty());
}

TEST_F(Schedule, NotFoundIsNothingAfterTheMessageOnce) {
  dir.Write("RATES.BIN", RateFile());
  struct Case { std::string service; std::string key; float value; };
  const Case cases[] = {
      {"ACME DIAL", "", 5751},    // above the last bound
      {"acme dial", "", 10},      // letter case counts
      {"KEYED PLAN", "N", 0},     // a key is compared whole
      {"EMPTY PLAN", "", 0},      // C = 2: no rows
      {"NO SUCH", "", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Find(c.service, c.key, c.value), std::nullopt) << c.service;
    backend.Type("x");  // one key for one message: a second would run the script dry
    EXPECT_EQ(Lookup(c.service, c.key, c.value), std::nullopt) << c.service;
    EXPECT_TRUE(backend.ScriptEmpty()) << c.service;
    EXPECT_NE(Row(12).find("SORRY, THAT DATA IS NOT AVAILABLE"), std::string::npos) << c.service;
  }
  // The three rows passed over each grew the bar by a fifth of the block.
  backend.Type("x");
  Lookup("ACME DIAL", "", 6000);
  EXPECT_NEAR(kit.lastProgress, 0.6f, 1e-6);
}

TEST_F(Schedule, FirstRateOfZeroIsReadButShownAsNotAvailable) {
  dir.Write("RATES.BIN", RateFile());
  EXPECT_EQ(Find("KEYED PLAN", "Z", 0), (Rates{0, 500, 0, 0, 0, 0}));
  backend.Type("x");
  EXPECT_EQ(Lookup("KEYED PLAN", "Z", 0), std::nullopt);  // not usable
  EXPECT_TRUE(backend.ScriptEmpty());
  EXPECT_NE(Row(12).find("SORRY, THAT DATA IS NOT AVAILABLE"), std::string::npos);
}

TEST_F(Schedule, MissingEmptyOrOverstatedFiles) {
  backend.Type("x");
  EXPECT_EQ(Lookup("ACME DIAL", "", 10), std::nullopt);  // no file: N = 0
  EXPECT_TRUE(backend.ScriptEmpty());

  // A count far beyond the file, a block that lies past its end, and an empty name that
  // would match the blank records past the end: only the records there are read.
  std::string bytes = RateFile("100000000");
  bytes += Index("FAR PLAN", "900", "50");
  dir.Write("RATES.BIN", bytes);
  for (std::string service : {"", "FAR PLAN"}) {
    stats = {};
    EXPECT_EQ(Find(service, "", 1), std::nullopt) << service;
    EXPECT_LE(stats.recordsRead, 16) << service;
  }
}

// The one reader of the index: its count bounded by the records after record 1, the
// entries with their marks, and headers only where F names a record before the last.
TEST_F(Schedule, IndexCountEntriesAndHeaders) {
  struct Case { std::string count; std::int64_t services; };
  for (const Case& c : {Case{"3", 3}, Case{"2", 2}, Case{"0", 0}, Case{"-4", 0}, Case{"x", 0},
                        Case{"2.9", 2}, Case{"40", 14}, Case{"1e30", 14}}) {
    dir.Write("RATES.BIN", RateFile(c.count));
    EXPECT_EQ(rates::RateIndex("RATES.BIN").Count(), c.services) << c.count;
  }
  dir.Write("RATES.BIN", RateFile());
  rates::RateIndex index("RATES.BIN");
  const rates::RateIndex::Entry keyed = index.EntryAt(3);
  EXPECT_EQ(keyed.name, "KEYED PLAN");
  EXPECT_EQ(keyed.mark, "1");
  EXPECT_EQ(keyed.first, 10);
  EXPECT_EQ(keyed.blockLength, 4);
  EXPECT_EQ(index.EntryAt(4).mark, "");
  ASSERT_TRUE(index.Find("EMPTY PLAN"));
  EXPECT_EQ(index.Find("EMPTY PLAN")->record, 4);
  EXPECT_FALSE(index.Find("empty plan"));
  const std::optional<rates::RateIndex::Header> header = index.HeaderOf(keyed);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->fields, (std::vector<std::string>{"900101", "1", "30", "6", "DAY3"}));
  EXPECT_EQ(header->note, "Rates include tax");
  rates::RateIndex::Entry last = keyed;
  last.first = 15;  // the file's last record: no note after it
  ASSERT_TRUE(index.HeaderOf(last));
  EXPECT_EQ(index.HeaderOf(last)->note, std::nullopt);
  for (float f : {0.0f, -1.0f, 10.5f, 16.0f}) {  // the file has 15 records
    rates::RateIndex::Entry e = keyed;
    e.first = f;
    EXPECT_FALSE(index.HeaderOf(e)) << f;
  }
}

// The lookup and the tariff export read a service's rows by one rule, whatever its index
// record says: the block from F when F is a record of the file (beyond record 9999 too),
// stopping at the file's end, and no rows at all when F names no record (a lookup must not
// take the index records for rows).
TEST_F(Schedule, TheLookupAndTheExportReadTheSameRows) {
  std::vector<std::string> records = {
      Index("5"),
      Index("NEAR,*", "7", "4"),
      Index("FAR,*", "10001", "3"),
      Index("CUT,*", "10001", "50"),  // the block runs past the end of the file
      Index("HALF,*", "7.5", "4"),
      Index("ZERO,*", "", "5"),
      Index("900101,1,60,60,LDR"),
      Index("COMMENT"),
      RateRow("A,x,100,90,80,70,60,50"),
      RateRow("B,x,200,190,180,170,160,150"),
  };
  records.resize(10000, std::string(50, ' '));
  for (const std::string& r : {Index("900101,1,60,60,LDR"), Index("COMMENT"), RateRow("C,x,300,290,280,270,260,250")})
    records.push_back(r);
  std::string bytes;
  for (const std::string& r : records) bytes += r;
  dir.Write("RATES.BIN", bytes);
  struct Case {
    std::string service;
    std::vector<std::string> rows;  // the keys of the rows read, in order
  };
  const Case cases[] = {{"NEAR", {"A", "B"}}, {"FAR", {"C"}}, {"CUT", {"C"}}, {"HALF", {}}, {"ZERO", {}}};
  for (const Case& c : cases) {
    const std::optional<rates::TariffService> exported = rates::ReadRateService(bytes, c.service);
    std::vector<std::string> keys;
    if (exported)
      for (const rates::TariffRow& row : exported->rows) keys.push_back(row.key);
    EXPECT_EQ(keys, c.rows) << c.service;
    for (const std::string key : {"A", "B", "C", "NEAR", "FAR", "CUT"}) {
      const std::optional<Rates> found = Find(c.service, key, 0);
      const auto row = std::find(keys.begin(), keys.end(), key);
      ASSERT_EQ(found.has_value(), row != keys.end()) << c.service << " " << key;
      if (!found) continue;
      const rates::TariffRow& read = exported->rows[static_cast<std::size_t>(row - keys.begin())];
      EXPECT_EQ((*found)[2].additional, static_cast<float>(read.rates[5])) << c.service << " " << key;
    }
  }
  // The index over the bytes reads what the index over the file reads.
  rates::RateIndex onDisk("RATES.BIN");
  rates::RateIndex inMemory(rates::RateFileBytes{bytes});
  ASSERT_EQ(inMemory.Count(), onDisk.Count());
  for (std::int64_t i = 2; i <= onDisk.Count() + 1; ++i) {
    EXPECT_EQ(inMemory.EntryAt(i).textArea, onDisk.EntryAt(i).textArea);
    EXPECT_EQ(inMemory.BlockOf(inMemory.EntryAt(i)).last, onDisk.BlockOf(onDisk.EntryAt(i)).last) << i;
  }
  EXPECT_EQ(inMemory.Read(10003), onDisk.Read(10003));
  EXPECT_EQ(inMemory.Read(10004), std::string(50, ' '));
  // An index kept open for several lookups: each counts what it read itself, the index
  // record and the rows up to the one chosen.
  for (int twice = 0; twice < 2; ++twice) {
    refdata::LookupStats shared;
    EXPECT_EQ(rates::FindRates(onDisk, "NEAR", "B", 0, &shared), (Rates{200, 190, 180, 170, 160, 150}));
    EXPECT_EQ(shared.recordsRead, 3);
  }
}

TEST(ParseIndexRecord, TextAreaAndTwoNumbers) {
  rates::RateIndexRecord r = rates::ParseIndexRecord(Index("ACME DIAL,*", "  125", "   17"));
  EXPECT_EQ(r.textArea, "ACME DIAL,*" + std::string(29, ' '));
  EXPECT_EQ(r.a, 125);
  EXPECT_EQ(r.b, 17);
}

}  // namespace
