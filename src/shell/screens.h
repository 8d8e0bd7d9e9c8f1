#pragma once
// The program's first and last screens and its last line of defence.
#include <array>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "ui/kit.h"

namespace shell {

// Thrown by ExitProgram; main catches it and ends the program after the terminal is put
// back. Nothing else may catch it.
struct ProgramExit {};

// The moving logo box with "Press any key to continue..." until a key (used up).
void ShowLogoPanel(ui::Kit& kit);
void ShowTitleScreen(ui::Kit& kit);
// The exit screen, a cleared screen, then ProgramExit.
[[noreturn]] void ExitProgram(ui::Kit& kit);
// The code of the fatal-error table for a failure: RuntimeFailure carries its own;
// C++ exceptions are mapped (bad_alloc out of memory, out_of_range subscript out of range ...).
platform::FailureCode FailureCodeOf(const std::exception_ptr& failure);
// Explains the failure with `code`, waits for a key and leaves through ExitProgram.
[[noreturn]] void FatalErrorScreen(ui::Kit& kit, platform::FailureCode code);

// The five logo rows in screen characters (built from their patterns on first use).
const std::array<std::string, 5>& LogoRows();

// The cells (row, column) of the trail from one corner to another, the start first and
// the destination last: d + 1 cells, d being the straight-line distance cut to a whole
// number; none when d is 0.
std::vector<std::pair<int, int>> TrailCells(int fromRow, int fromColumn, int toRow, int toColumn);

}  // namespace shell
