/*
 * Turns a stream of terminal bytes into a grid of cells. Feed splits the bytes into escape
 * sequences, control characters and glyphs; Csi moves the cursor, changes the pen or switches
 * modes, and Put stores a glyph with the pen's colours at the cursor. Pen and cursor last from one
 * call to the next, so the bytes must be fed in the order they were sent, though they may be cut
 * anywhere.
 */
#include "support/ansi_terminal.h"

#include <algorithm>
#include <cstdlib>

namespace testing_support {

const char* LineDrawingGlyph(char letter) {
  switch (letter) {
    case '`': return "◆";
    case 'a': return "▒";
    case 'f': return "°";
    case 'g': return "±";
    case 'j': return "┘";
    case 'k': return "┐";
    case 'l': return "┌";
    case 'm': return "└";
    case 'n': return "┼";
    case 'q': return "─";
    case 't': return "├";
    case 'u': return "┤";
    case 'v': return "┴";
    case 'w': return "┬";
    case 'x': return "│";
    case 'y': return "≤";
    case 'z': return "≥";
    case '{': return "π";
    case '|': return "≠";
    case '}': return "£";
    case '~': return "·";
    case '+': return "→";
    case ',': return "←";
    case '-': return "↑";
    case '.': return "↓";
    case '0': return "█";
    default: return nullptr;
  }
}

// Swaps bits 0 and 2 and keeps bit 1 and the bright bit 8: ANSI 1 gives 4, and 12 gives 8 + 1 = 9.
int DosColourFromAnsi(int ansi) {
  int low = ansi & 7;
  return ((low & 1) << 2) | (low & 2) | ((low & 4) >> 2) | (ansi & 8);
}

AnsiTerminal::AnsiTerminal(int rows, int columns, bool strict)
    : rows_(rows), columns_(columns), strict_(strict), cells_(rows * columns) {}

std::string AnsiTerminal::RowText(int row) const {
  std::string out;
  if (row < 1 || row > rows_) return out;
  // Looks at the glyph alone, so a blank with a background colour is trimmed too.
  int last = columns_;
  while (last > 0 && At(row, last).glyph == " ") --last;
  for (int c = 1; c <= last; ++c) out += At(row, c).glyph;
  return out;
}

std::string AnsiTerminal::Text() const {
  std::string out;
  for (int r = 1; r <= rows_; ++r) out += RowText(r) + (r < rows_ ? "\n" : "");
  return out;
}

// Blanks take the pen's colours but not its bold or reverse, and the cursor stays where it is.
// Rows that LineFeed scrolls in have default colours instead.
void AnsiTerminal::Clear() {
  TermCell blank;
  blank.fg = pen_.fg;
  blank.bg = pen_.bg;
  std::fill(cells_.begin(), cells_.end(), blank);
}

void AnsiTerminal::LineFeed() {
  if (row_ < rows_) {
    ++row_;
    return;
  }
  cells_.erase(cells_.begin(), cells_.begin() + columns_);
  cells_.resize(rows_ * columns_);
  ++scrolls_;
}

void AnsiTerminal::Put(std::string glyph) {
  // A glyph in the last column leaves the cursor there and the wrap waiting for the next glyph. In
  // a 25 by 80 grid, writing 25,80 scrolls nothing; one more glyph scrolls once and lands on 25,1.
  // With autowrap off it overwrites column 80.
  if (pendingWrap_ && autowrap_) {
    column_ = 1;
    LineFeed();
  }
  pendingWrap_ = false;
  TermCell cell = pen_;
  cell.glyph = std::move(glyph);
  cells_[(row_ - 1) * columns_ + (column_ - 1)] = cell;
  if (column_ < columns_) {
    ++column_;
  } else {
    pendingWrap_ = true;  // only an autowrapping terminal acts on it
  }
}

void AnsiTerminal::Csi(std::string_view params, char final) {
  bool isPrivate = !params.empty() && params[0] == '?';
  if (isPrivate) params.remove_prefix(1);
  std::vector<int> numbers;
  std::string text(params);
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(';', start);
    std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // -1 marks an omitted number, which param replaces with the fallback of the sequence: ;5
    // before H gives row 1, column 5. Empty params still yield one entry, so a bare m reaches the
    // SGR loop and resets the pen.
    numbers.push_back(part.empty() ? -1 : std::atoi(part.c_str()));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  auto param = [&](std::size_t i, int fallback) {
    return i < numbers.size() && numbers[i] >= 0 ? numbers[i] : fallback;
  };
  std::string sequence = "CSI " + std::string(isPrivate ? "?" : "") + text + final;
  auto unknown = [&] {
    if (strict_) errors_.push_back(sequence);
  };
  if (isPrivate) {
    if (final != 'h' && final != 'l') return unknown();
    bool on = final == 'h';
    for (int n : numbers) {
      if (n == 1049) {
        // Clears on entry alone; leaving keeps the last picture in the grid.
        if (on) Clear();
        alternate_ = on;
      } else if (n == 7) {
        autowrap_ = on;
      } else if (n == 25) {
        cursorVisible_ = on;
      } else if (n != 1) {
        unknown();
      }
    }
    return;
  }
  switch (final) {
    case 'H':
    case 'f':
      row_ = std::clamp(param(0, 1), 1, rows_);
      column_ = std::clamp(param(1, 1), 1, columns_);
      pendingWrap_ = false;
      return;
    case 'J':
      if (param(0, 0) != 2) return unknown();
      Clear();
      return;
    case 'r':
      // The margins are not kept, just the move home that comes with setting them, so LineFeed
      // scrolls the whole grid.
      row_ = column_ = 1;
      pendingWrap_ = false;
      return;
    case 'm':
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        int n = param(i, 0);
        if (n == 0) {
          pen_ = TermCell{};
        } else if (n == 1) {
          pen_.bold = true;
        } else if (n == 7) {
          pen_.reverse = true;
        } else if (n >= 30 && n <= 37) {
          pen_.fg = n - 30;
        } else if (n >= 90 && n <= 97) {
          pen_.fg = n - 90 + 8;
        } else if (n >= 40 && n <= 47) {
          pen_.bg = n - 40;
        } else if (n >= 100 && n <= 107) {
          pen_.bg = n - 100 + 8;
        } else {
          unknown();
        }
      }
      return;
    default:
      unknown();
  }
}

