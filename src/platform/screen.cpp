/*
 * Keeps a grid of character cells, a cursor counted from 1 and the current colours. Each written
 * or cleared cell takes the colours set at that moment, so SetColours leaves what is already there
 * alone. Clear and Write raise generation_; moving the cursor does not.
 */
#include "platform/screen.h"

#include <algorithm>

namespace platform {

Screen::Screen() { Clear(); }

void Screen::Clear() {
  Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  cells_.fill(blank);
  row_ = 1;
  column_ = 1;
  past_end_ = false;
  ++generation_;
}

void Screen::Locate(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
  past_end_ = false;
}

void Screen::Write(std::string_view text) {
  for (unsigned char c : text) {
    // The last cell is filled: further text is dropped, not scrolled, until Clear, Locate or
    // NewLine resets the flag.
    if (past_end_) break;
    At(row_, column_) = Cell{c, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
    if (column_ < kColumns) {
      ++column_;
    } else if (row_ < kRows) {
      column_ = 1;
      ++row_;
    } else {
      past_end_ = true;
    }
  }
  ++generation_;
}

void Screen::NewLine() {
  column_ = 1;
  if (row_ < kRows) ++row_;
  past_end_ = false;
}

void Screen::SetColours(int fg, int bg) {
  fg_ = fg & 15;
  bg_ = bg & 15;
}

}  // namespace platform
