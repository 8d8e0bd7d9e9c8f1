/*
 * Changes or reads the screen's colour pair, then reads the pair back from the screen, so every
 * mode returns what is really in force.
 */
#include "ui/colours.h"

#include <array>
#include <vector>

#include "ui/menu.h"

namespace ui {
namespace {

// The order matters: a name's index is its colour number, so a choice in the colour menus serves
// directly as a colour.
const std::array<std::string, 16>& Names() {
  static const std::array<std::string, 16> names = {
      "Black", "Blue",   "Green",   "Cyan",   "Red",   "Magenta",   "Brown",    "White",
      "Gray",  "LtBlue", "LtGreen", "LtCyan", "LtRed", "LtMagenta", "LtYellow", "HiWhite"};
  return names;
}

}  // namespace

// Only the low four bits count, which keeps the index inside the table: 17 gives 1, "Blue".
const std::string& ColourName(int colour) { return Names()[static_cast<std::size_t>(colour & 15)]; }

Colours SetColours(Kit& kit, ColourMode mode, int fg, int bg) {
  auto& screen = kit.console.screen();
  switch (mode) {
    case ColourMode::kSet:
      screen.SetColours(fg, bg);
      break;
    case ColourMode::kAsk: {
      std::vector<std::string> items(Names().begin(), Names().end());
      int f = RunMenu(kit, "CHOOSE A FOREGROUND COLOR", items, 16);
      int b = RunMenu(kit, "CHOOSE A BACKGROUND COLOR", items, 16);
      // ESC in a menu gives white or black for that colour, not the one in force before.
      screen.SetColours(f < 0 ? platform::kWhite : f, b < 0 ? platform::kBlack : b);
      break;
    }
    case ColourMode::kSwap:
      screen.SetColours(screen.Bg(), screen.Fg());
      break;
    case ColourMode::kRead:
      break;
  }
  Colours c;
  c.fg = screen.Fg();
  c.bg = screen.Bg();
  c.fgName = ColourName(c.fg);
  c.bgName = ColourName(c.bg);
  return c;
}

}  // namespace ui
