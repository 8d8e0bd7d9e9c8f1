#include "platform/command_shell.h"

#include <cstdlib>

#include "platform/child_process.h"
#include "platform/failure.h"

namespace platform {

namespace {
constexpr const char* kFallbackShell = "/bin/sh";
}  // namespace

std::string UserShell() {
  const char* shell = std::getenv("SHELL");
  return shell != nullptr && *shell != '\0' ? shell : kFallbackShell;
}

void RunUserShell() {
  ChildOptions options;
  options.inheritTerminal = true;
  options.ignoreInterrupts = true;
  std::string shell = UserShell();
  Result<ChildResult> result = RunChild({shell}, options);
  // A $SHELL left over from another machine or a removed shell still gives a shell.
  if (!result && shell != kFallbackShell) {
    shell = kFallbackShell;
    result = RunChild({shell}, options);
  }
  if (!result)
    throw RuntimeFailure(FailureCodeFromErrno(result.Problem().status),
                         "the command interpreter " + shell + " cannot be started");
}

}  // namespace platform
