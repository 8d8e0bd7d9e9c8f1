#pragma once
// A text file shown page by page.
#include <string_view>

#include "platform/files.h"
#include "ui/kit.h"

namespace ui {

// Pages through the open text file, 20 lines to a page, until its end or a "** " line;
// a line beginning with "- " starts a new page. ESC at any moment ends it.
void ShowTextPages(Kit& kit, std::string_view title, platform::TextReader& file);

}  // namespace ui
