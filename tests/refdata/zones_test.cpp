#include "refdata/zones.h"

#include <gtest/gtest.h>

#include "support/kit_fixture.h"
#include "support/reference_records.h"

namespace {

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
  dir.Write("ZONES.DAT", std::string(4096, '\0'));
  EXPECT_EQ(refdata::FindZoneName("AREACODE.BIN", 3), std::nullopt);
  EXPECT_EQ(refdata::FindZoneName("AREACODE.BIN", 3, "NOZONES.DAT"), std::nullopt);
}

TEST_F(Zones, TheCallersZoneIsThatOfTheSetupsCity) {
  refdata::SetupValues local;
  local.areaCode = "619";
  local.localExchange = true;
  local.city = "LA JOLLA";
  EXPECT_EQ(refdata::CallerZoneName(local), "America/Los_Angeles");

  refdata::SetupValues chosen;
  chosen.areaCode = "709";
  chosen.city = "ST. JOHN'S";
  chosen.stateAbbreviation = "NL";
  EXPECT_EQ(refdata::CallerZoneName(chosen), "America/St_Johns");
  chosen.stateAbbreviation = "NS";  // the same name in another province is another city
  EXPECT_EQ(refdata::CallerZoneName(chosen), std::nullopt);

  refdata::SetupValues typed;  // a hand-typed place carries no state abbreviation
  typed.areaCode = "709";
  typed.city = "ST. JOHN'S";
  EXPECT_EQ(refdata::CallerZoneName(typed), std::nullopt);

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
    stored.areaCode = c.areaCode;
    stored.city = c.city;
    stored.stateAbbreviation = c.state;
    stored.countryCode = c.country;
    EXPECT_EQ(refdata::CallerZoneName(stored), c.zone) << c.areaCode << " " << c.city;
  }
}

}  // namespace
