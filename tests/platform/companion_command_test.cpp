#include "platform/companion_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/child_process.h"
#include "support/kit_fixture.h"
#include "support/scoped_env.h"

namespace platform {
namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

// A working folder with a bin/ of its own that alone (with the system's tools) is on PATH.
class CompanionCommand : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directory(dir_.path() + "/bin"); }
  // A stand-in that says where it lies and prints each argument on a line of its own.
  void StandIn(const std::string& relative, const std::string& where) {
    // The status 3 is neither success nor one of the shell's own codes, so a test can tell that it
    // came from the script. The brackets show where each argument begins and ends.
    dir_.Write(relative, "#!/bin/sh\necho '" + where + "'\nfor a in \"$@\"; do echo \"[$a]\"; done\nexit 3\n");
    chmod((dir_.path() + "/" + relative).c_str(), 0755);
  }
  // Must stay ahead of the two variables below, whose initialisers call dir_.path(): members are
  // initialised in order of declaration.
  TempDir dir_;
  ScopedEnv path_{"PATH", (dir_.path() + "/bin:/usr/bin:/bin").c_str()};
  ScopedEnv noInstalled_{"TELO_LIBEXEC", (dir_.path() + "/no-libexec").c_str()};
};

TEST_F(CompanionCommand, TheCurrentFolderComesBeforePath) {
  StandIn("ZOZEZUDO", "here");
  StandIn("bin/ZOZEZUDO", "on PATH");
  CommandOutput out = RunCompanionCommand("ZOZEZUDO", {"C:", "A:", "0"});
  EXPECT_EQ(out.output, "here\n[C:]\n[A:]\n[0]\n");
  EXPECT_EQ(out.status, 3);
}

TEST_F(CompanionCommand, TheInstalledFolderComesFirstWhateverItsName) {
  std::filesystem::create_directory(dir_.path() + "/lib exec; echo X");
  StandIn("lib exec; echo X/ZOZEZUDO", "installed");
  StandIn("ZOZEZUDO", "here");
  StandIn("bin/ZOZEZUDO", "on PATH");
  // The folder name holds a space and a semicolon. Pasted unquoted into shell text it would split
  // into two commands, and the output would not begin with "installed".
  std::vector<std::string> line = CompanionCommandLine("ZOZEZUDO", {"C:", "A:", "0"}, dir_.path() + "/lib exec; echo X");
  ChildOptions options;
  options.captureOutput = true;
  const Result<ChildResult> run = RunChild(line, options);
  ASSERT_TRUE(run) << run.Problem().text;
  EXPECT_EQ(run->output, "installed\n[C:]\n[A:]\n[0]\n");
  // Without an installed one, the current folder's.
  EXPECT_EQ(RunChild(CompanionCommandLine("ZOZEZUDO", {}, dir_.path() + "/nowhere"), options)->output, "here\n");
}

TEST_F(CompanionCommand, FoundOnPathWhenNotHere) {
  StandIn("bin/ZOZEZUDO", "on PATH");
  // Written without StandIn's chmod, so a search that asked only whether the file exists would
  // stop here and never reach bin.
  dir_.Write("ZOZEZUDO", "not executable\n");
  EXPECT_EQ(RunCompanionCommand("ZOZEZUDO", {"A:", "B:", "1"}).output, "on PATH\n[A:]\n[B:]\n[1]\n");
}

TEST_F(CompanionCommand, ArgumentsStayArgumentsWhateverTheyHold) {
  StandIn("ZOZEZUDO", "here");
  dir_.Write("victim", "x");
  // If a shell parsed these again, victim would be gone or the printed arguments would differ.
  CommandOutput out = RunCompanionCommand("ZOZEZUDO", {"A: ; rm victim", "$(rm victim)", "`rm victim` \"'"});
  EXPECT_EQ(out.output, "here\n[A: ; rm victim]\n[$(rm victim)]\n[`rm victim` \"']\n");
  EXPECT_TRUE(std::filesystem::exists(dir_.path() + "/victim"));
}

TEST_F(CompanionCommand, AMissingCommandIsReportedByTheShell) {
  CommandOutput out = RunCompanionCommand("ZOZEZUDO", {"C:", "A:", "0"});
  EXPECT_NE(out.output.find("ZOZEZUDO"), std::string::npos) << out.output;
  EXPECT_NE(out.output.find("not found"), std::string::npos) << out.output;
  // 127 is the shell's standard status for a command it cannot find.
  EXPECT_EQ(out.status, 127);
}

// A program that cannot be started is the system's error, not a child that failed; one
// that started and failed is a child that ended.
TEST_F(CompanionCommand, AProgramThatCannotStartIsTheSystemsError) {
  dir_.Write("text-only", "echo never\n");
  const struct {
    std::vector<std::string> argv;
    int error;
  } cases[] = {
      {{}, ENOENT},
      {{"/no/such/program"}, ENOENT},
      {{"no-such-program-on-path"}, ENOENT},
      {{dir_.path() + "/text-only"}, EACCES},
  };
  ChildOptions options;
  options.captureOutput = true;
  for (const auto& c : cases) {
    // The result is empty only when the start fails, and then its problem carries the errno value.
    // The script below exits with 3 and still gives a result.
    const Result<ChildResult> run = RunChild(c.argv, options);
    ASSERT_FALSE(run) << (c.argv.empty() ? "" : c.argv[0]);
    EXPECT_EQ(run.Problem().status, c.error) << (c.argv.empty() ? "" : c.argv[0]);
  }
  StandIn("bin/fails", "ran");
  const Result<ChildResult> failed = RunChild({"fails"}, options);
  ASSERT_TRUE(failed) << failed.Problem().text;
  EXPECT_FALSE(failed->Succeeded());
  EXPECT_EQ(failed->output, "ran\n");
}

TEST_F(CompanionCommand, TheOutputIsSeenWhileTheCommandRunsAndItKnowsWhereTheProgramIs) {
  // The command goes on only once the program has seen its first line (or gives up).
  dir_.Write("ZOZEZUDO",
             "#!/bin/sh\necho one\ni=0\nwhile [ ! -e seen ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
             "[ -e seen ] && echo two || echo late\necho \"program=$TELO_PROGRAM\"\n");
  chmod((dir_.path() + "/ZOZEZUDO").c_str(), 0755);
  std::string seen;
  // Pieces are gathered before the search because a line may arrive split, such as "on" and then
  // "e\n". Creating the file releases the script, which otherwise gives up after 200 waits of 0.05
  // seconds, about 10 seconds, and prints "late".
  CommandOutput out = RunCompanionCommand("ZOZEZUDO", {}, [&](std::string_view piece) {
    seen += piece;
    if (seen.find("one\n") != std::string::npos) dir_.Write("seen", "");
  });
  std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(out.output, "one\ntwo\nprogram=" + program + "\n");
  EXPECT_EQ(seen, out.output);
  EXPECT_EQ(out.status, 0);
}

TEST(CompanionCommandLine, OnlyPlainNamesAreRun) {
  for (const char* name : {"", "../ZOZEZUDO", "A B", "X;rm", "$X"}) EXPECT_TRUE(CompanionCommandLine(name, {}).empty()) << name;
  // Building the line does not need the command to exist; a missing one shows only when the line
  // is run. Four elements come before the first argument, hence X at index 4.
  std::vector<std::string> line = CompanionCommandLine("NO_SUCH_COMMAND_1", {"X"});
  ASSERT_EQ(line.size(), 5u);
  EXPECT_EQ(line[0], "sh");
  EXPECT_EQ(line[4], "X");
}

}  // namespace
}  // namespace platform