void AnsiTerminal::Feed(std::string_view bytes) {
  std::string data = partial_ + std::string(bytes);
  partial_.clear();
  std::size_t i = 0;
  while (i < data.size()) {
    unsigned char c = data[i];
    if (c == 0x1b) {
      // Each break out of this loop leaves i at the start of an unfinished sequence or character,
      // and the end of Feed keeps the bytes from there. ESC [ 3 in one call and 1 m in the next
      // thus set the pen's fg to 1.
      if (i + 1 >= data.size()) break;
      char next = data[i + 1];
      if (next == '[') {
        std::size_t j = i + 2;
        while (j < data.size() && data[j] >= 0x20 && data[j] <= 0x3f) ++j;
        if (j >= data.size()) break;
        Csi(std::string_view(data).substr(i + 2, j - i - 2), data[j]);
        i = j + 1;
      } else if (next == '=' || next == '>') {
        i += 2;  // keypad modes
      } else if (next == '(' || next == ')') {
        if (i + 2 >= data.size()) break;
        char set = data[i + 2];
        if (set == '0' || set == 'B') {
          (next == '(' ? g0Graphics_ : g1Graphics_) = set == '0';
        } else if (strict_) {
          errors_.push_back("ESC " + data.substr(i + 1, 2));
        }
        i += 3;
      } else {
        if (strict_) errors_.push_back("ESC " + std::string(1, next));
        i += 2;
      }
      continue;
    }
    if (c < 0x20 || c == 0x7f) {
      if (c == '\r') {
        column_ = 1;
        pendingWrap_ = false;
      } else if (c == '\n') {
        LineFeed();
      } else if (c == 0x0e || c == 0x0f) {
        shifted_ = c == 0x0e;
      } else if (strict_) {
        errors_.push_back("control " + std::to_string(c));
      }
      ++i;
      continue;
    }
    // The lead byte alone tells the length: ─ starts with 0xe2, below 0xf0, so it has 3 bytes.
    std::size_t length = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    if (i + length > data.size()) break;
    const char* lineGlyph = nullptr;
    if (length == 1 && (shifted_ ? g1Graphics_ : g0Graphics_)) lineGlyph = LineDrawingGlyph(static_cast<char>(c));
    Put(lineGlyph != nullptr ? std::string(lineGlyph) : data.substr(i, length));
    i += length;
  }
  partial_ = data.substr(std::min(i, data.size()));
}

}  // namespace testing_support
