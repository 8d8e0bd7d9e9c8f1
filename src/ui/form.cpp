#include "ui/form.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/console/keys.h"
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

// The shaded cells of a field become the blanks they stand for.
void BlankEmptyCells(std::string& value) { std::replace(value.begin(), value.end(), kEmptyCell, ' '); }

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

// Where the cursor stands: the field (0-based; on row 6 + field) and the column.
struct Cursor {
  int field = 0;
  int column = kFirstColumn;
  int Row() const { return 6 + field; }
};

// The next key, the cell under the cursor blinking while none comes.
std::string NextKey(Kit& kit, const Cursor& at, const std::string& value) {
  auto& con = kit.console;
  for (;;) {
    con.Locate(at.Row(), at.column);
    std::string key = con.PollKey();
    if (key.empty()) {
      if (at.column <= kLastColumn) {
        key = BlinkUntilKey(kit, at.Row(), at.column, value);
      } else {
        key = con.WaitKey(con.Monotonic() + 0.4);
      }
    }
    if (!key.empty()) return key;
  }
}

// The cursor keys; false for a key that is none of them.
bool MoveCursor(Kit& kit, Cursor& at, int count, const std::string& value, const std::string& key) {
  if (key == platform::kLeft) {
    if (at.column > kFirstColumn) --at.column; else RefusalTone(kit);
  } else if (key == platform::kRight) {
    if (at.column < kLastColumn) ++at.column; else RefusalTone(kit);
  } else if (key == platform::kUp) {
    at.field = at.field == 0 ? count - 1 : at.field - 1;
  } else if (key == platform::kDown) {
    at.field = at.field == count - 1 ? 0 : at.field + 1;
  } else if (key == platform::kHome) {
    at.column = kFirstColumn;
  } else if (key == platform::kEnd) {
    // The empty-cell character counts as a character, so a padded field ends at 78.
    at.column = kFirstColumn - 1 + std::max(1, platform::LastNonBlank(value.substr(0, kFieldWidth)));
  } else {
    return false;
  }
  return true;
}

enum class Editing { kGoesOn, kEnds };

// One key at the cursor: moving, RETURN, Backspace, a character typed, or refused.
Editing HandleKey(Kit& kit, Cursor& at, int count, std::vector<std::string>& values, const std::string& key) {
  auto& con = kit.console;
  std::string& value = values[static_cast<std::size_t>(at.field)];
  if (key == platform::kEsc) return Editing::kEnds;
  if (MoveCursor(kit, at, count, value, key)) return Editing::kGoesOn;
  if (key == platform::kEnter) {
    BlankEmptyCells(value);
    con.WriteAt(at.Row(), kFirstColumn, value);
    if (at.field == count - 1) return Editing::kEnds;
    ++at.field;
    at.column = kFirstColumn;
  } else if (key == platform::kBackspace) {
    if (at.column > kFirstColumn) {
      --at.column;
      value[static_cast<std::size_t>(at.column - kFirstColumn)] = kEmptyCell;
      con.WriteAt(at.Row(), at.column, std::string(1, kEmptyCell));
    } else {
      RefusalTone(kit);
    }
  } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 &&
             static_cast<unsigned char>(key[0]) <= 127) {
    if (at.column <= kLastColumn) {
      con.WriteAt(at.Row(), at.column, key);
      value[static_cast<std::size_t>(at.column - kFirstColumn)] = key[0];
      ++at.column;
    } else {
      RefusalTone(kit);
    }
  } else {
    RefusalTone(kit);
  }
  return Editing::kGoesOn;
}

// The values as the form gives them back, and the screen as it leaves it.
void EndForm(Kit& kit, int count, std::vector<std::string>& values) {
  for (int i = 0; i < count; ++i) {
    std::string& value = values[static_cast<std::size_t>(i)];
    BlankEmptyCells(value);
    value = platform::UpperTrimmed(value);
  }
  kit.console.WriteAt(4, 2, std::string(78, ' '));
  kit.console.WriteAt(22, 2, std::string(78, ' '));
  kit.console.Locate(25, 1);
}

}  // namespace

void EditForm(Kit& kit, std::string_view title1, std::string_view title2, int count,
              const std::vector<std::string>& labels, std::vector<std::string>& values) {
  count = std::max(count, 1);
  std::vector<std::string> paddedLabels = labels;
  paddedLabels.resize(static_cast<std::size_t>(count));
  if (values.size() < static_cast<std::size_t>(count)) values.resize(static_cast<std::size_t>(count));
  DrawForm(kit, title1, title2, count, paddedLabels, values);
  Cursor at;
  for (;;) {
    const std::string key = NextKey(kit, at, values[static_cast<std::size_t>(at.field)]);
    if (HandleKey(kit, at, count, values, key) == Editing::kEnds) break;
  }
  EndForm(kit, count, values);
}

std::string AskField(Kit& kit, std::string_view title1, std::string_view title2, const std::string& label,
                     const std::string& start) {
  return AskFields(kit, title1, title2, {label}, {start}).front();
}

}  // namespace ui
