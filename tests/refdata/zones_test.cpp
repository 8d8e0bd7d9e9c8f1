#include "refdata/zones.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/text.h"
#include "support/kit_fixture.h"
#include "support/reference_records.h"

namespace {

// Record 3 is in both sections with different zones, so a search in the wrong section shows.
// Record 4 of the first has an empty zone.
const char kZones[] =
    "** AREACODE.BIN\n"
    "1,602,\"PHOENIX\",America/Phoenix\n"
    "2,619,\"SAN DIEGO\",America/Los_Angeles\n"
    "3,709,\"ST. JOHN'S\",America/St_Johns\n"
    "4,709,\"CORNER BROOK\",\n"
    "** INTLCODE.BIN\n"
    "2,44,\"LONDON\",Europe/London\n"
    "3,61,\"2 (SYDNEY)\",Australia/Sydney\n"
    "** END\n";

class Zones : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  Zones() {
    dir.Write("ZONES.DAT", kZones);
    // The order matters: the first city is record 1, and the numbers in the AREACODE.BIN section
    // above must agree with it.
    dir.Write("AREACODE.BIN", testing_support::AreaFile({
                                  {"602", "A", "", "PHOENIX", "AZ"},
                                  {"619", "B", "", "SAN DIEGO", "CA"},
                                  {"709", "C", "", "ST. JOHN'S", "NL", "05271", " 4756", " -4", "CA"},
                                  {"709", "C", "", "CORNER BROOK", "NL", "05795", " 4895", " -4", "CA"},
                              }));
  }
};

TEST_F(Zones, EachRecordFileHasItsOwnSection) {
  EXPECT_EQ(refdata::FindZoneName("AREACODE.BIN", 3), "America/St_Johns");
  EXPECT_EQ(refdata::FindZoneName("INTLCODE.BIN", 3), "Australia/Sydney");
  EXPECT_EQ(refdata::FindZoneName("INTLCODE.BIN", 4), std::nullopt);  // past the section
  EXPECT_EQ(refdata::FindZoneName("AREACODE.BIN", 4), std::nullopt);  // a record without a name
  // Both ends belong to the range. Record 4 is left out of the result because it has no name.
  const std::map<std::int64_t, std::string> range = refdata::FindZoneNames("AREACODE.BIN", 2, 4);
  EXPECT_EQ(range, (std::map<std::int64_t, std::string>{{2, "America/Los_Angeles"}, {3, "America/St_Johns"}}));
}

TEST_F(Zones, AMissingOrDamagedFileGivesNoZones) {
  dir.Write("ZONES.DAT",
            "** AREACODE.BIN\n"
            "x,602,\"PHOENIX\",America/Phoenix\n"   // no record number
            "2\n"                                    // nothing after it
            "3,709,\"ST. JOHN'S\",America/St_Johns\n");  // no end line: still read
  EXPECT_EQ(refdata::FindZoneName("AREACODE.BIN", 1), std::nullopt);
  EXPECT_EQ(refdata::FindZoneName("AREACODE.BIN", 2), std::nullopt);
  EXPECT_EQ(refdata::FindZoneName("AREACODE.BIN", 3), "America/St_Johns");
  EXPECT_EQ(refdata::FindZoneName("INTLCODE.BIN", 2), std::nullopt);
  // A line out of record order ends the section, for a range as for each record of it.
  dir.Write("ZONES.DAT", "** AREACODE.BIN\n4,709,\"A\",America/St_Johns\n3,602,\"B\",America/Phoenix\n");
  EXPECT_EQ(refdata::FindZoneNames("AREACODE.BIN", 1, 4), (std::map<std::int64_t, std::string>{{4, "America/St_Johns"}}));
  EXPECT_EQ(refdata::FindZoneName("AREACODE.BIN", 3), std::nullopt);
  // Zero bytes hold no section line, so nothing is found.
  dir.Write("ZONES.DAT", std::string(4096, '\0'));
  EXPECT_EQ(refdata::FindZoneName("AREACODE.BIN", 3), std::nullopt);
  // A file that does not exist gives no zone either, and no failure is thrown.
  EXPECT_EQ(refdata::FindZoneName("AREACODE.BIN", 3, "NOZONES.DAT"), std::nullopt);
}

