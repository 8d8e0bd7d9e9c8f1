#include "platform/printer_spool.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <tuple>
#include <utility>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/files.h"
#include "support/kit_fixture.h"

namespace platform {
namespace {

using testing_support::TempDir;

// A temporary working directory with stand-ins for lpstat and lp in its bin/, which
// alone is on PATH (with the system's own directories after it only when asked).
class PrinterSpool : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    oldPath = path != nullptr ? std::optional<std::string>(path) : std::nullopt;
    std::filesystem::create_directory(dir_.path() + "/bin");
    setenv("PATH", (dir_.path() + "/bin:/usr/bin:/bin").c_str(), 1);
  }
  void TearDown() override {
    if (oldPath) setenv("PATH", oldPath->c_str(), 1);
  }
  void Script(const std::string& name, const std::string& body) {
    std::string file = dir_.path() + "/bin/" + name;
    dir_.Write("bin/" + name, "#!/bin/sh\n" + body);
    chmod(file.c_str(), 0755);
  }
  // An lpstat that names a default destination, and an lp that keeps its job and its
  // arguments in files and says what a real one says.
  void DefaultPrinter() {
    Script("lpstat", "echo 'system default destination: office'\n");
    Script("lp", "cat > \"$PWD/lp.job\"\necho \"$*\" > \"$PWD/lp.args\"\necho 'request id is office-1 (1 file(s))'\n");
  }

  TempDir dir_;
  std::optional<std::string> oldPath;
};

TEST(PrinterBytes, CodePage437BecomesUtf8AndLineEndsStay) {
  struct Case {
    std::string job, bytes;
  };
  const Case cases[] = {
      {"PLAIN TEXT", "PLAIN TEXT"},
      {"\xc9\xcd\xbb", "╔═╗"},
      {"5\x9b", "5¢"},
      {"A\r\nB\nC\f", "A\r\nB\nC\f"},
      {std::string("\x01\x09\x7f", 3), "☺○⌂"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrinterBytes(c.job), c.bytes) << c.bytes;
}

TEST_F(PrinterSpool, TheDefaultDestinationComesFromLpstat) {
  DefaultPrinter();
  EXPECT_EQ(DefaultPrintDestination(), "office");
  Script("lpstat", "echo 'no system default destination'\n");
  EXPECT_EQ(DefaultPrintDestination(), "");
  Script("lpstat", "echo 'system default destination: office'\nexit 1\n");
  EXPECT_EQ(DefaultPrintDestination(), "");
}

TEST_F(PrinterSpool, AJobGoesWholeToLpWhenThereIsADefaultDestination) {
  DefaultPrinter();
  SpoolPrintJob("RATES \xcd\xcd\r\nline 2\r\n\f");
  EXPECT_EQ(ReadWholeFile("lp.job"), "RATES ══\r\nline 2\r\n\f");
  EXPECT_EQ(ReadWholeFile("lp.args"), "\n");  // no options: the default destination
  EXPECT_FALSE(CanOpenForReading("LPT1.PRN"));
}

TEST_F(PrinterSpool, WithoutADefaultDestinationJobsAreAppendedToLpt1Prn) {
  Script("lpstat", "echo 'no system default destination'\n");
  Script("lp", "touch \"$PWD/lp.called\"\n");
  SpoolPrintJob("FIRST \xdb\r\n\f");
  SpoolPrintJob("SECOND\r\n\f");
  EXPECT_EQ(ReadWholeFile("LPT1.PRN"), "FIRST █\r\n\fSECOND\r\n\f");
  EXPECT_FALSE(CanOpenForReading("lp.called"));
}

TEST_F(PrinterSpool, WithoutLpstatJobsGoToLpt1Prn) {
  setenv("PATH", (dir_.path() + "/bin").c_str(), 1);  // nothing but the empty bin/
  SpoolPrintJob("ONLY\r\n");
  EXPECT_EQ(ReadWholeFile("LPT1.PRN"), "ONLY\r\n");
}

// The printer file never makes printing wait for ever: a FIFO that nobody reads fails at
// once, one whose reader takes nothing fails when the printer has taken nothing for the
// stall time; a printer device linked under the name takes the job.
TEST_F(PrinterSpool, APrinterFileThatTakesNothingEndsTheJobInTime) {
  setenv("PATH", (dir_.path() + "/bin").c_str(), 1);  // no lpstat: LPT1.PRN
  const auto codeAndSeconds = [](const std::function<void()>& job) {
    const auto start = std::chrono::steady_clock::now();
    std::optional<FailureCode> code;
    try {
      job();
    } catch (const RuntimeFailure& failure) {
      code = failure.code();
    }
    return std::make_pair(code, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  };
  ASSERT_EQ(mkfifo("LPT1.PRN", 0644), 0);
  auto [code, seconds] = codeAndSeconds([] { SpoolPrintJob("RATES\r\n\f"); });
  EXPECT_EQ(code, FailureCode::kDeviceUnavailable);
  EXPECT_LT(seconds, 1.0);

  const int reader = ::open("LPT1.PRN", O_RDONLY | O_NONBLOCK);  // opened, never read
  ASSERT_GE(reader, 0);
  std::tie(code, seconds) = codeAndSeconds([] { WritePrinterFile("LPT1.PRN", std::string(1 << 20, 'X'), 300); });
  ::close(reader);
  EXPECT_EQ(code, FailureCode::kDeviceTimeout);
  EXPECT_GE(seconds, 0.3);
  EXPECT_LT(seconds, 3.0);

  std::filesystem::remove("LPT1.PRN");
  ASSERT_EQ(symlink("/dev/null", "LPT1.PRN"), 0);
  std::tie(code, seconds) = codeAndSeconds([] { SpoolPrintJob(std::string(1 << 20, 'X')); });
  EXPECT_EQ(code, std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink("LPT1.PRN"));
}

TEST_F(PrinterSpool, AFailingLpIsADeviceFault) {
  struct Case {
    const char* name;
    const char* lp;  // nullptr: no lp at all
  };
  const Case cases[] = {
      {"lp fails", "cat > /dev/null\necho 'lp: Error - no such destination' >&2\nexit 1\n"},
      {"lp ends without reading", "exit 2\n"},
      {"lp dies", "kill -TERM $$\n"},
      {"no lp", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir_.path() + "/bin/lp");
    Script("lpstat", "echo 'system default destination: office'\n");
    if (c.lp != nullptr) Script("lp", c.lp);
    try {
      SpoolPrintJob(std::string(200000, 'X'));  // more than a pipe holds
      ADD_FAILURE() << "no failure";
    } catch (const RuntimeFailure& failure) {
      EXPECT_EQ(failure.code(), FailureCode::kDeviceFault);
    }
    EXPECT_FALSE(CanOpenForReading("LPT1.PRN"));
  }
}

}  // namespace
}  // namespace platform
