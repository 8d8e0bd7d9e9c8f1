#include "ui/text_pages.h"

#include <string>

#include "platform/console/screen.h"
#include "ui/pager.h"

namespace ui {

void ShowTextPages(Kit& kit, std::string_view title, platform::TextReader& file) {
  auto& con = kit.console;
  Pager pager(kit, std::string(title), 20);
  while (!file.AtEnd()) {
    if (pager.Escaped()) return;
    std::string line = file.ReadLine();
    if (line.rfind("** ", 0) == 0) break;
    if (line.rfind("- ", 0) == 0) {
      pager.BreakPage();
      line.erase(0, 2);
    }
    std::optional<int> place = pager.Place();
    if (!place) return;
    // One row each: a longer line is cut rather than run into the rows below.
    con.WriteAt(*place + 3, 1, std::string_view(line).substr(0, platform::kColumns));
    con.NewLine();
  }
  pager.Finish();
}

}  // namespace ui
