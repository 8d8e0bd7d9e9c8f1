#pragma once
// A tiny terminal for tests: it reads back the bytes the ANSI writer sends (cursor moves,
// SGR colours, clears, UTF-8 glyphs, the VT100 line-drawing set and the mode switches of
// start-up and restore) into a
// grid of cells, so that a test can compare them with the screen model. A glyph of the
// line-drawing set is kept in its Unicode form ("─" for 'q').
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct TermCell {
  std::string glyph = " ";
  int fg = -1, bg = -1;  // ANSI colour 0-15, -1 the terminal's default
  bool bold = false, reverse = false;
};

class AnsiTerminal {
 public:
  // `strict`: a sequence the writer should never send is an error. Otherwise (reading what
  // ncurses sends at start-up too) unknown sequences are skipped.
  AnsiTerminal(int rows = 25, int columns = 80, bool strict = true);

  void Feed(std::string_view bytes);

  const TermCell& At(int row, int column) const { return cells_[(row - 1) * columns_ + (column - 1)]; }
  // A row as UTF-8 text, trailing blanks removed.
  std::string RowText(int row) const;
  // The whole grid, rows joined by '\n', trailing blanks removed.
  std::string Text() const;
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  bool Autowrap() const { return autowrap_; }
  bool AlternateScreen() const { return alternate_; }
  bool CursorVisible() const { return cursorVisible_; }
  // Every sequence the terminal did not understand; empty when all went well.
  const std::vector<std::string>& Errors() const { return errors_; }
  // How often the grid was scrolled (a program that writes 25,80 must cause none).
  int Scrolls() const { return scrolls_; }

 private:
  void Put(std::string glyph);
  void LineFeed();
  void Csi(std::string_view params, char final);
  void Clear();

  int rows_, columns_;
  bool strict_;
  std::vector<TermCell> cells_;
  int row_ = 1, column_ = 1;
  TermCell pen_;
  bool autowrap_ = true, alternate_ = false, cursorVisible_ = true;
  bool pendingWrap_ = false;
  int scrolls_ = 0;
  // The character sets: G0 and G1 each the normal one or the VT100 line-drawing one
  // (ESC ( 0, ESC ) 0 ...); SO and SI pick G1 or G0.
  bool g0Graphics_ = false, g1Graphics_ = false, shifted_ = false;
  std::string partial_;  // an incomplete sequence or character at the end of a Feed
  std::vector<std::string> errors_;
};

// The Unicode form of a letter of the VT100 line-drawing set as terminals draw it ("─" for
// 'q'; the arrows and the block of the Linux console, screen and tmux too), nullptr for a
// letter the set does not define.
const char* LineDrawingGlyph(char letter);

// The DOS colour (0-15) that an ANSI colour number stands for; the writer's mapping read
// backwards (blue and red trade places).
int DosColourFromAnsi(int ansi);

}  // namespace testing_support
