/*
 * Pins down where reference files are looked up and which folder becomes the user's own. The
 * DataFolder tests steer the lookup with TELO_DATA and with files placed in the current directory.
 * The UserFolder tests take two steps apart: ChooseUserFolder only picks a path and a flag saying
 * whether it may be made, and EnterUserFolder then acts on both. The state they share is the
 * process's environment and current directory, so variables are set through ScopedEnv, and
 * relative names resolve inside a TempDir.
 */
#include "platform/data_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/kit_fixture.h"
#include "support/scoped_env.h"

namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

TEST(DataFolder, TeloDataStandsInForTheInstalledFolder) {
  {
    ScopedEnv env("TELO_DATA", "/somewhere/else");
    EXPECT_EQ(platform::DataFolder(), "/somewhere/else");
  }
  // An unset variable and an empty one both mean the installed folder. The cast gives the braced
  // list a single element type, which a bare nullptr beside a string literal would not.
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    ScopedEnv env("TELO_DATA", unset);
    EXPECT_EQ(platform::DataFolder(), platform::InstalledDataFolder());
  }
  EXPECT_NE(platform::InstalledDataFolder().find("/share/telo"), std::string::npos);
}

TEST(DataFolder, AFileOfTheCurrentDirectoryWinsAndAMissingOneComesFromTheDataFolder) {
  TempDir dir;
  ASSERT_EQ(::mkdir("data", 0755), 0);
  dir.Write("data/HOUR.DAT", "installed");
  dir.Write("data/HELP.DAT", "installed");
  dir.Write("HELP.DAT", "own");
  // A folder takes the name here, so the lookup has to go by presence and not by readability: the
  // answer stays ABBREV.DAT although data/ holds a good copy.
  ASSERT_EQ(::mkdir("ABBREV.DAT", 0755), 0);  // damaged: not a file, but it stands there
  dir.Write("data/ABBREV.DAT", "installed");
  ScopedEnv env("TELO_DATA", (dir.path() + "/data").c_str());
  struct Case {
    const char* name;
    std::string opened;
  };
  const Case cases[] = {
      {"HELP.DAT", "HELP.DAT"},
      {"HOUR.DAT", dir.path() + "/data/HOUR.DAT"},
      {"ABBREV.DAT", "ABBREV.DAT"},
      {"INTLRTS.BIN", "INTLRTS.BIN"},         // nowhere: fails as a file of this folder
      {"data/HOUR.DAT", "data/HOUR.DAT"},     // a name with its folder is kept
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ReferenceFile(c.name), c.opened) << c.name;
  // The contents tell the two copies apart, which shows that the returned names really open the
  // intended file.
  EXPECT_EQ(platform::ReadWholeFile(platform::ReferenceFile("HOUR.DAT")), "installed");
  EXPECT_EQ(platform::ReadWholeFile(platform::ReferenceFile("HELP.DAT")), "own");
}

