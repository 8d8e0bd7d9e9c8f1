/*
 * Drives the colour menus from the key script and checks the colours they return.
 */
#include "ui/colours.h"

#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "support/kit_fixture.h"

namespace {

using testing_support::KitTest;

class Colours : public KitTest {};

TEST_F(Colours, ColourMenusWithEscapeGiveWhiteOnBlack) {
  // Starting from 2 and 3 shows that Escape gives 7 and 0 whatever colours were in force.
  ui::SetColours(kit, ui::ColourMode::kSet, 2, 3);
  backend.Type(platform::kEsc + platform::kEsc);
  auto c = ui::SetColours(kit, ui::ColourMode::kAsk);
  EXPECT_EQ(c.fg, 7);
  EXPECT_EQ(c.bg, 0);
  backend.Type("OB");  // O = 14 LtYellow, B = 1 Blue
  c = ui::SetColours(kit, ui::ColourMode::kAsk);
  EXPECT_EQ(c.fgName, "LtYellow");
  EXPECT_EQ(c.bgName, "Blue");
}

}  // namespace
