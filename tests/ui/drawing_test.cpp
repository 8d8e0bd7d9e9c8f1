/*
 * Checks the drawing helpers by reading text and colours back from the test screen. Calls within
 * one test share a console, so a test that needs a blank screen clears it itself; the rounding and
 * translation tests use no console.
 */
#include "ui/drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/kit_fixture.h"
#include "ui/colours.h"

namespace {

using testing_support::KitTest;

class Drawing : public KitTest {};

TEST_F(Drawing, BannersTopAndBottom) {
  ui::ShowBanner(kit, false, "TITLE", "", "SECOND");
  // Two lines at rows 1-2, the rule on row 3, the cursor at row 4, column 1.
  EXPECT_EQ(At(1, 36, 5), "TITLE");  // trunc((80 - 5) / 2) - 1 = 36
  EXPECT_EQ(At(2, 36, 6), "SECOND");
  std::string rule;
  for (int i = 0; i < 80; ++i) rule += "─";
  EXPECT_EQ(Row(3), rule);
  EXPECT_EQ(console.screen().Row(), 4);

  // With no text to show, the rule is expected on row 1.
  ui::ShowBanner(kit, false, "", "", "");
  EXPECT_EQ(At(1, 1, 1), "─");
  // At the bottom the rule is on row 23 and the text on row 24, starting at trunc((80 - 28) / 2) -
  // 1 = 25.
  ui::ShowBanner(kit, true, "Press any key to continue...");
  EXPECT_EQ(At(23, 80, 1), "─");
  EXPECT_EQ(At(24, 25, 28), "Press any key to continue...");
}

TEST_F(Drawing, CentredPrinting) {
  struct Case { const char* text; int left; int width; int column; };
  // Text as wide as its field, or wider, starts at the field's left column; so does "ABC" in four
  // columns, where the odd blank falls on the right.
  const Case cases[] = {{"ABCD", 2, 78, 37}, {"ABCD", 1, 4, 1}, {"ABCDEF", 1, 4, 1}, {"ABC", 1, 4, 1}};
  for (const auto& c : cases) {
    // Otherwise an "A" left by the case before could satisfy this one.
    console.Clear();
    ui::PrintCentred(kit, c.text, 5, c.left, c.width);
    EXPECT_EQ(At(5, c.column, 1), "A") << c.text << " " << c.width;
  }
  console.Clear();
  ui::PrintCentred(kit, "ABCDEF", 5, 1, 4);
  EXPECT_EQ(Line(5), "ABCD");
}

TEST_F(Drawing, HighlightSwapsColoursAndBack) {
  ui::SetColours(kit, ui::ColourMode::kSet, 14, 1);
  ui::PrintHighlighted(kit, "HI", 3, 3);
  EXPECT_EQ(console.screen().At(3, 3).fg, 1);
  EXPECT_EQ(console.screen().At(3, 3).bg, 14);
  // Only the printed cells keep the swap; the current colours must be 14 on 1 again for whatever
  // is printed next.
  EXPECT_EQ(console.screen().Fg(), 14);
  auto c = ui::SetColours(kit, ui::ColourMode::kRead);
  EXPECT_EQ(c.fgName, "LtYellow");
  EXPECT_EQ(c.bgName, "Blue");
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  // 2.5 and 3.5 together tell the rule apart from rounding halves up, which would give 3 and 4.
  const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {2.4999, 2}, {2.51, 3}, {-1.6, -2}};
  for (auto [x, expected] : cases) EXPECT_EQ(ui::RoundHalfEven(x), expected) << x;
}

TEST(TranslateChars, Pattern) {
  std::string s = "*_-.o x";
  // Characters are paired by position, "*" with \xDB and so on; the blank and the "x" are not in
  // the first list and stay.
  ui::TranslateChars(s, "*_-.o", "\xDB\xDC\xDF\xFA\xFE");
  EXPECT_EQ(s, "\xDB\xDC\xDF\xFA\xFE x");
}

}  // namespace
