// The delivered reference files in data/, read with the program's own pure readers: their
// layouts, and that every lookup a user can make finds its data, apart from the cases
// the pricing rules refuse (the caller's own LATA, services marked "-").
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"
#include "quotes/call_routes.h"
#include "quotes/local_call.h"
#include "display/answer_source.h"
#include "rates/period_clock.h"
#include "rates/periods.h"
#include "rates/rate_schedule.h"
#include "refdata/abbreviations.h"
#include "refdata/area_codes.h"
#include "refdata/city_text.h"
#include "refdata/countries.h"
#include "refdata/fields.h"
#include "refdata/local_exchanges.h"
#include "refdata/mileage.h"
#include "refdata/prefix_towns.h"
#include "refdata/record_file.h"
#include "refdata/section_file.h"
#include "refdata/san_diego.h"

namespace {

using platform::NumericValue;
using platform::TrimBlanks;
using refdata::AreaRecord;

// A San Diego caller on a local 619 exchange, as the setup places one.
constexpr float kCallerLat = refdata::kSanDiego.latitude;
constexpr float kCallerLon = refdata::kSanDiego.longitude;
const char kCallerState[] = "CALIFORNIA";
const char kCallerAbbreviation[] = "CA";
const char kCallerLata[] = "H";

// Makes data/ of the source tree the current directory for the life of the object.
class InDataDir {
 public:
  InDataDir() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(std::filesystem::path(TELO_SOURCE_DIR) / "data");
  }
  ~InDataDir() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

struct Service {
  std::string name, mark;
  int first = 0, count = 0;      // its block
  std::vector<std::string> header;
  std::string note;
  int column = 0;
  std::string periodKey;
};

// The services of a rate file as the front ends read its index and header records.
std::vector<Service> ReadServices(const std::string& fileName) {
  refdata::RecordFile file(fileName, rates::kRateRecordLength);
  const int n = static_cast<int>(
      NumericValue(refdata::NextField(rates::ParseIndexRecord(file.Read(1)).textArea, 1).field));
  std::vector<Service> out;
  for (int i = 1; i <= n; ++i) {
    const rates::RateIndexRecord index = rates::ParseIndexRecord(file.Read(i + 1));
    const std::vector<std::string> fields = refdata::SplitFields(index.textArea);
    Service s;
    s.name = refdata::FieldAt(fields, 0);
    s.mark = refdata::FieldAt(fields, 1);
    s.first = static_cast<int>(index.a);
    s.count = static_cast<int>(index.b);
    s.header = refdata::SplitFields(rates::ParseIndexRecord(file.Read(s.first)).textArea);
    s.note = TrimBlanks(rates::ParseIndexRecord(file.Read(s.first + 1)).textArea);
    s.column = static_cast<int>(NumericValue(refdata::FieldAt(s.header, 1)));
    s.periodKey = refdata::FieldAt(s.header, 4);
    out.push_back(s);
  }
  return out;
}

class DeliveredData : public ::testing::Test {
 protected:
  InDataDir inData;
  refdata::AbbreviationTable abbreviations;

  bool RatesFound(const std::string& file, const std::string& service, const std::string& key,
                  float miles) {
    const auto rates = rates::FindRates(file, service, key, miles);
    return rates && rates::RowRatesUsable(*rates);
  }

  bool PeriodsFound(const std::string& key) {
    const rates::PeriodLines lines = rates::FindPeriodText(key);
    return lines.names && lines.descriptions && !(*lines.names)[0].empty() && !(*lines.descriptions)[0].empty();
  }

  std::vector<AreaRecord> Cities() {
    std::vector<AreaRecord> out;
    const std::int64_t last = refdata::UsableAreaRecords();
    for (std::int64_t r = 1; r <= last; ++r) {
      std::optional<AreaRecord> city = refdata::ReadAreaRecord(r);
      EXPECT_TRUE(city) << "record " << r;
      out.push_back(city.value_or(AreaRecord{}));
    }
    return out;
  }

  // The header of every service of a rate file, as its front end reads it.
  template <class Read>
  std::vector<quotes::ServiceHeader> Headers(const std::string& file, Read read) {
    const quotes::ServiceList all = quotes::OfferedServices(file, quotes::ServiceCount(file), true);
    std::vector<quotes::ServiceHeader> out;
    for (int i = 0; i < all.ListedCount(); ++i) {
      const std::optional<quotes::ServiceHeader> h = read(all.records[i], all.names[i]);
      EXPECT_TRUE(h.has_value()) << file << " " << all.names[i];
      if (h) out.push_back(*h);
    }
    return out;
  }

