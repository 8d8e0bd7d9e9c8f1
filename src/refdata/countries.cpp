#include "refdata/countries.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "refdata/record_file.h"
#include "refdata/record_search.h"

namespace refdata {
namespace {

std::string CodeField(const std::string& record) { return RecordField(record, 1, 4); }
float CodeValue(const std::string& record) { return platform::NumericValue(CodeField(record)); }
std::string NameField(const std::string& record) { return RecordField(record, 62, 20); }
std::string Trimmed(const std::string& record, int first, int width) {
  return platform::TrimBlanks(RecordField(record, first, width));
}

// N counts the country records, so the last is N+1. A count that is not a whole number,
// or that runs past the records the file holds, is bounded by the file.
std::int64_t LastRecord(RecordFile& file) {
  const float n = platform::NumericValue(RecordField(file.Read(1), 1, 5));
  const std::int64_t inFile = file.RecordCount();
  if (!std::isfinite(n) || n < 1 || inFile < 2) return 1;
  return static_cast<std::int64_t>(std::min<double>(std::floor(n) + 1, static_cast<double>(inFile)));
}

// The trimmed entries of a country record and the bytes they come from.
struct TrimmedField {
  std::size_t entry;
  int first, width;
};
constexpr TrimmedField kTrimmedFields[] = {{0, 1, 4},   {12, 16, 5}, {13, 21, 5}, {14, 26, 30},
                                           {15, 56, 5}, {16, 61, 1}, {17, 62, 20}};

}  // namespace

std::int64_t LastCountryRecord(const std::string& fileName) {
  RecordFile file(fileName, kCountryRecordLength);
  return LastRecord(file);
}

std::optional<std::int64_t> FindCountryCode(float code, const std::string& fileName, LookupStats* stats,
                                            const Progress& progress) {
  RecordFile file(fileName, kCountryRecordLength);
  const std::int64_t last = LastRecord(file);
  std::optional<std::int64_t> found = FindFirstRecord(file, 2, last, code, CodeValue, -0.05f, progress);
  AddRecordsRead(stats, file.RecordsRead());
  return found;
}

std::vector<CountryMatch> FindCountriesByName(const std::string& name, const std::string& fileName,
                                              LookupStats* stats, const Progress& progress) {
  std::vector<CountryMatch> matches;
  RecordFile file(fileName, kCountryRecordLength);
  const std::int64_t last = LastRecord(file);
  std::string previous;
  for (std::int64_t r = 2; r <= last; ++r) {
    const std::string record = file.Read(r);
    const std::string country = NameField(record);
    progress(static_cast<float>(r) / static_cast<float>(last));
    // A text longer than the field never matches.
    if (name.size() > country.size() || country.compare(0, name.size(), name) != 0) continue;
    if (country == previous) continue;  // a further city of the same country
    previous = country;
    const std::string code = Trimmed(record, 1, 4);
    if (code != "0") matches.push_back({code + " (" + platform::TrimBlanks(country) + ")", r});
  }
  AddRecordsRead(stats, file.RecordsRead());
  return matches;
}

CountryCities FindCountryCities(std::int64_t firstRecord, const std::string& fileName, LookupStats* stats) {
  CountryCities result;
  RecordFile file(fileName, kCountryRecordLength);
  const std::int64_t last = LastRecord(file);
  if (firstRecord >= 2 && firstRecord <= last) {
    std::string record = file.Read(firstRecord);
    result.codeField = CodeField(record);
    result.name = Trimmed(record, 62, 20);
    for (std::int64_t r = firstRecord; r <= last && CodeField(record) == result.codeField;) {
      result.cities.push_back(RecordField(record, 26, 30));
      if (++r <= last) record = file.Read(r);
    }
  }
  AddRecordsRead(stats, file.RecordsRead());
  return result;
}

std::optional<CountryFields> ReadCountryRecord(std::int64_t recordNumber, const std::string& fileName,
                                               LookupStats* stats) {
  RecordFile file(fileName, kCountryRecordLength);
  std::optional<CountryFields> fields;
  if (recordNumber >= 2 && recordNumber <= LastRecord(file)) {
    const std::string record = file.Read(recordNumber);
    CountryFields& f = fields.emplace();
    for (int c = 1; c <= 11; ++c) f[static_cast<std::size_t>(c)] = RecordField(record, 4 + c, 1);
    for (const TrimmedField& t : kTrimmedFields) f[t.entry] = Trimmed(record, t.first, t.width);
  }
  AddRecordsRead(stats, file.RecordsRead());
  return fields;
}

}  // namespace refdata
