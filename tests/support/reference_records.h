#pragma once
// Small reference files written by the tests themselves: city records of AREACODE.BIN,
// country records of INTLCODE.BIN and 50-byte rate files.
#include <string>
#include <vector>

namespace testing_support {

inline std::string Pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// One 61-byte AREACODE.BIN record.
struct AreaCity {
  std::string code, lata, services, city, state;
  std::string lon = "11715", lat = " 3272", zone = " -8", country = "US";
};
inline std::string AreaRecord(const AreaCity& c) {
  return Pad(c.code, 3) + Pad(c.lata, 1) + Pad(c.services, 10) + Pad(c.lon, 5) + Pad(c.lat, 5) + Pad(c.zone, 3) +
         Pad(c.city, 30) + Pad(c.state, 2) + Pad(c.country, 2);
}
// The cities and the two blank records that follow the data.
inline std::string AreaFile(const std::vector<AreaCity>& cities) {
  std::string bytes;
  for (const AreaCity& c : cities) bytes += AreaRecord(c);
  return bytes + std::string(2 * 61, ' ');
}

// One 81-byte INTLCODE.BIN record.
struct CountryCity {
  std::string code, keys, city, zone, periodKey, name;
};
inline std::string CountryRecord(const CountryCity& c) {
  return Pad(c.code, 4) + Pad(c.keys, 11) + std::string(10, ' ') + Pad(c.city, 30) + Pad(c.zone, 5) +
         Pad(c.periodKey, 1) + Pad(c.name, 20);
}
// Record 1 holds `count` (the number of country records, unless a test says otherwise).
inline std::string CountryFile(const std::string& count, const std::vector<CountryCity>& cities) {
  std::string bytes = Pad(count, 81);
  for (const CountryCity& c : cities) bytes += CountryRecord(c);
  return bytes;
}

// A service of a rate file: its index text ("NAME,*"), its two header texts and its rows.
struct RateService {
  std::string index;
  std::string header;  // "890701, 1, 60, 60,LDR"
  std::string note;
  std::vector<std::string> rows;
};
inline std::string RateRecord(const std::string& text, int a = -1, int b = -1) {
  return Pad(text, 40) + Pad(a < 0 ? "" : std::to_string(a), 5) + Pad(b < 0 ? "" : std::to_string(b), 5);
}
inline std::string RateFile(const std::vector<RateService>& services) {
  std::string index = RateRecord(std::to_string(services.size())), blocks;
  int first = static_cast<int>(services.size()) + 2;
  for (const RateService& s : services) {
    const int count = static_cast<int>(s.rows.size()) + 2;
    index += RateRecord(s.index, first, count);
    blocks += RateRecord(s.header) + RateRecord(s.note);
    for (const std::string& row : s.rows) blocks += Pad(row, 50);
    first += count;
  }
  return index + blocks;
}

// A caller on a local San Diego exchange, as TLSETUP.BIN stores it.
inline std::string SanDiegoSetup() {
  std::string bytes;
  for (const char* v : {"PAT", "6192320142", "SAN DIEGO", "CA", "H", "US", " 117.15", " 32.717", "-8", "", " 7",
                        " 0", " 1", "", "", " 8191"})
    bytes += Pad(v, 30);
  return bytes;
}

// The county's codes with a town beyond the county under 760 and 442: record 1 Cathedral
// City under 442, 2 San Diego (619), 3 Oceanside and 4 Cathedral City under 760, 5 La Jolla
// (858); the county's towns in LATA H, Cathedral City in I.
inline std::string CountyCodesAreaFile() {
  return AreaFile({
      {"442", "I", "D", "CATHEDRAL CITY", "CA", "11646", " 3378"},
      {"619", "H", "D", "SAN DIEGO", "CA"},
      {"760", "H", "D", "OCEANSIDE", "CA", "11738", " 3320"},
      {"760", "I", "D", "CATHEDRAL CITY", "CA", "11646", " 3378"},
      {"858", "H", "D", "LA JOLLA", "CA", "11727", " 3284"},
  });
}

// A caller outside San Diego County, in Denver, whose LATA is D (as the tests' Colorado
// cities are): the reference files hold no local tariff for such a caller.
inline std::string DenverSetup() {
  std::string bytes = SanDiegoSetup();
  bytes.replace(30, 10, "3035550142");
  bytes.replace(60, 9, "DENVER   ");
  bytes.replace(90, 2, "CO");
  bytes.replace(120, 1, "D");
  return bytes;
}

}  // namespace testing_support
