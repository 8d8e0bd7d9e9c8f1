#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/terminal_backend.h"
#include "platform/exit_memory.h"
#include "platform/time_zones.h"
#include "cli/command_line.h"
#include "shell/program.h"
#include "shell/session.h"
#include "ui/kit.h"

// The status of a command-line query whose output all got out; a query whose output was
// lost (a full disk, say) failed, whatever it found.
int OutputWritten(int status) {
  std::cout.flush();
  bool written = std::cout.good() && std::fflush(stdout) == 0;
  int err = errno;
  if (std::fclose(stdout) != 0 && written) {
    written = false;
    err = errno;
  }
  if (written) return status;
  std::fprintf(stderr, "telo: the output could not be written: %s\n", std::strerror(err));
  return 1;
}

int main(int argc, char** argv) {
  platform::GuardMachineZone();
  platform::TerminalBackend backend;
  // A query on the command line is answered without taking the terminal.
  // The command line also chooses and enters the folder of the user's files, for the full
  // screen as well.
  const std::vector<std::string> args(argv + 1, argv + argc);
  // A write past the file-size limit fails with EFBIG, reported as a full disk with the
  // temporary file removed, instead of SIGXFSZ ending an import half way.
  std::signal(SIGXFSZ, SIG_IGN);
  platform::EndWithTheCommand();
  if (std::optional<int> status = cli::RunCommandLine(args, backend.Now(), std::cout, std::cerr, true))
    return OutputWritten(*status);
  if (platform::Result<> started = backend.Start(); !started) {
    std::fprintf(stderr, "telo: %s\n", started.Problem().text.c_str());
    return 1;
  }
  platform::Console console(backend);
  ui::Kit kit(console);
  shell::Session session;
  int status = shell::RunGuarded(kit, session);
  backend.Stop();
  return status;
}
