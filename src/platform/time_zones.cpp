/*
 * Turns instants into local date and time and back, through the one cctz zone that each TimeZone
 * holds. Load checks the form of a name before the database is asked for it; At and InstantOf work
 * in whole seconds and leave the object unchanged.
 */
#include "platform/time_zones.h"

#include <chrono>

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

}  // namespace

std::optional<TimeZone> TimeZone::Load(std::string_view name) {
  if (!LooksLikeZoneName(name)) return std::nullopt;
  cctz::time_zone zone;
  // On failure cctz sets the zone to UTC, so the return value alone tells an unknown zone from
  // Greenwich time.
  if (!cctz::load_time_zone(std::string(name), &zone)) return std::nullopt;
  return TimeZone(std::string(name), zone);
}

TimeZone TimeZone::MachineLocal() { return TimeZone("localtime", cctz::local_time_zone()); }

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
