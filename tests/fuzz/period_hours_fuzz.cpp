// The period reader and the clock on any descriptions: they end without failing, a
// description read once reads the same again, and a clock that is known gives every
// minute of the week a present period, with stretches that change only where it says.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "rates/period_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input in(data, size);
  const std::string all(in.Rest());
  rates::RatePeriods periods;
  std::size_t from = 0;
  for (int k = 0; k < rates::kPeriodCount; ++k) {
    std::size_t end = all.find('\n', from);
    if (end == std::string::npos) end = all.size();
    periods[static_cast<std::size_t>(k)] = {"P" + std::to_string(k), all.substr(from, end - from)};
    from = std::min(all.size(), end + 1);
  }
  for (const rates::RatePeriod& p : periods) {
    const auto once = rates::ParsePeriodHours(p.description), again = rates::ParsePeriodHours(p.description);
    FUZZ_CHECK(once.has_value() == again.has_value());
    if (once) FUZZ_CHECK(once->minutes == again->minutes && once->otherTimes == again->otherTimes);
  }
  const rates::PeriodClock clock(periods);
  if (!clock.Known()) return 0;
  for (int m = 0; m < rates::kMinutesPerWeek; m += 7) {
    const rates::WeekTime moment{m / 1440, (m % 1440) * 60.0 + 30};
    const int k = clock.At(moment);
    FUZZ_CHECK(k >= 0 && k < rates::kPeriodCount);
    const double until = clock.UntilChange(moment);
    FUZZ_CHECK(until > 0 && until <= 86400);
    FUZZ_CHECK(clock.At(rates::Later(moment, until - 1)) == k);
  }
  return 0;
}
