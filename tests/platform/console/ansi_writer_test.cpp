#include "platform/console/ansi_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <regex>
#include <string>

#include "platform/codepage.h"
#include "platform/console/screen.h"
#include "support/ansi_terminal.h"

namespace platform {
namespace {

using testing_support::AnsiTerminal;
using testing_support::DosColourFromAnsi;

// A terminal as the backend leaves it before the first frame: autowrap off.
AnsiTerminal FreshTerminal() {
  AnsiTerminal term;
  term.Feed("\x1b[?7l");
  return term;
}

void FillRandomly(Screen& screen, std::mt19937& random) {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      screen.At(r, c) = Cell{static_cast<std::uint8_t>(random() % 256), static_cast<std::uint8_t>(random() % 16),
                             static_cast<std::uint8_t>(random() % 16)};
  screen.Locate(1 + random() % kRows, 1 + random() % kColumns);
  screen.Write("");  // raises the generation, as any drawing does
}

// Runs `check` on every cell of the model beside the terminal's cell, stopping at the first
// failure.
template <typename Check>
void ForEachCell(const AnsiTerminal& term, const Screen& screen, Check check) {
  ASSERT_TRUE(term.Errors().empty()) << term.Errors().front();
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      SCOPED_TRACE("cell " + std::to_string(r) + "," + std::to_string(c));
      const Cell& cell = screen.At(r, c);
      const auto& shown = term.At(r, c);
      ASSERT_EQ(shown.glyph, Cp437Glyph(cell.ch));
      check(cell, shown);
      if (::testing::Test::HasFatalFailure()) return;
    }
}

// Every cell of the terminal shows the model's glyph in the model's colours.
void ExpectSameAs16Colours(const AnsiTerminal& term, const Screen& screen) {
  ForEachCell(term, screen, [](const Cell& cell, const testing_support::TermCell& shown) {
    ASSERT_EQ(DosColourFromAnsi(shown.fg), cell.fg);
    ASSERT_EQ(DosColourFromAnsi(shown.bg), cell.bg);
    ASSERT_FALSE(shown.bold || shown.reverse);
  });
  EXPECT_EQ(term.CursorRow(), screen.Row());
  EXPECT_EQ(term.CursorColumn(), screen.Column());
  EXPECT_EQ(term.Scrolls(), 0);
}

TEST(AnsiWriter, DosColoursBecomeAnsiColours) {
  struct Case {
    int fg, bg;
    const char* sequence;
  };
  const Case cases[] = {
      {7, 0, "\x1b[37;40m"},   {1, 0, "\x1b[34;40m"},   {4, 0, "\x1b[31;40m"},   {2, 6, "\x1b[32;43m"},
      {3, 5, "\x1b[36;45m"},   {9, 12, "\x1b[94;101m"}, {14, 1, "\x1b[93;44m"},  {15, 8, "\x1b[97;100m"},
      {8, 15, "\x1b[90;107m"}, {12, 4, "\x1b[91;41m"},  {0, 7, "\x1b[30;47m"},   {11, 13, "\x1b[96;105m"},
  };
  for (const Case& c : cases) EXPECT_EQ(ColourSequence(c.fg, c.bg, ColourDepth::kSixteen), c.sequence) << c.fg << " on " << c.bg;
}

TEST(AnsiWriter, ColourDepthFollowsTerminfo) {
  EXPECT_EQ(DepthForColours(256), ColourDepth::kSixteen);
  EXPECT_EQ(DepthForColours(16), ColourDepth::kSixteen);
  EXPECT_EQ(DepthForColours(8), ColourDepth::kEight);
  EXPECT_EQ(DepthForColours(2), ColourDepth::kNone);
  EXPECT_EQ(DepthForColours(-1), ColourDepth::kNone);
  EXPECT_EQ(DepthForColours(-2), ColourDepth::kNone);
}

TEST(AnsiWriter, RandomScreensReadBackAsTheModel) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    Screen screen;
    FillRandomly(screen, random);
    AnsiWriter writer(ColourDepth::kSixteen);
    AnsiTerminal term = FreshTerminal();
    term.Feed(writer.Frame(screen));
    SCOPED_TRACE("seed " + std::to_string(seed));
    ExpectSameAs16Colours(term, screen);
  }
}

