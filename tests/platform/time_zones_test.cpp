#include "platform/time_zones.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "support/kit_fixture.h"

namespace platform {
namespace {

// `body` in a child that the alarm ends if a zone file blocks it; its exit status, or 255
// when the alarm (or anything else) ended it.
int InChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(10);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// A FIFO where a zone file should be once blocked in open for ever: it is a missing zone.
TEST(TimeZones, AZoneFileThatIsAFifoIsAMissingZone) {
  testing_support::TempDir dir;
  ASSERT_EQ(::mkdir("zones", 0755), 0);
  ASSERT_EQ(::mkdir("zones/Test", 0755), 0);
  ASSERT_EQ(::mkfifo("zones/Test/Pipe", 0644), 0);
  ASSERT_EQ(::mkdir("zones/Test/Folder", 0755), 0);
  const std::string pipe = dir.path() + "/zones/Test/Pipe";
  const std::string zones = dir.path() + "/zones";
  EXPECT_EQ(InChild([&] {
              ::setenv("TZDIR", zones.c_str(), 1);
              return TimeZone::Load("Test/Pipe") || TimeZone::Load("Test/Folder") ? 1 : 0;
            }),
            0);
  // TZ naming a FIFO: the machine's clock is Greenwich time, for the zone library and for
  // the C library's local time alike.
  EXPECT_EQ(InChild([&] {
              ::setenv("TZ", pipe.c_str(), 1);
              GuardMachineZone();
              const time_t t = 1000000000;
              tm local{};
              ::localtime_r(&t, &local);
              return local.tm_gmtoff == 0 && TimeZone::MachineLocal().At(t).utcOffsetSeconds == 0 ? 0 : 1;
            }),
            0);
  // A zone of the database keeps loading.
  EXPECT_EQ(InChild([&] {
              ::setenv("TZ", "America/New_York", 1);
              GuardMachineZone();
              const std::optional<TimeZone> zone = TimeZone::Load("America/New_York");
              return zone && zone->At(1000000000).utcOffsetSeconds == -4 * 3600 &&
                             TimeZone::MachineLocal().At(1000000000).utcOffsetSeconds == -4 * 3600
                         ? 0
                         : 1;
            }),
            0);
}

}  // namespace
}  // namespace platform
