/*
 * Queues keys and pauses in the simulated backend, runs the waiting helpers, then checks what they
 * return, what the screen shows and how far the simulated clock moved. Script entries are taken in
 * order, so a test must queue its input before the call that consumes it.
 */
#include "ui/input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console/keys.h"
#include "support/kit_fixture.h"
#include "ui/status_line.h"

namespace {

using testing_support::KitTest;

class Input : public KitTest {};

TEST_F(Input, StatusLineAndKeyWaits) {
  // Both keys are queued at once, and each wait takes just one: ESC goes to the first call, "x" to
  // the second.
  backend.Type(platform::kEsc + "x");
  EXPECT_EQ(ui::WaitKeyOrEscape(kit), ui::KeyOrEscape::kEscape);
  EXPECT_EQ(Line(25), "Press any key to continue, or ESC to exit...");
  EXPECT_EQ(ui::WaitKeyOrEscape(kit), ui::KeyOrEscape::kKey);
  ui::ShowStatusLine(kit, std::string(90, 'x'));
  EXPECT_EQ(Row(25), std::string(80, 'x'));
}

TEST_F(Input, ClockWaitTicksAtEachNewSecondUntilAKey) {
  // From 10:30:00.0: at once (nothing shown yet), then at 1 and 2 seconds past; the key
  // comes at 2.5 seconds.
  const std::int64_t start = 10 * 3600 + 30 * 60;
  backend.Pause(2.5);
  backend.Type("k");
  // No second of the day is -1, so the first look at the clock counts as new. The wait then moves
  // shown on, which keeps the later call from ticking again.
  std::int64_t shown = -1;
  std::vector<std::int64_t> ticks;
  auto record = [&](std::int64_t second) { ticks.push_back(second); };
  EXPECT_EQ(ui::WaitKeyEachSecond(kit, shown, record), "k");
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{start, start + 1, start + 2}));
  EXPECT_EQ(shown, start + 2);
  EXPECT_NEAR(console.Monotonic(), 2.5, 1e-6);
  // A second already shown is not drawn again; a key waiting returns at once.
  ticks.clear();
  backend.Type("j");
  EXPECT_EQ(ui::WaitKeyEachSecond(kit, shown, record), "j");
  EXPECT_TRUE(ticks.empty());
}

TEST_F(Input, DelayAndBeepTakeTheirTime) {
  double start = console.Monotonic();
  ui::ErrorBeep(kit);
  EXPECT_NEAR(console.Monotonic() - start, 5 / 18.2, 1e-9);
  std::vector<double> hz;
  for (auto& t : backend.tones) hz.push_back(t.hertz);
  EXPECT_EQ(hz, (std::vector<double>{600, 100, 600, 100, 600}));
  start = console.Monotonic();
  ui::DelaySeconds(kit, 1.5);
  EXPECT_NEAR(console.Monotonic() - start, 1.5, 1e-9);
}

}  // namespace
