#pragma once
// The caller's setup: TLSETUP.BIN, or the setup dialog when it holds no valid setup.
#include "shell/session.h"
#include "ui/kit.h"

namespace shell {

// Fills session.setup from TLSETUP.BIN or the dialog, which starts from the values the
// setup already holds and writes the file once the user has confirmed them. Reads
// setup.availability, which the shell sets first; an empty areaCode means declined.
void RunSetup(ui::Kit& kit, Session& session);

}  // namespace shell
