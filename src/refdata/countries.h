#pragma once
// INTLCODE.BIN: one 81-byte record per city of every country outside the North American
// plan. Record 1 holds N, the number of country records, in its first five characters;
// the country records are records 2 to N+1, sorted by country code, the cities of one
// country on consecutive records. Layout (bytes from 1): 1-4 country code (0 = never
// offered by name), 5-15 one rate key per international service column 1-11, 16-20 and
// 21-25 unread, 26-55 city (with its city code), 56-60 time zone (the country's clock,
// 5 for Greenwich time), 61 period key, 62-81 country name in upper case.
//
// The pure readers; the messages, the progress bar and the menus are in country_menu.h.
// Each opens the file and closes it before returning; CountryFile keeps it open for a run
// of many lookups.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "refdata/lookup.h"
#include "refdata/record_file.h"
#include "refdata/reference_files.h"

namespace refdata {

inline constexpr int kCountryRecordLength = 81;
inline constexpr const char* kCountryFile = FileName(ReferenceFile::kCountries);

inline constexpr int kCountryServiceColumns = 11;

// A country record, every text trimmed except the rate keys; the two fields of bytes
// 16-25 are not read.
struct CountryRecord {
  std::string code;
  // One character for each international service column 1-11, untrimmed: the key of the
  // service's rate row for this country.
  std::array<std::string, kCountryServiceColumns> rateKeys;
  std::string city;       // with its city code, "121 (BIRMINGHAM)"
  std::string timeZone;   // the country's clock, 5 for Greenwich time
  std::string periodKey;  // of the country's period descriptions in HOUR.DAT
  std::string name;       // the country's name in upper case

  // The rate key of `column` (1-11); "" for any other column.
  std::string RateKey(int column) const;
  bool operator==(const CountryRecord&) const = default;
};

// The last country record of the file: N+1, bounded by the records the file really has
// (1 when it has none).
std::int64_t LastCountryRecord(const std::string& file = kCountryFile);

// The first record of the country code, found by binary search (about log2 of the
// country records read), or nothing. Grows `progress` by 0.05 for every halving, and sets
// it to 1 when the code is found on the record after the one the search ended on.
std::optional<std::int64_t> FindCountryCode(float code, const std::string& file = kCountryFile,
                                            LookupStats* stats = nullptr, const Progress& progress = {});

// One country whose name begins with the typed text: "44 (UNITED KINGDOM)" and its first record.
struct CountryMatch {
  std::string item;
  std::int64_t record = 0;
};
// Every country whose name field begins with `name`, once each with its first record, in
// file order; a country of code 0 is left out. One pass over the country records, telling
// `progress` where it stands after each (record / last record).
std::vector<CountryMatch> FindCountriesByName(const std::string& name, const std::string& file = kCountryFile,
                                              LookupStats* stats = nullptr, const Progress& progress = {});

// The cities of the country whose first record is firstRecord: its 4-character code
// field as it stands, its name, and the untrimmed 30-character city fields, the n-th
// being record firstRecord + n. No cities for a record that is not a country record.
struct CountryCities {
  std::string codeField;
  std::string name;
  std::vector<std::string> cities;
};
CountryCities FindCountryCities(std::int64_t firstRecord, const std::string& file = kCountryFile,
                                LookupStats* stats = nullptr);

// A country record; nothing for a record number outside 2..N+1.
std::optional<CountryRecord> ReadCountryRecord(std::int64_t record, const std::string& file = kCountryFile,
                                               LookupStats* stats = nullptr);

// INTLCODE.BIN opened once for a run of many lookups, with the readers above on it; the
// file stays open while this lives.
class CountryFile {
 public:
  explicit CountryFile(const std::string& file = kCountryFile);
  std::optional<std::int64_t> FindCountryCode(float code);
  std::vector<CountryMatch> FindCountriesByName(const std::string& name);
  CountryCities FindCountryCities(std::int64_t firstRecord);
  std::optional<CountryRecord> ReadCountryRecord(std::int64_t record);

 private:
  RecordFile file_;
};

}  // namespace refdata
