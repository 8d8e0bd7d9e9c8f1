#include "ui/message.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "ui/drawing.h"

namespace ui {
namespace {

std::vector<std::string> SplitMessage(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      return lines;
    }
    lines.emplace_back(text.substr(start, bar - start));
    start = bar + 1;
  }
}

// The framed message; returns the row of its last line on the screen.
int DrawMessage(Kit& kit, std::string_view text) {
  auto& con = kit.console;
  DrawScreenFrame(kit);
  LineMeasure m = MeasureLines(text, '|');
  int row = 12 - m.count / 2;
  int k = std::max(1, 40 - m.width / 2);
  int last_row = row;
  // A text with more lines than the frame holds (user input can carry "|") would run
  // off the grid; the lines beyond row 25 are dropped.
  for (const std::string& line : SplitMessage(text)) {
    if (row >= 1 && row <= platform::kRows) {
      if (m.count < 5) {
        PrintCentred(kit, line, row, 2, 78);
      } else {
        con.WriteAt(row, k, line);
      }
      last_row = row;
    }
    ++row;
  }
  return last_row;
}

}  // namespace

LineMeasure MeasureLines(std::string_view text, char separator) {
  LineMeasure m;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != separator) continue;
    ++m.count;
    m.width = std::max(m.width, static_cast<int>(i - start));
    start = i + 1;
  }
  if (m.width == 0) m.width = static_cast<int>(text.size());
  return m;
}

void ShowMessage(Kit& kit, std::string_view text, MessageMode mode) {
  DrawMessage(kit, text);
  if (mode == MessageMode::kWaitKey) WaitAnyKey(kit);
}

Answer ShowQuestion(Kit& kit, std::string_view text) {
  const int last_row = DrawMessage(kit, text);
  kit.console.Locate(std::min(last_row + 2, platform::kRows), 35);
  return AskYesNo(kit);
}

}  // namespace ui
