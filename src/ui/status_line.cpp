#include "ui/status_line.h"

#include <algorithm>
#include <string>

#include "platform/codepage.h"
#include "ui/drawing.h"

namespace ui {

namespace {

void DrawProgress(Kit& kit, ProgressStep step) {
  auto& con = kit.console;
  float x = 0;
  switch (step.kind()) {
    case ProgressStep::Kind::kRemove:
      con.WriteAt(25, 1, std::string(80, ' '));
      kit.lastProgress = 0;
      return;
    case ProgressStep::Kind::kSet:
      if (step.amount() == 0) {
        con.WriteAt(25, 1, std::string(80, platform::kLightShade));
        kit.lastProgress = 0;
        return;
      }
      x = std::min(1.0f, step.amount());
      break;
    case ProgressStep::Kind::kGrow:
      x = std::min(1.0f, kit.lastProgress + step.amount());
      break;
  }
  int blocks = RoundHalfEven(80.0 * x);
  // A search grows the bar once per record read: no text is built for it each time.
  static const std::string full(80, platform::kFullBlock);
  if (blocks > 0) con.WriteAt(25, 1, std::string_view(full).substr(0, static_cast<std::size_t>(std::min(blocks, 80))));
  kit.lastProgress = x;
}

}  // namespace

void ShowProgress(Kit& kit, ProgressStep step) {
  DrawProgress(kit, step);
  // Each step of the work is seen as it is made (as often as the console sends frames).
  kit.console.Present();
}

void ShowStatusLine(Kit& kit, std::string_view text) {
  std::string line(text.substr(0, 80));
  line.resize(80, ' ');
  kit.console.WriteAt(25, 1, line);
}

}  // namespace ui