TEST(AnsiWriter, SuccessiveFramesKeepTheTerminalEqualToTheModel) {
  std::mt19937 random(7);
  Screen screen;
  FillRandomly(screen, random);
  AnsiWriter writer(ColourDepth::kSixteen);
  AnsiTerminal term = FreshTerminal();
  term.Feed(writer.Frame(screen));
  for (int frame = 0; frame < 200; ++frame) {
    int changes = 1 + random() % 30;
    for (int i = 0; i < changes; ++i) {
      screen.SetColours(random() % 16, random() % 16);
      screen.Locate(1 + random() % kRows, 1 + random() % kColumns);
      std::string text(1 + random() % 12, ' ');
      for (char& ch : text) ch = static_cast<char>(random() % 256);
      screen.Write(text);
    }
    screen.Locate(1 + random() % kRows, 1 + random() % kColumns);
    ASSERT_TRUE(writer.NeedsFrame(screen));
    term.Feed(writer.Frame(screen));
    SCOPED_TRACE("frame " + std::to_string(frame));
    ExpectSameAs16Colours(term, screen);
    if (HasFatalFailure()) return;
  }
}

TEST(AnsiWriter, OnlyChangedCellsAreSent) {
  Screen screen;
  AnsiWriter writer(ColourDepth::kSixteen);
  writer.Frame(screen);
  screen.Locate(3, 10);
  screen.Write("AB");
  screen.Locate(20, 70);
  screen.Write("C");
  screen.Locate(25, 1);
  std::string bytes = writer.Frame(screen);
  // Read into a terminal that shows nothing yet: only what was sent appears.
  AnsiTerminal term;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      // Marks every cell, so that a cell the frame sends again shows up as changed.
      term.Feed("\x1b[" + std::to_string(r) + ";" + std::to_string(c) + "H.");
    }
  term.Feed(bytes);
  ASSERT_TRUE(term.Errors().empty());
  EXPECT_EQ(term.RowText(3), std::string(9, '.') + "AB" + std::string(69, '.'));
  EXPECT_EQ(term.RowText(20), std::string(69, '.') + "C" + std::string(10, '.'));
  EXPECT_EQ(term.RowText(4), std::string(80, '.'));
  // Two runs with a cursor move before each, and the final cursor move; the colours are
  // still those of the frame before, so no colour sequence.
  EXPECT_EQ(bytes, "\x1b[3;10HAB\x1b[20;70HC\x1b[25;1H");
}

void WriteAt(Screen& screen, int row, int column, const std::string& text) {
  screen.Locate(row, column);
  screen.Write(text);
}

TEST(AnsiWriter, ShortGapsInTheSameColoursAreSentAgainInsteadOfMovingTheCursor) {
  Screen screen;
  WriteAt(screen, 23, 3, "Please enter your choice");
  AnsiWriter writer(ColourDepth::kSixteen);
  writer.Frame(screen);
  // The prompt blinks: each word goes blank, the blanks between them stay.
  for (auto [column, length] : {std::pair{3, 6}, {10, 5}, {16, 4}, {21, 6}}) WriteAt(screen, 23, column, std::string(length, ' '));
  screen.Locate(25, 1);
  EXPECT_EQ(writer.Frame(screen), "\x1b[23;3H" + std::string(24, ' ') + "\x1b[25;1H");
  // A gap in other colours, or one longer than a cursor move, is skipped.
  WriteAt(screen, 10, 1, "A");
  screen.SetColours(4, 0);
  screen.Write("x");
  screen.SetColours(7, 0);
  writer.Frame(screen);
  for (auto [column, text] : {std::pair{1, "B"}, {3, "C"}, {20, "D"}}) WriteAt(screen, 10, column, text);
  screen.Locate(25, 1);
  EXPECT_EQ(writer.Frame(screen), "\x1b[10;1H\x1b[37;40mB\x1b[10;3HC\x1b[10;20HD\x1b[25;1H");
}

