#pragma once
// AREACODE.BIN: one 61-byte record per city, sorted by area code, the cities of one area
// code on consecutive records. Layout (bytes from 1): 1-3 area code, 4 LATA letter, 5-14
// one service character per long-distance column 1-10 ("-" not offered, "*" priced by
// distance, else the rate row key), 15-19 longitude, 20-24 latitude (coordinate texts),
// 25-27 time zone, 28-57 city, 58-59 state, 60-61 country. The last two whole records
// lie outside the data. Each reader opens the file and closes it before returning;
// AreaCodeFile keeps it open for a run of many lookups.
//
// The pure readers; the message, the progress bar and the city menu are in
// area_code_menu.h.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "refdata/lookup.h"
#include "refdata/record_file.h"
#include "refdata/reference_files.h"

namespace refdata {

inline constexpr int kAreaRecordLength = 61;
inline constexpr const char* kAreaCodeFile = FileName(ReferenceFile::kAreaCodes);

inline constexpr int kAreaServiceColumns = 10;

// A city record, every text trimmed except the service characters.
struct AreaRecord {
  std::string areaCode;
  std::string lataLetter;
  // One character for each long-distance service column 1-10, untrimmed (a blank stays a
  // blank): "-" not offered, "*" priced by distance, else the key of the service's rate row.
  std::array<std::string, kAreaServiceColumns> serviceMarks;
  std::string longitude;  // coordinate texts
  std::string latitude;
  std::string city;
  std::string timeZone;
  std::string state;    // abbreviation
  std::string country;  // abbreviation

  // The service character of `column` (1-10); "" for any other column.
  std::string ServiceMark(int column) const;
  bool operator==(const AreaRecord&) const = default;
};

// Records 1 to this hold cities; 0 for a file of fewer than three records.
std::int64_t UsableAreaRecords(const std::string& file = kAreaCodeFile);

// The first record of the area code, found by binary search (about log2 of the cities
// read), or nothing. Grows `progress` by 0.06 for every halving, and sets it to 1 when the
// code is found on the record after the one the search ended on.
std::optional<std::int64_t> FindAreaCode(float areaCode, const std::string& file = kAreaCodeFile,
                                         LookupStats* stats = nullptr, const Progress& progress = {});

// Mexico stands under its country code, a key that no North American area code (three
// digits beginning 2-9) can be, so that a code a caller types names one set of places; each
// Mexican city text leads with the city's own code, "844 (SALTILLO)".
inline constexpr float kMexicoKey = 52;

// The record of the Mexican city whose text leads with `cityCode` ("844"); nothing when
// the file has none.
std::optional<std::int64_t> FindMexicanCity(std::string_view cityCode, const std::string& file = kAreaCodeFile,
                                            LookupStats* stats = nullptr);

struct City {
  std::string name;  // trimmed
  std::int64_t record = 0;
};
struct CityList {
  std::string code;   // the area code field of the first record, untrimmed
  // The state abbreviation (trimmed) that every listed city carries; "" when they carry
  // several, or nothing is listed.
  std::string state;
  std::vector<City> cities;  // in record order; empty when none is listed
  // Nothing listed because every city of the area code lies in the caller's own state and
  // LATA, so that a call there is no long-distance call: the caller's LATA letter, or "-"
  // when the cities carry only that one. Otherwise "".
  std::string ownLata;
};

// The cities of the area code whose first record is firstRecord, read up to the first
// record of another code or the end of the data. serviceColumn 0 lists every city; 1-10
// lists only the cities that service can be priced to: not those whose service character
// is "-", nor those in the caller's own state (ownState) whose LATA letter is ownLata or
// "-". A record number outside the data lists nothing.
CityList FindCities(std::int64_t firstRecord, int serviceColumn, std::string_view ownState,
                    std::string_view ownLata, const std::string& file = kAreaCodeFile,
                    LookupStats* stats = nullptr);

// A short check of which city a record is (its area code, city and state), under 10^7 so
// that a stored lookup can keep it as a number beside the record's position: the same for
// the same city in any copy of the file.
std::int64_t CityCheck(const AreaRecord& city);
// The one record of the file whose city has that check; nothing when none or several have.
std::optional<std::int64_t> FindCityByCheck(std::int64_t check, const std::string& file = kAreaCodeFile);

// A city record; nothing for a record number outside the data.
std::optional<AreaRecord> ReadAreaRecord(std::int64_t recordNumber, const std::string& file = kAreaCodeFile,
                                         LookupStats* stats = nullptr);

// AREACODE.BIN opened once for a run of many lookups, with the readers above on it (every
// city of an area code listed); the file stays open while this lives.
class AreaCodeFile {
 public:
  explicit AreaCodeFile(const std::string& file = kAreaCodeFile);
  std::optional<std::int64_t> FindAreaCode(float areaCode);
  CityList FindCities(std::int64_t firstRecord);
  std::optional<AreaRecord> ReadAreaRecord(std::int64_t record);

 private:
  RecordFile file_;
};

}  // namespace refdata
