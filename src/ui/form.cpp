#include "ui/form.h"

#include <cmath>

#include "platform/codepage.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "ui/input.h"
#include "ui/drawing.h"
#include "ui/colours.h"

namespace ui {
namespace {

constexpr char kEmptyCell = platform::kLightShade;
constexpr int kFirstColumn = 49;
constexpr int kLastColumn = 78;
constexpr int kFieldWidth = 30;

void DrawForm(Kit& kit, std::string_view title1, std::string_view title2, int count,
              const std::vector<std::string>& labels, std::vector<std::string>& values) {
  auto& con = kit.console;
  DrawScreenFrame(kit);
  con.WriteAt(2, 3, title1.substr(0, 76));
  SetColours(kit, ColourMode::kSwap);
  std::string_view t2 = title2.substr(0, 76);
  con.WriteAt(4, RoundHalfEven(41 - t2.size() / 2.0), t2);
  if (count > 1) {
    con.WriteAt(22, 10, "Press RETURN to move to the next field.  Press ESC when done.");
  } else {
    con.WriteAt(22, 30, "Press ESC when done.");
  }
  SetColours(kit, ColourMode::kSwap);
  for (int i = 0; i < count; ++i) {
    std::string label = labels[static_cast<std::size_t>(i)].substr(0, 45);
    con.WriteAt(6 + i, 3, label + std::string(50 - label.size(), '.'));
    std::string& value = values[static_cast<std::size_t>(i)];
    if (value.size() < kFieldWidth) value.resize(kFieldWidth, kEmptyCell);
    con.WriteAt(6 + i, kFirstColumn, value);
  }
}

// Blinks the cell under the cursor once; a key typed meanwhile cuts the blink short
// (the cell is put back at once) and is returned, so typing echoes without delay.
std::string BlinkUntilKey(Kit& kit, int row, int column, const std::string& value) {
  auto& con = kit.console;
  std::string cell(1, value[static_cast<std::size_t>(column - kFirstColumn)]);
  SetColours(kit, ColourMode::kSwap);
  con.WriteAt(row, column, cell);
  SetColours(kit, ColourMode::kSwap);
  con.Locate(row, column);
  std::string key = con.WaitKey(con.Monotonic() + 0.2);
  con.WriteAt(row, column, cell);
  con.Locate(row, column);
  if (!key.empty()) return key;
  return con.WaitKey(con.Monotonic() + 0.2);
}

}  // namespace

void EditForm(Kit& kit, std::string_view title1, std::string_view title2, int count,
              const std::vector<std::string>& labels, std::vector<std::string>& values,
              FormLetters letters) {
  auto& con = kit.console;
  count = std::max(count, 1);
  std::vector<std::string> padded_labels = labels;
  padded_labels.resize(static_cast<std::size_t>(count));
  if (values.size() < static_cast<std::size_t>(count)) values.resize(static_cast<std::size_t>(count));
  DrawForm(kit, title1, title2, count, padded_labels, values);

  int field = 0;
  int column = kFirstColumn;
  for (;;) {
    int row = 6 + field;
    std::string& value = values[static_cast<std::size_t>(field)];
    con.Locate(row, column);
    std::string key = con.PollKey();
    if (key.empty()) {
      if (column <= kLastColumn) {
        key = BlinkUntilKey(kit, row, column, value);
      } else {
        key = con.WaitKey(con.Monotonic() + 0.4);
      }
      if (key.empty()) continue;
    }
    if (key == platform::kEsc) break;
    if (key == platform::kLeft) {
      if (column > kFirstColumn) --column; else RefusalTone(kit);
    } else if (key == platform::kRight) {
      if (column < kLastColumn) ++column; else RefusalTone(kit);
    } else if (key == platform::kUp) {
      field = field == 0 ? count - 1 : field - 1;
    } else if (key == platform::kDown) {
      field = field == count - 1 ? 0 : field + 1;
    } else if (key == platform::kHome) {
      column = kFirstColumn;
    } else if (key == platform::kEnd) {
      // The empty-cell character counts as a character, so a padded field ends at 78.
      column = kFirstColumn - 1 + std::max(1, platform::LastNonBlank(value.substr(0, kFieldWidth)));
    } else if (key == platform::kEnter) {
      for (char& c : value) if (c == kEmptyCell) c = ' ';
      con.WriteAt(row, kFirstColumn, value);
      if (field == count - 1) break;
      ++field;
      column = kFirstColumn;
    } else if (key == platform::kBackspace) {
      if (column > kFirstColumn) {
        --column;
        value[static_cast<std::size_t>(column - kFirstColumn)] = kEmptyCell;
        con.WriteAt(row, column, std::string(1, kEmptyCell));
      } else {
        RefusalTone(kit);
      }
    } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 &&
               static_cast<unsigned char>(key[0]) <= 127) {
      if (column <= kLastColumn) {
        con.WriteAt(row, column, key);
        value[static_cast<std::size_t>(column - kFirstColumn)] = key[0];
        ++column;
      } else {
        RefusalTone(kit);
      }
    } else {
      RefusalTone(kit);
    }
  }

  for (int i = 0; i < count; ++i) {
    std::string& value = values[static_cast<std::size_t>(i)];
    for (char& c : value) if (c == kEmptyCell) c = ' ';
    value = platform::TrimBlanks(value);
    if (letters == FormLetters::kUpperCase) value = platform::UpperCase(value);
  }
  con.WriteAt(4, 2, std::string(78, ' '));
  con.WriteAt(22, 2, std::string(78, ' '));
  con.Locate(25, 1);
}

}  // namespace ui
