/*
 * Runs the screen helpers on a simulated console and reads the outcome back from its cells,
 * cursor, colours, tones and clock. Input is scripted before the call that takes it. The kit
 * carries state from one call to the next, such as the colours in force and the length of the
 * progress bar, so steps within a test depend on those before them. Rounding, clock text and
 * character translation are checked without the fixture, and the offset cases build a console of
 * their own.
 */
#include "ui/primitives.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/keys.h"
#include "support/kit_fixture.h"

namespace {

using testing_support::KitTest;
using testing_support::TempDir;

class Primitives : public KitTest {};

TEST_F(Primitives, MessageBoxRowsFollowLineCount) {
  struct Case { const char* text; int first_row; int column_of_first; };
  // Up to five lines are centred (column trunc((78 - L) / 2)); six or more share one
  // left column derived from the widest line followed by a "|".
  const Case cases[] = {
      {"HELLO", 12, 36},
      {"HELLO|WORLD", 12, 36},
      {"ONE|TWO|THREE", 11, 37},
  };
  // The first row is 12 less half the number of bars, fractions dropped: no bar or one gives 12,
  // two give 11. For "HELLO" the column is trunc((78 - 5) / 2) = 36.
  for (const auto& c : cases) {
    ui::ShowMessage(kit, c.text, 0);
    EXPECT_EQ(At(c.first_row, c.column_of_first, 3), std::string(c.text).substr(0, 3)) << c.text;
    EXPECT_EQ(At(1, 1, 1), "╔");
    EXPECT_EQ(At(24, 80, 1), "╝");
  }
  ui::ShowMessage(kit, "TWO|TWO", 0);
  EXPECT_EQ(At(13, 37, 3), "TWO");  // the second line centred on row 13

  ui::ShowMessage(kit, "A|BB|CCCCCCCCCC|D|E|LAST LINE IS LONGER BUT NOT MEASURED", 0);
  // c = 5, w = 10: rows from 12 - 2 = 10, column 40 - 5 = 35 for every line.
  EXPECT_EQ(At(10, 35, 1), "A");
  EXPECT_EQ(At(11, 35, 2), "BB");
  EXPECT_EQ(At(15, 35, 4), "LAST");
}

TEST_F(Primitives, MessageYesNoTakesOnlyYOrN) {
  // The "x" is no answer and costs a beep, then "n" settles the question as 2 and is echoed in
  // upper case. The "y" must stay unread, or the result would differ.
  backend.Type("xny");
  EXPECT_EQ(ui::ShowMessage(kit, "QUIT?", 2), 2);
  EXPECT_EQ(At(14, 35, 12), " (Y or N)? N");
  EXPECT_EQ(backend.tones.size(), 5u);  // one ErrorBeep for the x
  EXPECT_EQ(backend.tones[0].hertz, 600);
  EXPECT_EQ(backend.tones[1].hertz, 100);
}

TEST_F(Primitives, MeasureLines) {
  struct Case { const char* text; int count; int width; };
  // The count is of bars, not lines. Once there is a bar, text after the last one is not measured:
  // "AB|CDEF" gives width 2, while "ABC" alone gives 3. The width is not simply the longest piece
  // either, since "||" has only empty pieces and still gives 2.
  const Case cases[] = {{"", 0, 0}, {"ABC", 0, 3}, {"AB|CDEF", 1, 2}, {"||", 2, 2}, {"A||BBB|C", 3, 3}};
  for (const auto& c : cases) {
    auto m = ui::MeasureLines(c.text, '|');
    EXPECT_EQ(m.count, c.count) << c.text;
    EXPECT_EQ(m.width, c.width) << c.text;
  }
}

TEST_F(Primitives, BannersTopAndBottom) {
  // The empty text between the two takes no row, so "SECOND" lands on row 2 directly under the
  // title.
  ui::ShowBanner(kit, false, "TITLE", "", "SECOND");
  // Two lines at rows 1-2, the rule on row 3, the cursor at row 4, column 1.
  EXPECT_EQ(At(1, 36, 5), "TITLE");  // trunc((80 - 5) / 2) - 1 = 36
  EXPECT_EQ(At(2, 36, 6), "SECOND");
  std::string rule;
  for (int i = 0; i < 80; ++i) rule += "─";
  EXPECT_EQ(Row(3), rule);
  EXPECT_EQ(console.screen().Row(), 4);

  // With no text at all the rule moves up to row 1.
  ui::ShowBanner(kit, false, "", "", "");
  EXPECT_EQ(At(1, 1, 1), "─");
  // At the bottom the order is reversed, with the rule on row 23 above the text on row 24. The 28
  // characters start at trunc((80 - 28) / 2) - 1 = 25.
  ui::ShowBanner(kit, true, "Press any key to continue...");
  EXPECT_EQ(At(23, 80, 1), "─");
  EXPECT_EQ(At(24, 25, 28), "Press any key to continue...");
}

TEST_F(Primitives, ProgressBarSequence) {
  // Counts glyphs rather than bytes. A block character takes three bytes in UTF-8 and a blank
  // takes one, so the step depends on the lead byte. Blanks add to neither figure, which is how a
  // removed bar reads as (0, 0).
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
  ui::ShowProgress(kit, 0);
  EXPECT_EQ(bar(), std::make_pair(0, 80));
  ui::ShowProgress(kit, 0.5f);
  EXPECT_EQ(bar(), std::make_pair(40, 40));
  // A negative value adds to the bar already drawn: 40 cells plus 0.25 * 80 = 20 gives 60. This
  // relies on the call just before it.
  ui::ShowProgress(kit, -0.25f);
  EXPECT_EQ(bar(), std::make_pair(60, 20));
  ui::ShowProgress(kit, -0.9f);  // capped at the full bar
  EXPECT_EQ(bar(), std::make_pair(80, 0));
  // Exactly -1 takes the bar away instead of growing it, so neither full nor shaded cells are
  // left.
  ui::ShowProgress(kit, -1);
  EXPECT_EQ(bar(), std::make_pair(0, 0));
  // A half goes to the even number: 80 / 32 = 2.5 -> 2, 80 * 3 / 32 = 7.5 -> 8.
  ui::ShowProgress(kit, 0);
  ui::ShowProgress(kit, 1.0f / 32);
  EXPECT_EQ(bar().first, 2);
  ui::ShowProgress(kit, 3.0f / 32);
  EXPECT_EQ(bar().first, 8);
  // Each step of the thirteen-file probe grows the bar.
  ui::ShowProgress(kit, 0);
  int previous = 0;
  // One step is 80 / 13, about 6.2 cells, so rounding cannot hide the growth.
  for (int i = 1; i <= 13; ++i) {
    ui::ShowProgress(kit, i / 13.0f);
    EXPECT_GT(bar().first, previous);
    previous = bar().first;
  }
  EXPECT_EQ(previous, 80);
}

TEST_F(Primitives, CentredPrinting) {
  struct Case { const char* text; int left; int width; int column; };
  // The 37 equals (78 - 4) / 2. In the four-wide cases the same sum gives 0 or less, and the text
  // starts at the left edge, column 1.
  const Case cases[] = {{"ABCD", 2, 78, 37}, {"ABCD", 1, 4, 1}, {"ABCDEF", 1, 4, 1}, {"ABC", 1, 4, 1}};
  for (const auto& c : cases) {
    // Three cases expect an "A" in column 1 of the same row, so a leftover from the case before
    // would satisfy the check.
    console.Clear();
    ui::PrintCentred(kit, c.text, 5, c.left, c.width);
    EXPECT_EQ(At(5, c.column, 1), "A") << c.text << " " << c.width;
  }
  console.Clear();
  ui::PrintCentred(kit, "ABCDEF", 5, 1, 4);
  EXPECT_EQ(Line(5), "ABCD");
}

TEST_F(Primitives, HighlightSwapsColoursAndBack) {
  // Mode 0 puts the given colours in force, foreground first: 14 on 1.
  ui::SetColours(kit, 0, 14, 1);
  ui::PrintHighlighted(kit, "HI", 3, 3);
  EXPECT_EQ(console.screen().At(3, 3).fg, 1);
  EXPECT_EQ(console.screen().At(3, 3).bg, 14);
  EXPECT_EQ(console.screen().Fg(), 14);
  // Mode 2 is given no colours and reports those in force, so the names also show that the
  // highlight left them as they were.
  auto c = ui::SetColours(kit, 2);
  EXPECT_EQ(c.fg_name, "LtYellow");
  EXPECT_EQ(c.bg_name, "Blue");
}

TEST_F(Primitives, ColourMenusWithEscapeGiveWhiteOnBlack) {
  // Starting from other colours proves that white on black comes from the escapes and was not
  // there already.
  ui::SetColours(kit, 0, 2, 3);
  // Mode 1 asks in two menus, foreground then background, so it needs one ESC for each.
  backend.Type(platform::kEsc + platform::kEsc);
  auto c = ui::SetColours(kit, 1);
  EXPECT_EQ(c.fg, 7);
  EXPECT_EQ(c.bg, 0);
  backend.Type("OB");  // O = 14 LtYellow, B = 1 Blue
  c = ui::SetColours(kit, 1);
  EXPECT_EQ(c.fg_name, "LtYellow");
  EXPECT_EQ(c.bg_name, "Blue");
}

TEST_F(Primitives, StatusLineAndKeyWaits) {
  // The result is 2 for ESC and 1 for another key; each call takes a single key from the script.
  backend.Type(platform::kEsc + "x");
  EXPECT_EQ(ui::WaitKeyOrEscape(kit), 2);
  EXPECT_EQ(Line(25), "Press any key to continue, or ESC to exit...");
  EXPECT_EQ(ui::WaitKeyOrEscape(kit), 1);
  ui::ShowStatusLine(kit, std::string(90, 'x'));
  EXPECT_EQ(Row(25), std::string(80, 'x'));
}

TEST_F(Primitives, ClockWaitTicksAtEachNewSecondUntilAKey) {
  // From 10:30:00.0: at once (nothing shown yet), then at 1 and 2 seconds past; the key
  // comes at 2.5 seconds.
  const std::int64_t start = 10 * 3600 + 30 * 60;
  backend.Pause(2.5);
  backend.Type("k");
  // The wait updates shown through the reference. Starting at -1 makes the first second count as
  // new, and keeping the value makes the second call silent.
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

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  // 2.4999 and 2.51 lie just beside a half and go to the nearest number; the even rule decides
  // exact halves only.
  const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {2.4999, 2}, {2.51, 3}, {-1.6, -2}};
  for (auto [x, expected] : cases) EXPECT_EQ(ui::RoundHalfEven(x), expected) << x;
}