  float MilesFromCaller(const AreaRecord& city) {
    return refdata::GreatCircleMiles(kCallerLat, kCallerLon, refdata::CoordinateDegrees(city.latitude),
                                     refdata::CoordinateDegrees(city.longitude));
  }
};

TEST_F(DeliveredData, RecordFilesHoldWholeRecordsAndTheirCounts) {
  struct Case {
    std::string file;
    int length;
  };
  std::vector<Case> cases = {{"AREACODE.BIN", 61}, {"INTLCODE.BIN", 81}, {"TELODIR.DEF", 390},
                             {"INTERRTS.BIN", 50}, {"INTERWTS.BIN", 50}, {"INTRARTS.BIN", 50},
                             {"INTRAWTS.BIN", 50}, {"INTLRTS.BIN", 50}};
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.size() == 9 && (name.substr(2) == "RTS.BIN" || name.substr(2) == "WTS.BIN"))
      cases.push_back({name, 50});
  }
  for (const auto& c : cases) {
    const std::int64_t size = platform::FileLength(c.file);
    EXPECT_GT(size, 0) << c.file;
    EXPECT_EQ(size % c.length, 0) << c.file;
    if (c.length != 50) continue;
    // the count record, the index and the blocks that follow it fill the file exactly
    const std::vector<Service> services = ReadServices(c.file);
    int next = static_cast<int>(services.size()) + 2;
    for (const Service& s : services) {
      EXPECT_EQ(s.first, next) << c.file << " " << s.name;
      EXPECT_GE(s.count, 3) << c.file << " " << s.name;
      next = s.first + s.count;
    }
    EXPECT_EQ(next - 1, size / 50) << c.file;
  }
  refdata::RecordFile intl("INTLCODE.BIN", 81);
  EXPECT_EQ(NumericValue(refdata::RecordField(intl.Read(1), 1, 5)), intl.RecordCount() - 1);
}

TEST_F(DeliveredData, AreaCodesSortedFindableAndPlaced) {
  refdata::RecordFile file("AREACODE.BIN", refdata::kAreaRecordLength);
  const std::int64_t last = refdata::UsableAreaRecords();
  ASSERT_GT(last, 10000);
  EXPECT_EQ(TrimBlanks(file.Read(last + 1)), "");  // the two records after the data
  EXPECT_EQ(TrimBlanks(file.Read(last + 2)), "");

  const std::vector<AreaRecord> cities = Cities();
  std::map<float, std::int64_t> first;   // area code -> its first record
  std::map<float, int> count;
  float previous = 0;
  for (std::int64_t r = 1; r <= last; ++r) {
    const AreaRecord& c = cities[r - 1];
    const float code = NumericValue(c.areaCode);
    EXPECT_GE(code, previous) << "record " << r;
    previous = code;
    first.emplace(code, r);
    ++count[code];
    EXPECT_FALSE(c.city.empty()) << "record " << r;
    EXPECT_LE(c.city.size(), 30u);
    EXPECT_NE(refdata::ExpandAbbreviation(abbreviations, c.state), "") << c.city << " " << c.state;
    const float lat = refdata::CoordinateDegrees(c.latitude), lon = refdata::CoordinateDegrees(c.longitude);
    EXPECT_TRUE(lat >= -90 && lat <= 90 && lon >= 0 && lon < 360) << c.city;
    if (c.areaCode == "619") {
      EXPECT_EQ(c.lataLetter, "H") << c.city;
    }
    if (c.state == "CA" && c.lataLetter == "H") {
      // H is the San Diego County LATA: no California city beyond the county carries it
      EXPECT_LT(MilesFromCaller(c), 90) << c.areaCode << " " << c.city;
    }
  }
  // Mexico's city codes stand in one list under its country code; every other list is capped
  for (const auto& [code, n] : count)
    if (code != refdata::kMexicoKey) EXPECT_LE(n, 100) << code;
  // the binary search ends on the first city of every area code
  for (const auto& [code, record] : first)
    EXPECT_EQ(refdata::FindAreaCode(code), record) << code;
}

TEST_F(DeliveredData, EveryPrefixPairPricesOnTheLocalTariff) {
  // every prefix of PFIX619.DAT up to the end record, and one prefix of each exchange
  refdata::SectionFile pfix("PFIX619.DAT");
  std::vector<float> prefixes;
  std::map<std::string, float> exchange;
  for (;;) {
    const float p = pfix.ReadNumber();
    const std::string code = pfix.ReadItem();
    pfix.ReadItem();
    if (p == 999 || pfix.AtEnd()) break;
    prefixes.push_back(p);
    exchange.emplace(code, p);
  }
  ASSERT_GE(prefixes.size(), 300u);
  ASSERT_EQ(exchange.size(), 26u);  // San Diego County: 11 in 619, 3 more in 858, 12 in 760
  // the matrix names the exchanges in ascending text order, which makes every pair findable
  refdata::SectionFile mtrx("MTRX619.DAT");
  EXPECT_EQ(NumericValue(mtrx.ReadLine()), 26);
  const std::vector<std::string> codes = refdata::SplitFields(mtrx.ReadLine());
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  EXPECT_EQ(codes.size(), 26u);
  EXPECT_NE(std::find(prefixes.begin(), prefixes.end(), 555.0f), prefixes.end());

  int lookups = 0, failed = 0;
  std::set<float> charges;
  for (float from : prefixes) {
    for (const auto& entry : exchange) {
      const float to = entry.second;  // a plain name: clang 14 cannot capture a structured binding
      ++lookups;
      const bool priced = [&] {
        const std::optional<refdata::PrefixPair> pair = refdata::FindPrefixPair(from, to).Pair();
        if (!pair) return false;
        const auto charge = refdata::FindExchangeRate(pair->fromCode, pair->toCode);
        if (!charge || !(*charge > 0)) return false;
        charges.insert(*charge);
        const auto tariff = refdata::FindLocalTariff("PACIFIC BELL OF SAN DIEGO", *charge);
        return tariff && tariff->additionalCharge > 0 && PeriodsFound(tariff->periodKey);
      }();
      if (!priced) ++failed;
    }
  }
  EXPECT_EQ(failed, 0) << "of " << lookups << " prefix pairs";
  // the zone words of the rate display: 4, 8 and 10 are zones 1-3, more is a toll call
  for (float c : charges) EXPECT_TRUE(c == 4 || c == 8 || c == 10 || c > 10) << c;
  EXPECT_TRUE(charges.count(4) && charges.count(8) && charges.count(10));
}

