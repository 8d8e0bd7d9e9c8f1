#pragma once
// The 80 x 25 character screen model: cells of code page 437 codes with DOS colours.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/colours.h"

namespace platform {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = kWhite;
  std::uint8_t bg = kBlack;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  Screen();

  // Fills every cell with a blank in the current colours; the cursor goes home.
  void Clear();
  // Places the cursor; rows 1-25, columns 1-80 (values outside are clamped).
  void Locate(int row, int column);
  // Writes code page 437 bytes at the cursor in the current colours. Past column 80
  // writing goes on at column 1 of the next row; past cell 25,80 nothing is written.
  void Write(std::string_view text);
  // "Ends the line": the cursor goes to column 1 of the next row (row 25 stays 25).
  void NewLine();
  void SetColours(int fg, int bg);

  int Row() const { return row_; }
  int Column() const { return column_; }
  int Fg() const { return fg_; }
  int Bg() const { return bg_; }
  const Cell& At(int row, int column) const { return cells_[(row - 1) * kColumns + (column - 1)]; }
  Cell& At(int row, int column) { return cells_[(row - 1) * kColumns + (column - 1)]; }
  // Raised whenever the model changes, so a backend can skip frames with nothing new.
  std::uint64_t Generation() const { return generation_; }
  // The cursor lies past the last cell after writing into 25,80.
  bool CursorPastEnd() const { return pastEnd_; }

 private:
  std::array<Cell, kRows * kColumns> cells_;
  int row_ = 1;
  int column_ = 1;
  int fg_ = kWhite;
  int bg_ = kBlack;
  bool pastEnd_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace platform
