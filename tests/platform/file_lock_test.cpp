#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <optional>

#include "support/kit_fixture.h"
#include "support/other_copy.h"

namespace platform {
namespace {

using testing_support::OtherCopy;

// A lock held by another process refuses this one until that process lets it go, however
// it ends; the lock file stays for the next.
TEST(FileLock, AnotherProcessHoldsItUntilItEnds) {
  testing_support::TempDir dir;
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "ended");
    OtherCopy other([killed](const OtherCopy::Pause& pause) {
      std::optional<FileLock> lock = FileLock::TryLock("TELODIR3.BIN");
      if (!lock) throw 0;
      pause();
      if (killed) raise(SIGKILL);
    });
    ASSERT_TRUE(other.Paused());
    EXPECT_FALSE(FileLock::TryLock("TELODIR3.BIN"));
    EXPECT_TRUE(FileLock::TryLock("FASTTELO.BIN"));  // each file has a lock of its own
    EXPECT_EQ(other.Finish(), killed ? 255 : 0);
    std::optional<FileLock> mine = FileLock::TryLock("TELODIR3.BIN");
    EXPECT_TRUE(mine);
  }
}

}  // namespace
}  // namespace platform
