#include "shell/screens.h"

#include <cmath>
#include <cstdint>
#include <ios>
#include <new>
#include <stdexcept>

#include "platform/codepage.h"
#include "platform/failure.h"
#include "ui/input.h"
#include "ui/drawing.h"

namespace shell {

const std::array<std::string, 5>& LogoRows() {
  // T, E, L, O and a small TM in the pattern characters: * full block, _ lower half,
  // - upper half (. and o, the middle dot and the small square, are not used).
  static const std::array<std::string, 5> rows = [] {
    std::array<std::string, 5> r = {
        "***** *** *   _**_ -*- *_ _* ",
        "  *   *   *   *  *  *  * - * ",
        "  *   **  *   *  *           ",
        "  *   *   *   *  *           ",
        "  *   *** *** -**-           ",
    };
    const std::string glyphs{platform::kFullBlock, platform::kLowerHalfBlock, platform::kUpperHalfBlock,
                             platform::kMiddleDot, platform::kSmallSquare};
    for (auto& row : r) ui::TranslateChars(row, "*_-.o", glyphs);
    return r;
  }();
  return rows;
}

std::vector<std::pair<int, int>> TrailCells(int fromRow, int fromColumn, int toRow, int toColumn) {
  const int rows = toRow - fromRow, columns = toColumn - fromColumn;
  const int d = static_cast<int>(std::sqrt(static_cast<double>(rows * rows + columns * columns)));
  std::vector<std::pair<int, int>> cells;
  // Step i lies i/d of the way along, cut toward zero. Worked out in whole numbers, as a
  // real step multiplied back can fall a hair short of the destination and leave the last
  // cell one row outside the new box, where nothing ever blanks it.
  for (int i = 0; d > 0 && i <= d; ++i)
    cells.emplace_back(fromRow + i * rows / d, fromColumn + i * columns / d);
  return cells;
}

void ShowLogoPanel(ui::Kit& kit) {
  auto& con = kit.console;
  ui::ShowBanner(kit, true, "Press any key to continue...");
  const auto& logo = LogoRows();
  bool boxShown = false;
  int top = 0, left = 0;
  std::int64_t lastMove = -1000;  // whole seconds of the time of day; the first move is at once
  // A key typed before the box first shows ends the panel without it.
  if (!con.PollKey().empty()) return;
  std::int64_t shownSecond = -1;
  ui::WaitKeyEachSecond(kit, shownSecond, [&](std::int64_t now) {
    std::int64_t since = now - lastMove;
    if (since < 0) since += 86400;  // midnight
    if (since < 3 && boxShown) return;
    lastMove = now;
    if (boxShown) {
      for (int r = top; r < top + 7; ++r) con.WriteAt(r, left, std::string(33, ' '));
    }
    int newTop = 5 + static_cast<int>(9 * con.Random());
    int newLeft = 1 + static_cast<int>(48 * con.Random());
    if (boxShown) {
      // A trail flashes from the old box's bottom-right corner to the new top-left one.
      const auto trail = TrailCells(top + 6, left + 32, newTop, newLeft);
      for (const auto& [r, c] : trail) con.WriteAt(r, c, std::string(1, platform::kSmallSquare));
      // The screen reaches the terminal only when the program waits: without this tick
      // the trail would be blanked before anyone saw it. A key typed meanwhile waits.
      if (!trail.empty()) ui::DelaySeconds(kit, 1 / 18.2);
      for (std::size_t i = 0; i + 1 < trail.size(); ++i) con.WriteAt(trail[i].first, trail[i].second, " ");
    }
    top = newTop;
    left = newLeft;
    boxShown = true;
    ui::DrawBox(kit, top, left, 7, 33, "");
    for (int i = 0; i < 5; ++i) con.WriteAt(top + 1 + i, left + 2, logo[static_cast<std::size_t>(i)]);
  });
}

void ShowTitleScreen(ui::Kit& kit) {
  ui::ShowBanner(kit, false, "Hello, this is TELO(tm) 5.3, your telephone call pricing program of choice!");
  ShowLogoPanel(kit);
}

void ExitProgram(ui::Kit& kit) {
  ui::ShowBanner(kit, false, "*****  Thanks for using TELO(tm)!  *****");
  ShowLogoPanel(kit);
  kit.console.Clear();
  throw ProgramExit{};
}

platform::FailureCode FailureCodeOf(const std::exception_ptr& failure) {
  using enum platform::FailureCode;
  try {
    std::rethrow_exception(failure);
  } catch (const platform::RuntimeFailure& f) {
    return f.code();
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (const std::length_error&) {
    return kOutOfMemory;
  } catch (const std::out_of_range&) {
    return kSubscriptOutOfRange;
  } catch (const std::overflow_error&) {
    return kOverflow;
  } catch (const std::range_error&) {
    return kOverflow;
  } catch (const std::ios_base::failure&) {
    return kDeviceIoError;
  } catch (...) {
    return kIllegalFunctionCall;
  }
}

void FatalErrorScreen(ui::Kit& kit, platform::FailureCode code) {
  auto& con = kit.console;
  con.Tone(800, 2);
  con.Clear();
  con.NewLine();
  auto line = [&](std::string_view text) {
    con.Write(text);
    con.NewLine();
  };
  if (code == platform::FailureCode::kFileNotFound) {
    line("    Sorry, but TELO(tm) can't find a required file.");
    line("    Please make sure that all data files");
    line("    which were supplied with TELO(tm) are");
    line("    in the same directory as the program.");
  } else {
    line("    I'm very sorry, but fatal error number  " + std::to_string(platform::CodeNumber(code)) + "  has been");
    line("    detected during execution of the program.");
    line("");
    line("    If you're so inclined, the authors would be very interested in");
    line("    hearing from you about this problem.  It would be most helpful");
    line("    if you could provide the following information:");
    line("");
    line("      1.  Your system's hardware configuration.");
    line("          a. Computer type, ram & disk size, printer type.");
    line("          b. Modem type and which port it is connected to.");
    line("      2.  The version of DOS you are running.");
    line("      3.  The program version (TELO(tm) 5.3)");
    line("      4.  Every entry you made to get to this point.");
    line("");
    line("    If you would like, you might try running the program again,");
    line("    avoiding the program option that caused this error, and");
    line("    perhaps the other options in the program will work.");
    line("");
  }
  ui::DrawBox(kit, 1, 1, 24, 80, "");
  ui::WaitAnyKey(kit);
  ExitProgram(kit);
}

}  // namespace shell
