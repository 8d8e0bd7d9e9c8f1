#pragma once
// The local date and time of day as the machine's clock gives them.

namespace platform {

struct DateTime {
  int year = 2026, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  double seconds_since_midnight = 0;  // with fractions
};

}  // namespace platform
