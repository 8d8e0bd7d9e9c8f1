#pragma once
// Start-up, the availability probe, the main menu and its dispatch.
#include <string>
#include <vector>

#include "shell/session.h"
#include "ui/kit.h"

namespace shell {

struct FileBit {
  int bit;
  const char* name;
};
// The thirteen reference files in probing order with their mask bits.
const std::vector<FileBit>& ReferenceFiles();

// Probes the reference files into session.mask with its message and progress bar.
void CheckAvailability(ui::Kit& kit, Session& session);
// Fills the item list from the mask; returns the item count.
int BuildMainMenu(int mask, std::vector<std::string>& items);
// Takes a new setup into the run: clears bit 1 of the mask when the caller is not on a
// local 619 exchange.
void ApplySetup(Session& session);
// The main loop; returns only through ExitProgram (ProgramExit).
[[noreturn]] void MainLoop(ui::Kit& kit, Session& session);
// Start-up in its order, then the main loop.
[[noreturn]] void RunProgram(ui::Kit& kit, Session& session);

}  // namespace shell
