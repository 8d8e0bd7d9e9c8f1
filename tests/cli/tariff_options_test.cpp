// telo --tariff-export and --tariff-import in a folder of small reference files: a
// hand-made tariff taken in is priced by --price like any other service; a refused one
// changes no file.
#include "cli/tariff_options.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "cli/command_line_fixture.h"
#include "cli/command_line.h"
#include "platform/files.h"
#include "support/kit_fixture.h"
#include "support/tariff_fixture.h"
#include "support/reference_records.h"

namespace {

const char kHours[] = "** DAY,NIGHT\nLDR,\"8 AM to 5 PM, Monday through Friday\",other times\n** END\n";

const std::string kTariff = testing_support::kHandMadeTariff;

class TariffOptionsTest : public CommandLineTest {
 protected:
  TariffOptionsTest() {
    dir.Write("ABBREV.DAT", "1\nCO,COLORADO\n");
    dir.Write("HOUR.DAT", kHours);
    // Denver, 834 miles from San Diego, priced by distance; Boulder by key K.
    dir.Write("AREACODE.BIN", testing_support::AreaFile({
                                  {"303", "D", "*", "DENVER", "CO", "10499", " 3974", " -7"},
                                  {"303", "D", "K", "BOULDER", "CO", "10527", " 4001", " -7"},
                              }));
    dir.Write("INTERRTS.BIN", testing_support::RateFile({{"BASE,*", "890701, 1, 60, 60,LDR", "COMMENT",
                                                          {"*, 12500, 5000, 5000, 5000, 5000", "K, 0, 100, 100"}}}));
  }
};

TEST_F(TariffOptionsTest, AHandMadeTariffIsPricedByItsBandAndPeriod) {
  dir.Write("my.tariff", kTariff + "row = [\"K\", 0, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00]\n");
  ASSERT_EQ(Run({"--tariff-import", "my.tariff"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(out.str(), "MY PLAN in INTERRTS.BIN, period texts added to HOUR.DAT as T1\n");
  // Denver lies in the second band (501 to 1000 miles). Three minutes at 10:30 on a
  // Tuesday: 30 cents and two minutes at 20, $0.70; at 18:00, 18 + 2 x 12 = $0.42; at
  // 23:30, 10 + 2 x 7.5 = $0.25.
  const std::vector<std::pair<std::string, std::string>> calls = {
      {"10:30", "MY PLAN,1,1,DAY,1,0.3000,0.2000,0.7000,0.7000,0"},
      {"18:00", "MY PLAN,1,1,EVENING,1,0.1800,0.1200,0.4200,0.4200,0"},
      {"23:30", "MY PLAN,1,1,NIGHT,1,0.1000,0.0750,0.2500,0.2500,0"},
  };
  for (const auto& [at, row] : calls) {
    ASSERT_EQ(Run({"--price", "303", "--city", "DENVER", "--csv", "--at", at, "--minutes", "3"}), cli::kQueryDone)
        << err.str();
    EXPECT_NE(out.str().find(row), std::string::npos) << at << "\n" << out.str();
  }
  // Out again, it reads as it was taken in (the key found in HOUR.DAT now).
  ASSERT_EQ(Run({"--tariff-export", "MY PLAN", "out.tariff"}), cli::kQueryDone) << err.str();
  const std::string exported = platform::ReadWholeFile("out.tariff");
  EXPECT_NE(exported.find("period_key = \"T1\"\n"), std::string::npos) << exported;
  EXPECT_NE(exported.find("row = [\"*\", 1000, 30.00, 20.00, 18.00, 12.00, 10.00, 7.50]\n"), std::string::npos);
  const std::string rates = platform::ReadWholeFile("INTERRTS.BIN");
  ASSERT_EQ(Run({"--tariff-import", "out.tariff"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(platform::ReadWholeFile("INTERRTS.BIN"), rates);
}

TEST_F(TariffOptionsTest, RefusedInputChangesNoFile) {
  dir.Write("my.tariff", kTariff);  // no row for Boulder's key K
  dir.Write("binary.tariff", std::string("\x7f" "ELF\0\0", 6));
  dir.Write("cut.tariff", kTariff.substr(0, 200));
  std::string elsewhere = kTariff;
  elsewhere.replace(elsewhere.find("INTERRTS.BIN"), 12, "../INTERRTS.BIN");
  dir.Write("other.tariff", elsewhere);
  std::string overlapping = kTariff;
  overlapping.replace(overlapping.find("5 PM to 11 PM, Monday through Friday"), 36, "5 PM to 11 PM daily");
  dir.Write("overlapping.tariff", overlapping);
  const std::string rates = platform::ReadWholeFile("INTERRTS.BIN");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  };
  const std::vector<Case> cases = {
      {{"--tariff-import", "my.tariff"}, cli::kQueryNotTariff, "no row for the keys that the places of BASE use: K"},
      {{"--tariff-import", "binary.tariff"}, cli::kQueryNotTariff, "binary bytes"},
      {{"--tariff-import", "cut.tariff"}, cli::kQueryNotTariff, "cut.tariff: missing: period_names, period_descriptions, note, reach, row (a cut file?)"},
      {{"--tariff-import", "none.tariff"}, cli::kQueryMissingFile, "cannot be opened"},
      // Two periods that claim one hour: the hours named, with the line of the descriptions.
      {{"--tariff-import", "overlapping.tariff"}, cli::kQueryNotTariff,
       "overlapping.tariff:9: EVENING and NIGHT both claim Saturday 17:00 to Saturday 23:00"},
      {{"--tariff-export", "NO SUCH PLAN"}, cli::kQueryNotTariff, "no service NO SUCH PLAN in INTERRTS.BIN"},
      {{"--tariff-export", "BASE", "--kind", "international", "--state", "CO"}, cli::kQueryUsage, "--state"},
      {{"--tariff-export", "BASE", "--kind", "international"}, cli::kQueryMissingFile, "INTLRTS.BIN is missing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.status) << c.says;
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_EQ(err.str().rfind("telo: ", 0), 0u) << err.str();
  }
  // One line for each error, with the line it is on.
  Run({"--tariff-import", "cut.tariff"});
  const std::string lines = err.str();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
  EXPECT_NE(lines.find("telo: cut.tariff:8: period_names: a text without its closing double quote\n"),
            std::string::npos)
      << lines;
  Run({"--tariff-import", "other.tariff"});
  EXPECT_NE(err.str().find("file names no rate file"), std::string::npos) << err.str();
  EXPECT_EQ(platform::ReadWholeFile("INTERRTS.BIN"), rates);
  EXPECT_EQ(platform::ReadWholeFile("HOUR.DAT"), kHours);
}

// An export writes a file: a FIFO or a folder under the name (or at the end of its link)
// is refused with one line naming it and is left as it was.
TEST_F(TariffOptionsTest, AnExportNeverReplacesWhatIsNoFile) {
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  ASSERT_EQ(::mkdir("folder", 0755), 0);
  ASSERT_EQ(::symlink("pipe", "x.tariff"), 0);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"pipe", "telo: pipe: not a regular file (run-time failure 75)\n"},
      {"folder", "telo: folder: not a regular file (run-time failure 75)\n"},
      {"x.tariff", "telo: x.tariff (a link to pipe): not a regular file (run-time failure 75)\n"},
  };
  for (const auto& [target, said] : cases) {
    EXPECT_EQ(Run({"--tariff-export", "BASE", target}), cli::kQueryFailed) << target;
    EXPECT_EQ(err.str(), said);
  }
  struct stat st {};
  ASSERT_EQ(::stat("pipe", &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::lstat("x.tariff", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// Two imports started together in one folder: each reads HOUR.DAT and the rate file only
// after the other has written them, so that both services are there, each on a period key
// whose texts are its own.
TEST_F(TariffOptionsTest, TwoImportsAtOnceLoseNothing) {
  auto tariffOf = [](const std::string& service, const std::string& period) {
    std::string t = kTariff + "row = [\"K\", 0, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00]\n";
    t.replace(t.find("MY PLAN"), 7, service);
    t.replace(t.find("\"DAY\""), 5, "\"" + period + "\"");
    return t;
  };
  dir.Write("a.tariff", tariffOf("PLAN A", "ADAY"));
  dir.Write("b.tariff", tariffOf("PLAN B", "BDAY"));
  const std::string rates = platform::ReadWholeFile("INTERRTS.BIN");
  for (int trial = 0; trial < 10; ++trial) {
    platform::ReplaceFile("INTERRTS.BIN", rates);
    platform::ReplaceFile("HOUR.DAT", kHours);
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (const char* file : {"a.tariff", "b.tariff"}) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(go[1]);
        char c;
        (void)!::read(go[0], &c, 1);  // both start when the pipe closes
        std::ostringstream o, e;
        ::_exit(cli::ImportTariff(file, o, e));
      }
      children.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (pid_t pid : children) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << trial;
    }
    for (const auto& [service, period] : {std::pair{"PLAN A", "ADAY"}, std::pair{"PLAN B", "BDAY"}}) {
      ASSERT_EQ(Run({"--tariff-export", service}), cli::kQueryDone) << trial << " " << service << err.str();
      EXPECT_NE(out.str().find("period_names = [\"" + std::string(period) + "\""), std::string::npos)
          << trial << "\n" << out.str();
    }
  }
}

}  // namespace
