#pragma once
// The local date and time of day as the machine's clock gives them.
#include <cstdint>

namespace platform {

struct DateTime {
  int year = 2026, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  double secondsSinceMidnight = 0;  // with fractions
  // The same moment in Greenwich terms: seconds since 1970-01-01 00:00 UTC, and the
  // machine's clock minus Greenwich time then (what makes the other places' clocks).
  std::int64_t instant = 0;
  int utcOffsetSeconds = 0;
};

}  // namespace platform
