#pragma once
// ZONES.DAT: the time-zone name (in the system's time-zone database) of every city record
// of AREACODE.BIN and INTLCODE.BIN, kept apart so that the record files keep their layout.
// A section file with one section per record file, named after it, and one line per
// record in record order: record number, code, "CITY", zone name.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "refdata/area_codes.h"
#include "refdata/setup_values.h"

namespace refdata {

inline constexpr const char* kZoneFile = "ZONES.DAT";

// The zone names of records first..last of `recordFile` (the section's name: AREACODE.BIN
// or INTLCODE.BIN), by record number. A record without a line, or with an empty name, is
// absent; so is everything when the file is missing or cannot be read, and everything
// after a line out of record order. Never fails.
std::map<std::int64_t, std::string> FindZoneNames(std::string_view recordFile, std::int64_t first,
                                                  std::int64_t last, const std::string& file = kZoneFile);
// The zone name of one record, or nothing.
std::optional<std::string> FindZoneName(std::string_view recordFile, std::int64_t record,
                                        const std::string& file = kZoneFile);

// The zone of the place the setup chose: San Diego's for a local exchange, else the zone of
// the city record of AREACODE.BIN that the setup's area code, city and state name again.
// Nothing for a hand-typed place (no state abbreviation), a city the file no longer holds,
// or a file that is missing or cannot be read. A Mexican setup stored under its city code
// (844, SALTILLO) is found under Mexico's key.
std::optional<std::string> CallerZoneName(const SetupValues& setup, const std::string& areaFile = kAreaCodeFile,
                                          const std::string& zoneFile = kZoneFile);

}  // namespace refdata
