#pragma once
// The lettered, paged menu with its header clock and blinking prompt.
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit.h"

namespace ui {

// The title's room on the menu's top line; a longer title is cut.
inline constexpr std::size_t kMenuTitleWidth = 42;

// Shows the first `count` items and returns the index of the chosen one, or -1 when
// the user left with ESC or "/". Items beginning with "*" are notes and cannot be chosen.
int RunMenu(Kit& kit, std::string_view title, const std::vector<std::string>& items, int count);

}  // namespace ui
