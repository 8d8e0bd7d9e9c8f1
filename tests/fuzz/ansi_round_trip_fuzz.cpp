// The ANSI writer's frames read back by a terminal give the screen model again: after any
// series of changes and frames, each cell shows the model's glyph in its colours, the
// cursor stands at the model cursor, nothing scrolled, and the terminal equals what a
// full redraw of the same screen gives. Without UTF-8 only ASCII is sent and each cell
// shows its line-drawing glyph or its look-alike.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/console/ansi_writer.h"
#include "platform/codepage.h"
#include "platform/console/screen.h"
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

// UTF-8, then the terminfo strings of xterm (no block), screen (SO and SI) and a terminal
// without a line-drawing set.
platform::GlyphSet Glyphs(int which) {
  switch (which) {
    case 1:
      return platform::GlyphSet::NoUtf8("\x1b(0", "\x1b(B", "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "");
    case 2:
      return platform::GlyphSet::NoUtf8("\x0e", "\x0f", "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~",
                                        "\x1b(B\x1b)0");
    case 3:
      return platform::GlyphSet::NoUtf8("", "", "", "");
    default:
      return platform::GlyphSet::Utf8();
  }
}

bool GlyphFits(const std::string& shown, std::uint8_t code, bool utf8) {
  if (utf8) return shown == platform::Cp437Glyph(code);
  if (code >= 32 && code < 127) return shown == std::string(1, static_cast<char>(code));
  const char* line = testing_support::LineDrawingGlyph(platform::Cp437AcsLetter(code));
  return (line != nullptr && shown == line) || shown == std::string(1, platform::Cp437Lookalike(code));
}

void CheckShown(const AnsiTerminal& term, const platform::Screen& screen, ColourDepth depth, int glyphs) {
  FUZZ_CHECK(term.Errors().empty());
  FUZZ_CHECK(term.Scrolls() == 0);
  AnsiTerminal redrawn = FreshTerminal();
  platform::AnsiWriter full(depth, Glyphs(glyphs));
  redrawn.Feed(full.Frame(screen));
  for (int r = 1; r <= platform::kRows; ++r)
    for (int c = 1; c <= platform::kColumns; ++c) {
      const platform::Cell& cell = screen.At(r, c);
      const auto& shown = term.At(r, c);
      FUZZ_CHECK(GlyphFits(shown.glyph, cell.ch, glyphs == 0));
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
  const std::uint8_t mode = in.Byte();
  const ColourDepth depth = static_cast<ColourDepth>(mode % 3);
  const int glyphs = mode / 3 % 4;
  platform::Screen screen;
  platform::AnsiWriter writer(depth, Glyphs(glyphs));
  AnsiTerminal term = FreshTerminal();
  auto show = [&] {
    std::string bytes = writer.Frame(screen);
    if (glyphs != 0)
      FUZZ_CHECK(std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    term.Feed(bytes);
  };
  show();
  // Commands of five bytes: row, column, colours, then a length and the first byte of the
  // text written there (the rest of the text repeats it); a row byte of 255 ends a frame.
  while (!in.Rest().empty()) {
    const std::uint8_t row = in.Byte();
    if (row == 255) {
      if (writer.NeedsFrame(screen)) show();
      CheckShown(term, screen, depth, glyphs);
      continue;
    }
    const std::uint8_t column = in.Byte(), colours = in.Byte(), length = in.Byte();
    screen.SetColours(colours & 15, colours >> 4);
    screen.Locate(1 + row % platform::kRows, 1 + column % platform::kColumns);
    std::string text(length % 100, static_cast<char>(in.Byte()));
    for (std::size_t i = 1; i < text.size(); i += 3) text[i] = static_cast<char>(text[i] + i);
    screen.Write(text);
  }
  if (writer.NeedsFrame(screen)) show();
  CheckShown(term, screen, depth, glyphs);
  return 0;
}
