#pragma once
// The current colours and their names.
#include <string>

#include "platform/console/screen.h"
#include "ui/kit.h"

namespace ui {

struct Colours {
  int fg = platform::kWhite;
  int bg = platform::kBlack;
  std::string fgName;
  std::string bgName;
};

enum class ColourMode {
  kSet,   // to fg and bg
  kAsk,   // through two colour menus
  kRead,  // as they are
  kSwap,  // foreground and background exchanged
};
// Returns the colours in force afterwards with their names.
Colours SetColours(Kit& kit, ColourMode mode, int fg = platform::kWhite, int bg = platform::kBlack);
// The colours of the setup's "no colour monitor": white on black. A screen in them adds no
// colours of its own, so that every screen follows the setup's choice.
inline constexpr int kPlainForeground = platform::kWhite;
inline constexpr int kPlainBackground = platform::kBlack;
constexpr bool PlainColours(int fg, int bg) { return fg == kPlainForeground && bg == kPlainBackground; }
// "Black", "Blue" ... "HiWhite" for 0-15.
const std::string& ColourName(int colour);

}  // namespace ui
