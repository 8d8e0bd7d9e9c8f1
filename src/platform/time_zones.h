#pragma once
// The clocks of the world's places, from the system's time-zone database (tzdata) through
// cctz: which local time a zone shows at an instant, and which instant a local time of a
// zone stands for. No rules of our own: daylight time, half-hour zones and past changes
// are the database's.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <cctz/time_zone.h>

#include "platform/clock.h"

namespace platform {

// Seconds since 1970-01-01 00:00 Greenwich time.
using Instant = std::int64_t;

class TimeZone {
 public:
  // The zone of the database named `name` ("America/St_Johns"). Nothing for an empty name,
  // a name that is no zone name (no "..", no leading "/", letters, digits and _ + - / only),
  // or a zone whose file is missing, unreadable or not a regular file (a FIFO is never
  // opened: it would block for ever).
  static std::optional<TimeZone> Load(std::string_view name);
  // The zone of the machine's own clock (TZ, else /etc/localtime; Greenwich time when
  // neither names a zone the database holds, or its file is not a regular file).
  static TimeZone MachineLocal();

  const std::string& Name() const { return name_; }
  // Local time in this zone at instant `t`: the date and time of day (secondsSinceMidnight
  // in whole seconds), `t` itself and the zone's clock minus Greenwich time then.
  DateTime At(Instant t) const;
  // The instant at which this zone's clocks show `wall` (date, hour, minute, second). A time
  // that a change forward skips is taken on the clock before the change (2:30 becomes 3:30);
  // a time that a change back shows twice is its first showing.
  Instant InstantOf(const DateTime& wall) const;

 private:
  TimeZone(std::string name, cctz::time_zone zone) : name_(std::move(name)), zone_(zone) {}
  std::string name_;
  cctz::time_zone zone_;
};

// Called at start-up, before a clock is read: when TZ (or, without it, the machine's own
// zone file) names a FIFO, a device or a folder, the machine's clock is taken as Greenwich
// time, as for a zone that is missing, since opening it would block for ever.
void GuardMachineZone();

// A clock's offset from Greenwich time in hours (minutes as fractions: -3.5 for St. John's).
inline float OffsetHours(int seconds) { return static_cast<float>(seconds) / 3600.0f; }

}  // namespace platform
