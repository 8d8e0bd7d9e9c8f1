/*
 * Checks international country lookups at two levels: the refdata searches over INTLCODE.BIN, and
 * the dialogs that turn their results into messages or menus. Each test starts from the same small
 * file, written by the fixture, and some replace it to try damaged counts or long lists. Dialog
 * tests queue keystrokes in the scripted backend before the call that consumes them, then inspect
 * the returned record number and the text left on the console. Record numbers tie the levels
 * together: a name or code search yields a country's first record, and the city functions start
 * from it.
 */
#include "refdata/countries.h"
#include "dialogs/country_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/keys.h"
#include "platform/text.h"
#include "support/kit_fixture.h"
#include "support/reference_records.h"

namespace {

using platform::kEsc;
using testing_support::CountryCity;
using testing_support::CountryFile;

// Six country records (N = 6, records 2-7). Record 2 has code 0; the last country record,
// 7, is Uzbekistan; record 8 lies past the count and must never be read as a country.
const std::vector<CountryCity> kCountries = {
    {" 0", "AAAAAAAAAAA", "NOWHERE", "0", "2", "UNITED NOWHERE"},
    {" 7", "D7S2-------", "495 (MOSCOW)", "8", "2", "RUSSIA"},
    {" 44", "D4P2-------", "20 (LONDON)", "5", "2", "UNITED KINGDOM"},
    {" 44", "D4P2-------", "121 (BIRMINGHAM)", "5", "2", "UNITED KINGDOM"},
    {" 971", "E9S2-------", "4 (DUBAI)", "9", "2", "UNITED ARAB EMIRATES"},
    {" 998", "E9S3-------", "71 (TASHKENT)", "10", "3", "UZBEKISTAN"},
    {" 998", "E9S3-------", "OUTSIDE THE DATA", "10", "3", "UZBEKISTAN"},
    {" 999", "E9S3-------", "PAST THE END", "10", "3", "UNITED BEYOND"},
};

// The lookups take no path, so a test changes their data by rewriting INTLCODE.BIN in dir; they
// are expected to see the new contents on the next call.
class Countries : public testing_support::KitTest {
 protected:
  testing_support::TempDir dir;
  // The count says 6 although eight records follow, which puts records 8 and 9 in the file but
  // beyond the last country record, 6 + 1 = 7.
  void SetUp() override { dir.Write("INTLCODE.BIN", CountryFile(" 6", kCountries)); }
  // Collects the menu entries still on the screen after a dialog has returned, row by row with the
  // left column first, letters included.
  std::vector<std::string> MenuItems() {
    std::vector<std::string> items;
    // Thirteen rows of two columns give the 26 places of one menu page.
    for (int row = 5; row <= 17; ++row)
      for (int column : {3, 43}) {
        // Blank places are skipped, so the size of the result is the number of entries shown.
        std::string item = platform::TrimBlanks(At(row, column, 36));
        if (!item.empty()) items.push_back(item);
      }
    return items;
  }
};

TEST_F(Countries, CodeSearchFindsTheFirstRecordUpToTheLastCountryRecord) {
  struct Case { float code; int record; };
  const Case cases[] = {{7, 3}, {44, 4}, {971, 6}, {998, 7},
                        {45, 0}, {1, 0}, {999, 0}, {5000, 0}};
  // A missing code becomes 0, which cannot be mistaken for a match because the country records
  // start at 2.
  for (const Case& c : cases) EXPECT_EQ(refdata::FindCountryCode(c.code).value_or(0), c.record) << c.code;
  EXPECT_EQ(refdata::LastCountryRecord(), 7);
}

TEST_F(Countries, DamagedCountsAreBoundedByTheFile) {
  // With the count 99999 the limit is the file itself: eight records after the first make 9 the
  // last, and record 8 then counts as a second Tashkent-country city. An unreadable or negative
  // count acts as 0, leaving last at 1, and 2.7 is cut to 2, giving 3. Record 7 is then out of
  // range and has no cities.
  struct Case { std::string count; int last; std::size_t citiesOfRecord7; };
  // Past the records the file has, not a number, negative, or a fraction.
  const Case cases[] = {{"99999", 9, 2}, {"ABC", 1, 0}, {"-4", 1, 0}, {" 2.7", 3, 0}};
  for (const Case& c : cases) {
    dir.Write("INTLCODE.BIN", CountryFile(c.count, kCountries));
    EXPECT_EQ(refdata::LastCountryRecord(), c.last) << c.count;
    EXPECT_EQ(refdata::ReadCountryRecord(c.last + 1), std::nullopt) << c.count;
    EXPECT_EQ(refdata::FindCountryCities(7).cities.size(), c.citiesOfRecord7) << c.count;
  }
  // An empty file has not even a count; the searches must report no match rather than fail.
  dir.Write("INTLCODE.BIN", "");
  EXPECT_EQ(refdata::FindCountryCode(44), std::nullopt);
  EXPECT_TRUE(refdata::FindCountriesByName("U").empty());
}

TEST_F(Countries, LookupShowsItsMessageOrNotAvailable) {
  EXPECT_EQ(dialogs::LookupCountryCode(kit, 44), 4);
  EXPECT_NE(platform::ScreenText(console.screen()).find("Looking up country code 44..."), std::string::npos);
  // The key is queued only now: the successful lookup needs none, while the not-available message
  // takes one, as the empty script shows at the end.
  backend.Type("x");
  EXPECT_EQ(dialogs::LookupCountryCode(kit, 45), std::nullopt);
  EXPECT_NE(platform::ScreenText(console.screen()).find("SORRY, THAT DATA IS NOT AVAILABLE"), std::string::npos);
  EXPECT_TRUE(backend.ScriptEmpty());
}

// Matching is on the beginning of the name, so KINGDOM finds nothing. Records 4 and 5 share code
// 44 and collapse into one item that carries record 4.
TEST_F(Countries, NameSearchOffersEachCountryOnceWithItsFirstRecord) {
  struct Case { std::string name; std::vector<std::string> items; std::vector<int> records; };
  const Case cases[] = {
      // Code 0 is never offered; the record past the count is never read.
      {"UNITED", {"44 (UNITED KINGDOM)", "971 (UNITED ARAB EMIRATES)"}, {4, 6}},
      {"UNI", {"44 (UNITED KINGDOM)", "971 (UNITED ARAB EMIRATES)"}, {4, 6}},
      {"UNITED K", {"44 (UNITED KINGDOM)"}, {4}},
      {"UZ", {"998 (UZBEKISTAN)"}, {7}},
      {"UNITED ARAB EMIRATESX", {}, {}},  // longer than the 20-character field
      {"KINGDOM", {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> items;
    std::vector<int> records;
    for (const auto& m : refdata::FindCountriesByName(c.name)) {
      items.push_back(m.item);
      records.push_back(m.record);
    }
    EXPECT_EQ(items, c.items) << c.name;
    EXPECT_EQ(records, c.records) << c.name;
  }
}

TEST_F(Countries, NameSelectionMenuOrSingleMatch) {
  backend.Type("b");
  // The lower-case b picks the second item, code 971, and the result is its record number, 6, not
  // its place in the menu.
  EXPECT_EQ(dialogs::SelectCountryByName(kit, "UNI"), 6);
  EXPECT_NE(Row(2).find("INTERNATIONAL COUNTRY MENU"), std::string::npos);
  EXPECT_EQ(MenuItems(), (std::vector<std::string>{"A - 44 (UNITED KINGDOM)", "B - 971 (UNITED ARAB EMIRATES)"}));
  backend.Type(kEsc);
  EXPECT_EQ(dialogs::SelectCountryByName(kit, "UNI"), std::nullopt);
  // One match, or none: no menu and no key waited for.
  EXPECT_EQ(dialogs::SelectCountryByName(kit, "UZ"), 7);
  EXPECT_EQ(dialogs::SelectCountryByName(kit, "XX"), std::nullopt);
  EXPECT_TRUE(backend.ScriptEmpty());
}

TEST_F(Countries, CityChoiceListsTheCountrysCitiesUpToTheLastRecord) {
  const refdata::CountryCities uk = refdata::FindCountryCities(4);
  // The code field keeps its surrounding blanks here, unlike the trimmed code that
  // ReadCountryRecord gives.
  EXPECT_EQ(uk.codeField, " 44 ");
  EXPECT_EQ(uk.name, "UNITED KINGDOM");
  ASSERT_EQ(uk.cities.size(), 2u);
  EXPECT_EQ(uk.cities[1], testing_support::Pad("121 (BIRMINGHAM)", 30));

  backend.Type("B");
  // The second city of the list starting at record 4 is record 4 + 1 = 5.
  EXPECT_EQ(dialogs::SelectCountryCity(kit, 4), 5);
  // The menu shows 42 characters of a title: a long name is shortened, the parenthesis kept.
  EXPECT_NE(Row(2).find("Cities in country code 44  (UNITED KINGDO)"), std::string::npos) << Row(2);
  EXPECT_EQ(MenuItems(), (std::vector<std::string>{"A - 20 (LONDON)", "B - 121 (BIRMINGHAM)"}));
  backend.Type(kEsc);
  EXPECT_EQ(dialogs::SelectCountryCity(kit, 4), std::nullopt);
  // The last country's further city lies past the count: a single city, no menu.
  EXPECT_EQ(dialogs::SelectCountryCity(kit, 7), 7);
  EXPECT_EQ(dialogs::SelectCountryCity(kit, 8), std::nullopt);
  EXPECT_TRUE(backend.ScriptEmpty());
}

TEST_F(Countries, LongListsAreOfferedWhole) {
  // 30 countries matching one name, then one country of 45 cities: the menus page
  // (26 to a page), and the last of each is chosen from the second page.
  std::vector<CountryCity> many;
  // These take records 2 to 31, each with its own code and name so that none are merged; the 45
  // cities sharing code 300 follow as records 32 to 76.
  for (int i = 0; i < 30; ++i)
    many.push_back({" " + std::to_string(200 + i), "A", "CAPITAL", "5", "2", "ISLE " + std::to_string(i)});
  for (int i = 0; i < 45; ++i) many.push_back({" 300", "A", "TOWN " + std::to_string(i), "5", "2", "BIGLAND"});
  dir.Write("INTLCODE.BIN", CountryFile(std::to_string(many.size()), many));
  EXPECT_EQ(refdata::FindCountriesByName("ISLE").size(), 30u);
  // The plus key turns to the second page, where lettering restarts at A with ISLE 26; D is
  // therefore ISLE 29, in record 2 + 29 = 31.
  backend.Type("+D");
  EXPECT_EQ(dialogs::SelectCountryByName(kit, "ISLE"), 31);
  EXPECT_EQ(platform::TrimBlanks(At(5, 3, 38)), "A - 226 (ISLE 26)");
  // The second page holds TOWN 26 to TOWN 44, nineteen entries, so S is the last one.
  backend.Type("+S");
  EXPECT_EQ(dialogs::SelectCountryCity(kit, 32), 32 + 44);
  EXPECT_EQ(platform::TrimBlanks(At(5, 3, 38)), "A - TOWN 26");
}

TEST_F(Countries, ReadsTheFieldsOfACountryRecord) {
  const auto fields = refdata::ReadCountryRecord(5);
  ASSERT_TRUE(fields.has_value());
  EXPECT_EQ(fields->code, "44");
  // Rate keys are numbered from 1 over the eleven characters of D4P2-------: the third is P, the
  // eleventh a dash, and a position past the end gives an empty string.
  EXPECT_EQ(fields->RateKey(1), "D");
  EXPECT_EQ(fields->RateKey(3), "P");
  EXPECT_EQ(fields->RateKey(11), "-");
  EXPECT_EQ(fields->RateKey(12), "");
  EXPECT_EQ(fields->city, "121 (BIRMINGHAM)");
  EXPECT_EQ(fields->timeZone, "5");
  EXPECT_EQ(fields->periodKey, "2");
  EXPECT_EQ(fields->name, "UNITED KINGDOM");
  EXPECT_TRUE(refdata::ReadCountryRecord(7).has_value());
  // Record 1 precedes the country records, and record 8 exists in the file but lies past the
  // count, so both are refused just like 0 and -3.
  for (int outside : {0, 1, 8, -3}) EXPECT_EQ(refdata::ReadCountryRecord(outside), std::nullopt) << outside;
}

}  // namespace