TEST_F(Zones, TheCallersZoneIsThatOfTheSetupsCity) {
  refdata::SetupValues local;
  local.areaCode = refdata::AreaCode(619);
  local.localExchange = true;
  local.city = "LA JOLLA";
  EXPECT_EQ(refdata::CallerZoneName(local), "America/Los_Angeles");

  refdata::SetupValues chosen;
  chosen.areaCode = refdata::AreaCode(709);
  chosen.city = "ST. JOHN'S";
  chosen.stateAbbreviation = "NL";
  EXPECT_EQ(refdata::CallerZoneName(chosen), "America/St_Johns");
  chosen.stateAbbreviation = "NS";  // the same name in another province is another city
  EXPECT_EQ(refdata::CallerZoneName(chosen), std::nullopt);

  // A hand-typed place carries no state abbreviation nor LATA letter: the zone answered.
  refdata::SetupValues typed;
  typed.areaCode = refdata::AreaCode(709);
  typed.city = "ST. JOHN'S";
  EXPECT_EQ(refdata::CallerZoneName(typed), std::nullopt);  // no answer (ESC gives -4)
  const std::pair<float, const char*> answered[] = {
      {-5, "America/New_York"}, {-6, "America/Chicago"}, {-7, "America/Denver"}, {-8, "America/Los_Angeles"}};
  for (const auto& [hours, zone] : answered) {
    typed.timeZone = hours;
    EXPECT_EQ(refdata::CallerZoneName(typed), zone) << hours;
  }
  typed.timeZone = -4;
  EXPECT_EQ(refdata::CallerZoneName(typed), std::nullopt);
  chosen.homeLetter = "Q";  // chosen from the file: not the answer, the city's own zone
  chosen.timeZone = -7;
  chosen.stateAbbreviation = "NS";
  EXPECT_EQ(refdata::CallerZoneName(chosen), std::nullopt);

  chosen.stateAbbreviation = "NL";
  dir.Write("AREACODE.BIN", "");
  EXPECT_EQ(refdata::CallerZoneName(chosen), std::nullopt);
}

// A setup stored when Mexico's cities stood under their city codes (664, TIJUANA) finds its
// city under Mexico's country code by that code and name, and not another city of the code.
TEST_F(Zones, AMexicanSetupStoredUnderItsCityCodeFindsItsCity) {
  dir.Write("AREACODE.BIN", testing_support::AreaFile({
                                {" 52", "A", "", "664 (TIJUANA)", "MX", "11703", " 3253", " -8", "MX"},
                                {" 52", "B", "", "844 (SALTILLO)", "MX", "10100", " 2542", " -6", "MX"},
                                {"664", "C", "", "BRADES", "MS", " 6222", " 1679", " -4", "MS"},
                            }));
  dir.Write("ZONES.DAT",
            "** AREACODE.BIN\n1,52,\"664 (TIJUANA)\",America/Tijuana\n"
            "2,52,\"844 (SALTILLO)\",America/Monterrey\n3,664,\"BRADES\",America/Montserrat\n** END\n");
  struct Case { const char *areaCode, *city, *state, *country; std::optional<std::string> zone; };
  const Case cases[] = {
      {"664", "TIJUANA", "MX", "MX", "America/Tijuana"},
      {"844", "SALTILLO", "MX", "MX", "America/Monterrey"},
      {"844", "TIJUANA", "MX", "MX", std::nullopt},  // the code names another city
      {"664", "BRADES", "MS", "MS", "America/Montserrat"},
      {"664", "TIJUANA", "MS", "MS", std::nullopt},
  };
  for (const Case& c : cases) {
    refdata::SetupValues stored;
    stored.areaCode = *refdata::AreaCode::Parse(c.areaCode);
    stored.city = c.city;
    stored.stateAbbreviation = c.state;
    stored.countryCode = c.country;
    EXPECT_EQ(refdata::CallerZoneName(stored), c.zone) << c.areaCode << " " << c.city;
  }
}

// The table read once answers as the reading of each range does, for every range of both
// sections, damaged lines and a line out of order included.
TEST_F(Zones, TheTableReadOnceAnswersAsEachReadingDoes) {
  const char* files[] = {
      kZones,
      "** AREACODE.BIN\nx,602,\"PHOENIX\",America/Phoenix\n2\n3,709,\"ST. JOHN'S\",America/St_Johns\n",
      "** AREACODE.BIN\n4,709,\"A\",America/St_Johns\n3,602,\"B\",America/Phoenix\n"
      "** INTLCODE.BIN\n2,44,\"20 (LONDON)\",Europe/London\n",
      // A section named twice is read where it first stands; the end line ends the file.
      "** INTLCODE.BIN\n5,44,\"20 (LONDON)\",Europe/London\n** AREACODE.BIN\n1,602,\"P\",America/Phoenix\n"
      "** INTLCODE.BIN\n6,44,\"X\",Europe/Paris\n** END\n** AREACODE.BIN\n2,619,\"S\",America/Los_Angeles\n",
      "**AREACODE.BIN\n1,602,\"P\",America/Phoenix\n",
  };
  for (const char* file : files) {
    dir.Write("ZONES.DAT", file);
    const refdata::ZoneTable table;
    for (const char* section : {"AREACODE.BIN", "INTLCODE.BIN"}) {
      for (std::int64_t first = 0; first <= 7; ++first) {
        for (std::int64_t last = first; last <= 7; ++last)
          EXPECT_EQ(table.Names(section, first, last), refdata::FindZoneNames(section, first, last))
              << file << section << first << last;
        EXPECT_EQ(table.Name(section, first), refdata::FindZoneName(section, first)) << file << section << first;
      }
    }
  }
  dir.Write("ZONES.DAT", kZones);
  const refdata::ZoneTable table;
  EXPECT_EQ(table.Name("AREACODE.BIN", 3), "America/St_Johns");
  EXPECT_EQ(table.Name("INTLCODE.BIN", 2), "Europe/London");
}

