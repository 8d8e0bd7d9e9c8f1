#include "shell/program.h"

#include <exception>

#include "platform/console/backend.h"
#include "shell/main_menu.h"
#include "shell/screens.h"

namespace shell {

int RunGuarded(ui::Kit& kit, Session& session) {
  platform::FailureCode code;
  try {
    RunProgram(kit, session);
  } catch (const ProgramExit&) {
    return 0;
  } catch (const platform::QuitRequested&) {
    return 0;
  } catch (...) {
    code = FailureCodeOf(std::current_exception());
  }
  try {
    FatalErrorScreen(kit, code);
  } catch (const ProgramExit&) {
  } catch (const platform::QuitRequested&) {
  }
  // A second failure while the last screens show has nowhere left to go.
  return 1;
}

}  // namespace shell
