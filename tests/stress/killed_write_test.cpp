// SIGKILL at any moment of a write of the caller's setup leaves the old whole file or the
// new whole file, which the program's reader reads.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/files.h"
#include "refdata/abbreviations.h"
#include "refdata/setup_values.h"
#include "refdata/setup_file.h"
#include "support/kill_loop.h"
#include "support/kit_fixture.h"
#include "refdata/san_diego.h"

namespace {

using testing_support::KilledWriter;
using testing_support::TempDir;

// Two setups that differ in every stored text, so that any mixture of them shows.
refdata::SetupValues Version(int version) {
  const std::string v = version % 2 == 0 ? "EVEN" : "ODD";
  refdata::SetupValues setup;
  setup.userName = v + " CALLER";
  setup.areaCode = refdata::AreaCode(version % 2 == 0 ? 619 : 212);
  setup.prefix = "555";
  setup.lineNumber = version % 2 == 0 ? "0142" : "1234";
  setup.city = v + " CITY";
  setup.stateAbbreviation = version % 2 == 0 ? "CA" : "NY";
  setup.homeLetter = version % 2 == 0 ? "H" : "B";
  setup.countryCode = v;
  setup.longitude = version % 2 == 0 ? refdata::kSanDiego.longitude : 73.94f;
  setup.latitude = version % 2 == 0 ? refdata::kSanDiego.latitude : 40.67f;
  setup.timeZone = version % 2 == 0 ? -8 : -5;
  setup.modemPort = version % 2 == 0 ? "1" : "2";
  setup.foreground = version % 2 == 0 ? 14 : 7;
  setup.background = version % 2 == 0 ? 1 : 0;
  setup.localExchange = version % 2 == 0;
  return setup;
}

// Every stored field of the setup, as one text to compare.
std::string Stored(const refdata::SetupValues& s) {
  return s.userName + "|" + s.areaCode.Text() + s.prefix + s.lineNumber + "|" + s.city + "|" + s.stateAbbreviation + "|" +
         s.stateName + "|" + s.homeLetter + "|" + s.countryCode + "|" + std::to_string(s.longitude) + "|" +
         std::to_string(s.latitude) + "|" + std::to_string(s.timeZone) + "|" + s.modemPort + "|" +
         std::to_string(s.foreground) + "|" + std::to_string(s.background) + "|" + std::to_string(s.localExchange);
}

void WriteAbbreviations(const TempDir& dir) { dir.Write("ABBREV.DAT", "2\nCA,CALIFORNIA\nNY,\"NEW YORK\"\n"); }

std::string CheckSetupIsWhole() {
  std::string bytes = platform::ReadWholeFile(refdata::kSetupFile);
  if (bytes.size() != 480) return "the file holds " + std::to_string(bytes.size()) + " bytes";
  refdata::AbbreviationTable abbreviations;
  auto stored = refdata::ReadSetupFile(abbreviations);
  if (!stored) return "the reader finds no setup";
  refdata::SetupValues even = Version(0), odd = Version(1);
  even.stateName = "CALIFORNIA";
  odd.stateName = "NEW YORK";
  if (Stored(*stored) != Stored(even) && Stored(*stored) != Stored(odd)) return "a setup that was never written: " + Stored(*stored);
  return "";
}

TEST(KilledWrites, TheSetupIsAlwaysTheOldOrTheNewWholeFile) {
  TempDir dir;
  WriteAbbreviations(dir);
  refdata::WriteSetupFile(Version(1));
  ASSERT_EQ(CheckSetupIsWhole(), "");
  KilledWriter setup{[](int version) { refdata::WriteSetupFile(Version(version)); }, CheckSetupIsWhole,
                     refdata::kSetupFile};
  auto figures = testing_support::RunKillLoop(setup, testing_support::Kills(40), 0.05);
  EXPECT_EQ(figures.fault, "");
  EXPECT_EQ(figures.kills, testing_support::Kills(40));
  // The loop proves something only when kills land inside writes; each later write
  // removes what a killed one left, so leftovers never pile up.
  EXPECT_GT(figures.midWrite, 0);
  EXPECT_LE(figures.maxLeftovers, 1);
  std::printf("%d kills, %d inside a write\n", figures.kills, figures.midWrite);
}

TEST(KilledWrites, TheLoopCatchesAWriterThatWritesInPlace) {
  // What the loop is for: a file written over in place is half old, half new, or short,
  // when the writer dies in the middle.
  TempDir dir;
  WriteAbbreviations(dir);
  refdata::WriteSetupFile(Version(0));
  const std::string even = platform::ReadWholeFile(refdata::kSetupFile);
  refdata::WriteSetupFile(Version(1));
  const std::string odd = platform::ReadWholeFile(refdata::kSetupFile);
  auto inPlace = [&](int version) {
    const std::string& bytes = version % 2 == 0 ? even : odd;
    int fd = ::open(refdata::kSetupFile, O_WRONLY | O_TRUNC);
    for (std::size_t half = 0; half < 2; ++half) {
      ssize_t ignored = ::write(fd, bytes.data() + half * 240, 240);
      (void)ignored;
      ::fsync(fd);
    }
    ::close(fd);
  };
  KilledWriter careless{inPlace, CheckSetupIsWhole, refdata::kSetupFile};
  EXPECT_NE(testing_support::RunKillLoop(careless, 200, 0.05).fault, "");
}

}  // namespace