// A table of many lines reads their names back a block at a time: every record of both
// sections, ranges across the blocks and a stretch of lines that name no record, each as
// the reading of that range alone gives it and as the lines say.
TEST_F(Zones, ATableOfManyLinesAnswersForEveryRecord) {
  const char* kNames[] = {"America/New_York", "America/Chicago", "", "America/Denver ", "Pacific/Honolulu"};
  std::map<std::int64_t, std::string> area, country;
  std::string file = "** AREACODE.BIN\r\n";
  for (std::int64_t r = 1; r <= 700; r += 1 + r % 3) {
    const std::string name = kNames[r % 5];
    file += std::to_string(r) + ",201,\"CITY, " + std::to_string(r) + "\"," + name + (r % 2 ? "\r\n" : "\n");
    if (r % 5 != 2) area[r] = platform::TrimBlanks(name);
    if (r == 300) file += std::string(20000, '#') + "\n" + std::string(30, '\n');  // names no record
    if (r == 400) file += " 401 ,201,\"QUOTED\",America/Phoenix\n";  // read field by field
  }
  area[401] = "America/Phoenix";
  file += "** INTLCODE.BIN\n";
  for (std::int64_t r = 2; r <= 300; ++r) {
    file += std::to_string(r) + ",44,\"" + std::to_string(r) + " (TOWN)\",Europe/London\n";
    country[r] = "Europe/London";
  }
  file += "** END\n";
  dir.Write("ZONES.DAT", file);
  const refdata::ZoneTable table;
  ASSERT_TRUE(table.Read());
  for (const auto& [section, expected] : {std::pair{"AREACODE.BIN", area}, std::pair{"INTLCODE.BIN", country}}) {
    EXPECT_EQ(table.Names(section, 0, 1000), expected) << section;
    for (std::int64_t r = 0; r <= 702; ++r) {
      const auto at = expected.find(r);
      EXPECT_EQ(table.Name(section, r), at == expected.end() ? std::nullopt : std::optional(at->second)) << section << r;
    }
    const std::pair<std::int64_t, std::int64_t> ranges[] = {{1, 64}, {60, 130}, {250, 450}, {299, 301}, {650, 800}, {0, 0}};
    for (const auto& [first, last] : ranges) {
      const std::map<std::int64_t, std::string> names = refdata::FindZoneNames(section, first, last);
      EXPECT_EQ(table.Names(section, first, last), names) << section << first << last;
      std::map<std::int64_t, std::string> inRange(expected.lower_bound(first), expected.upper_bound(last));
      EXPECT_EQ(names, inRange) << section << first << last;
    }
  }
}

// A file that is there but gives no zone says why; a missing one gives none in silence,
// and a file past the limit of the other reference text files is still read.
TEST_F(Zones, AFileThatIsNotReadSaysWhy) {
  EXPECT_TRUE(refdata::ZoneTable("NOZONES.DAT").Read());
  EXPECT_EQ(refdata::ZoneTable("NOZONES.DAT").Name("AREACODE.BIN", 1), std::nullopt);

  dir.Write("ZONES.DAT", std::string(kZones) + std::string(100, '\0'));
  ASSERT_EQ(truncate("ZONES.DAT", refdata::kMaxZoneFileBytes + 1), 0);
  const refdata::ZoneTable tooLarge;
  ASSERT_FALSE(tooLarge.Read());
  EXPECT_EQ(tooLarge.Read().Problem().text.rfind("ZONES.DAT: larger than", 0), 0u) << tooLarge.Read().Problem().text;
  EXPECT_EQ(tooLarge.Name("AREACODE.BIN", 3), std::nullopt);

  ASSERT_EQ(truncate("ZONES.DAT", platform::kMaxTextFileBytes + 1), 0);
  const refdata::ZoneTable large;
  EXPECT_TRUE(large.Read());
  EXPECT_EQ(large.Name("AREACODE.BIN", 3), "America/St_Johns");

  dir.Write("ZONES.DAT", std::string(4096, '\0'));
  ASSERT_FALSE(refdata::ZoneTable().Read());
  EXPECT_NE(refdata::ZoneTable().Read().Problem().text.find("no zone"), std::string::npos);

  ASSERT_EQ(unlink("ZONES.DAT"), 0);
  ASSERT_EQ(mkfifo("ZONES.DAT", 0644), 0);
  ASSERT_FALSE(refdata::ZoneTable().Read());
  EXPECT_EQ(refdata::ZoneTable().Read().Problem().text.rfind("ZONES.DAT", 0), 0u);
}

}  // namespace