TEST_F(Primitives, DelayAndBeepTakeTheirTime) {
  double start = console.Monotonic();
  ui::ErrorBeep(kit);
  // The five tones together last 5 / 18.2, about 0.275 seconds, on the simulated clock.
  EXPECT_NEAR(console.Monotonic() - start, 5 / 18.2, 1e-9);
  std::vector<double> hz;
  for (auto& t : backend.tones) hz.push_back(t.hertz);
  EXPECT_EQ(hz, (std::vector<double>{600, 100, 600, 100, 600}));
  start = console.Monotonic();
  ui::DelaySeconds(kit, 1.5);
  EXPECT_NEAR(console.Monotonic() - start, 1.5, 1e-9);
}

TEST_F(Primitives, TextPagesBreakOnDashLines) {
  TempDir dir;
  dir.Write("T.DAT", "one\ntwo\nthree\nfour\n- five\nsix\n** END\nnever\n");
  platform::TextReader file("T.DAT");
  // Keys typed before a page is full are dropped, so these come later.
  backend.Pause(1);
  // One key for each page: "x" leaves the first, "y" the last. The script being empty at the end
  // shows that both waits took place.
  backend.Type("x");
  backend.Pause(1);
  backend.Type("y");
  ui::ShowTextPages(kit, "TOPIC", file);
  // Second page: the banner, then "five" without its dash at row 3.
  EXPECT_EQ(Line(3), "five");
  EXPECT_EQ(Line(4), "six");
  EXPECT_EQ(Line(25), "Press any key to continue...");
  EXPECT_TRUE(backend.ScriptEmpty());
}

