/*
 * Draws the progress bar on row 25 through a chain of steps and counts its full and shaded cells
 * after them. The bar's length carries over between calls, so the order of the steps matters.
 */
#include "ui/status_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/kit_fixture.h"

namespace {

using testing_support::KitTest;

class StatusLine : public KitTest {};

TEST_F(StatusLine, ProgressBarSequence) {
  // Steps three bytes for a UTF-8 block glyph and one for a blank, so cells are counted, not
  // bytes.
  auto bar = [&] {
    std::string row = Row(25);
    int full = 0, shade = 0;
    for (std::size_t i = 0; i < row.size();) {
      std::string glyph = row.substr(i, 3);
      if (glyph == "█") ++full; else if (glyph == "░") ++shade;
      i += (static_cast<unsigned char>(row[i]) < 0x80) ? 1 : 3;
    }
    return std::make_pair(full, shade);
  };
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  EXPECT_EQ(bar(), std::make_pair(0, 80));
  ui::ShowProgress(kit, ui::ProgressStep::Set(0.5f));
  EXPECT_EQ(bar(), std::make_pair(40, 40));
  // Grow is relative where Set is absolute: 40 cells plus 0.25 * 80 = 20 makes 60.
  ui::ShowProgress(kit, ui::ProgressStep::Grow(0.25f));
  EXPECT_EQ(bar(), std::make_pair(60, 20));
  ui::ShowProgress(kit, ui::ProgressStep::Grow(0.9f));  // capped at the full bar
  EXPECT_EQ(bar(), std::make_pair(80, 0));
  ui::ShowProgress(kit, ui::ProgressStep::Remove());
  EXPECT_EQ(bar(), std::make_pair(0, 0));
  // A half goes to the even number: 80 / 32 = 2.5 -> 2, 80 * 3 / 32 = 7.5 -> 8.
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  ui::ShowProgress(kit, ui::ProgressStep::Set(1.0f / 32));
  EXPECT_EQ(bar().first, 2);
  ui::ShowProgress(kit, ui::ProgressStep::Set(3.0f / 32));
  EXPECT_EQ(bar().first, 8);
  // Each step of the thirteen-file probe grows the bar.
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  int previous = 0;
  // Each step is worth about 6.2 cells, more than rounding can swallow, and 13 / 13 must fill the
  // row.
  for (int i = 1; i <= 13; ++i) {
    ui::ShowProgress(kit, ui::ProgressStep::Set(i / 13.0f));
    EXPECT_GT(bar().first, previous);
    previous = bar().first;
  }
  EXPECT_EQ(previous, 80);
}

}  // namespace
