#include "platform/console/screen.h"

#include <algorithm>

namespace platform {

Screen::Screen() { Clear(); }

void Screen::Clear() {
  Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  cells_.fill(blank);
  row_ = 1;
  column_ = 1;
  pastEnd_ = false;
  ++generation_;
}

void Screen::Locate(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
  pastEnd_ = false;
}

void Screen::Write(std::string_view text) {
  ++generation_;
  if (pastEnd_) return;
  // Rows follow each other in the cell array, so going on at column 1 of the next row is
  // going on at the next cell: a write is one run, cut at the end of the grid.
  const std::size_t at = static_cast<std::size_t>((row_ - 1) * kColumns + (column_ - 1));
  const std::size_t n = std::min(text.size(), cells_.size() - at);
  const auto fg = static_cast<std::uint8_t>(fg_);
  const auto bg = static_cast<std::uint8_t>(bg_);
  for (std::size_t i = 0; i < n; ++i) cells_[at + i] = Cell{static_cast<unsigned char>(text[i]), fg, bg};
  if (n == 0) return;
  const std::size_t next = at + n;
  if (next == cells_.size()) {
    // The last cell keeps the cursor; nothing more is written until it moves.
    row_ = kRows;
    column_ = kColumns;
    pastEnd_ = true;
  } else {
    row_ = static_cast<int>(next / kColumns) + 1;
    column_ = static_cast<int>(next % kColumns) + 1;
  }
}

void Screen::NewLine() {
  column_ = 1;
  if (row_ < kRows) ++row_;
  pastEnd_ = false;
}

void Screen::SetColours(int fg, int bg) {
  fg_ = fg & 15;
  bg_ = bg & 15;
}

}  // namespace platform