TEST(AnsiWriter, NothingIsSentWhenNothingChanged) {
  Screen screen;
  screen.Write("HELLO");
  AnsiWriter writer(ColourDepth::kSixteen);
  writer.Frame(screen);
  EXPECT_FALSE(writer.NeedsFrame(screen));
  EXPECT_EQ(writer.Frame(screen), "");
  // Writing the same text again changes no cell: the generation asks for a frame that is
  // empty but for nothing at all.
  screen.Locate(1, 1);
  screen.Write("HELLO");
  EXPECT_TRUE(writer.NeedsFrame(screen));
  EXPECT_EQ(writer.Frame(screen), "");
  // A cursor move alone is a frame of one cursor move.
  screen.Locate(10, 5);
  EXPECT_TRUE(writer.NeedsFrame(screen));
  EXPECT_EQ(writer.Frame(screen), "\x1b[10;5H");
}

TEST(AnsiWriter, OneColourSequencePerChangeOfColours) {
  Screen screen;
  screen.SetColours(15, 1);
  screen.Clear();
  screen.Locate(5, 1);
  screen.SetColours(0, 7);
  screen.Write(std::string(80, 'X'));  // row 5 in other colours, the rest all alike
  AnsiWriter writer(ColourDepth::kSixteen);
  std::string bytes = writer.Frame(screen);
  const std::regex sgr("\x1b\\[[0-9;]*m");
  auto sequences = std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), sgr), std::sregex_iterator());
  // The reset that starts a full frame, rows 1-4, row 5, rows 6-25.
  EXPECT_EQ(sequences, 4);
  AnsiTerminal term = FreshTerminal();
  term.Feed(bytes);
  ExpectSameAs16Colours(term, screen);
}

TEST(AnsiWriter, TheLastCellDoesNotScroll) {
  Screen screen;
  screen.Locate(1, 1);
  screen.Write("TOP");
  screen.Locate(25, 78);
  screen.Write("END");  // fills 25,80; the cursor lies past the end
  ASSERT_TRUE(screen.CursorPastEnd());
  AnsiWriter writer(ColourDepth::kSixteen);
  AnsiTerminal term = FreshTerminal();
  term.Feed(writer.Frame(screen));
  EXPECT_EQ(term.Scrolls(), 0);
  EXPECT_EQ(term.RowText(1), "TOP");
  EXPECT_EQ(term.RowText(25), std::string(77, ' ') + "END");
  EXPECT_EQ(term.CursorRow(), 25);
  EXPECT_EQ(term.CursorColumn(), 80);
}

TEST(AnsiWriter, FullRedrawClearsAndSendsEveryCell) {
  std::mt19937 random(3);
  Screen screen;
  FillRandomly(screen, random);
  AnsiWriter writer(ColourDepth::kSixteen);
  writer.Frame(screen);
  writer.RequestFullRedraw();
  EXPECT_TRUE(writer.NeedsFrame(screen));
  std::string bytes = writer.Frame(screen);
  EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  AnsiTerminal term = FreshTerminal();  // as a terminal that shows something else
  term.Feed("garbage everywhere");
  term.Feed(bytes);
  ExpectSameAs16Colours(term, screen);
}

