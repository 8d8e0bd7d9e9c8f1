#include "rates/place_clock.h"

#include <cmath>

#include "rates/dates.h"
#include "refdata/zones.h"

namespace rates {
namespace {

// The caller's clock moved by a stored offset: whole hours first, then the minutes of the
// fraction, wrapping around the day. An offset no two places on earth can have (a damaged
// setup's time zone) leaves the clock as it is rather than overflow the hour.
platform::DateTime MovedBy(const platform::DateTime& caller, float offset) {
  platform::DateTime t = caller;
  if (offset == 0 || !(std::fabs(offset) < 48)) return t;
  double whole = std::floor(offset);
  const double fraction = offset - whole;
  whole = std::fmod(whole, 24.0);
  int h = t.hour + static_cast<int>(whole);
  int m = t.minute;
  if (fraction != 0) {
    m += static_cast<int>(std::floor(fraction * 60));
    if (m >= 60) {
      m -= 60;
      h += 1;
    }
  }
  if (h < 0) {
    h += 24;
  } else if (h > 23) {
    h -= 24;
  }
  t.hour = h;
  t.minute = m;
  t.secondsSinceMidnight = h * 3600.0 + m * 60.0 + t.second;
  return t;
}

}  // namespace

PlaceClock LoadPlaceClock(const std::string& zoneName, float storedOffsetHours) {
  return PlaceClock{platform::TimeZone::Load(zoneName), storedOffsetHours};
}

namespace {

std::optional<platform::TimeZone> LoadNamed(const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  return platform::TimeZone::Load(*name);
}

}  // namespace

std::optional<platform::TimeZone> LoadCallerZone(const refdata::SetupValues& setup) {
  return LoadNamed(refdata::CallerZoneName(setup));
}

std::optional<platform::TimeZone> LoadCallerZone(const refdata::SetupValues& setup, const refdata::ZoneTable& zones) {
  return LoadNamed(refdata::CallerZoneName(setup, zones));
}

ClockThere ClockAt(const PlaceClock& place, const platform::DateTime& caller) {
  if (!place.zone) return ClockThere{MovedBy(caller, place.storedOffsetHours), place.storedOffsetHours};
  ClockThere there;
  there.wall = place.zone->At(caller.instant);
  there.offsetHours = platform::OffsetHours(there.wall.utcOffsetSeconds - caller.utcOffsetSeconds);
  return there;
}

std::string OffsetWords(float offsetHours) {
  const long minutes = std::lround(std::fabs(offsetHours) * 60.0f);
  if (minutes == 0) return "the same time";
  std::string words;
  if (minutes >= 60) words = std::to_string(minutes / 60) + (minutes / 60 == 1 ? " hour" : " hours");
  if (minutes % 60 != 0)
    words += (words.empty() ? "" : " ") + std::to_string(minutes % 60) + (minutes % 60 == 1 ? " minute" : " minutes");
  return words + (offsetHours > 0 ? " later" : " earlier");
}

std::string TimeThereText(const ClockThere& there) {
  return ClockText24(there.wall) + " (" + OffsetWords(there.offsetHours) + ")";
}

}  // namespace rates
