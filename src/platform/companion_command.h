#pragma once
// Companion commands delivered with the program (ZOZEZUDO, the copy command): run with a
// fixed argument list through the system's command interpreter, so that a missing
// command is reported in the interpreter's own words. No text that the user typed ever
// becomes part of the command line; it can only be one of the arguments.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Sees a running command's output piece by piece as it comes, and "" after each quiet spell
// of a twentieth of a second (a moment to show what is still owed).
using OutputSink = std::function<void(std::string_view)>;

// The environment variable that tells a companion command where the program itself is
// (its executable file), so that a copy of the program can include it.
inline constexpr const char* kProgramPathVariable = "TELO_PROGRAM";

struct CommandOutput {
  std::string output;  // standard output and standard error, in the order written
  int status = 0;      // the exit status; 128 + the signal number when a signal ended it
};

// The folder of the installed companion commands: $TELO_LIBEXEC when set and not empty,
// else the one the program was installed with (PREFIX/libexec/telo).
std::string InstalledCompanionFolder();

// The argument vector for `sh`: the equivalent of sh -c 'exec NAME "$@"' NAME ARGS...,
// with the command taken from `installed` when an executable file of that name is there,
// else from the current folder (the user's, where `make run` puts one), else from PATH.
// `name` must be a plain command name (letters, digits, "_"); anything else gives an
// empty vector.
std::vector<std::string> CompanionCommandLine(const std::string& name, const std::vector<std::string>& args,
                                              const std::string& installed = InstalledCompanionFolder());

// Runs it with standard input from /dev/null and TELO_PROGRAM naming this program's
// executable, and waits until it ends; `onOutput` (when set) sees the output meanwhile.
CommandOutput RunCompanionCommand(const std::string& name, const std::vector<std::string>& args,
                                  const OutputSink& onOutput = {});

}  // namespace platform
