#include "ui/text_pages.h"

#include <string>

#include "platform/keys.h"
#include "platform/screen.h"
#include "ui/drawing.h"
#include "ui/input.h"
#include "ui/status_line.h"

namespace ui {

void ShowTextPages(Kit& kit, std::string_view title, platform::TextReader& file) {
  auto& con = kit.console;
  int counter = 0;
  ShowStatusLine(kit, "Press ESC to abort...");
  bool aborted = false;
  while (!file.AtEnd()) {
    std::string key = con.PollKey();
    if (key == platform::kEsc) {
      aborted = true;
      break;
    }
    std::string line = file.ReadLine();
    if (line.rfind("** ", 0) == 0) break;
    if (line.rfind("- ", 0) == 0) {
      if (counter > 0) counter = 20;
      line.erase(0, 2);
    }
    if (counter % 20 == 0) {
      if (counter > 0 && WaitKeyOrEscape(kit) == KeyOrEscape::kEscape) {
        aborted = true;
        break;
      }
      ShowBanner(kit, false, title);
      ShowStatusLine(kit, "Press ESC to abort...");
      counter = 0;
    }
    // One row each: a longer line is cut rather than run into the rows below.
    con.WriteAt(counter + 3, 1, std::string_view(line).substr(0, platform::kColumns));
    con.NewLine();
    ++counter;
  }
  if (!aborted) WaitAnyKey(kit);
}

}  // namespace ui
