#include "refdata/area_codes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/keys.h"
#include "platform/text.h"
#include "dialogs/area_code_menu.h"
#include "support/kit_fixture.h"

namespace {

using testing_support::KitTest;
using testing_support::TempDir;

std::string Pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

struct City {
  std::string code, lata, services, city, state;
  std::string lon = "11715", lat = " 3272", zone = " -8", country = "US";
};

std::string Record(const City& c) {
  std::string r = Pad(c.code, 3) + Pad(c.lata, 1) + Pad(c.services, 10) + Pad(c.lon, 5) +
                  Pad(c.lat, 5) + Pad(c.zone, 3) + Pad(c.city, 30) + Pad(c.state, 2) + Pad(c.country, 2);
  EXPECT_EQ(r.size(), 61u);
  return r;
}

// Cities 1-10 and the two records after the data; record 11 carries area code 907 so that
// a list running past the data would show it.
const std::vector<City> kCities = {
    {"201", "A", "AAAAAAAAAA", "NEWARK", "NJ"},
    {"201", "A", "AAAAAAAAAA", "JERSEY CITY", "NJ"},
    {"212", "B", "BBBBBBBBBB", "NEW YORK", "NY"},
    {"415", "C", "CCCCCCCCCC", "SAN FRANCISCO", "CA"},
    {"619", "H", "A-*AAAAAAA", "SAN DIEGO", "CA"},
    {"619", "H", "AAAAAAAAAA", "LA JOLLA", "CA"},
    {"619", "-", "AAAAAAAAAA", "BORREGO SPRINGS", "CA"},
    {"619", "Y", "A-AAAAAAA ", "EL CENTRO", "CA"},
    {"702", "N", "NNNNNNNNNN", "LAS VEGAS", "NV"},
    {"907", "Z", "ZZZZZZZZZZ", "ANCHORAGE", "AK", "14990", " 6122", "-10"},
    {"907", "Z", "ZZZZZZZZZZ", "OUTSIDE THE DATA", "AK"},
    {"", "", "", "", ""},
};

class AreaCodes : public KitTest {
 protected:
  TempDir dir;
  refdata::AbbreviationTable abbreviations;

