/*
 * Checks a file of fixed-length records numbered from 1: how opening creates or refuses it, and
 * which reads and writes it accepts.
 */
#include "platform/record_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/failure.h"
#include "platform/files.h"
#include "support/kit_fixture.h"

namespace {

TEST(RecordStore, CreatesAMissingFileAndCountsWholeRecordsOnly) {
  testing_support::TempDir dir;
  {
    platform::RecordStore store("NEW.BIN", 4);
    EXPECT_EQ(store.RecordCount(), 0);
  }
  EXPECT_TRUE(platform::CanOpenForReading("NEW.BIN"));
  // Ten bytes at four a record make two whole records; the last two bytes are not counted.
  dir.Write("OLD.BIN", "aaaabbbbcc");
  platform::RecordStore store("OLD.BIN", 4);
  EXPECT_EQ(store.RecordCount(), 2);
  EXPECT_EQ(store.Read(2), "bbbb");
  store.Write(1, "AAAA");
  // Record 3 starts at byte 8, so it replaces "cc" and the file grows to 12 bytes.
  store.Write(3, "CCCC");  // over the stray bytes
  EXPECT_EQ(platform::ReadWholeFile("OLD.BIN"), "AAAAbbbbCCCC");
  // With three records, number 5 would leave a gap at 4.
  EXPECT_THROW(store.Write(5, "EEEE"), std::out_of_range);
  // Five characters do not fit a length of four.
  EXPECT_THROW(store.Write(1, "short"), std::out_of_range);
}

TEST(RecordStore, AnythingButARegularFileIsRefusedWithoutWaiting) {
  testing_support::TempDir dir;
  ASSERT_EQ(::mkdir("FOLDER.BIN", 0755), 0);
  // A plain blocking open of a FIFO waits for its other end, which would hang the test here.
  ASSERT_EQ(::mkfifo("PIPE.BIN", 0644), 0);
  for (const char* name : {"FOLDER.BIN", "PIPE.BIN"}) {
    SCOPED_TRACE(name);
    try {
      platform::RecordStore store(name, 4);
      ADD_FAILURE() << "opened";
    } catch (const platform::RuntimeFailure& failure) {
      EXPECT_EQ(failure.code(), platform::FailureCode::kPathFileAccessError);
    }
  }
}

}  // namespace
