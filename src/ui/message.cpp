#include "ui/message.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/console/screen.h"
#include "ui/drawing.h"

namespace ui {
namespace {

// Verbatim puts this byte before each character that must not act as a separator, and
// before itself, so that every text a user or a file brings, whatever its bytes, comes
// out of the message box as it went in.
constexpr char kLiteralNext = '\x1b';

// The lines as shown: cut at each separator that is not marked literal, marks removed.
std::vector<std::string> SplitLines(std::string_view text, char separator) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kLiteralNext && i + 1 < text.size()) {
      lines.back() += text[++i];
    } else if (text[i] == separator) {
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

LineMeasure MeasureOf(const std::vector<std::string>& lines) {
  LineMeasure m;
  m.count = static_cast<int>(lines.size()) - 1;
  std::size_t shown = static_cast<std::size_t>(m.count);  // the whole text, separators included
  for (std::size_t i = 0; i < lines.size(); ++i) {
    shown += lines[i].size();
    // The piece after the last separator is not measured.
    if (i + 1 < lines.size()) m.width = std::max(m.width, static_cast<int>(lines[i].size()));
  }
  if (m.width == 0) m.width = static_cast<int>(shown);
  return m;
}

// The framed message; returns the row of its last line on the screen.
int DrawMessage(Kit& kit, std::string_view text) {
  auto& con = kit.console;
  DrawScreenFrame(kit);
  const std::vector<std::string> lines = SplitLines(text, '|');
  LineMeasure m = MeasureOf(lines);
  int row = 12 - m.count / 2;
  int k = std::max(1, 40 - m.width / 2);
  int lastRow = row;
  // A text with more lines than the frame holds would run off the grid; the lines beyond
  // row 25 are dropped.
  for (const std::string& line : lines) {
    if (row >= 1 && row <= platform::kRows) {
      if (m.count < 5) {
        PrintCentred(kit, line, row, 2, 78);
      } else {
        con.WriteAt(row, k, line);
      }
      lastRow = row;
    }
    ++row;
  }
  return lastRow;
}

}  // namespace

std::string Verbatim(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '|' || c == kLiteralNext) out += kLiteralNext;
    out += c;
  }
  return out;
}

LineMeasure MeasureLines(std::string_view text, char separator) { return MeasureOf(SplitLines(text, separator)); }

void ShowMessage(Kit& kit, std::string_view text, MessageMode mode) {
  DrawMessage(kit, text);
  if (mode == MessageMode::kWaitKey) {
    WaitAnyKey(kit);
  } else {
    // The program works on with the message up: it must reach the terminal now, not at
    // the next wait.
    kit.console.Present();
  }
}

Answer ShowQuestion(Kit& kit, std::string_view text) {
  const int lastRow = DrawMessage(kit, text);
  kit.console.Locate(std::min(lastRow + 2, platform::kRows), 35);
  return AskYesNo(kit);
}

}  // namespace ui