TEST(AnsiWriter, EightColoursShowBrightForegroundsAsBold) {
  std::mt19937 random(11);
  Screen screen;
  FillRandomly(screen, random);
  AnsiWriter writer(ColourDepth::kEight);
  AnsiTerminal term = FreshTerminal();
  term.Feed(writer.Frame(screen));
  ForEachCell(term, screen, [](const Cell& cell, const testing_support::TermCell& shown) {
    ASSERT_LT(shown.fg, 8);
    ASSERT_LT(shown.bg, 8);
    ASSERT_EQ(DosColourFromAnsi(shown.fg), cell.fg & 7);
    ASSERT_EQ(DosColourFromAnsi(shown.bg), cell.bg & 7);
    ASSERT_EQ(shown.bold, (cell.fg & 8) != 0);
  });
}

TEST(AnsiWriter, WithoutColoursLighterBackgroundsAreReversed) {
  struct Case {
    int fg, bg;
    bool reverse;
  };
  const Case cases[] = {
      {7, 0, false}, {0, 7, true},  {15, 1, false}, {1, 7, true},  {14, 4, false},
      {4, 14, true}, {7, 7, false}, {0, 15, true},  {15, 0, false}, {8, 7, true},
  };
  Screen screen;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    screen.SetColours(cases[i].fg, cases[i].bg);
    screen.Locate(1, 1 + i);
    screen.Write("#");
  }
  AnsiWriter writer(ColourDepth::kNone);
  AnsiTerminal term = FreshTerminal();
  term.Feed(writer.Frame(screen));
  ASSERT_TRUE(term.Errors().empty());
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const auto& shown = term.At(1, 1 + i);
    EXPECT_EQ(shown.reverse, cases[i].reverse) << cases[i].fg << " on " << cases[i].bg;
    EXPECT_EQ(shown.fg, -1);
    EXPECT_EQ(shown.bg, -1);
  }
}

