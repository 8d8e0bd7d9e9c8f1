/*
 * Draws frames, banners and text through the console, with rows and columns counted from 1. The
 * positions are worked out here, so callers give only a place and a size. Highlighting exchanges
 * the screen's two colours and exchanges them back, and therefore leaves the colour pair as it
 * found it.
 */
#include "ui/drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/codepage.h"
#include "ui/colours.h"

namespace ui {

// Ties go to even because that is the default floating-point rounding mode, which nearbyint
// follows.
int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

void DrawScreenFrame(Kit& kit) {
  kit.console.Clear();
  DrawBox(kit, 1, 1, 24, 80, "");
}

void DrawBox(Kit& kit, int top, int left, int height, int width, std::string_view fill) {
  auto& con = kit.console;
  std::string inner(static_cast<std::size_t>(std::max(0, width - 2)), platform::kBoxHorizontal);
  con.WriteAt(top, left, platform::kBoxTopLeft + inner + platform::kBoxTopRight);
  // The sides run between the two edges: with top 1 and height 24 they take rows 2 to 23, and the
  // bottom edge takes row 24.
  for (int r = top + 1; r <= top + height - 2; ++r) {
    con.WriteAt(r, left, std::string(1, platform::kBoxVertical));
    // Only the first character of the fill is used. Without one, the right side is placed by its
    // own column, so nothing between the sides is overwritten.
    if (!fill.empty()) {
      con.Write(std::string(static_cast<std::size_t>(std::max(0, width - 2)), fill[0]) + platform::kBoxVertical);
    } else {
      con.WriteAt(r, left + width - 1, std::string(1, platform::kBoxVertical));
    }
  }
  con.WriteAt(top + height - 1, left, platform::kBoxBottomLeft + inner + platform::kBoxBottomRight);
}

void ShowBanner(Kit& kit, bool atBottom, std::string_view line1, std::string_view line2,
                std::string_view line3) {
  auto& con = kit.console;
  std::vector<std::string_view> lines;
  // Empty lines are dropped, not left as gaps, and the rule moves with the number that remain.
  for (auto l : {line1, line2, line3})
    if (!l.empty()) lines.push_back(l);
  int n = static_cast<int>(lines.size());
  if (!atBottom) {
    con.Clear();
    // Two lines take rows 1 and 2 with the rule on row 3, and the cursor ends on row 4.
    con.Locate(n + 1, 1);
    DrawRule(kit);
    for (int i = 0; i < n; ++i) PrintCentred(kit, lines[i], i + 1, 1, 80);
    con.Locate(n + 2, 1);
  } else {
    // Two lines put the rule on row 22 and the texts on rows 23 and 24, leaving row 25 free.
    con.Locate(24 - n, 1);
    DrawRule(kit);
    for (int i = 0; i < n; ++i) PrintCentred(kit, lines[i], 25 - n + i, 1, 80);
  }
}

void PrintCentred(Kit& kit, std::string_view text, int row, int left, int width) {
  int length = static_cast<int>(text.size());
  if (length == width) {
    kit.console.WriteAt(row, left, text);
  } else if (length > width) {
    kit.console.WriteAt(row, left, text.substr(0, static_cast<std::size_t>(width)));
  } else {
    // In width 80 from column 1, a text of 20 gives 29 and starts in column 29. One of 78 would
    // give 0, which the lower bound raises to 1, the left edge.
    int s = std::max(1, (width - length) / 2 - 1);
    kit.console.WriteAt(row, left + s - 1, text);
  }
}

void PrintHighlighted(Kit& kit, std::string_view text, int row, int column) {
  SetColours(kit, ColourMode::kSwap);
  kit.console.WriteAt(row, column, text);
  SetColours(kit, ColourMode::kSwap);
}

void DrawRule(Kit& kit) { kit.console.Write(std::string(80, platform::kRuleHorizontal)); }

void TranslateChars(std::string& text, std::string_view from, std::string_view to) {
  for (char& c : text) {
    // The first match in `from` decides. Each character is looked up once, so a replacement is not
    // itself replaced.
    std::size_t k = from.find(c);
    if (k != std::string_view::npos && k < to.size()) c = to[k];
  }
}

}  // namespace ui
