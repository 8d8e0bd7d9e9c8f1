#pragma once
// A local-call rate request and a test console for the rate display's tests.
#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "rates/rate_display.h"
#include "support/kit_fixture.h"

namespace display_testing {

// 8 and 2 cents a minute by day, 30 % and 60 % less in the evening and at night.
inline rates::RateRequest LocalRequest() {
  rates::RateRequest r;
  r.fromLine = "Calling from:  232 (SAN DIEGO)";
  r.toLine = "Calling to:    440 (EL CAJON)";
  r.carrierName = "PACIFIC BELL OF SAN DIEGO";
  r.periods = {{{"Day", "Mon-Fri 8am-5pm", 8, 2},
                {"Evening", "Mon-Fri 5pm-11pm", 5.6f, 1.4f},
                {"Night", "All other times", 3.2f, 0.8f}}};
  r.effectiveDate = "January 1, 1990";
  return r;
}

// The three periods of a long-distance schedule, as the delivered HOUR.DAT words them,
// with the first and additional rates of each (cents per minute).
inline rates::RatePeriods LongDistancePeriods(float dayFirst = 0, float dayAdditional = 0, float eveningFirst = 0,
                                              float eveningAdditional = 0, float nightFirst = 0,
                                              float nightAdditional = 0) {
  return {{{"DAY", "8 AM to 5 PM, Monday through Friday", dayFirst, dayAdditional},
           {"EVENING", "5 PM to 11 PM, Sunday through Friday", eveningFirst, eveningAdditional},
           {"NIGHT/WEEKEND", "11 PM to 8 AM nightly; Saturday; Sunday until 5 PM", nightFirst, nightAdditional}}};
}

// A charge in cents as the screen writes it: 13 characters ending in the cent sign.
inline std::string Cents(const std::string& digits) {
  return std::string(11 - digits.size(), ' ') + digits + " ¢";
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
  void TimeThenRun(rates::RateRequest& r, rates::RatesSession& s, double seconds, const std::string& keys) {
    backend.Type(platform::ExtendedKey(63));  // F5
    backend.Pause(seconds + 0.5);
    backend.Type(keys);
    rates::RateDisplay(kit, r, s);
  }
  std::string At(int row, int column, int length) {
    return platform::TextAt(console.screen(), row, column, length);
  }
};

class DisplayTest : public testing_support::KitTest {
 protected:
  rates::RatesSession session;
  rates::RateRequest request = LocalRequest();

  // Runs the display on `keys`; the script must end it (ESC).
  void Run(const std::string& keys) {
    backend.Type(keys);
    rates::RateDisplay(kit, request, session);
    EXPECT_TRUE(backend.ScriptEmpty());
  }
  bool Highlighted(int row, int column) { return display_testing::Highlighted(console.screen(), row, column); }
  int Refusals() { return TonesOf(backend, 60, 3); }
};

}  // namespace display_testing