// Terminfo strings of terminals as the locale would find them (xterm has no block in its
// alternate set; screen selects the set with SO and SI; vt220 pads its strings).
GlyphSet XtermSet() {
  return GlyphSet::NoUtf8("\x1b(0", "\x1b(B", "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "");
}
GlyphSet ScreenSet() {
  return GlyphSet::NoUtf8("\x0e", "\x0f", "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~",
                          "\x1b(B\x1b)0");
}

bool AllAscii(const std::string& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

TEST(AnsiWriter, WithoutUtf8LinesAndShadesUseTheAlternateSetAndTheRestLooksAlike) {
  struct Case {
    std::uint8_t code;
    const char* xterm;     // as xterm draws it (its alternate set has no block or arrows)
    const char* screen;    // as screen draws it
    const char* noAcs;    // on a terminal without an alternate set
  };
  const Case cases[] = {
      {196, "─", "─", "-"}, {205, "─", "─", "="}, {179, "│", "│", "|"}, {186, "│", "│", "|"},
      {201, "┌", "┌", "+"}, {187, "┐", "┐", "+"}, {200, "└", "└", "+"}, {188, "┘", "┘", "+"},
      {204, "├", "├", "+"}, {185, "┤", "┤", "+"}, {203, "┬", "┬", "+"}, {202, "┴", "┴", "+"},
      {206, "┼", "┼", "+"}, {176, "▒", "▒", ":"}, {177, "▒", "▒", "%"}, {178, "▒", "▒", "#"},
      {219, "#", "█", "#"}, {220, "_", "_", "_"}, {223, "^", "^", "^"}, {254, "o", "o", "o"},
      {250, "·", "·", "."}, {248, "°", "°", "o"}, {155, "c", "c", "c"}, {130, "e", "e", "e"},
      {26, ">", "→", ">"},  {'A', "A", "A", "A"}, {' ', " ", " ", " "}, {0, " ", " ", " "},
  };
  // One row of the cases, in one frame, so that the set switches back and forth.
  Screen screen;
  for (std::size_t i = 0; i < std::size(cases); ++i) screen.At(1, 1 + static_cast<int>(i)).ch = cases[i].code;
  screen.Write("");
  struct Terminal {
    const char* name;
    GlyphSet set;
    const char* Case::*expected;
  };
  const Terminal terminals[] = {{"xterm", XtermSet(), &Case::xterm},
                                {"screen", ScreenSet(), &Case::screen},
                                {"no alternate set", GlyphSet::NoUtf8("", "", "", ""), &Case::noAcs}};
  for (const Terminal& t : terminals) {
    SCOPED_TRACE(t.name);
    AnsiWriter writer(ColourDepth::kSixteen, t.set);
    AnsiTerminal term = FreshTerminal();
    std::string bytes = writer.Frame(screen);
    EXPECT_TRUE(AllAscii(bytes));
    term.Feed(bytes);
    ASSERT_TRUE(term.Errors().empty()) << term.Errors().front();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      EXPECT_EQ(term.At(1, 1 + static_cast<int>(i)).glyph, cases[i].*t.expected) << "code " << int(cases[i].code);
    }
  }
}

TEST(AnsiWriter, TheAlternateSetIsLeftAtTheEndOfEveryFrameAndResetOnARedraw) {
  Screen screen;
  screen.At(5, 80).ch = 196;  // the last cell drawn is a line
  screen.Write("");
  AnsiWriter writer(ColourDepth::kEight, ScreenSet());
  std::string first = writer.Frame(screen);
  // A full frame makes the set available and starts in the normal one.
  EXPECT_EQ(first.rfind("\x1b[0m\x1b[H\x1b[2J\x1b(B\x1b)0\x0f", 0), 0u);
  EXPECT_LT(first.rfind('\x0e'), first.rfind('\x0f'));
  screen.At(6, 1).ch = 205;
  screen.Write("");
  std::string next = writer.Frame(screen);
  EXPECT_NE(next.find("\x0eq\x0f"), std::string::npos) << next;
  // vt220 pads its strings for slow lines; the padding is not sent.
  AnsiWriter vt220(ColourDepth::kNone, GlyphSet::NoUtf8("\x1b(0$<2>", "\x1b(B$<4>", "qqxx", "\x1b)0"));
  std::string bytes = vt220.Frame(screen);
  EXPECT_EQ(bytes.find('$'), std::string::npos);
  AnsiTerminal term = FreshTerminal();
  term.Feed(bytes);
  ASSERT_TRUE(term.Errors().empty()) << term.Errors().front();
  EXPECT_EQ(term.At(5, 80).glyph, "─");
  EXPECT_EQ(term.At(6, 1).glyph, "─");
  EXPECT_EQ(term.At(6, 2).glyph, " ");
}

TEST(AnsiWriter, SuccessiveFramesThroughTheAlternateSetKeepTheTerminalEqualToTheModel) {
  std::mt19937 random(5);
  Screen screen;
  FillRandomly(screen, random);
  for (const GlyphSet& set : {XtermSet(), ScreenSet()}) {
    AnsiWriter writer(ColourDepth::kSixteen, set);
    AnsiTerminal term = FreshTerminal();
    for (int frame = 0; frame < 100; ++frame) {
      for (int i = 0; i < 1 + static_cast<int>(random() % 20); ++i) {
        screen.Locate(1 + random() % kRows, 1 + random() % kColumns);
        std::string text(1 + random() % 6, ' ');
        for (char& ch : text) ch = static_cast<char>(random() % 256);
        screen.Write(text);
      }
      std::string bytes = writer.Frame(screen);
      ASSERT_TRUE(AllAscii(bytes));
      term.Feed(bytes);
      // What a fresh terminal shows after one full frame of the same screen.
      AnsiWriter fresh(ColourDepth::kSixteen, set);
      AnsiTerminal redrawn = FreshTerminal();
      redrawn.Feed(fresh.Frame(screen));
      ASSERT_TRUE(term.Errors().empty());
      for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) ASSERT_EQ(term.At(r, c).glyph, redrawn.At(r, c).glyph) << r << "," << c;
      ASSERT_EQ(term.Text(), redrawn.Text());
    }
  }
}

}  // namespace
}  // namespace platform
