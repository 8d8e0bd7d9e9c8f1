#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/terminal_backend.h"
#include "cli/price_query.h"
#include "shell/program.h"
#include "shell/session.h"
#include "ui/kit.h"

int main(int argc, char** argv) {
  platform::TerminalBackend backend;
  // A query on the command line is answered without taking the terminal.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (std::optional<int> status = cli::RunCommandLine(args, backend.Now(), std::cout, std::cerr)) return *status;
  if (auto why = backend.Start()) {
    std::fprintf(stderr, "telo: %s\n", why->c_str());
    return 1;
  }
  platform::Console console(backend);
  ui::Kit kit(console);
  shell::Session session;
  int status = shell::RunGuarded(kit, session);
  backend.Stop();
  return status;
}
