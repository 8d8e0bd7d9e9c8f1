#include "platform/time_zones.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>

namespace platform {
namespace {

// Zone names are paths below the database's folder; anything else is refused before cctz
// would go looking for a file of that name.
bool LooksLikeZoneName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '/' || name.find("..") != std::string_view::npos)
    return false;
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '+' || c == '-' || c == '/';
    if (!ok) return false;
  }
  return true;
}

using Seconds = cctz::time_point<cctz::seconds>;

// The file that the zone library opens for a zone name, found as it finds it: the machine's
// own zone file for "localtime", a path as it is, else the name below TZDIR (or the
// database's usual folder).
std::string ZoneFile(std::string_view name) {
  if (!name.empty() && name.front() == ':') name.remove_prefix(1);
  if (name == "localtime") {
    const char* local = std::getenv("LOCALTIME");
    return local && *local ? local : "/etc/localtime";
  }
  if (!name.empty() && name.front() == '/') return std::string(name);
  const char* folder = std::getenv("TZDIR");
  return std::string(folder && *folder ? folder : "/usr/share/zoneinfo") + "/" + std::string(name);
}

// The library opens a zone file with a blocking open and reads it whole: a FIFO there would
// hang the program and a device would never end. Only a regular file (or none, which the
// library then reports as a missing zone) is let through.
bool ZoneFileCanBeOpened(std::string_view name) {
  struct stat st;
  if (::stat(ZoneFile(name).c_str(), &st) != 0) return true;
  return S_ISREG(st.st_mode);
}

}  // namespace

std::optional<TimeZone> TimeZone::Load(std::string_view name) {
  if (!LooksLikeZoneName(name)) return std::nullopt;
  cctz::time_zone zone;
  if (!ZoneFileCanBeOpened(name) || !cctz::load_time_zone(std::string(name), &zone)) return std::nullopt;
  return TimeZone(std::string(name), zone);
}

void GuardMachineZone() {
  const char* tz = std::getenv("TZ");
  // The C library reads the same file for the local time that the clocks show.
  if (!ZoneFileCanBeOpened(tz && *tz ? tz : "localtime")) ::setenv("TZ", "UTC0", 1);
}

TimeZone TimeZone::MachineLocal() {
  // As the library reads TZ: an empty one is the machine's own zone file.
  const char* tz = std::getenv("TZ");
  if (!ZoneFileCanBeOpened(tz && *tz ? tz : "localtime")) return TimeZone("localtime", cctz::utc_time_zone());
  return TimeZone("localtime", cctz::local_time_zone());
}

DateTime TimeZone::At(Instant t) const {
  const Seconds point{cctz::seconds(t)};
  const cctz::time_zone::absolute_lookup local = zone_.lookup(point);
  DateTime wall;
  wall.year = static_cast<int>(local.cs.year());
  wall.month = local.cs.month();
  wall.day = local.cs.day();
  wall.hour = local.cs.hour();
  wall.minute = local.cs.minute();
  wall.second = local.cs.second();
  // Taken from the clock reading, not from elapsed time: 3:30 gives 12600 even on a day whose
  // clocks skipped an hour.
  wall.secondsSinceMidnight = wall.hour * 3600.0 + wall.minute * 60.0 + wall.second;
  wall.instant = t;
  wall.utcOffsetSeconds = local.offset;
  return wall;
}

Instant TimeZone::InstantOf(const DateTime& wall) const {
  const cctz::civil_second civil(wall.year, wall.month, wall.day, wall.hour, wall.minute, wall.second);
  // For an ordinary time pre is the one matching instant, so skipped and repeated times need no
  // branch of their own.
  return zone_.lookup(civil).pre.time_since_epoch().count();
}

}  // namespace platform
