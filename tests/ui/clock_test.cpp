/*
 * Checks how clock times are written in twelve-hour form and how an offset in hours is applied to
 * the machine's time.
 */
#include "ui/clock.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/console/console.h"
#include "rates/dates.h"
#include "support/test_backend.h"

namespace {

TEST(ClockText, FormatAndOffsets) {
  struct Case { int h, m, s; const char* text; };
  // Seconds of -1 are left out of the text, and a one-digit hour is padded with a blank to keep
  // the width.
  const Case cases[] = {{0, 15, -1, "12:15 am"}, {9, 5, -1, " 9:05 am"}, {13, 7, -1, " 1:07 pm"},
                        {23, 59, -1, "11:59 pm"}, {12, 0, -1, "12:00 pm"}, {0, 0, -1, "12:00 am"},
                        {10, 3, 9, "10:03:09 am"}};
  for (const auto& c : cases) EXPECT_EQ(rates::FormatClockTime(c.h, c.m, c.s), c.text);

  struct Offset { int h, m; float offset; const char* other; };
  // Results wrap round midnight: 22:40 plus 5.5 hours is 28:10, shown as 4:10 am. Whole days drop
  // out as well, so 27 hours count as 3 and turn 10:45 am into 1:45 pm.
  const Offset offsets[] = {{10, 45, -3, " 7:45 am"}, {10, 45, -3.5f, " 7:15 am"}, {22, 40, 5.5f, " 4:10 am"},
                            {10, 30, 0.5f, "11:00 am"}, {22, 10, 3, " 1:10 am"}, {1, 0, -8, " 5:00 pm"},
                            // A damaged setup's time zone: a whole number of days away, or no figure at all.
                            {10, 45, 27, " 1:45 pm"}, {10, 45, -25, " 9:45 am"}, {10, 45, 1e38f, "10:45 am"},
                            {10, 45, std::numeric_limits<float>::infinity(), "10:45 am"}};
  for (const auto& o : offsets) {
    // The clock's start is set only in the constructor, so each case needs its own backend.
    platform::TestBackend backend(platform::DateTime{2026, 12, 22, o.h, o.m, 0, 0});
    platform::Console console(backend);
    ui::Kit kit(console);
    auto t = ui::GetClockTimes(kit, o.offset);
    EXPECT_EQ(t.other, o.other) << o.h << ":" << o.m << " " << o.offset;
  }
}

}  // namespace
