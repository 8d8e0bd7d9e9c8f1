// The companion copy command delivered in tools/, run as the program runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/companion_command.h"
#include "platform/files.h"
#include "support/kit_fixture.h"
#include "support/scoped_env.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;
using testing_support::TempDir;

// The program's folder (drive C:) with the command, reference files and user files, and
// two empty folders that stand for drives A: and B:.
class Zozezudo : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(std::string(TELO_SOURCE_DIR) + "/tools/ZOZEZUDO", c_.path() + "/ZOZEZUDO");
    for (const char* name : {"HELP.DAT", "PFIX619.DAT", "INTERRTS.BIN", "CARTS.BIN", "TELODIR.DEF", "NOTICE"})
      c_.Write(name, std::string("reference ") + name);
    for (const char* name : {"TLSETUP.BIN", "TELODIR3.BIN", "FASTTELO.BIN"}) c_.Write(name, std::string("mine ") + name);
    c_.Write("LPT1.PRN", "printout");
    c_.Write("notes.txt", "not part of the program");
    fs::create_directory(a_);
    fs::create_directory(b_);
  }
  static std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }
  platform::CommandOutput Copy(const std::string& from, const std::string& to, const std::string& operation) {
    return platform::RunCompanionCommand("ZOZEZUDO", {from, to, operation});
  }

  TempDir c_;
  std::string a_ = c_.path() + "/drive-a";
  std::string b_ = c_.path() + "/drive-b";
  ScopedEnv driveA{"TELO_DRIVE_A", a_.c_str()};
  ScopedEnv driveB{"TELO_DRIVE_B", b_.c_str()};
  ScopedEnv driveD{"TELO_DRIVE_D", nullptr};
  // The copy under test, never one installed on this machine.
  ScopedEnv noInstalled{"TELO_LIBEXEC", (c_.path() + "/no-libexec").c_str()};
};

// TELO, the program itself, is the running one (here the test program), which the folder
// of drive C: does not hold.
const std::set<std::string> kReference = {"CARTS.BIN",   "HELP.DAT",    "INTERRTS.BIN", "NOTICE",
                                          "PFIX619.DAT", "TELODIR.DEF", "ZOZEZUDO",     "TELO"};

std::uintmax_t RunningProgramSize() { return fs::file_size(fs::read_symlink("/proc/self/exe")); }

TEST_F(Zozezudo, BackupCopiesReferenceAndUserFiles) {
  platform::CommandOutput out = Copy("C:", "A:", "0");
  EXPECT_EQ(out.status, 0) << out.output;
  std::set<std::string> expected = kReference;
  expected.insert({"FASTTELO.BIN", "TELODIR3.BIN", "TLSETUP.BIN"});
  EXPECT_EQ(Names(a_), expected);
  EXPECT_EQ(platform::ReadWholeFile(a_ + "/TLSETUP.BIN"), "mine TLSETUP.BIN");
  EXPECT_EQ(platform::ReadWholeFile(a_ + "/HELP.DAT"), "reference HELP.DAT");
  EXPECT_NE(out.output.find("copied TLSETUP.BIN"), std::string::npos) << out.output;
  EXPECT_NE(out.output.find("11 file(s) copied to A:"), std::string::npos) << out.output;
  EXPECT_EQ(fs::file_size(a_ + "/TELO"), RunningProgramSize());
  // The copy is itself a working program folder: the command still runs there.
  EXPECT_NE(fs::status(a_ + "/ZOZEZUDO").permissions() & fs::perms::owner_exec, fs::perms::none);
}

TEST_F(Zozezudo, ACopyForAFriendLeavesTheUsersFilesOut) {
  platform::CommandOutput out = Copy("C:", "A:", "2");
  EXPECT_EQ(out.status, 0) << out.output;
  EXPECT_EQ(Names(a_), kReference);
  EXPECT_EQ(out.output.find("TLSETUP"), std::string::npos) << out.output;
  EXPECT_EQ(fs::file_size(a_ + "/TELO"), RunningProgramSize());

  // From one mapped drive to another, replacing what the target held.
  fs::path target = fs::path(b_) / "HELP.DAT";
  { std::ofstream(target) << "old"; }
  out = Copy("A:", "B:", "3");
  EXPECT_EQ(out.status, 0) << out.output;
  EXPECT_EQ(Names(b_), kReference);
  EXPECT_EQ(platform::ReadWholeFile(target.string()), "reference HELP.DAT");
}

TEST_F(Zozezudo, TheProgramComesFromTheFromDriveWhenItHasOneElseFromWhereItRuns) {
  // Drive A: holds a TELO of its own but not the command: its TELO goes, and the command
  // from where it lies.
  std::ofstream(a_ + "/TELO") << "the TELO of drive A";
  std::ofstream(a_ + "/HELP.DAT") << "help";
  platform::CommandOutput out = Copy("A:", "B:", "3");
  EXPECT_EQ(out.status, 0) << out.output;
  EXPECT_EQ(Names(b_), (std::set<std::string>{"HELP.DAT", "TELO", "ZOZEZUDO"}));
  EXPECT_EQ(platform::ReadWholeFile(b_ + "/TELO"), "the TELO of drive A");
  EXPECT_EQ(platform::ReadWholeFile(b_ + "/ZOZEZUDO"), platform::ReadWholeFile(c_.path() + "/ZOZEZUDO"));
}

TEST_F(Zozezudo, RefusalsCopyNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"C:", "D:", "0"}, "TELO_DRIVE_D"},
      {{"D:", "A:", "0"}, "TELO_DRIVE_D"},
      {{"C:", "A:", "4"}, "operation 4"},
      {{"C:", "A", "0"}, "not a drive"},
      {{"C:", "C:", "0"}, "same folder"},
      {{"C:", "A:"}, "usage"},
  };
  for (const Case& c : cases) {
    platform::CommandOutput out = platform::RunCompanionCommand("ZOZEZUDO", c.args);
    EXPECT_NE(out.status, 0) << c.says;
    EXPECT_NE(out.output.find(c.says), std::string::npos) << out.output;
    EXPECT_TRUE(Names(a_).empty()) << c.says;
  }
}

TEST_F(Zozezudo, HelpIsAnAnswerAndCopiesNothing) {
  for (const char* asked : {"--help", "-h"}) {
    platform::CommandOutput out = platform::RunCompanionCommand("ZOZEZUDO", {asked});
    EXPECT_EQ(out.status, 0) << asked;
    EXPECT_EQ(out.output.rfind("usage: ZOZEZUDO FROM TO OPERATION", 0), 0u) << out.output;
    EXPECT_NE(out.output.find("OPERATION    0 or 1: a backup"), std::string::npos) << out.output;
  }
  EXPECT_TRUE(Names(a_).empty());
}

TEST_F(Zozezudo, AFailedCopyEndsWithAFailingStatus) {
  fs::create_directory(fs::path(a_) / "HELP.DAT");  // a folder where a file must go
  platform::CommandOutput out = Copy("C:", "A:", "2");
  EXPECT_NE(out.status, 0);
  EXPECT_NE(out.output.find("NOT copied: HELP.DAT"), std::string::npos) << out.output;
  EXPECT_TRUE(fs::is_regular_file(fs::path(a_) / "PFIX619.DAT"));
  // No temporary file is left behind.
  for (const std::string& name : Names(a_)) EXPECT_NE(name[0], '.') << name;
}

}  // namespace