// The North American places, by area code, in file order (Mexican city codes that share
// a number are apart).
std::map<std::string, std::vector<AreaRecord>> NorthAmericanCodes(const std::vector<AreaRecord>& all) {
  std::map<std::string, std::vector<AreaRecord>> out;
  for (const AreaRecord& c : all)
    if (c.country != "MX") out[c.areaCode].push_back(c);
  return out;
}

TEST_F(DeliveredData, EveryGeographicAreaCodeHasItsCities) {
  platform::TextReader list(std::string(TELO_SOURCE_DIR) + "/tests/data/geographic_area_codes.txt");
  std::vector<std::string> listed;
  while (!list.AtEnd()) {
    const std::string line = list.ReadLine();
    if (line.empty() || line[0] == '#') continue;
    for (std::size_t at = 0; at + 3 <= line.size(); at += 4) listed.push_back(line.substr(at, 3));
  }
  ASSERT_GT(listed.size(), 400u);
  const auto codes = NorthAmericanCodes(Cities());
  for (const std::string& code : listed) EXPECT_TRUE(codes.count(code)) << code << " has no city";

  // An area code means one set of places: Mexico's cities stand under its country code 52,
  // each text led by its city code, and none under a North American code; 686 is Richmond's
  // alone, and the toll-free codes name no place.
  std::map<std::string, std::int64_t> mexican;
  for (const AreaRecord& c : Cities()) {
    if (c.country != "MX") continue;
    EXPECT_EQ(c.areaCode, "52") << c.city;
    EXPECT_EQ(c.state, "MX") << c.city;
    const std::string cityCode = refdata::LeadingCityCode(c.city);
    EXPECT_TRUE(cityCode.size() >= 2 && c.city == cityCode + " (" + refdata::NameAfterCityCode(c.city) + ")") << c.city;
    EXPECT_TRUE(mexican.emplace(cityCode, 0).second) << cityCode << " leads two cities";
  }
  EXPECT_GE(mexican.size(), 150u);
  EXPECT_FALSE(codes.count("52"));
  for (const char* tollFree : {"800", "833", "844", "855", "866", "877", "888"}) EXPECT_FALSE(codes.count(tollFree)) << tollFree;
  ASSERT_TRUE(codes.count("686"));
  for (const AreaRecord& c : codes.at("686")) EXPECT_EQ(c.state, "VA") << c.city;
  struct Mexican {
    const char *cityCode, *city;
  };
  for (const Mexican& m : {Mexican{"686", "686 (MEXICALI)"}, Mexican{"664", "664 (TIJUANA)"},
                           Mexican{"844", "844 (SALTILLO)"}, Mexican{"55", "55 (MEXICO CITY)"}}) {
    const std::optional<std::int64_t> record = refdata::FindMexicanCity(m.cityCode);
    ASSERT_TRUE(record) << m.cityCode;
    EXPECT_EQ(refdata::ReadAreaRecord(*record).value_or(AreaRecord{}).city, m.city);
  }

  // The other members start with their capital (Brades, not the Plymouth given up in 1997),
  // and 201 and its overlay 551 list no stray New York place.
  for (const auto& [code, capital] : std::map<std::string, std::string>{
           {"809", "SANTO DOMINGO"}, {"876", "KINGSTON"}, {"664", "BRADES"}, {"340", "CHARLOTTE AMALIE"}}) {
    ASSERT_TRUE(codes.count(code)) << code;
    EXPECT_EQ(codes.at(code)[0].city, capital) << code;
  }
  for (const char* code : {"201", "551", "664"})
    for (const AreaRecord& c : codes.at(code)) EXPECT_TRUE(c.state != "NY" && c.city != "PLYMOUTH") << code << " " << c.city;

  // Alaska's towns at the towns, not at the centres of their large ZIP areas
  struct Town {
    const char* city;
    float lat, lon;
  };
  for (const Town& t : {Town{"NOME", 64.50f, 165.41f}, Town{"KOTZEBUE", 66.90f, 162.60f}, Town{"CORDOVA", 60.54f, 145.76f},
                        Town{"GLENNALLEN", 62.11f, 145.55f}, Town{"HAINES", 59.24f, 135.45f}}) {
    const auto& places = codes.at("907");
    const auto found = std::find_if(places.begin(), places.end(), [&](const AreaRecord& c) { return c.city == t.city; });
    ASSERT_NE(found, places.end()) << t.city;
    EXPECT_LT(refdata::GreatCircleMiles(t.lat, t.lon, refdata::CoordinateDegrees(found->latitude),
                                        refdata::CoordinateDegrees(found->longitude)),
              10)
        << t.city;
  }

  // Washington DC, and overlays that carry the very places of the area they overlay
  for (const char* dc : {"202", "771"}) {
    ASSERT_TRUE(codes.count(dc)) << dc;
    EXPECT_EQ(codes.at(dc)[0].city, "WASHINGTON") << dc;
    EXPECT_EQ(refdata::ExpandAbbreviation(abbreviations, codes.at(dc)[0].state), "DISTRICT OF COLUMBIA");
  }
  struct Overlay {
    const char *code, *area, *first;
  };
  const Overlay overlays[] = {{"424", "310", "LOS ANGELES"}, {"917", "212", "NEW YORK"},
                              {"628", "415", "SAN FRANCISCO"}, {"647", "416", "TORONTO"},
                              {"442", "760", nullptr}, {"445", "215", "PHILADELPHIA"}};
  for (const Overlay& o : overlays) {
    ASSERT_TRUE(codes.count(o.code) && codes.count(o.area)) << o.code;
    if (o.first) {
      EXPECT_EQ(codes.at(o.code)[0].city, o.first) << o.code;
    }
    for (const AreaRecord& place : codes.at(o.area)) {
      const bool carried = std::any_of(codes.at(o.code).begin(), codes.at(o.code).end(), [&](const AreaRecord& c) {
        return c.city == place.city && c.lataLetter == place.lataLetter && c.longitude == place.longitude && c.latitude == place.latitude &&
               c.timeZone == place.timeZone;
      });
      EXPECT_TRUE(carried) << o.code << " lacks " << place.city << " of " << o.area;
    }
  }
  // the city menu's first city is one of the code's own area
  EXPECT_EQ(codes.at("201")[0].city, "JERSEY CITY");
  EXPECT_EQ(codes.at("619")[0].city, "SAN DIEGO");
}

