/*
 * Looks up countries in a file of fixed-length records, by code or by the start of a name, and
 * lists the cities of one. Record 1 holds the count, so the data starts at record 2, and
 * LastRecord sets the upper bound for every lookup. A search gives the number of a country's first
 * record, from which FindCountryCitiesIn walks forward while the code stays the same. The free
 * functions open the file for one call and add its reads to stats; CountryFile runs the same
 * internal functions on the file it holds.
 */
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
  // A result of 1 lies below the first data record, so the loops and range checks that start at 2
  // find nothing.
  if (!std::isfinite(n) || n < 1 || inFile < 2) return 1;
  // A count of 250 gives 251, or 200 if the file holds only 200 records; 2.5 gives 3. The minimum
  // is taken in double, before the cast, because a huge count would not fit the integer.
  return static_cast<std::int64_t>(std::min<double>(std::floor(n) + 1, static_cast<double>(inFile)));
}

std::optional<std::int64_t> FindCountryCodeIn(RecordFile& file, float code, const Progress& progress) {
  return FindFirstRecord(file, 2, LastRecord(file), code, CodeValue, 0.05f, progress);
}

// Scans every data record, since the name is matched as a prefix of its field, letter case
// included: "UNITED" finds each country that begins so, and an empty name matches all of them.
std::vector<CountryMatch> FindCountriesByNameIn(RecordFile& file, const std::string& name, const Progress& progress) {
  std::vector<CountryMatch> matches;
  const std::int64_t last = LastRecord(file);
  std::string previous;
  for (std::int64_t r = 2; r <= last; ++r) {
    const std::string record = file.Read(r);
    const std::string country = NameField(record);
    // Set before the filters below, so that skipped records move the progress too and it ends at
    // 1.
    progress.Set(static_cast<float>(r) / static_cast<float>(last));
    // A text longer than the field never matches.
    if (name.size() > country.size() || country.compare(0, name.size(), name) != 0) continue;
    if (country == previous) continue;  // a further city of the same country
    // Set before the code is looked at, so the first of a run of records with the same name
    // decides for the whole run. Both sides are untrimmed fields of equal width.
    previous = country;
    const std::string code = Trimmed(record, 1, 4);
    // Code 44 and name UNITED KINGDOM give "44 (UNITED KINGDOM)", with the record number to pass
    // on to FindCountryCities. Records with code 0 are not offered.
    if (code != "0") matches.push_back({code + " (" + platform::TrimBlanks(country) + ")", r});
  }
  return matches;
}

CountryCities FindCountryCitiesIn(RecordFile& file, std::int64_t firstRecord) {
  CountryCities result;
  const std::int64_t last = LastRecord(file);
  if (firstRecord >= 2 && firstRecord <= last) {
    std::string record = file.Read(firstRecord);
    result.codeField = CodeField(record);
    result.name = Trimmed(record, 62, 20);
    // The bound is tested before the code, so the old record left in place after the last step is
    // never taken for a further city.
    for (std::int64_t r = firstRecord; r <= last && CodeField(record) == result.codeField;) {
      result.cities.push_back(RecordField(record, 26, 30));
      // Here last can be the final record of the file, with nothing behind it to read, so the next
      // record is fetched only within the bound.
      if (++r <= last) record = file.Read(r);
    }
  }
  return result;
}

std::optional<CountryRecord> ReadCountryRecordIn(RecordFile& file, std::int64_t recordNumber) {
  std::optional<CountryRecord> fields;
  // Record 1 is refused because it holds the count, not a country.
  if (recordNumber >= 2 && recordNumber <= LastRecord(file)) {
    const std::string record = file.Read(recordNumber);
    CountryRecord& f = fields.emplace();
    f.code = Trimmed(record, 1, 4);
    for (int c = 1; c <= kCountryServiceColumns; ++c)
      f.rateKeys[static_cast<std::size_t>(c - 1)] = RecordField(record, 4 + c, 1);
    f.city = Trimmed(record, 26, 30);
    f.timeZone = Trimmed(record, 56, 5);
    f.periodKey = Trimmed(record, 61, 1);
    f.name = Trimmed(record, 62, 20);
  }
  return fields;
}

}  // namespace

std::int64_t LastCountryRecord(const std::string& fileName) {
  RecordFile file(fileName, kCountryRecordLength);
  return LastRecord(file);
}

std::optional<std::int64_t> FindCountryCode(float code, const std::string& fileName, LookupStats* stats,
                                            const Progress& progress) {
  RecordFile file(fileName, kCountryRecordLength);
  std::optional<std::int64_t> found = FindCountryCodeIn(file, code, progress);
  AddRecordsRead(stats, file.RecordsRead());
  return found;
}

std::vector<CountryMatch> FindCountriesByName(const std::string& name, const std::string& fileName,
                                              LookupStats* stats, const Progress& progress) {
  RecordFile file(fileName, kCountryRecordLength);
  std::vector<CountryMatch> matches = FindCountriesByNameIn(file, name, progress);
  AddRecordsRead(stats, file.RecordsRead());
  return matches;
}

CountryCities FindCountryCities(std::int64_t firstRecord, const std::string& fileName, LookupStats* stats) {
  RecordFile file(fileName, kCountryRecordLength);
  CountryCities result = FindCountryCitiesIn(file, firstRecord);
  AddRecordsRead(stats, file.RecordsRead());
  return result;
}

// Columns count from 1 and the array from 0; a column outside the range gives "" instead of
// reading past the array.
std::string CountryRecord::RateKey(int column) const {
  if (column < 1 || column > kCountryServiceColumns) return "";
  return rateKeys[static_cast<std::size_t>(column - 1)];
}

std::optional<CountryRecord> ReadCountryRecord(std::int64_t recordNumber, const std::string& fileName,
                                               LookupStats* stats) {
  RecordFile file(fileName, kCountryRecordLength);
  std::optional<CountryRecord> fields = ReadCountryRecordIn(file, recordNumber);
  AddRecordsRead(stats, file.RecordsRead());
  return fields;
}

// The file stays open between calls, but each lookup goes through LastRecord and so reads the
// count in record 1 again.
CountryFile::CountryFile(const std::string& file) : file_(file, kCountryRecordLength) {}

std::optional<std::int64_t> CountryFile::FindCountryCode(float code) { return FindCountryCodeIn(file_, code, {}); }

std::vector<CountryMatch> CountryFile::FindCountriesByName(const std::string& name) {
  return FindCountriesByNameIn(file_, name, {});
}

CountryCities CountryFile::FindCountryCities(std::int64_t firstRecord) {
  return FindCountryCitiesIn(file_, firstRecord);
}

std::optional<CountryRecord> CountryFile::ReadCountryRecord(std::int64_t record) {
  return ReadCountryRecordIn(file_, record);
}

}  // namespace refdata
