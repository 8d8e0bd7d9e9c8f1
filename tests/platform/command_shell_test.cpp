#include "platform/command_shell.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/files.h"
#include "support/kit_fixture.h"

namespace platform {
namespace {

using testing_support::TempDir;

// Sets $SHELL for the life of the object (nullptr: unset) and puts the old value back.
class ShellVariable {
 public:
  explicit ShellVariable(const char* value) {
    const char* old = std::getenv("SHELL");
    if (old != nullptr) old_ = old;
    if (value != nullptr) {
      setenv("SHELL", value, 1);
    } else {
      unsetenv("SHELL");
    }
  }
  ~ShellVariable() {
    if (old_) {
      setenv("SHELL", old_->c_str(), 1);
    } else {
      unsetenv("SHELL");
    }
  }

 private:
  std::optional<std::string> old_;
};

// A stand-in shell script in the temporary directory.
std::string StandInShell(const TempDir& dir, const std::string& body) {
  dir.Write("shell.sh", "#!/bin/sh\n" + body);
  std::string path = dir.path() + "/shell.sh";
  chmod(path.c_str(), 0755);
  return path;
}

TEST(CommandShell, TheUsersShellOrBinSh) {
  struct Case {
    const char* shell;
    const char* expected;
  };
  const Case cases[] = {{"/bin/bash", "/bin/bash"}, {"/usr/bin/zsh", "/usr/bin/zsh"}, {"", "/bin/sh"}, {nullptr, "/bin/sh"}};
  for (const Case& c : cases) {
    ShellVariable shell(c.shell);
    EXPECT_EQ(UserShell(), c.expected) << (c.shell ? c.shell : "unset");
  }
}

TEST(CommandShell, RunsTheShellAndWaitsUntilItExits) {
  TempDir dir;
  ShellVariable shell(StandInShell(dir, "sleep 0.2\necho ran > \"$PWD/ran\"\n").c_str());
  RunUserShell();
  EXPECT_EQ(ReadWholeFile("ran"), "ran\n");
}

TEST(CommandShell, InterruptsReachTheShellButNotTheProgram) {
  TempDir dir;
  struct sigaction before {};
  sigaction(SIGINT, nullptr, &before);
  // The shell interrupts its parent (ignored meanwhile), then itself (its own SIGINT is
  // the default one, so it ends there).
  ShellVariable shell(StandInShell(dir,
                                   "kill -INT $PPID\nkill -QUIT $PPID\necho parent-survived > \"$PWD/first\"\n"
                                   "kill -INT $$\necho shell-survived > \"$PWD/second\"\n")
                          .c_str());
  RunUserShell();
  EXPECT_EQ(ReadWholeFile("first"), "parent-survived\n");
  EXPECT_FALSE(CanOpenForReading("second"));
  struct sigaction after {};
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(CommandShell, AShellThatCannotStartGivesWayToBinSh) {
  TempDir dir;
  dir.Write("not-a-program", "just text\n");
  for (const std::string& missing : {std::string("/no/such/shell"), dir.path() + "/not-a-program"}) {
    SCOPED_TRACE(missing);
    ShellVariable shell(missing.c_str());
    // /bin/sh reads its commands from standard input, here a file instead of the terminal.
    dir.Write("commands", "echo ran > \"$PWD/ran\"\n");
    int saved = dup(STDIN_FILENO);
    int commands = open((dir.path() + "/commands").c_str(), O_RDONLY);
    ASSERT_GE(commands, 0);
    dup2(commands, STDIN_FILENO);
    close(commands);
    EXPECT_NO_THROW(RunUserShell());
    dup2(saved, STDIN_FILENO);
    close(saved);
    EXPECT_EQ(ReadWholeFile("ran"), "ran\n");
    std::remove("ran");
  }
}

}  // namespace
}  // namespace platform
