#pragma once
// Running another program and waiting for it, with no shell in between (argv as given).
#include <signal.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace platform {

// A signal disposition changed for a while and put back on every way out.
class TemporaryDisposition {
 public:
  TemporaryDisposition(int sig, void (*handler)(int)) : sig_(sig) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, &old_);
  }
  ~TemporaryDisposition() { sigaction(sig_, &old_, nullptr); }
  TemporaryDisposition(const TemporaryDisposition&) = delete;
  TemporaryDisposition& operator=(const TemporaryDisposition&) = delete;

 private:
  int sig_;
  struct sigaction old_ {};
};

struct ChildOptions {
  // Fed to the child's standard input, then closed; nullptr gives it /dev/null.
  const std::string* input = nullptr;
  // The child's standard output comes back in ChildResult::output; else /dev/null.
  bool captureOutput = false;
  // With captureOutput: called with each piece of the output as it arrives, and with ""
  // after every kQuietSeconds without any, while the child runs.
  std::function<void(std::string_view)> onOutput;
  // "NAME=value" entries the child gets in its environment besides (or instead of) the
  // program's own.
  std::vector<std::string> environment;
  // The child gets the program's own standard input, output and error (the terminal),
  // overriding the two above; otherwise its standard error is /dev/null.
  bool inheritTerminal = false;
  // SIGINT and SIGQUIT are ignored by the program until the child ends (the child gets
  // them as usual), as a shell escape should.
  bool ignoreInterrupts = false;
};

// A child that was started and has ended.
struct ChildResult {
  int waitStatus = 0;  // see <sys/wait.h>
  std::string output;
  bool Succeeded() const;
};

inline constexpr double kQuietSeconds = 0.05;

// The child that holds the program's terminal now (run with inheritTerminal, not yet
// ended), or 0; async-signal-safe, for the handlers that must give the terminal back.
pid_t TerminalChild();

// Starts argv[0] (looked up in PATH when it has no slash) and waits until it ends; a
// SystemProblem when it could not be started (not found ...).
Result<ChildResult> RunChild(const std::vector<std::string>& argv, const ChildOptions& options);

}  // namespace platform
