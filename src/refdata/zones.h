#pragma once
// ZONES.DAT: the time-zone name (in the system's time-zone database) of every city record
// of AREACODE.BIN and INTLCODE.BIN, kept apart so that the record files keep their layout.
// A section file with one section per record file, named after it, and one line per
// record in record order: record number, code, "CITY", zone name.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/result.h"
#include "refdata/area_codes.h"
#include "refdata/setup_values.h"

namespace refdata {

inline constexpr const char* kZoneFile = "ZONES.DAT";

// ZONES.DAT is read once for a whole run into a table, never once per place, so that it
// may be larger than the other reference text files.
inline constexpr std::int64_t kMaxZoneFileBytes = 256LL << 20;

// Records first..last of a record file, by number.
struct ZoneRecords {
  std::int64_t first = std::numeric_limits<std::int64_t>::min();
  std::int64_t last = std::numeric_limits<std::int64_t>::max();
};

// The zone names of ZONES.DAT by record number, for a run that looks up many places: one
// pass over the file checks the order of its lines and marks every 64th line, and the
// names of a block of lines are read back the first time one of its records is asked,
// then kept. What the table holds grows with the records asked, never with the whole file.
// A record without a line, or with an empty name, is absent; so is everything after a
// line out of record order in its section.
class ZoneTable {
 public:
  // Reads the file. A missing file gives no zones; one that cannot be read (larger than
  // kMaxZoneFileBytes, not a regular file, a read error) or that holds no zone gives none
  // either, and Read() says why. `onlySection` and `records` keep only those records and
  // end the reading past them, for a single lookup. The file stays open while the table
  // (or a copy) lives; a block that can no longer be read back gives no zones.
  explicit ZoneTable(const std::string& file = kZoneFile, std::string_view onlySection = {},
                     ZoneRecords records = {});

  // The zone name of one record of `recordFile` (the section's name: AREACODE.BIN or
  // INTLCODE.BIN), or nothing.
  std::optional<std::string> Name(std::string_view recordFile, std::int64_t record) const;
  // The zone names of records first..last, by record number.
  std::map<std::int64_t, std::string> Names(std::string_view recordFile, std::int64_t first, std::int64_t last) const;
  // Done when the file was read, or is missing; else why it gave no zones although it is
  // there ("ZONES.DAT: ...").
  const platform::Result<>& Read() const { return read_; }

 private:
  // Lines of a section in record order, from the record of the first to past the last.
  struct Block {
    std::int64_t firstRecord;
    std::int64_t start, end;  // in bytes of the file
  };
  // The names of a block's records, once read back.
  struct BlockNames {
    std::vector<std::int64_t> records;  // rising
    std::vector<std::uint32_t> zones;   // the place of each record's name in names
  };
  struct Section {
    std::string name;
    std::vector<Block> blocks;  // rising
  };
  // What lookups read back and keep, shared by the copies of a table.
  struct Kept {
    std::unique_ptr<platform::TextReader> file;
    std::vector<std::vector<std::unique_ptr<BlockNames>>> read;  // by section and block
    std::vector<std::string> names;  // each zone name once: a few hundred for any number of records
    std::map<std::string, std::uint32_t, std::less<>> known;  // names by name
  };
  const Section* Find(std::string_view name) const;
  // The names of block b of section s, read back the first time.
  const BlockNames& NamesOf(std::size_t s, std::size_t b) const;

  std::vector<Section> sections_;
  std::shared_ptr<Kept> kept_;
  platform::Result<> read_;
};

// The zone names of records first..last of `recordFile`, by record number, from a reading
// of the file that stops past the range. Never fails.
std::map<std::int64_t, std::string> FindZoneNames(std::string_view recordFile, std::int64_t first,
                                                  std::int64_t last, const std::string& file = kZoneFile);
// The zone name of one record, or nothing.
std::optional<std::string> FindZoneName(std::string_view recordFile, std::int64_t record,
                                        const std::string& file = kZoneFile);

// The zone of the place the setup chose: San Diego's for a local exchange, else the zone of
// the city record of AREACODE.BIN that the setup's area code, city and state name again.
// A Mexican setup stored under its city code (844, SALTILLO) is found under Mexico's key.
// A place typed by hand (no LATA letter) has the US zone its answer names: Eastern
// America/New_York, Central America/Chicago, Mountain America/Denver, Pacific
// America/Los_Angeles. Nothing for a hand-typed place without an answer, a city the file
// no longer holds, or a file that is missing or cannot be read.
std::optional<std::string> CallerZoneName(const SetupValues& setup, const std::string& areaFile = kAreaCodeFile,
                                          const std::string& zoneFile = kZoneFile);
// The same from a table already read.
std::optional<std::string> CallerZoneName(const SetupValues& setup, const ZoneTable& zones,
                                          const std::string& areaFile = kAreaCodeFile);

}  // namespace refdata
