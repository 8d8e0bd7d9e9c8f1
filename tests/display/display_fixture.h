#pragma once
// A local-call rate request and a test console for the rate display's tests.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/console/keys.h"
#include "display/rate_display.h"
#include "rates/request_fixture.h"
#include "support/kit_fixture.h"

namespace display_testing {

// A charge in cents as the screen writes it: 13 characters ending in the cent sign.
inline std::string Cents(const std::string& digits) {
  return std::string(11 - digits.size(), ' ') + digits + " ¢";
}

// A long-distance call from San Diego by `name`, with the day, evening and night rates
// (first and additional, cents per minute) of `cents`.
inline rates::RateRequest LongDistanceRequest(const std::string& name, std::array<float, 6> cents,
                                              const std::string& toLine) {
  rates::RateRequest r;
  r.fromLine = "Calling from 619, SAN DIEGO, CALIFORNIA";
  r.toLine = toLine;
  r.carrierName = name;
  r.periods = LongDistancePeriods(cents[0], cents[1], cents[2], cents[3], cents[4], cents[5]);
  r.effectiveDate = "July 1, 1989";
  return r;
}

inline bool Highlighted(const platform::Screen& screen, int row, int column) {
  const platform::Cell& c = screen.At(row, column);
  return c.fg == 0 && c.bg == 7;
}

inline int TonesOf(const platform::TestBackend& backend, double hertz, double ticks) {
  int n = 0;
  for (const auto& t : backend.tones) n += t.hertz == hertz && t.ticks == ticks;
  return n;
}

// A console of its own, for tests that run several displays from a fresh clock.
struct Rig {
  platform::TestBackend backend;
  platform::Console console{backend};
  ui::Kit kit{console};
  Rig() = default;
  explicit Rig(platform::DateTime start) : backend(start) {}
  // Times a call of `seconds` from the first key on, then runs `keys` (which must end the display).
  void TimeThenRun(rates::RateRequest& r, display::RatesSession& s, double seconds, const std::string& keys) {
    backend.Type(platform::ExtendedKey(63));  // F5
    backend.Pause(seconds + 0.5);
    backend.Type(keys);
    display::RateDisplay(kit, r, s);
  }
  std::string At(int row, int column, int length) {
    return platform::TextAt(console.screen(), row, column, length);
  }
};

class DisplayTest : public testing_support::KitTest {
 protected:
  display::RatesSession session;
  rates::RateRequest request = LocalRequest();

  // Runs the display on `keys`; the script must end it (ESC).
  void Run(const std::string& keys) {
    backend.Type(keys);
    display::RateDisplay(kit, request, session);
    EXPECT_TRUE(backend.ScriptEmpty());
  }
  bool Highlighted(int row, int column) { return display_testing::Highlighted(console.screen(), row, column); }
  int Refusals() { return TonesOf(backend, 60, 3); }
};

}  // namespace display_testing