// Each source of the user's folder in its order: the command line's, $TELO_HOME, the current
// directory that holds one of the program's files, $XDG_DATA_HOME/telo, ~/.local/share/telo.
TEST(UserFolder, ChosenInItsOrder) {
  TempDir dir;
  const std::vector<std::string> markers = {"TLSETUP.BIN", "HOUR.DAT"};
  struct Case {
    const char* what;
    std::optional<std::string> asked;
    const char* teloHome;
    const char* xdg;
    const char* home;
    const char* fileHere;  // a file the current directory holds, or nullptr
    std::string path;
    bool made;
  };
  // The flag is true for folders that come from the environment variables, and false for one asked
  // for or for the current directory. In "a setup here" the empty TELO_HOME counts as unset, so
  // TLSETUP.BIN gives "." ahead of /xdg; notes.txt is no marker, so that row falls through to
  // /xdg/telo.
  const Case cases[] = {
      {"asked", "/mine", "/home-env", "/xdg", "/h", "TLSETUP.BIN", "/mine", false},
      {"asked, relative", "sub", nullptr, nullptr, "/h", nullptr, "sub", false},
      {"TELO_HOME", std::nullopt, "/home-env", "/xdg", "/h", "TLSETUP.BIN", "/home-env", true},
      {"a setup here", std::nullopt, "", "/xdg", "/h", "TLSETUP.BIN", ".", false},
      {"a reference file here", std::nullopt, nullptr, "/xdg", "/h", "HOUR.DAT", ".", false},
      {"another file here", std::nullopt, nullptr, "/xdg", "/h", "notes.txt", "/xdg/telo", true},
      {"XDG_DATA_HOME", std::nullopt, nullptr, "/xdg", "/h", nullptr, "/xdg/telo", true},
      {"a relative XDG_DATA_HOME is ignored", std::nullopt, nullptr, "rel", "/h", nullptr, "/h/.local/share/telo", true},
      {"HOME", std::nullopt, nullptr, "", "/h", nullptr, "/h/.local/share/telo", true},
  };
  for (const Case& c : cases) {
    // The rows share one directory, and a marker left by an earlier row would make "." win in a
    // later one. Unlinking a name that is not there does no harm.
    for (const char* name : {"TLSETUP.BIN", "HOUR.DAT", "notes.txt"}) ::unlink(name);
    if (c.fileHere) dir.Write(c.fileHere, "x");
    ScopedEnv teloHome("TELO_HOME", c.teloHome), xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
    const platform::UserFolder folder = platform::ChooseUserFolder(c.asked, markers);
    EXPECT_EQ(folder.path, c.path) << c.what;
    EXPECT_EQ(folder.makeWhenMissing, c.made) << c.what;
  }
}

TEST(UserFolder, MadeOnFirstUseForTheUserAloneAndEntered) {
  TempDir dir;
  // Kept because EnterUserFolder changes the current directory of the whole process.
  const std::string start = platform::CurrentFolderName();
  // Two levels are missing, so the parent has to be made as well, and the loop below expects mode
  // 0700 on both.
  const std::string folder = dir.path() + "/share with blanks/telo";
  ASSERT_TRUE(platform::EnterUserFolder({folder, true}));
  EXPECT_EQ(platform::CurrentFolderName(), folder);
  for (const std::string& made : {folder, dir.path() + "/share with blanks"}) {
    struct stat st {};
    ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
  // A path given as it is named from where the program started still names the same file.
  EXPECT_EQ(platform::PathFromAnywhere("x.csv"), folder + "/x.csv");
  // "-", the empty name and an absolute path do not depend on the current directory, so they come
  // back unchanged.
  for (const char* kept : {"-", "", "/abs/x.csv"}) EXPECT_EQ(platform::PathFromAnywhere(kept), kept);
  // "." is relative, so the test first goes back to where it began; entering "." must then leave
  // the current directory as it is.
  ASSERT_EQ(::chdir(start.c_str()), 0);
  EXPECT_TRUE(platform::EnterUserFolder({".", false}));
  EXPECT_EQ(platform::CurrentFolderName(), start);
}

TEST(UserFolder, AFolderThatCannotBeUsedIsNamedAndNotMade) {
  TempDir dir;
  dir.Write("file", "x");
  // Each row fails at another step: a missing folder that may not be made, a plain file where the
  // folder should be, and a folder to be made below a plain file.
  const struct {
    platform::UserFolder folder;
    const char* says;
  } cases[] = {
      {{dir.path() + "/missing", false}, "cannot be used: No such file or directory"},
      {{dir.path() + "/file", true}, "cannot be used: Not a directory"},
      {{dir.path() + "/file/telo", true}, "cannot be made: Not a directory"},
  };
  for (const auto& c : cases) {
    const platform::Result<> entered = platform::EnterUserFolder(c.folder);
    ASSERT_FALSE(entered) << c.folder.path;
    EXPECT_EQ(entered.Problem().text, "the folder of your files, " + c.folder.path + ", " + c.says);
    // A refused folder must leave the process where it was, or later relative names would land
    // elsewhere.
    EXPECT_EQ(platform::CurrentFolderName(), dir.path());
  }
  struct stat st {};
  EXPECT_NE(::stat((dir.path() + "/missing").c_str(), &st), 0);
}

}  // namespace
