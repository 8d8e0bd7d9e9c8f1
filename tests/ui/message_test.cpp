#include "ui/message.h"

#include <gtest/gtest.h>

#include <string>

#include "support/kit_fixture.h"

namespace {

using testing_support::KitTest;

class Message : public KitTest {};

TEST_F(Message, MessageBoxRowsFollowLineCount) {
  struct Case { const char* text; int firstRow; int columnOfFirst; };
  // Up to five lines are centred (column trunc((78 - L) / 2)); six or more share one
  // left column derived from the widest line followed by a "|".
  const Case cases[] = {
      {"HELLO", 12, 36},
      {"HELLO|WORLD", 12, 36},
      {"ONE|TWO|THREE", 11, 37},
  };
  for (const auto& c : cases) {
    ui::ShowMessage(kit, c.text, ui::MessageMode::kShow);
    EXPECT_EQ(At(c.firstRow, c.columnOfFirst, 3), std::string(c.text).substr(0, 3)) << c.text;
    EXPECT_EQ(At(1, 1, 1), "╔");
    EXPECT_EQ(At(24, 80, 1), "╝");
  }
  ui::ShowMessage(kit, "TWO|TWO", ui::MessageMode::kShow);
  EXPECT_EQ(At(13, 37, 3), "TWO");  // the second line centred on row 13

  ui::ShowMessage(kit, "A|BB|CCCCCCCCCC|D|E|LAST LINE IS LONGER BUT NOT MEASURED", ui::MessageMode::kShow);
  // c = 5, w = 10: rows from 12 - 2 = 10, column 40 - 5 = 35 for every line.
  EXPECT_EQ(At(10, 35, 1), "A");
  EXPECT_EQ(At(11, 35, 2), "BB");
  EXPECT_EQ(At(15, 35, 4), "LAST");
}

// What the user typed or a file holds is shown as it is, whatever bytes it brings; only
// the program's own "|" break the message.
TEST_F(Message, AVerbatimPieceStaysInsideItsLine) {
  const std::string piece = "A|B\x1b|C\x1b";
  const std::string text = "FOUND (" + ui::Verbatim(piece) + ")|NEXT";
  const ui::LineMeasure m = ui::MeasureLines(text, '|');
  EXPECT_EQ(m.count, 1);
  EXPECT_EQ(m.width, 15);  // "FOUND (" + 7 bytes + ")"
  ui::ShowMessage(kit, text, ui::MessageMode::kShow);
  const std::string shown = "FOUND (" + piece + ")";
  std::string row12;
  for (int column = 31; column < 31 + 15; ++column) row12 += static_cast<char>(console.screen().At(12, column).ch);
  EXPECT_EQ(row12, shown);
  EXPECT_EQ(At(13, 37, 4), "NEXT");
}

TEST_F(Message, MessageYesNoTakesOnlyYOrN) {
  backend.Type("xny");
  EXPECT_EQ(ui::ShowQuestion(kit, "QUIT?"), ui::Answer::kNo);
  EXPECT_EQ(At(14, 35, 12), " (Y or N)? N");
  EXPECT_EQ(backend.tones.size(), 5u);  // one ErrorBeep for the x
  EXPECT_EQ(backend.tones[0].hertz, 600);
  EXPECT_EQ(backend.tones[1].hertz, 100);
}

TEST_F(Message, MeasureLines) {
  struct Case { const char* text; int count; int width; };
  const Case cases[] = {{"", 0, 0}, {"ABC", 0, 3}, {"AB|CDEF", 1, 2}, {"||", 2, 2}, {"A||BBB|C", 3, 3}};
  for (const auto& c : cases) {
    auto m = ui::MeasureLines(c.text, '|');
    EXPECT_EQ(m.count, c.count) << c.text;
    EXPECT_EQ(m.width, c.width) << c.text;
  }
}

}  // namespace
