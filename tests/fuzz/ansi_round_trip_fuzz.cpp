// The ANSI writer's frames read back by a terminal give the screen model again: after any
// series of changes and frames, each cell shows the model's glyph in its colours, the
// cursor stands at the model cursor, nothing scrolled, and the terminal equals what a
// full redraw of the same screen gives.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/ansi_writer.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "support/ansi_terminal.h"

namespace {

using platform::ColourDepth;
using testing_support::AnsiTerminal;

AnsiTerminal FreshTerminal() {
  AnsiTerminal term;
  term.Feed("\x1b[?7l");  // as the backend leaves it before the first frame
  return term;
}

bool SameCell(const testing_support::TermCell& a, const testing_support::TermCell& b) {
  return a.glyph == b.glyph && a.fg == b.fg && a.bg == b.bg && a.bold == b.bold && a.reverse == b.reverse;
}

void CheckShown(const AnsiTerminal& term, const platform::Screen& screen, ColourDepth depth) {
  FUZZ_CHECK(term.Errors().empty());
  FUZZ_CHECK(term.Scrolls() == 0);
  AnsiTerminal redrawn = FreshTerminal();
  platform::AnsiWriter full(depth);
  redrawn.Feed(full.Frame(screen));
  for (int r = 1; r <= platform::kRows; ++r)
    for (int c = 1; c <= platform::kColumns; ++c) {
      const platform::Cell& cell = screen.At(r, c);
      const auto& shown = term.At(r, c);
      FUZZ_CHECK(shown.glyph == platform::Cp437Glyph(cell.ch));
      FUZZ_CHECK(SameCell(shown, redrawn.At(r, c)));
      if (depth == ColourDepth::kSixteen) {
        FUZZ_CHECK(testing_support::DosColourFromAnsi(shown.fg) == cell.fg);
        FUZZ_CHECK(testing_support::DosColourFromAnsi(shown.bg) == cell.bg);
        FUZZ_CHECK(!shown.bold && !shown.reverse);
      } else if (depth == ColourDepth::kEight) {
        FUZZ_CHECK(testing_support::DosColourFromAnsi(shown.fg) == (cell.fg & 7));
        FUZZ_CHECK(testing_support::DosColourFromAnsi(shown.bg) == (cell.bg & 7));
        FUZZ_CHECK(shown.bold == ((cell.fg & 8) != 0));
      } else {
        FUZZ_CHECK(shown.fg == -1 && shown.bg == -1);
      }
    }
  int row = screen.Row(), column = screen.Column();
  if (screen.CursorPastEnd()) row = platform::kRows, column = platform::kColumns;
  FUZZ_CHECK(term.CursorRow() == row && term.CursorColumn() == column);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input in(data, size);
  const ColourDepth depth = static_cast<ColourDepth>(in.Byte() % 3);
  platform::Screen screen;
  platform::AnsiWriter writer(depth);
  AnsiTerminal term = FreshTerminal();
  term.Feed(writer.Frame(screen));
  // Commands of five bytes: row, column, colours, then a length and the first byte of the
  // text written there (the rest of the text repeats it); a row byte of 255 ends a frame.
  while (!in.Rest().empty()) {
    const std::uint8_t row = in.Byte();
    if (row == 255) {
      if (writer.NeedsFrame(screen)) term.Feed(writer.Frame(screen));
      CheckShown(term, screen, depth);
      continue;
    }
    const std::uint8_t column = in.Byte(), colours = in.Byte(), length = in.Byte();
    screen.SetColours(colours & 15, colours >> 4);
    screen.Locate(1 + row % platform::kRows, 1 + column % platform::kColumns);
    std::string text(length % 100, static_cast<char>(in.Byte()));
    for (std::size_t i = 1; i < text.size(); i += 3) text[i] = static_cast<char>(text[i] + i);
    screen.Write(text);
  }
  if (writer.NeedsFrame(screen)) term.Feed(writer.Frame(screen));
  CheckShown(term, screen, depth);
  return 0;
}
