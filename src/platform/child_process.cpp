/*
 * Starts a program with posix_spawnp, wires its standard streams to pipes, /dev/null or the
 * terminal, and blocks until it has ended. RunChild works in a fixed order: signals set aside,
 * pipes made, child spawned, the parent's copies of the child's pipe ends closed, input written in
 * full, output read to its end, child reaped. A failure up to the spawn comes back as a
 * SystemProblem; after that the wait status tells how the child fared. The one shared state is the
 * pid of a child holding the terminal, kept in an atomic for signal handlers.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>

extern char** environ;

namespace platform {
namespace {

std::atomic<pid_t> g_terminalChild{0};
// A signal handler may load an atomic only when it is lock-free; with a lock inside, it could wait
// for the very code it interrupted.
static_assert(std::atomic<pid_t>::is_always_lock_free);

// Leaves -1 behind, so closing the same end again on a later path does nothing.
void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // the child stopped reading; its exit status tells the rest
    }
    done += static_cast<std::size_t>(n);
  }
}

// Everything until the writer closes its end; `onOutput` (when set) sees each piece as it
// comes and a "" after each quiet spell.
std::string ReadAll(int fd, const std::function<void(std::string_view)>& onOutput) {
  std::string out;
  char buffer[4096];
  for (;;) {
    if (onOutput) {
      pollfd in{fd, POLLIN, 0};
      int ready = poll(&in, 1, static_cast<int>(kQuietSeconds * 1000));
      if (ready < 0 && errno == EINTR) continue;
      // The wait is 0.05 * 1000 = 50 ms. Without a sink there is no poll and the read below simply
      // blocks.
      if (ready == 0) {
        onOutput("");
        continue;
      }
    }
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // 0 means that every write end is closed; any other read error also ends the loop and keeps
    // what came so far.
    if (n <= 0) return out;
    out.append(buffer, static_cast<std::size_t>(n));
    if (onOutput) onOutput(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
}

// The program's environment with `extra` added, an entry of the same name replaced.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view entry(*e);
    bool replaced = false;
    for (const std::string& x : extra) {
      // The name is compared with its "=" included, so "PATH=x" replaces "PATH=/bin" but not
      // "PATHS=y". An extra entry without "=" replaces nothing, yet is still added.
      std::size_t eq = x.find('=');
      if (eq != std::string::npos && entry.substr(0, eq + 1) == std::string_view(x).substr(0, eq + 1)) replaced = true;
    }
    if (!replaced) env.emplace_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

}  // namespace

pid_t TerminalChild() { return g_terminalChild.load(); }

bool ChildResult::Succeeded() const { return WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0; }

Result<ChildResult> RunChild(const std::vector<std::string>& argv, const ChildOptions& options) {
  if (argv.empty()) return SystemProblem(ENOENT);
  // A child that stops reading its input must not end this program through SIGPIPE.
  TemporaryDisposition noSigpipe(SIGPIPE, SIG_IGN);
  std::optional<TemporaryDisposition> noSigint, noSigquit;
  if (options.ignoreInterrupts) {
    noSigint.emplace(SIGINT, SIG_IGN);
    noSigquit.emplace(SIGQUIT, SIG_IGN);
  }

  int input[2] = {-1, -1}, output[2] = {-1, -1};
  bool feed = !options.inheritTerminal && options.input != nullptr;
  bool capture = !options.inheritTerminal && options.captureOutput;
  // Close-on-exec leaves the child only its copies on 0 and 1; if it also held input[1], it would
  // never see its own input end.
  if ((feed && pipe2(input, O_CLOEXEC) != 0) || (capture && pipe2(output, O_CLOEXEC) != 0)) {
    const int error = errno;
    CloseIfOpen(input[0]), CloseIfOpen(input[1]);
    return SystemProblem(error);
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!options.inheritTerminal) {
    if (feed) {
      posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    } else {
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    if (capture) {
      posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  // The child starts with every signal as the system sets it, whatever this program
  // ignores or blocks.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGHUP, SIGTERM, SIGWINCH, SIGCONT, SIGXFSZ})
    sigaddset(&defaults, sig);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envEntries;
  std::vector<char*> env;
  // The pointers are taken once envEntries is complete, since growing it would move the strings;
  // it must outlive the spawn.
  if (!options.environment.empty()) {
    envEntries = EnvironmentWith(options.environment);
    for (const std::string& e : envEntries) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
  }
  pid_t pid = -1;
  int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), env.empty() ? environ : env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // While this program held output[1] open, ReadAll would never reach the end of the output.
  CloseIfOpen(input[0]);
  CloseIfOpen(output[1]);
  // posix_spawnp returns its error as a value, so errno is not consulted.
  if (error != 0) {
    CloseIfOpen(input[1]);
    CloseIfOpen(output[0]);
    return SystemProblem(error);
  }
  ChildResult result;
  if (options.inheritTerminal) g_terminalChild = pid;
  if (feed) WriteAll(input[1], *options.input);
  // Closing the write end is the child's end of input; one that reads everything before it answers
  // would otherwise wait forever.
  CloseIfOpen(input[1]);
  if (capture) result.output = ReadAll(output[0], options.onOutput);
  CloseIfOpen(output[0]);
  while (waitpid(pid, &result.waitStatus, 0) < 0 && errno == EINTR) {
  }
  // Cleared only once the child is reaped; from then on the system may give the pid to another
  // process.
  g_terminalChild = 0;
  return result;
}

}  // namespace platform