  void SetUp() override {
    WriteCities(kCities);
    dir.Write("ABBREV.DAT", "3\nCA,CALIFORNIA\nNV,NEVADA\nAK,ALASKA\n");
  }
  void WriteCities(const std::vector<City>& cities) {
    std::string bytes;
    for (const City& c : cities) bytes += Record(c);
    dir.Write("AREACODE.BIN", bytes);
  }
  std::vector<std::string> MenuItems() {
    std::vector<std::string> items;
    for (int row = 5; row <= 17; ++row) {
      std::string item = platform::TrimBlanks(At(row, 3, 38));
      if (!item.empty()) items.push_back(item);
    }
    return items;
  }
};

TEST_F(AreaCodes, BinarySearchFindsTheFirstCityOfACode) {
  struct Case { float code; std::optional<std::int64_t> record; };
  const Case cases[] = {
      {201, 1},  // cities from record 1: the search ends with mid = lo = 1
      {212, 3},
      {415, 4},
      {619, 5},
      {702, 9},
      {907, 10},  // the last record, found through the check of mid + 1
      {100, std::nullopt}, {300, std::nullopt}, {620, std::nullopt}, {999, std::nullopt},
  };
  for (const auto& c : cases) {
    refdata::LookupStats stats;
    EXPECT_EQ(refdata::FindAreaCode(c.code, refdata::kAreaCodeFile, &stats), c.record) << c.code;
    // At most ceil(log2 10) + 1 halvings and the check of mid + 1.
    EXPECT_LE(stats.recordsRead, 6) << c.code;
  }
}

TEST_F(AreaCodes, MessageAndProgressBar) {
  EXPECT_EQ(dialogs::LookupAreaCode(kit, 201), 1);
  EXPECT_EQ(At(12, 30, 17), "Looking up 201...");
  // Four halvings of 0.06 each: 19 of the 80 cells (0.24 x 80 = 19.2).
  EXPECT_EQ(At(25, 1, 19), "███████████████████");
  EXPECT_EQ(At(25, 20, 1), "░");

  EXPECT_EQ(dialogs::LookupAreaCode(kit, 907), 10);  // found at mid + 1: the bar is set full
  EXPECT_EQ(At(25, 80, 1), "█");
  EXPECT_TRUE(backend.ScriptEmpty());
}

TEST_F(AreaCodes, CodesNotInTheFile) {
  for (float code : {100.0f, 300.0f, 620.0f, 999.0f}) {
    backend.Type(" ");
    EXPECT_EQ(dialogs::LookupAreaCode(kit, code), std::nullopt) << code;
    EXPECT_TRUE(backend.ScriptEmpty()) << code;  // the not-available message waited
    EXPECT_EQ(At(12, 22, 33), "SORRY, THAT DATA IS NOT AVAILABLE") << code;
  }
}

TEST_F(AreaCodes, ACodeOnlyInTheRecordsAfterTheDataIsNotFound) {
  WriteCities({{"201", "A", "AAAAAAAAAA", "NEWARK", "NJ"}, {"907", "Z", "ZZZZZZZZZZ", "OUTSIDE THE DATA", "AK"},
               {"", "", "", "", ""}});
  EXPECT_EQ(refdata::FindAreaCode(907), std::nullopt);
  EXPECT_EQ(refdata::FindAreaCode(201), 1);
}

TEST_F(AreaCodes, SearchReadsOnlyLogarithmicallyManyRecords) {
  std::vector<City> cities;
  for (int code = 100; code <= 999; ++code) cities.push_back({std::to_string(code), "A", "", "X", "CA"});
  cities.push_back(kCities[11]);
  cities.push_back(kCities[11]);
  WriteCities(cities);
  for (int code : {100, 101, 500, 998, 999}) {
    refdata::LookupStats stats;
    EXPECT_EQ(refdata::FindAreaCode(static_cast<float>(code), refdata::kAreaCodeFile, &stats), code - 99);
    EXPECT_LE(stats.recordsRead, 12) << code;  // ceil(log2 900) + 1 halvings, one check
  }
}

// A sparse file as long as 1.5 billion records: the search halves its way through it
// (positions beyond what 32 bits hold) and answers at once.
TEST_F(AreaCodes, HugeFileIsSearchedNotSpun) {
  constexpr std::int64_t kRecords = 1'500'000'000;
  std::filesystem::resize_file(std::filesystem::path(dir.path()) / "AREACODE.BIN", kRecords * 61);
  EXPECT_EQ(refdata::UsableAreaRecords(), kRecords - 2);
  // In a child with an alarm, so that a search that never ends fails the test instead of
  // hanging it.
  EXPECT_EXIT(
      {
        ::alarm(10);
        refdata::LookupStats stats;
        const bool found = refdata::FindAreaCode(619, refdata::kAreaCodeFile, &stats).has_value();
        std::exit(!found && stats.recordsRead <= 33 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(AreaCodes, FilesTooShortToHoldData) {
  WriteCities({kCities[4], kCities[10]});  // two records: no usable record
  backend.Type(" ");
  EXPECT_EQ(dialogs::LookupAreaCode(kit, 619), std::nullopt);
  EXPECT_TRUE(backend.ScriptEmpty());

  WriteCities({kCities[4], kCities[10], kCities[11]});  // one usable record
  EXPECT_EQ(dialogs::LookupAreaCode(kit, 619), 1);

  dir.Write("AREACODE.BIN", "");
  backend.Type(" ");
  EXPECT_EQ(dialogs::LookupAreaCode(kit, 619), std::nullopt);
  EXPECT_TRUE(backend.ScriptEmpty());
}

TEST_F(AreaCodes, EveryCityForTheSetupWithTheStateInTheTitle) {
  backend.Type("c");
  EXPECT_EQ(dialogs::SelectCity(kit, 5, 0, "CA", "H", abbreviations), 7);
  EXPECT_EQ(At(2, 19, 38), "Select the CALIFORNIA city in area 619");
  EXPECT_EQ(MenuItems(), (std::vector<std::string>{"A - SAN DIEGO", "B - LA JOLLA",
                                                   "C - BORREGO SPRINGS", "D - EL CENTRO"}));

  backend.Type(platform::kEsc);
  EXPECT_EQ(dialogs::SelectCity(kit, 5, 0, "CA", "H", abbreviations), std::nullopt);
}

TEST_F(AreaCodes, ServiceAndOwnStateAndLataFilters) {
  struct Case {
    int column; const char* state; const char* lata;
    std::vector<std::int64_t> listed;
  };
  const Case cases[] = {
      // Own LATA H leaves out San Diego and La Jolla, LATA "-" leaves out Borrego Springs.
      {1, "CA", "H", {8}},
      // Column 2 is "-" for San Diego and El Centro: nothing is left.
      {2, "CA", "H", {}},
      {1, "CA", "Y", {5, 6}},
      // From another state every city that offers the service is listed, LATA "-" included.
      {2, "NV", "N", {6, 7}},
      {3, "NV", "N", {5, 6, 7, 8}},
      // Column 0 (the setup) lists every city, whatever the caller's state and LATA.
      {0, "CA", "H", {5, 6, 7, 8}},
  };
  for (const auto& c : cases) {
    const refdata::CityList list = refdata::FindCities(5, c.column, c.state, c.lata);
    std::vector<std::int64_t> records;
    for (const refdata::City& city : list.cities) records.push_back(city.record);
    EXPECT_EQ(records, c.listed) << c.column << c.state << c.lata;
    EXPECT_EQ(list.code, "619");
    EXPECT_EQ(list.state, c.listed.empty() ? "" : "CA");
  }
  EXPECT_EQ(refdata::FindCities(5, 3, "NV", "N").cities[2].name, "BORREGO SPRINGS");
}

TEST_F(AreaCodes, OneCityWithoutAMenuNoneWithTheMessage) {
  EXPECT_EQ(dialogs::SelectCity(kit, 5, 1, "CA", "H", abbreviations), 8);
  EXPECT_TRUE(MenuItems().empty());

  backend.Type(" ");
  EXPECT_EQ(dialogs::SelectCity(kit, 5, 2, "CA", "H", abbreviations), std::nullopt);
  EXPECT_TRUE(backend.ScriptEmpty());
  EXPECT_EQ(At(12, 22, 33), "SORRY, THAT DATA IS NOT AVAILABLE");
}

// An area code whose every city lies in the caller's own state and LATA says so, so that
// the front end can tell the user why nothing is offered.
TEST_F(AreaCodes, NothingListedForTheCallersOwnLataNamesTheLata) {
  struct Case {
    std::int64_t first; int column; const char* state; const char* lata; const char* ownLata;
  };
  const Case cases[] = {
      {4, 1, "CA", "C", "C"},  // San Francisco from its own LATA
      {5, 1, "CA", "H", ""},   // El Centro lies in LATA Y and is listed
      {5, 2, "CA", "H", ""},   // El Centro is left out for the service, not for the LATA
      {4, 1, "NV", "C", ""},   // another state
      {4, 0, "CA", "C", ""},   // the setup lists every city
  };
  for (const Case& c : cases)
    EXPECT_EQ(refdata::FindCities(c.first, c.column, c.state, c.lata).ownLata, c.ownLata)
        << c.first << " " << c.column << c.state << c.lata;

  // Cities whose letter is "-" count as the caller's LATA; with no other, the letter is "-".
  dir.Write("AREACODE.BIN", Record({"760", "H", "AAAAAAAAAA", "SAN MARCOS", "CA"}) +
                                Record({"760", "-", "-AAAAAAAAA", "BORREGO SPRINGS", "CA"}) +
                                Record({"760", "-", "AAAAAAAAAA", "JULIAN", "CA"}) + Record({}) + Record({}));
  EXPECT_EQ(refdata::FindCities(1, 1, "CA", "H").ownLata, "H");
  EXPECT_EQ(refdata::FindCities(2, 1, "CA", "H").ownLata, "-");
}

TEST_F(AreaCodes, ListStopsAtTheEndOfTheData) {
  refdata::LookupStats stats;
  const refdata::CityList list = refdata::FindCities(10, 0, "CA", "H", refdata::kAreaCodeFile, &stats);
  ASSERT_EQ(list.cities.size(), 1u);
  EXPECT_EQ(list.cities[0].record, 10);
  EXPECT_EQ(stats.recordsRead, 2);  // record 10, then record 11 ends the list
}

TEST_F(AreaCodes, RecordOutsideTheDataListsNothing) {
  for (std::int64_t record : {0, -1, 11}) EXPECT_TRUE(refdata::FindCities(record, 0, "CA", "H").cities.empty());
  backend.Type(" ");
  EXPECT_EQ(dialogs::SelectCity(kit, 0, 0, "CA", "H", abbreviations), std::nullopt);
  EXPECT_TRUE(backend.ScriptEmpty());
}

TEST_F(AreaCodes, MoreCitiesThanOneListHeldAreAllOffered) {
  std::vector<City> cities;
  for (int i = 0; i < 130; ++i)
    cities.push_back({"760", "S", "AAAAAAAAAA", "CITY " + std::to_string(i), "CA"});
  cities.push_back(kCities[11]);
  cities.push_back(kCities[11]);
  WriteCities(cities);
  backend.Type("++++");
  backend.Type("c");
  EXPECT_EQ(dialogs::SelectCity(kit, 1, 0, "CA", "H", abbreviations), 107);  // 5th page, third item
  EXPECT_EQ(At(5, 3, 12), "A - CITY 104");
  EXPECT_EQ(platform::TrimBlanks(At(17, 3, 38)), "M - CITY 116");
  EXPECT_EQ(platform::TrimBlanks(At(5, 43, 20)), "N - CITY 117");
  EXPECT_EQ(platform::TrimBlanks(At(17, 43, 20)), "Z - CITY 129");
}

// The title names the state of the places the menu lists, not that of the code's first
// record; places of two states are named by none, and Mexico by its country code.
TEST_F(AreaCodes, MenuTitleNamesTheStateOfTheCitiesListed) {
  dir.Write("ABBREV.DAT", "3\nNS,NOVA SCOTIA\nPE,PRINCE EDWARD ISLAND\nMX,MEXICO\n");
  WriteCities({{" 52", "A", "---1", "33 (GUADALAJARA)", "MX"}, {" 52", "B", "---1", "664 (TIJUANA)", "MX"},
               {" 52", "B", "---1", "686 (MEXICALI)", "MX"},
               {"902", "A", "*--", "HALIFAX", "NS"}, {"902", "B", "**-", "CHARLOTTETOWN", "PE"},
               {"902", "B", "**-", "SUMMERSIDE", "PE"}, {}, {}});
  struct Case {
    std::int64_t first; int column; const char* title; std::vector<std::string> items;
  };
  const Case cases[] = {
      {4, 0, "Select the city in area 902", {"A - HALIFAX", "B - CHARLOTTETOWN", "C - SUMMERSIDE"}},
      {4, 2, "PRINCE EDWARD ISLAND city in area 902", {"A - CHARLOTTETOWN", "B - SUMMERSIDE"}},
      {1, 4, "Select the MEXICO city in country code 52", {"A - 33 (GUADALAJARA)", "B - 664 (TIJUANA)", "C - 686 (MEXICALI)"}},
  };
  for (const Case& c : cases) {
    backend.Type(platform::kEsc);
    EXPECT_EQ(dialogs::SelectCity(kit, c.first, c.column, "CA", "H", abbreviations), std::nullopt);
    EXPECT_EQ(platform::TrimBlanks(At(2, 17, 42)), c.title) << c.column;
    EXPECT_EQ(MenuItems(), c.items) << c.column;
  }
  // a name too long for the title even without "Select the" loses its end, not the code
  dir.Write("ABBREV.DAT", "1\nPE,PRINCE EDWARD ISLAND AND THE GULF ISLANDS\n");
  refdata::AbbreviationTable longNames;
  backend.Type(platform::kEsc);
  dialogs::SelectCity(kit, 4, 2, "CA", "H", longNames);
  EXPECT_EQ(platform::TrimBlanks(At(2, 17, 42)), "PRINCE EDWARD ISLAND AND city in area 902");
  EXPECT_EQ(refdata::FindCities(4, 0, "", "").state, "");
  EXPECT_EQ(refdata::FindCities(4, 2, "", "").state, "PE");
}

// A Mexican city is found by the city code that leads its text, the whole code only.
TEST_F(AreaCodes, MexicanCityByItsCityCode) {
  WriteCities({{" 52", "A", "---1", "33 (GUADALAJARA)", "MX"}, {" 52", "B", "---1", "844 (SALTILLO)", "MX"},
               {" 52", "B", "---1", "8440 (NOWHERE)", "MX"}, {"844", "A", "----------", "NOT MEXICAN", "US"},
               {"844", "A", "----------", "OUTSIDE THE DATA", "US"}, {}});
  struct Case { const char* cityCode; std::optional<std::int64_t> record; };
  const Case cases[] = {{"33", 1}, {"844", 2}, {"8440", 3}, {"84", std::nullopt}, {"4", std::nullopt},
                        {"3", std::nullopt}, {"", std::nullopt}, {"52", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(refdata::FindMexicanCity(c.cityCode), c.record) << c.cityCode;

  WriteCities({{"844", "A", "----------", "TOLL FREE", "US"}, {}, {}});  // no Mexico in the file
  EXPECT_EQ(refdata::FindMexicanCity("844"), std::nullopt);
}

TEST_F(AreaCodes, ReadAreaRecordFields) {
  std::optional<refdata::AreaRecord> f = refdata::ReadAreaRecord(10);
  refdata::AreaRecord expected{"907", "Z", {"Z", "Z", "Z", "Z", "Z", "Z", "Z", "Z", "Z", "Z"},
                               "14990", "6122", "ANCHORAGE", "-10", "AK", "US"};
  EXPECT_EQ(f, expected);
  std::optional<refdata::AreaRecord> elCentro = refdata::ReadAreaRecord(8);
  ASSERT_TRUE(elCentro);
  EXPECT_EQ(elCentro->ServiceMark(2), "-");
  EXPECT_EQ(elCentro->ServiceMark(10), " ");  // a blank service character stays a blank
  EXPECT_EQ(elCentro->ServiceMark(11), "");
  EXPECT_EQ(elCentro->longitude, "11715");
  EXPECT_EQ(elCentro->latitude, "3272");
  EXPECT_EQ(elCentro->timeZone, "-8");

  for (std::int64_t record : {0, -1, 11, 12, 500}) EXPECT_EQ(refdata::ReadAreaRecord(record), std::nullopt) << record;
}

}  // namespace