// A place far from every other place of its code is a same-named place elsewhere; the
// sparse north, where towns lie that far apart, is left aside.
TEST_F(DeliveredData, NoCityLiesFarFromTheOtherCitiesOfItsCode) {
  int beyond = 0;
  for (const auto& [code, cities] : NorthAmericanCodes(Cities())) {
    for (const AreaRecord& c : cities) {
      const float lat = refdata::CoordinateDegrees(c.latitude), lon = refdata::CoordinateDegrees(c.longitude);
      if ((c.country != "US" && c.country != "CA") || lat >= 50 || c.state == "AK" || c.state == "YT" ||
          c.state == "NT" || c.state == "NU")
        continue;
      float nearest = -1;
      for (const AreaRecord& o : cities) {
        if (&o == &c) continue;
        const float d = refdata::GreatCircleMiles(lat, lon, refdata::CoordinateDegrees(o.latitude),
                                                  refdata::CoordinateDegrees(o.longitude));
        if (nearest < 0 || d < nearest) nearest = d;
      }
      if (nearest > 150) {
        ++beyond;
        ADD_FAILURE() << code << " " << c.city << ", " << c.state << ": " << nearest << " miles";
      }
    }
  }
  EXPECT_EQ(beyond, 0);
}

// 858 and the county's part of 760 were split off 619: LOCAL prices them by prefix, and
// their cities are in the caller's own LATA, so no long-distance service offers them.
TEST_F(DeliveredData, SanDiegoCountyIsOneLocalArea) {
  std::map<std::string, float> prefixOf;  // community -> one of its prefixes
  refdata::SectionFile pfix("PFIX619.DAT");
  for (;;) {
    const float p = pfix.ReadNumber();
    pfix.ReadItem();
    const std::string name = pfix.ReadItem();
    if (p == 999 || pfix.AtEnd()) break;
    prefixOf.emplace(name, p);
  }
  for (const char* town : {"LA JOLLA", "POWAY", "OCEANSIDE", "ESCONDIDO", "CARLSBAD", "SAN DIEGO"}) {
    ASSERT_TRUE(prefixOf.count(town)) << town;
    const bool priced = [&] {
      const std::optional<refdata::PrefixPair> pair =
          refdata::FindPrefixPair(prefixOf.at("SAN DIEGO"), prefixOf.at(town)).Pair();
      if (!pair || pair->toName != town) return false;
      const auto charge = refdata::FindExchangeRate(pair->fromCode, pair->toCode);
      if (!charge) return false;
      const auto tariff = refdata::FindLocalTariff("PACIFIC BELL OF SAN DIEGO", *charge);
      return tariff && tariff->additionalCharge.has_value();
    }();
    EXPECT_TRUE(priced) << town;
  }
  const auto codes = NorthAmericanCodes(Cities());
  struct Case {
    const char *code, *city;
    bool home;
  };
  const Case cases[] = {{"858", "LA JOLLA", true},   {"858", "POWAY", true},      {"760", "OCEANSIDE", true},
                        {"760", "ESCONDIDO", true},  {"442", "OCEANSIDE", true},  {"760", "PALM SPRINGS", false},
                        {"760", "VICTORVILLE", false}, {"619", "CHULA VISTA", true}};
  for (const Case& c : cases) {
    const auto& list = codes.at(c.code);
    const auto it = std::find_if(list.begin(), list.end(), [&](const AreaRecord& f) { return f.city == c.city; });
    ASSERT_NE(it, list.end()) << c.code << " " << c.city;
    EXPECT_EQ(it->lataLetter == kCallerLata, c.home) << c.code << " " << c.city;
  }
}

