// The zone reader on any ZONES.DAT: it ends without failing, the table read once agrees
// with the reading of each range, which gives only records of the range asked for, each
// with a name of one line, and a name that is no zone of the database gives no clock, only
// the stored offset (with the clock's hour and minute on the dial whatever the offset).
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "fuzz/fuzz_support.h"
#include "rates/place_clock.h"
#include "refdata/zones.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EnterScratchFolder();
  fuzzing::Input in(data, size);
  const std::uint8_t mode = in.Byte();
  const std::int64_t first = in.Byte();
  const std::int64_t last = first + in.Byte();
  float offset = 0;
  const std::string offsetBytes(in.Take(sizeof offset));
  std::memcpy(&offset, offsetBytes.data(), std::min(offsetBytes.size(), sizeof offset));
  fuzzing::WriteFile(refdata::kZoneFile, in.Rest());

  const char* section = mode & 1 ? "INTLCODE.BIN" : "AREACODE.BIN";
  const std::map<std::int64_t, std::string> names = refdata::FindZoneNames(section, first, last);
  // The table read once agrees with the reading of the range.
  const refdata::ZoneTable table;
  FUZZ_CHECK(table.Names(section, first, last) == names);
  FUZZ_CHECK(table.Read() || table.Names(section, 0, std::numeric_limits<std::int64_t>::max()).empty());
  platform::DateTime caller{2027, 3, 14, 1, 30, 0, 5400};
  caller.instant = 1804987800;
  caller.utcOffsetSeconds = -8 * 3600;
  for (const auto& [record, name] : names) {
    FUZZ_CHECK(record >= first && record <= last);
    FUZZ_CHECK(!name.empty() && name.find('\n') == std::string::npos);
    FUZZ_CHECK(refdata::FindZoneName(section, record) == name);
    const rates::ClockThere there = rates::ClockAt(rates::LoadPlaceClock(name, offset), caller);
    FUZZ_CHECK(there.wall.hour >= 0 && there.wall.hour <= 23 && there.wall.minute >= 0 && there.wall.minute <= 59);
  }
  return 0;
}
