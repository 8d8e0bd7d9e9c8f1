/*
 * Finds area codes and their cities in a file of fixed-length records and turns a record into its
 * fields. A lookup takes two steps: the code search gives a first record number, and the city
 * listing walks forward from it, so the records must stay sorted by code. Internal functions do
 * this on an open RecordFile; the free functions open the file for one call and add its reads to
 * stats, while AreaCodeFile runs the same functions on the file it holds. CityCheck and
 * FindCityByCheck let a caller keep a city as a number and find it again.
 */
#include "refdata/area_codes.h"

#include <algorithm>

#include "platform/text.h"
#include "refdata/city_text.h"
#include "refdata/record_file.h"
#include "refdata/record_search.h"

namespace refdata {
namespace {

// A file of 100 records gives 98; one or two records give 0 rather than a negative bound.
std::int64_t UsableRecords(const RecordFile& file) { return std::max<std::int64_t>(0, file.RecordCount() - 2); }

std::string CodeField(const std::string& record) { return RecordField(record, 1, 3); }
float CodeValue(const std::string& record) { return platform::NumericValue(CodeField(record)); }
std::string Trimmed(const std::string& record, int first, int width) {
  return platform::TrimBlanks(RecordField(record, first, width));
}
// The same as a view, for the scan of an area code's cities.
std::string_view TrimmedIn(std::string_view record, int first, int width) {
  return platform::TrimmedView(RecordFieldIn(record, first, width));
}

}  // namespace

std::int64_t UsableAreaRecords(const std::string& file) {
  return UsableRecords(RecordFile(file, kAreaRecordLength));
}

namespace {

std::optional<std::int64_t> FindAreaCodeIn(RecordFile& file, float areaCode, const Progress& progress) {
  const std::int64_t last = UsableRecords(file);
  // Several records share one code and FindCitiesIn only walks forward, so the search has to
  // settle on the first of them.
  return FindFirstRecord(file, 1, last, areaCode, CodeValue, 0.06f, progress);
}

CityList FindCitiesIn(RecordFile& file, std::int64_t firstRecord, int serviceColumn, std::string_view ownState,
                      std::string_view ownLata) {
  CityList out;
  const std::int64_t last = UsableRecords(file);
  std::string record;  // its storage kept from record to record
  file.ReadInto(firstRecord, record);
  out.code = CodeField(record);
  bool oneState = true;
  int cities = 0;
  int ownLataCities = 0;  // cities in the caller's own state and LATA, whatever their service character
  bool ownLetter = false;
  // The raw three-byte field is compared, so out.code must stay untrimmed. The bounds come first:
  // a start outside the data leaves the list empty.
  for (std::int64_t r = firstRecord; r >= 1 && r <= last && RecordFieldIn(record, 1, 3) == out.code;) {
    bool skip = false;
    ++cities;
    if (serviceColumn > 0) {
      const std::string_view lata = TrimmedIn(record, 4, 1);
      // A LATA of "-" counts as the caller's own, but only within the caller's state.
      const bool own = TrimmedIn(record, 58, 2) == ownState && (lata == ownLata || lata == "-");
      ownLataCities += own;
      ownLetter = ownLetter || (own && lata == ownLata);
      // Column 1 is byte 5 of the record and column 10 is byte 14.
      skip = RecordFieldIn(record, 4 + serviceColumn, 1) == "-" || own;
    }
    if (!skip) {
      const std::string_view state = TrimmedIn(record, 58, 2);
      if (out.cities.empty()) out.state = state;
      oneState = oneState && state == out.state;
      out.cities.push_back({std::string(TrimmedIn(record, 28, 30)), r});
    }
    ++r;
    // Overwrites the storage that the lata and state views point into, so neither may be used past
    // here. At r = last + 1 the read still falls on one of the two trailing records.
    file.ReadInto(r, record);
  }
  // The state came from the first listed city, so it stands only if the others agree.
  if (!oneState) out.state.clear();
  // With three cities, all three must be own: the result is then the caller's letter if one of
  // them carries it, else "-". Two of three leave it empty, and so does column 0, which counts no
  // own cities.
  if (out.cities.empty() && cities > 0 && ownLataCities == cities) out.ownLata = ownLetter ? std::string(ownLata) : "-";
  return out;
}

std::optional<AreaRecord> ReadAreaRecordIn(RecordFile& file, std::int64_t recordNumber) {
  std::optional<AreaRecord> fields;
  if (recordNumber >= 1 && recordNumber <= UsableRecords(file)) {
    const std::string record = file.Read(recordNumber);
    AreaRecord& f = fields.emplace();
    f.areaCode = Trimmed(record, 1, 3);
    f.lataLetter = Trimmed(record, 4, 1);
    for (int c = 1; c <= kAreaServiceColumns; ++c)
      f.serviceMarks[static_cast<std::size_t>(c - 1)] = RecordField(record, 4 + c, 1);
    f.longitude = Trimmed(record, 15, 5);
    f.latitude = Trimmed(record, 20, 5);
    f.city = Trimmed(record, 28, 30);
    f.timeZone = Trimmed(record, 25, 3);
    f.state = Trimmed(record, 58, 2);
    f.country = Trimmed(record, 60, 2);
  }
  return fields;
}

}  // namespace

std::optional<std::int64_t> FindAreaCode(float areaCode, const std::string& fileName, LookupStats* stats,
                                         const Progress& progress) {
  RecordFile file(fileName, kAreaRecordLength);
  std::optional<std::int64_t> found = FindAreaCodeIn(file, areaCode, progress);
  AddRecordsRead(stats, file.RecordsRead());
  return found;
}

CityList FindCities(std::int64_t firstRecord, int serviceColumn, std::string_view ownState,
                    std::string_view ownLata, const std::string& fileName, LookupStats* stats) {
  RecordFile file(fileName, kAreaRecordLength);
  CityList out = FindCitiesIn(file, firstRecord, serviceColumn, ownState, ownLata);
  AddRecordsRead(stats, file.RecordsRead());
  return out;
}

std::optional<std::int64_t> FindMexicanCity(std::string_view cityCode, const std::string& fileName,
                                            LookupStats* stats) {
  // LeadingCityCode gives "" for a text without leading digits, so an empty code would match such
  // a city.
  if (cityCode.empty()) return std::nullopt;
  const std::optional<std::int64_t> first = FindAreaCode(kMexicoKey, fileName, stats);
  if (!first) return std::nullopt;
  // The whole code must match: "84" does not find "844 (SALTILLO)".
  for (const City& city : FindCities(*first, 0, "", "", fileName, stats).cities)
    if (LeadingCityCode(city.name) == cityCode) return city.record;
  return std::nullopt;
}

namespace {
constexpr std::int64_t kCheckSpread = 10000;  // checks of the cities of one area code
}  // namespace

std::int64_t CityCheck(const AreaRecord& city) {
  // FNV-1a over the city and state, spread below the area code's own digits
  std::uint32_t hash = 2166136261u;
  // The comma keeps the texts apart, so AB with C feeds other bytes than A with BC. The cast stops
  // bytes above 127 from being sign-extended where char is signed.
  for (char c : city.city + "," + city.state) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  const auto code = static_cast<std::int64_t>(platform::NumericValue(city.areaCode));
  // Code 212 with a hash remainder of 345 gives 2120345. Stored checks depend on this hash and
  // spread, so changing either makes them useless.
  return code * kCheckSpread + static_cast<std::int64_t>(hash % kCheckSpread);
}

std::optional<std::int64_t> FindCityByCheck(std::int64_t check, const std::string& fileName) {
  if (check < kCheckSpread) return std::nullopt;
  // One opening of the file for the code, its cities and each city's record.
  AreaCodeFile file(fileName);
  // Integer division drops the hash part: 2120345 / 10000 is 212.
  const std::optional<std::int64_t> first = file.FindAreaCode(static_cast<float>(check / kCheckSpread));
  if (!first) return std::nullopt;
  std::optional<std::int64_t> found;
  for (const City& c : file.FindCities(*first).cities) {
    const std::optional<AreaRecord> city = file.ReadAreaRecord(c.record);
    if (!city || CityCheck(*city) != check) continue;
    // A second city with the same check makes the answer ambiguous, so the scan goes on after the
    // first match instead of returning it.
    if (found) return std::nullopt;
    found = c.record;
  }
  return found;
}

std::string AreaRecord::ServiceMark(int column) const {
  if (column < 1 || column > kAreaServiceColumns) return "";
  return serviceMarks[static_cast<std::size_t>(column - 1)];
}

std::optional<AreaRecord> ReadAreaRecord(std::int64_t recordNumber, const std::string& fileName,
                                         LookupStats* stats) {
  RecordFile file(fileName, kAreaRecordLength);
  std::optional<AreaRecord> fields = ReadAreaRecordIn(file, recordNumber);
  AddRecordsRead(stats, file.RecordsRead());
  return fields;
}

AreaCodeFile::AreaCodeFile(const std::string& file) : file_(file, kAreaRecordLength) {}

std::optional<std::int64_t> AreaCodeFile::FindAreaCode(float areaCode) { return FindAreaCodeIn(file_, areaCode, {}); }

CityList AreaCodeFile::FindCities(std::int64_t firstRecord) { return FindCitiesIn(file_, firstRecord, 0, "", ""); }

std::optional<AreaRecord> AreaCodeFile::ReadAreaRecord(std::int64_t record) { return ReadAreaRecordIn(file_, record); }

}  // namespace refdata