TEST_F(DeliveredData, InternationalCityCodesAreTheAreaCodesDialled) {
  refdata::RecordFile file("INTLCODE.BIN", 81);
  std::map<std::string, std::string> listed;  // country code and city text
  std::map<std::string, std::string> region;
  for (std::int64_t r = 2; r <= file.RecordCount(); ++r) {
    const std::string rec = file.Read(r);
    const std::string cc = TrimBlanks(refdata::RecordField(rec, 1, 4));
    listed.emplace(cc + "|" + TrimBlanks(refdata::RecordField(rec, 26, 30)), cc);
    region.emplace(cc, refdata::RecordField(rec, 61, 1));
  }
  for (const char* entry : {"33|1 (PARIS)", "61|2 (SYDNEY)", "55|11 (SAO PAULO)", "91|22 (MUMBAI)",
                            "44|20 (LONDON)", "63|2 (MANILA)", "62|21 (JAKARTA)", "84|24 (HANOI)",
                            "91|11 (NEW DELHI)", "98|21 (TEHRAN)", "90|212 (ISTANBUL)", "40|21 (BUCHAREST)",
                            "251|11 (ADDIS ABABA)", "52|664 (TIJUANA)", "52|686 (MEXICALI)", "65|SINGAPORE",
                            "254|20 (NAIROBI)", "964|1 (BAGHDAD)", "20|2 (GIZA)",
                            // large cities, capitals and seats of government, and the codes of
                            // their own towns
                            "86|755 (SHENZHEN)", "86|571 (HANGZHOU)", "86|532 (QINGDAO)", "380|48 (ODESA)",
                            "91|542 (VARANASI)", "55|13 (SANTOS)", "7|7172 (ASTANA)", "229|PORTO-NOVO",
                            "229|COTONOU", "591|4 (SUCRE)", "60|3 (PUTRAJAYA)", "380|512 (MYKOLAIV)",
                            "380|654 (YALTA)", "880|821 (SYLHET)", "359|68 (LOVECH)", "976|1462 (ULIASTAY)",
                            "53|47 (ARTEMISA)", "81|48 (SAITAMA)"})
    EXPECT_TRUE(listed.count(entry)) << entry;
  for (const char* wrong : {"380|3241 (MYKOLAIV)", "380|629 (YALTA)", "880|861 (SYLHET)", "359|53 (LOVECH)",
                            "976|13645 (ULIASTAY)", "53|49 (ARTEMISA)"})
    EXPECT_FALSE(listed.count(wrong)) << wrong;
  // period regions by continent: Mongolia and Central Asia are Asia's
  for (const auto& [cc, want] : std::map<std::string, std::string>{
           {"976", "3"}, {"998", "3"}, {"996", "3"}, {"49", "2"}, {"20", "2"}, {"55", "1"}, {"81", "3"}})
    EXPECT_EQ(region[cc], want) << cc;
}

// ZONES.DAT names the zone of every city record of both record files, line by line in
// record order, each line repeating the record's code and city.
TEST_F(DeliveredData, ZonesNameEveryDeliveredCity) {
  struct Case {
    std::string section, file;
    int length, codeWidth, cityAt;
    std::int64_t first, last;
  };
  refdata::RecordFile intl("INTLCODE.BIN", 81);
  const Case cases[] = {{"AREACODE.BIN", "AREACODE.BIN", 61, 3, 28, 1, refdata::UsableAreaRecords()},
                        {"INTLCODE.BIN", "INTLCODE.BIN", 81, 4, 26, 2, intl.RecordCount()}};
  for (const Case& c : cases) {
    refdata::SectionFile zones("ZONES.DAT");
    ASSERT_TRUE(refdata::FindSection(zones, c.section).has_value()) << c.section;
    refdata::RecordFile records(c.file, c.length);
    std::int64_t r = c.first;
    for (;;) {
      const std::string line = zones.ReadLine();
      if (line.rfind("** ", 0) == 0 || zones.AtEnd()) break;
      const std::vector<std::string> f = refdata::SplitFields(line);
      ASSERT_EQ(f.size(), 4u) << line;
      const std::string rec = records.Read(r);
      EXPECT_EQ(NumericValue(f[0]), static_cast<float>(r)) << line;
      EXPECT_EQ(f[1], TrimBlanks(refdata::RecordField(rec, 1, c.codeWidth))) << line;
      EXPECT_EQ(f[2], TrimBlanks(refdata::RecordField(rec, c.cityAt, 30))) << line;
      EXPECT_NE(f[3].find('/'), std::string::npos) << line;
      ++r;
    }
    EXPECT_EQ(r - 1, c.last) << c.section;
  }
}

// The program's reader takes the delivered PFIXNANP.DAT whole, and each prefix names a city
// of its own area code: the towns that the checker matched with the numbering texts.
TEST_F(DeliveredData, EachListedPrefixNamesACityOfItsCode) {
  const refdata::PrefixTownTable towns;
  ASSERT_TRUE(towns.Read()) << towns.Read().Problem().text;
  const struct {
    int area, prefix;
    const char* town;
  } known[] = {{907, 842, "DILLINGHAM"}, {760, 436, "ENCINITAS"}, {760, 435, "OCEANSIDE"}, {619, 435, "CORONADO"}};
  for (const auto& k : known) {
    const std::optional<std::int64_t> record = towns.Town(k.area, k.prefix);
    ASSERT_TRUE(record) << k.area << "-" << k.prefix;
    const std::optional<AreaRecord> city = refdata::ReadAreaRecord(*record);
    ASSERT_TRUE(city);
    EXPECT_EQ(city->city, k.town);
    EXPECT_EQ(city->areaCode, std::to_string(k.area));
  }
  const std::vector<AreaRecord> cities = Cities();
  int listed = 0;
  platform::TextReader lines("PFIXNANP.DAT");
  while (!lines.AtEnd()) {
    const std::string line = lines.ReadLine();
    const std::vector<std::string> f = refdata::SplitFields(line);
    ASSERT_EQ(f.size(), 3u) << line;
    const int area = static_cast<int>(NumericValue(f[0])), prefix = static_cast<int>(NumericValue(f[1]));
    const std::int64_t record = static_cast<std::int64_t>(NumericValue(f[2]));
    ASSERT_EQ(towns.Town(area, prefix), record) << line;
    ASSERT_TRUE(record >= 1 && record <= static_cast<std::int64_t>(cities.size())) << line;
    EXPECT_EQ(cities[static_cast<std::size_t>(record - 1)].areaCode, f[0]) << line;
    ++listed;
  }
  EXPECT_GT(listed, 30000);
}

