#include <cstdio>

#include "platform/console.h"
#include "platform/terminal_backend.h"
#include "shell/program.h"
#include "shell/session.h"
#include "ui/kit.h"

int main() {
  platform::TerminalBackend backend;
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
