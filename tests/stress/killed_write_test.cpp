// SIGKILL at any moment of a write of the caller's setup leaves the old whole file or the
// new whole file, which the program's reader reads.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/files.h"
#include "shell/setup.h"
#include "support/kill_loop.h"
#include "support/kit_fixture.h"

namespace {

using testing_support::KilledWriter;
using testing_support::TempDir;

// Two setups that differ in every record, so that any mixture of them shows.
shell::SetupRecords Version(int version) {
  shell::SetupRecords records;
  for (std::size_t r = 0; r < records.size(); ++r)
    records[r] = (version % 2 == 0 ? "EVEN " : "ODD ") + std::to_string(r + 1) + std::string(r, '*');
  return records;
}

std::string CheckSetupIsWhole() {
  std::string bytes = platform::ReadWholeFile(shell::kSetupFile);
  if (bytes.size() != 480) return "the file holds " + std::to_string(bytes.size()) + " bytes";
  auto stored = shell::ReadSetupFile();
  if (!stored) return "the reader finds no setup";
  if (*stored != Version(0) && *stored != Version(1)) return "the records mix two setups: " + (*stored)[0] + " / " + (*stored)[15];
  return "";
}

TEST(KilledWrites, TheSetupIsAlwaysTheOldOrTheNewWholeFile) {
  TempDir dir;
  shell::WriteSetupFile(Version(1));
  KilledWriter setup{[](int version) { shell::WriteSetupFile(Version(version)); }, CheckSetupIsWhole,
                     shell::kSetupFile};
  auto figures = testing_support::RunKillLoop(setup, testing_support::Kills(40), 0.05);
  EXPECT_EQ(figures.fault, "");
  EXPECT_EQ(figures.kills, testing_support::Kills(40));
  // The loop proves something only when kills land inside writes; each later write
  // removes what a killed one left, so leftovers never pile up.
  EXPECT_GT(figures.mid_write, 0);
  EXPECT_LE(figures.max_leftovers, 1);
  std::printf("%d kills, %d inside a write\n", figures.kills, figures.mid_write);
}

TEST(KilledWrites, TheLoopCatchesAWriterThatWritesInPlace) {
  // What the loop is for: a file written over in place is half old, half new, or short,
  // when the writer dies in the middle.
  TempDir dir;
  shell::WriteSetupFile(Version(1));
  auto in_place = [](int version) {
    std::string bytes;
    for (const std::string& value : Version(version)) {
      std::string record = value;
      record.resize(30, ' ');
      bytes += record;
    }
    int fd = ::open(shell::kSetupFile, O_WRONLY | O_TRUNC);
    for (std::size_t half = 0; half < 2; ++half) {
      ssize_t ignored = ::write(fd, bytes.data() + half * 240, 240);
      (void)ignored;
      ::fsync(fd);
    }
    ::close(fd);
  };
  KilledWriter careless{in_place, CheckSetupIsWhole, shell::kSetupFile};
  EXPECT_NE(testing_support::RunKillLoop(careless, 200, 0.05).fault, "");
}

}  // namespace