// A county code and prefix are one exchange: a prefix that PFIXNANP.DAT gives to a town of
// 619, 858, 760 or 442 but PFIXAREA.DAT does not list under that code is no local call from
// San Diego (PFIX619.DAT, keyed by the prefix alone, holds many of them as 619 exchanges),
// and its town lies outside the caller's own LATA, where long distance prices it.
TEST_F(DeliveredData, ACountyPrefixOfAnotherTownIsThatTownsCall) {
  const refdata::PrefixTownTable towns;
  ASSERT_TRUE(towns.Read());
  const std::vector<AreaRecord> cities = Cities();
  refdata::LocalExchangeTable exchanges;
  std::set<std::pair<int, int>> county;  // PFIXAREA.DAT's code and prefix
  platform::TextReader lines("PFIXAREA.DAT");
  while (!lines.AtEnd()) {
    const std::vector<std::string> f = refdata::SplitFields(lines.ReadLine());
    if (f.size() >= 2) county.emplace(static_cast<int>(NumericValue(f[0])), static_cast<int>(NumericValue(f[1])));
  }
  std::map<std::string, std::string> outside;  // "760-202" -> its town, for the pairs PFIXAREA.DAT lacks
  for (int code : {619, 858, 760, 442}) {
    const int listed = code == 442 ? 760 : code;  // 442 is 760's overlay and shares its list
    for (int prefix = 200; prefix <= 999; ++prefix) {
      const std::optional<std::int64_t> town = towns.Town(code, prefix);
      if (!town || county.count({listed, prefix})) continue;
      const std::string pair = std::to_string(code) + "-" + std::to_string(prefix);
      const AreaRecord& city = cities.at(static_cast<std::size_t>(*town - 1));
      outside[pair] = city.city;
      EXPECT_NE(city.lataLetter, kCallerLata) << pair << " " << city.city;
      const platform::Result<rates::RateRequest> local =
          quotes::LocalRequest("619", 232, std::to_string(code), static_cast<float>(prefix), exchanges);
      ASSERT_FALSE(local) << pair << " priced as " << local->toLine;
      EXPECT_EQ(local.Problem().status, quotes::kNoLocalExchange) << pair;
    }
  }
  // The pairs that were priced as San Diego exchanges of the same three digits.
  const std::map<std::string, std::string> known = {{"760-202", "CATHEDRAL CITY"}, {"760-228", "YUCCA VALLEY"},
                                                    {"760-336", "EL CENTRO"},      {"760-446", "RIDGECREST"},
                                                    {"760-245", "VICTORVILLE"}};
  for (const auto& [pair, town] : known) EXPECT_EQ(outside[pair], town) << pair;
}

TEST_F(DeliveredData, EveryPeriodKeyIsInHourDat) {
  std::set<std::string> keys;
  for (const char* file : {"INTERRTS.BIN", "INTERWTS.BIN", "INTLRTS.BIN"})
    for (const Service& s : ReadServices(file)) keys.insert(s.periodKey);
  refdata::RecordFile intl("INTLCODE.BIN", 81);
  for (std::int64_t r = 2; r <= intl.RecordCount(); ++r)
    keys.insert(TrimBlanks(refdata::RecordField(intl.Read(r), 61, 1)));
  refdata::SectionFile rates619("RATES619.DAT");
  const auto header = refdata::FindSection(rates619, "PACIFIC BELL OF SAN DIEGO");
  ASSERT_TRUE(header.has_value());
  keys.insert(refdata::FieldAt(*header, 2));
  for (const std::string& key : keys) EXPECT_TRUE(PeriodsFound(key)) << key;
}

// Every delivered schedule is read, and its descriptions name each minute of the week for
// exactly one period: no two claim one hour, and none is left to the rule for what no
// description names.
TEST_F(DeliveredData, EveryScheduleNamesEachMinuteOfTheWeekOnce) {
  int schedules = 0;
  std::istringstream file(platform::ReadWholeFile(rates::kPeriodFile));
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "** END") break;
    if (line.rfind("** ", 0) == 0 || line.empty()) continue;
    const std::string key = line.substr(0, line.find(','));
    rates::RatePeriods periods{};
    ASSERT_TRUE(rates::PutPeriodLines(rates::FindPeriodText(key), periods)) << key;
    const rates::PeriodClock clock(periods);
    ASSERT_TRUE(clock.Known()) << key;
    for (const rates::PeriodClash& clash : rates::PeriodClashes(clock))
      ADD_FAILURE() << key << ": minutes " << clash.from << "-" << clash.to << " of the week claimed by periods "
                    << clash.claims;
    ++schedules;
  }
  EXPECT_GE(schedules, 9);
}

