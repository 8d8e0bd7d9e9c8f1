/*
 * Checks how a reference file's name becomes the path to open. The first test settles which folder
 * counts as the data folder, and the second builds on it, pointing TELO_DATA at a scratch folder
 * and resolving names against both that folder and the current directory.
 */
#include "platform/data_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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
  // The cast is needed because the loop variable's list cannot be deduced from a bare nullptr
  // beside a string literal.
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    ScopedEnv env("TELO_DATA", unset);
    EXPECT_EQ(platform::DataFolder(), platform::InstalledDataFolder());
  }
  EXPECT_NE(platform::InstalledDataFolder().find("/share/telo"), std::string::npos);
}

TEST(DataFolder, AFileOfTheCurrentDirectoryWinsAndAMissingOneComesFromTheDataFolder) {
  TempDir dir;
  // Made by relative name, so the temporary directory must already be the current one.
  ASSERT_EQ(::mkdir("data", 0755), 0);
  dir.Write("data/HOUR.DAT", "installed");
  dir.Write("data/HELP.DAT", "installed");
  dir.Write("HELP.DAT", "own");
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
  // The two contents differ, so reading them proves which copy was opened, not just which name was
  // returned.
  EXPECT_EQ(platform::ReadWholeFile(platform::ReferenceFile("HOUR.DAT")), "installed");
  EXPECT_EQ(platform::ReadWholeFile(platform::ReferenceFile("HELP.DAT")), "own");
}

}  // namespace
