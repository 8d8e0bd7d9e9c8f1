/*
 * Builds the command line for a companion command, runs it through sh and turns the outcome into
 * text and a shell-style status. CompanionCommandLine picks where the command comes from and
 * refuses names that are not plain; RunCompanionCommand hands the result to RunChild. Failures are
 * reported as output with status 127, so callers handle one kind of result.
 */
#include "platform/companion_command.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/child_process.h"

#ifndef TELO_INSTALLED_COMPANIONS
#define TELO_INSTALLED_COMPANIONS "/usr/local/libexec/telo"
#endif

namespace platform {
namespace {

// The ranges are spelled out so that the locale has no say; without "/" or "." the name stays a
// single file name within a folder.
bool PlainName(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

// The check for a regular file matters because a folder can pass access with X_OK too.
bool Executable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The executable file of the running program; "" where the system does not tell.
std::string ProgramPath() {
  char path[4096];
  // readlink adds no closing NUL, so the length comes from n.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : "";
}

}  // namespace

std::string InstalledCompanionFolder() {
  const char* env = std::getenv("TELO_LIBEXEC");
  return env != nullptr && *env != '\0' ? env : TELO_INSTALLED_COMPANIONS;
}

std::vector<std::string> CompanionCommandLine(const std::string& name, const std::vector<std::string>& args,
                                              const std::string& installed) {
  if (!PlainName(name)) return {};
  // Left bare, the name is looked up in PATH by sh; the current folder needs the "./" because a
  // word without a slash is sought in PATH alone.
  std::string command = name;
  if (!installed.empty() && Executable(installed + "/" + name))
    command = installed + "/" + name;
  else if (Executable(name))
    command = "./" + name;
  // The command is the interpreter's $0, never part of its script, so that a folder
  // with blanks is one word; its own complaint about a missing command goes where the
  // output goes.
  std::vector<std::string> argv = {"sh", "-c", "exec 2>&1; exec \"$0\" \"$@\"", command};
  // These become $1 onwards, and "$@" passes each on as one word, blanks included.
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

CommandOutput RunCompanionCommand(const std::string& name, const std::vector<std::string>& args,
                                  const OutputSink& onOutput) {
  CommandOutput out;
  std::vector<std::string> argv = CompanionCommandLine(name, args);
  if (argv.empty()) {
    out.output = name + ": not a command name\n";
    out.status = 127;
    return out;
  }
  ChildOptions options;
  options.captureOutput = true;
  options.onOutput = onOutput;
  if (std::string program = ProgramPath(); !program.empty())
    options.environment.push_back(std::string(kProgramPathVariable) + "=" + program);
  Result<ChildResult> result = RunChild(argv, options);
  // Reached when sh itself cannot be started; a missing command is reported by sh in the captured
  // output.
  if (!result) {
    out.output = "sh: " + result.Problem().text + "\n";
    out.status = 127;
    return out;
  }
  out.output = std::move(result->output);
  if (WIFEXITED(result->waitStatus)) {
    out.status = WEXITSTATUS(result->waitStatus);
  } else if (WIFSIGNALED(result->waitStatus)) {
    // A command ended by SIGTERM, 15, gives 128 + 15 = 143.
    out.status = 128 + WTERMSIG(result->waitStatus);
  }
  return out;
}

}  // namespace platform
