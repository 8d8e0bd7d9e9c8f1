#pragma once
// The whole run: start-up, the main loop, and the fatal-error screen for any failure.
#include "shell/session.h"
#include "ui/kit.h"

namespace shell {

// Runs the program until ExitProgram; any failure ends on the fatal-error screen.
// Returns the process exit status: 0 after a normal exit, 1 after a fatal error.
int RunGuarded(ui::Kit& kit, Session& session);

}  // namespace shell
