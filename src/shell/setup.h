#pragma once
// The caller's setup: TLSETUP.BIN, or the setup dialog when it holds no valid setup.
#include "shell/session.h"
#include "ui/kit.h"

namespace shell {

enum class SetupOutcome { kReady, kDeclined };

// Fills session.setup from TLSETUP.BIN or the dialog, which starts from the values the
// setup already holds and writes the file once the user has confirmed them. Reads
// setup.availability, which the shell sets first. kDeclined when the user would not give
// a setup: the program cannot go on.
[[nodiscard]] SetupOutcome RunSetup(ui::Kit& kit, Session& session);

}  // namespace shell
