#include "rates/place_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "rates/dates.h"
#include "support/kit_fixture.h"
#include "support/scoped_env.h"

namespace {

// A San Diego caller's clock at a wall time, placed on the world's clock by the database.
platform::DateTime SanDiegoAt(int year, int month, int day, int hour, int minute) {
  const std::optional<platform::TimeZone> sanDiego = platform::TimeZone::Load("America/Los_Angeles");
  EXPECT_TRUE(sanDiego.has_value());
  platform::DateTime wall{year, month, day, hour, minute, 0, 0};
  return sanDiego->At(sanDiego->InstantOf(wall));
}

std::string Day(const platform::DateTime& t) {
  return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day);
}

TEST(PlaceClock, TheOtherEndsClockComesFromTheDatabase) {
  struct Case {
    const char* zone;
    int month, day, hour, minute;  // in 2027, on the caller's clock in San Diego
    const char* there;             // 24-hour
    const char* thereDay;
    float offset;
    const char* words;
  };
  const Case cases[] = {
      // Arizona keeps no daylight time: the same clock in summer, an hour ahead in winter.
      {"America/Phoenix", 7, 15, 10, 0, "10:00", "2027-7-15", 0, "the same time"},
      {"America/Phoenix", 1, 15, 10, 0, "11:00", "2027-1-15", 1, "1 hour later"},
      // The United States has moved its clocks on 14 March, the United Kingdom not yet.
      {"Europe/London", 3, 20, 10, 0, "17:00", "2027-3-20", 7, "7 hours later"},
      {"Europe/London", 7, 15, 10, 0, "18:00", "2027-7-15", 8, "8 hours later"},
      // The southern winter and summer, across the date line.
      {"Australia/Sydney", 7, 15, 10, 0, "03:00", "2027-7-16", 17, "17 hours later"},
      {"Australia/Sydney", 1, 15, 10, 0, "05:00", "2027-1-16", 19, "19 hours later"},
      {"America/St_Johns", 1, 15, 10, 0, "14:30", "2027-1-15", 4.5f, "4 hours 30 minutes later"},
      {"America/St_Johns", 7, 15, 23, 45, "04:15", "2027-7-16", 4.5f, "4 hours 30 minutes later"},
      // The night the clocks go forward: New York has changed at 2 am its time, San Diego
      // not yet at 1:30 am its own; an hour later both have.
      {"America/New_York", 3, 14, 1, 30, "05:30", "2027-3-14", 4, "4 hours later"},
      {"America/New_York", 3, 14, 3, 30, "06:30", "2027-3-14", 3, "3 hours later"},
      {"America/Los_Angeles", 11, 7, 1, 30, "01:30", "2027-11-7", 0, "the same time"},
  };
  for (const Case& c : cases) {
    const rates::PlaceClock place = rates::LoadPlaceClock(c.zone, -99);
    ASSERT_TRUE(place.zone.has_value()) << c.zone;
    const rates::ClockThere there = rates::ClockAt(place, SanDiegoAt(2027, c.month, c.day, c.hour, c.minute));
    EXPECT_EQ(rates::ClockText24(there.wall), c.there) << c.zone << " " << c.month;
    EXPECT_EQ(Day(there.wall), c.thereDay) << c.zone << " " << c.month;
    EXPECT_FLOAT_EQ(there.offsetHours, c.offset) << c.zone << " " << c.month;
    EXPECT_EQ(rates::OffsetWords(there.offsetHours), c.words) << c.zone << " " << c.month;
  }
}

TEST(PlaceClock, WallTimesThatAChangeSkipsOrRepeats) {
  const std::optional<platform::TimeZone> la = platform::TimeZone::Load("America/Los_Angeles");
  ASSERT_TRUE(la.has_value());
  // 2:30 on 14 March 2027 is never shown: it is read on the clock before the change.
  platform::DateTime skipped = la->At(la->InstantOf(platform::DateTime{2027, 3, 14, 2, 30, 0, 0}));
  EXPECT_EQ(rates::ClockText24(skipped), "03:30");
  EXPECT_EQ(skipped.utcOffsetSeconds, -7 * 3600);
  // 1:30 on 7 November 2027 is shown twice: the first time, still on daylight time.
  platform::DateTime repeated = la->At(la->InstantOf(platform::DateTime{2027, 11, 7, 1, 30, 0, 0}));
  EXPECT_EQ(rates::ClockText24(repeated), "01:30");
  EXPECT_EQ(repeated.utcOffsetSeconds, -7 * 3600);
}

TEST(PlaceClock, WithoutAZoneTheStoredOffsetServesAsBefore) {
  // Half a day into the setup's zone, for a caller at 22:40.
  platform::DateTime caller{2027, 1, 15, 22, 40, 0, 0};
  caller.instant = 1800000000;
  caller.utcOffsetSeconds = -8 * 3600;
  testing_support::TempDir dir;
  std::ofstream(dir.path() + "/Damaged") << "TZif but nothing after it";
  testing_support::ScopedEnv tzdir("TZDIR", dir.path().c_str());
  // No name, a name that is no zone, a zone the database lacks, a damaged zone file.
  for (const char* name : {"", "../../etc/passwd", "/etc/localtime", "Nowhere/Atlantis", "Damaged"}) {
    const rates::PlaceClock place = rates::LoadPlaceClock(name, 5.5f);
    EXPECT_FALSE(place.zone.has_value()) << name;
    const rates::ClockThere there = rates::ClockAt(place, caller);
    EXPECT_EQ(rates::ClockText24(there.wall), "04:10") << name;
    EXPECT_FLOAT_EQ(there.offsetHours, 5.5f) << name;
  }
}

}  // namespace