TEST_F(Primitives, TextPagesEscapeAborts) {
  TempDir dir;
  std::string text;
  // A page holds 20 lines, rows 3 to 22, so 25 lines leave five unshown when ESC arrives.
  for (int i = 1; i <= 25; ++i) text += "line " + std::to_string(i) + "\n";
  dir.Write("T.DAT", text);
  platform::TextReader file("T.DAT");
  backend.Pause(1);
  backend.Type(platform::kEsc);
  ui::ShowTextPages(kit, "TOPIC", file);
  EXPECT_EQ(Line(22), "line 20");  // the first page was full when ESC came
  EXPECT_TRUE(backend.ScriptEmpty());
}

TEST(ClockText, FormatAndOffsets) {
  struct Case { int h, m, s; const char* text; };
  // Seconds of -1 are left out of the text. A one-digit hour gets a leading blank to keep the
  // width, and hour 0 and hour 12 both read as 12.
  const Case cases[] = {{0, 15, -1, "12:15 am"}, {9, 5, -1, " 9:05 am"}, {13, 7, -1, " 1:07 pm"},
                        {23, 59, -1, "11:59 pm"}, {12, 0, -1, "12:00 pm"}, {0, 0, -1, "12:00 am"},
                        {10, 3, 9, "10:03:09 am"}};
  for (const auto& c : cases) EXPECT_EQ(ui::FormatClockTime(c.h, c.m, c.s), c.text);

  struct Offset { int h, m; float offset; const char* other; };
  // The sum wraps round the day both ways: 22:40 plus 5:30 is 28:10, shown as 4:10 am, and 1:00
  // less 8 hours is 5:00 pm the day before. An offset of 27 hours acts like 3.
  const Offset offsets[] = {{10, 45, -3, " 7:45 am"}, {10, 45, -3.5f, " 7:15 am"}, {22, 40, 5.5f, " 4:10 am"},
                            {10, 30, 0.5f, "11:00 am"}, {22, 10, 3, " 1:10 am"}, {1, 0, -8, " 5:00 pm"},
                            // A damaged setup's time zone: a whole number of days away, or no figure at all.
                            {10, 45, 27, " 1:45 pm"}, {10, 45, -25, " 9:45 am"}, {10, 45, 1e38f, "10:45 am"},
                            {10, 45, std::numeric_limits<float>::infinity(), "10:45 am"}};
  for (const auto& o : offsets) {
    // The local time comes from the console's clock, not from an argument, so each case needs a
    // backend started at its own hour and minute.
    platform::TestBackend backend(platform::DateTime{2026, 12, 22, o.h, o.m, 0, 0});
    platform::Console console(backend);
    ui::Kit kit(console);
    auto t = ui::GetClockTimes(kit, o.offset);
    EXPECT_EQ(t.other, o.other) << o.h << ":" << o.m << " " << o.offset;
  }
}

TEST(TranslateChars, Pattern) {
  // Characters are matched by position in the two lists and replaced in place; the blank and the
  // "x" are in neither list and stay.
  std::string s = "*_-.o x";
  ui::TranslateChars(s, "*_-.o", "\xDB\xDC\xDF\xFA\xFE");
  EXPECT_EQ(s, "\xDB\xDC\xDF\xFA\xFE x");
}

}  // namespace