TEST_F(DeliveredData, ServicesAndTheirHeaders) {
  struct Case {
    std::string file;
    int columns;
    std::vector<std::string> noNote;
  };
  const Case cases[] = {{"INTERRTS.BIN", 10, {"COMMENT"}},
                        {"INTERWTS.BIN", 10, {"COMMENT"}},
                        {"INTLRTS.BIN", 11, {"COMMENT", "DIAL:"}}};
  for (const auto& c : cases) {
    const std::vector<Service> services = ReadServices(c.file);
    EXPECT_GE(services.size(), c.file == "INTLRTS.BIN" ? 4u : 5u) << c.file;
    int everyone = 0, localOnly = 0;
    std::set<std::string> keys;  // a stored lookup finds its service again by this key
    for (const Service& s : services) {
      (s.mark == "*" ? everyone : localOnly) += 1;
      EXPECT_TRUE(keys.insert(display::ServiceKey(s.name)).second) << s.name;
      EXPECT_GE(s.column, 1) << s.name;
      EXPECT_LE(s.column, c.columns) << s.name;
      EXPECT_EQ(refdata::FieldAt(s.header, 0).size(), 6u) << s.name;
      EXPECT_GT(NumericValue(refdata::FieldAt(s.header, 2)), 0) << s.name;
      EXPECT_GT(NumericValue(refdata::FieldAt(s.header, 3)), 0) << s.name;
      // the note is shown, and it says first that the rates are made up
      for (const std::string& word : c.noNote) EXPECT_NE(s.note.rfind(word, 0), 0u) << s.name;
      EXPECT_EQ(platform::UpperCase(s.note).rfind("ILLUSTRATIVE", 0), 0u) << s.name << ": " << s.note;
    }
    EXPECT_GT(everyone, 0) << c.file;
    EXPECT_GT(localOnly, 0) << c.file;
  }
  bool mexico = false;
  for (const Service& s : ReadServices("INTERRTS.BIN"))
    mexico = mexico || platform::UpperCase(s.name).find("MEXIC") != std::string::npos;
  EXPECT_TRUE(mexico);
  // state files carry the same services as the file for calls to another state
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.size() != 9 || (name.substr(2) != "RTS.BIN" && name.substr(2) != "WTS.BIN")) continue;
    const auto inter = ReadServices(name.substr(2) == "RTS.BIN" ? "INTERRTS.BIN" : "INTERWTS.BIN");
    const auto state = ReadServices(name);
    ASSERT_EQ(state.size(), inter.size()) << name;
    for (std::size_t i = 0; i < state.size(); ++i) EXPECT_EQ(state[i].name, inter[i].name) << name;
  }
}

// Every city's character in every service column is "-", "*" with a band for any
// distance at all, or a key the service's rows hold, in the file for calls to another
// state and in the city's own state file.
TEST_F(DeliveredData, EveryServiceCharacterHasItsRates) {
  const std::vector<AreaRecord> cities = Cities();
  // the longest distance GreatCircleMiles gives: two antipodes
  const float longest = refdata::GreatCircleMiles(0, 0, 0, 180);
  for (const char* ending : {"RTS.BIN", "WTS.BIN"}) {
    const std::string inter = std::string("INTER") + ending;
    std::map<std::string, bool> seen;  // file, service and key already looked up
    for (const Service& s : ReadServices(inter)) {
      for (const AreaRecord& c : cities) {
        const std::string ch = c.ServiceMark(s.column);
        if (ch == "-") continue;
        for (const std::string& file : {inter, c.state + ending}) {
          const std::string what = file + "|" + s.name + "|" + ch;
          if (seen.count(what)) continue;
          seen[what] = ch == "*" ? RatesFound(file, s.name, "", longest)
                                 : RatesFound(file, s.name, ch, 0);
          EXPECT_TRUE(seen[what]) << file << " " << s.name << " '" << ch << "' for " << c.areaCode
                                  << " " << c.city;
        }
      }
    }
  }
}

// A San Diego caller on a local exchange is offered every service; each city that the
// city menu lists for a service is priced as the long-distance front end prices it.
TEST_F(DeliveredData, SanDiegoCallerPricesEveryCityUnderEveryService) {
  const std::vector<AreaRecord> cities = Cities();
  refdata::SetupValues caller;
  caller.areaCode = refdata::AreaCode(619);
  caller.stateName = kCallerState;
  caller.latitude = kCallerLat;
  caller.longitude = kCallerLon;
  caller.timeZone = -8;
  caller.localExchange = true;
  caller.stateAbbreviation = kCallerAbbreviation;
  caller.homeLetter = kCallerLata;
  for (const quotes::CallKind callKind : {quotes::CallKind::kResidential, quotes::CallKind::kBusiness}) {
    const quotes::LongDistanceKind& kind = quotes::KindOf(callKind);
    int priced = 0, excluded = 0, failed = 0;
    const auto headers = Headers(kind.interFile, [&](int record, auto& name) {
      return quotes::LongDistanceHeader(kind, record, name);
    });
    ASSERT_EQ(headers.size(), ReadServices(kind.interFile).size());
    for (const quotes::ServiceHeader& h : headers) {
      ASSERT_TRUE(PeriodsFound(h.periodKey)) << h.name;
      for (const AreaRecord& c : cities) {
        const std::string key = c.ServiceMark(h.column);
        if (key == "-" || (c.state == kCallerAbbreviation && (c.lataLetter == kCallerLata || c.lataLetter == "-"))) {
          ++excluded;  // not listed: not offered, or inside the caller's own state and LATA
          continue;
        }
        const quotes::Route route = quotes::RouteCall(
            kind, caller, c, refdata::ExpandAbbreviation(abbreviations, c.state), h.column);
        ++priced;
        if (route.outcome != quotes::Route::kPriced || !RatesFound(route.rateFile, h.name, route.rowKey, route.miles)) {
          ++failed;
          ADD_FAILURE() << h.name << " to " << c.areaCode << " " << c.city << " " << c.state;
        }
      }
    }
    EXPECT_EQ(failed, 0) << kind.interFile << ": " << priced << " priced, " << excluded << " excluded";
    EXPECT_GT(priced, 30000) << kind.interFile;
  }
}

