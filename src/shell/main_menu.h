#pragma once
// Start-up, the availability probe, the main menu and its dispatch.
#include <string>
#include <vector>

#include "shell/session.h"
#include "ui/kit.h"

namespace shell {

// Probes the reference files into session.available with its message and progress bar.
void CheckAvailability(ui::Kit& kit, Session& session);
// Fills the item list from the files found; returns the item count.
int BuildMainMenu(refdata::Availability available, std::vector<std::string>& items);
// Takes a new setup into the run: PFIX619.DAT counts as absent when the caller is not on
// a local exchange of the county, and the clock is the caller's place's from now on.
void ApplySetup(ui::Kit& kit, Session& session);
// The main loop; returns only through ExitProgram (ProgramExit).
[[noreturn]] void MainLoop(ui::Kit& kit, Session& session);
// Start-up in its order, then the main loop.
[[noreturn]] void RunProgram(ui::Kit& kit, Session& session);

}  // namespace shell
