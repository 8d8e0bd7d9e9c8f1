#pragma once
// Turns the screen model into the bytes a terminal needs: only the cells that changed
// since the last frame (and the odd unchanged cell between two of them when sending it
// again is shorter than moving the cursor past it), a cursor move only where a run of
// changed cells breaks, one colour sequence per change of colours, UTF-8 glyphs for code
// page 437 (or, where the locale is not UTF-8, the terminal's alternate character set and
// ASCII look-alikes).
//
// The terminal is assumed to have autowrap off (writing cell 25,80 must not scroll); the
// screen sits at the top left of a terminal that may be larger.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console/screen.h"

namespace platform {

// How many colours the terminal shows: 16 (SGR 30-37, 90-97, 40-47, 100-107), 8 (bright
// foregrounds as bold, bright backgrounds as their dark colour) or none (a cell whose
// background is lighter than its foreground in reverse video).
enum class ColourDepth { kSixteen, kEight, kNone };

// The depth for terminfo's "colors" number (-1 or -2 when the terminal has none).
ColourDepth DepthForColours(int colours);

// The ANSI colour number (0-7 plus the bright bit 8) of a DOS colour: DOS counts blue as
// 1 and red as 4, ANSI the other way round.
int AnsiColour(int dosColour);

// The SGR sequence that shows a cell of these DOS colours.
std::string ColourSequence(int fg, int bg, ColourDepth depth);

// How glyphs other than ASCII reach the terminal: as UTF-8 in a UTF-8 locale; otherwise
// through the terminal's alternate character set (terminfo's smacs, rmacs and acsc; enacs
// where the set must first be made available) for the line, shade and block glyphs it has,
// and as one-column ASCII look-alikes for everything else.
struct GlyphSet {
  bool utf8 = true;
  std::string enterAcs, leaveAcs, enableAcs;
  // The terminal's character for each VT100 alternate-set letter, 0 where it has none.
  std::array<char, 128> acs{};

  static GlyphSet Utf8() { return {}; }
  // From the terminfo strings ("" when the terminal lacks one; padding is dropped). Without
  // smacs, rmacs and acsc, every glyph other than ASCII is a look-alike.
  static GlyphSet NoUtf8(std::string_view smacs, std::string_view rmacs, std::string_view acsc,
                         std::string_view enacs);
};

class AnsiWriter {
 public:
  explicit AnsiWriter(ColourDepth depth, GlyphSet glyphs = GlyphSet::Utf8())
      : depth_(depth), glyphs_(std::move(glyphs)) {}

  // True when the screen differs from the last frame (its generation or cursor moved) or
  // a full redraw was asked for.
  bool NeedsFrame(const Screen& screen) const;
  // The bytes of the next frame: every cell after clearing the terminal when a full redraw
  // was asked for (and before the first frame), else only the changed cells; then the
  // cursor at the model cursor. Afterwards the frame counts as shown.
  std::string Frame(const Screen& screen);
  // The next frame redraws everything: after a resize, a resume or anything else that put
  // other things on the terminal.
  void RequestFullRedraw() { full_ = true; }

 private:
  void MoveTo(std::string& out, int row, int column);
  // Sends the unchanged cells from the terminal's cursor up to `column` again when that is
  // shorter than a cursor move; false when it is not.
  bool BridgeGap(std::string& out, int row, int column);
  // The bytes of one glyph, and whether they belong to the alternate character set.
  struct Glyph {
    std::string bytes;
    bool acs = false;
  };
  Glyph GlyphFor(std::uint8_t code) const;
  // Switches the terminal's character set as the glyph needs.
  void SelectSet(std::string& out, bool acs);

  ColourDepth depth_;
  GlyphSet glyphs_;
  bool inAcs_ = false;
  bool full_ = true;
  std::uint64_t generation_ = 0;
  int cursorRow_ = 0, cursorColumn_ = 0;  // the model cursor of the last frame
  Screen shown_;
  // The terminal's own state while a frame is written (0: not known).
  int atRow_ = 0, atColumn_ = 0;
  std::string colours_;
};

}  // namespace platform
