#pragma once
// The command interpreter ("COMMAND"): the user's shell, run interactively on the terminal.
#include <string>

namespace platform {

// $SHELL when it is set and not empty, else /bin/sh.
std::string UserShell();

// Runs the user's shell on the program's own terminal and waits until it exits, with
// SIGINT and SIGQUIT ignored by the program meanwhile. The terminal must already be in
// its normal mode. A $SHELL that cannot be started (it does not exist, is no program)
// gives way to /bin/sh; only when that cannot be started either it throws RuntimeFailure
// with the code of its error (kFileNotFound when it does not exist).
void RunUserShell();

}  // namespace platform
