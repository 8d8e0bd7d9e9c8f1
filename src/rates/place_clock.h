#pragma once
// The clock at the other end of a call. A place with a zone name of the time-zone database
// shows that zone's time at the moment, daylight time and half hours included; a place
// without one (or whose zone the database lacks) shows the caller's clock moved by the
// stored offset of its record file, as the files alone can say it.
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/time_zones.h"
#include "refdata/setup_values.h"
#include "refdata/zones.h"

namespace rates {

struct PlaceClock {
  std::optional<platform::TimeZone> zone;  // loaded once, then read every second at no cost
  float storedOffsetHours = 0;             // the place's clock minus the caller's, from the files
};
// The zone is looked up here, once: a display or a query keeps the result.
PlaceClock LoadPlaceClock(const std::string& zoneName, float storedOffsetHours);

// The caller's own clock: the zone of the setup's place (San Diego's for a local caller,
// the chosen city's from ZONES.DAT) when the database holds it. Nothing for a place
// without one (typed by hand), whose clock is the machine's.
std::optional<platform::TimeZone> LoadCallerZone(const refdata::SetupValues& setup);
// The same with the zones of ZONES.DAT already read.
std::optional<platform::TimeZone> LoadCallerZone(const refdata::SetupValues& setup, const refdata::ZoneTable& zones);

struct ClockThere {
  platform::DateTime wall;  // the date and time of day there (the caller's date without a zone)
  float offsetHours = 0;    // its clock minus the caller's at this moment, minutes as fractions
};
// The other end's clock when the caller's shows `caller` (its instant and Greenwich offset
// say which moment that is).
ClockThere ClockAt(const PlaceClock& place, const platform::DateTime& caller);

// "4 hours 30 minutes later", "1 hour earlier", "the same time": the offset as words.
std::string OffsetWords(float offsetHours);
// "18:30 (8 hours later)": the clock there, 24-hour, and how far it is from the caller's.
std::string TimeThereText(const ClockThere& there);

}  // namespace rates