// Every country record, read through the country readers, is found by its code at its
// country's first record, offered by name, listed among its country's cities, and priced
// under every international service.
TEST_F(DeliveredData, EveryCountryPricesUnderEveryInternationalService) {
  const int last = refdata::LastCountryRecord();
  ASSERT_GT(last, 1000);
  EXPECT_EQ(last, refdata::RecordFile("INTLCODE.BIN", 81).RecordCount());
  const std::vector<quotes::ServiceHeader> headers = Headers(quotes::kInternationalRates, [](int record, auto& name) {
    return quotes::InternationalHeader(record, name);
  });
  ASSERT_GE(headers.size(), 4u);
  std::map<float, std::string> names;
  float previous = 0;
  int firstOfCountry = 0;
  int lookups = 0, failed = 0;
  for (int r = 2; r <= last; ++r) {
    const auto country = refdata::ReadCountryRecord(r);
    ASSERT_TRUE(country.has_value()) << "record " << r;
    const float code = NumericValue(country->code);
    const std::string& name = country->name;
    EXPECT_GE(code, previous) << "record " << r;
    if (r == 2 || code != previous) {
      firstOfCountry = r;
      EXPECT_EQ(refdata::FindCountryCode(code), r) << name;
      bool offered = false;
      for (const auto& m : refdata::FindCountriesByName(name))
        offered = offered || (m.record == r && m.item == country->code + " (" + name + ")");
      EXPECT_TRUE(offered) << name;
    }
    previous = code;
    const refdata::CountryCities cities = refdata::FindCountryCities(firstOfCountry);
    EXPECT_GT(static_cast<int>(cities.cities.size()), r - firstOfCountry) << name << " record " << r;
    EXPECT_EQ(names.emplace(code, name).first->second, name) << "record " << r;
    EXPECT_EQ(name, platform::UpperCase(name));
    EXPECT_NE(country->city, "") << "record " << r;
    for (const quotes::ServiceHeader& h : headers) {
      ++lookups;
      if (!RatesFound(quotes::kInternationalRates, h.name, country->RateKey(h.column), 0)) {
        ++failed;
        ADD_FAILURE() << h.name << " to " << name;
      }
    }
  }
  EXPECT_EQ(failed, 0) << "of " << lookups;
  EXPECT_GT(names.size(), 200u);
}

TEST_F(DeliveredData, YellowPagesCheckTotalMatches) {
  platform::TextReader file("YELLOWPG.DAT");
  int n = 0, total = 0, ads = 0;
  std::map<int, int> stored;
  std::string line;
  while (!file.AtEnd()) {
    line = file.ReadLine();
    if (line.rfind("** END", 0) == 0) break;
    if (line.rfind("** ", 0) == 0) {
      n = static_cast<int>(NumericValue(line.substr(3)));
      ++ads;
    } else if (n >= 1 && n <= 9 && stored[n] < 6) {
      ++stored[n];
      total += static_cast<int>(line.size());
      EXPECT_LE(line.size(), 25u) << line;
    }
  }
  ASSERT_EQ(line.rfind("** END", 0), 0u);
  EXPECT_EQ(NumericValue(line.substr(6)), total);
  EXPECT_EQ(ads, 9);
  EXPECT_EQ(stored.size(), 9u);
}

TEST_F(DeliveredData, HelpTopicsAndAbbreviations) {
  std::vector<std::string> topics;
  refdata::ListSections("HELP.DAT", topics);
  EXPECT_GE(topics.size(), 20u);
  for (const std::string& t : topics) {
    refdata::SectionFile help("HELP.DAT");
    EXPECT_TRUE(refdata::FindSection(help, t).has_value()) << t;
  }
  // What some topics say must stay true of the program.
  auto topicText = [](const std::string& name) {
    refdata::SectionFile help("HELP.DAT");
    std::string text;
    if (!refdata::FindSection(help, name)) return text;
    while (!help.AtEnd()) {
      std::string line = help.ReadLine();
      if (line.rfind("** ", 0) == 0) break;
      text += line + "\n";
    }
    return text;
  };
  const struct {
    const char* topic;
    const char* says;
  } truths[] = {
      {"VANITY NUMBERS", "7 PQRS   8 TUV   9 WXYZ"},
      {"VANITY NUMBERS", "555 QUIZ as 555-7849"},
      {"VANITY NUMBERS", "character for character"},
      {"MODEM DIALING", "opens the dialing form"},
      {"THE RATE DISPLAY", "F9  long distance and international"},
      {"THE RATE DISPLAY", "type exit to return"},
  };
  for (const auto& t : truths) EXPECT_NE(topicText(t.topic).find(t.says), std::string::npos) << t.topic << ": " << t.says;

  struct Case {
    const char *abbreviation, *name;
  };
  const Case names[] = {{"CA", "CALIFORNIA"}, {"AK", "ALASKA"}, {"HI", "HAWAII"},
                        {"PR", "PUERTO RICO"}, {"VI", "VIRGIN ISLANDS"}, {"DC", "DISTRICT OF COLUMBIA"},
                        {"QC", "QUEBEC"}, {"NL", "NEWFOUNDLAND AND LABRADOR"}, {"MX", "MEXICO"}};
  for (const auto& c : names) EXPECT_EQ(refdata::ExpandAbbreviation(abbreviations, c.abbreviation), c.name);
  EXPECT_GE(abbreviations.count(), 71);  // 50 states, DC, the territories and 13 provinces
}

}  // namespace
