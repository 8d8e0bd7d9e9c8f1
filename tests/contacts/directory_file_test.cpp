/*
 * Exercises opening, reading, writing, marking and closing a contacts directory through real files
 * in a temporary folder. Each scenario first writes the files a visit would find, then opens the
 * directory with a feedback recorder, and finally compares record counts, exact file bytes,
 * messages and progress values. Opening may convert an older layout or copy a default; closing
 * compacts the file only after the state has been set modified. Disk-limit failures run in a
 * forked child, and the parent then inspects the files left behind.
 */
#include "contacts/directory_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/failure.h"
#include "platform/files.h"
#include "contacts/directory_fixture.h"
#include "support/kit_fixture.h"

namespace {

using contacts::DirectoryRecord;
using testing_support::TempDir;

using directory_testing::Pad;
using directory_testing::Record;
using directory_testing::Records;

// The older layouts, eight fields at their widths.
std::string OldRecord(const std::vector<std::string>& fields, const std::vector<std::size_t>& widths) {
  // The loop runs over the widths, so a record has its full length even when few fields are given;
  // missing ones become blanks and long ones are cut.
  std::string out;
  for (std::size_t i = 0; i < widths.size(); ++i) out += Pad(i < fields.size() ? fields[i] : "", widths[i]);
  return out;
}
// Parentheses matter here: they give eight elements of 30, a 240-byte record, where braces would
// give the two elements 8 and 30.
const std::vector<std::size_t> kTelodir2Widths(8, 30);
// These widths add up to 125 bytes a record.
const std::vector<std::size_t> kTelodirWidths = {10, 15, 25, 20, 15, 15, 10, 15};

struct Seen {
  std::vector<std::string> messages;
  std::vector<float> progress;
  // Both callbacks hold a pointer to this object, so it must stay in place and outlive their use.
  // The message is copied into a string because the view may not last beyond the call.
  contacts::Feedback feedback() {
    return {[this](std::string_view m) { messages.emplace_back(m); }, [this](float f) { progress.push_back(f); }};
  }
};

// A relative name is looked up in the current working directory, which the tests expect to be the
// temporary folder.
bool Exists(const std::string& name) { return std::filesystem::exists(name); }

// One starting folder and what opening must make of it. Names in `kept` must still exist, with
// their starting bytes unless it is TELODIR3.BIN; names in `gone` must not exist.
struct OpenCase {
  const char* what;
  std::map<std::string, std::string> files;
  std::int64_t count;
  std::string firstRecord;  // expected record 1 of TELODIR3.BIN ("" when none)
  std::vector<std::string> messages;
  std::vector<std::string> kept, gone;
};

TEST(OpenDirectory, ConvertsOrCopiesOnlyWhileTheDirectoryIsEmpty) {
  // Three records here against five in the other old file, so the resulting count shows which
  // source was converted.
  const std::string telodir23 = OldRecord({"Ann", "Smith", "Acme", "1 Main St", "San Diego", "CA", "92101", "555-0101"},
                                           kTelodir2Widths) +
                                 OldRecord({"Bo"}, kTelodir2Widths) + OldRecord({"Cy"}, kTelodir2Widths);
  std::string telodir5;
  for (int k = 0; k < 5; ++k) telodir5 += OldRecord({"Old" + std::to_string(k)}, kTelodirWidths);
  // The first two names fill their 10 and 15 bytes exactly, so a field read one byte off would
  // show up in the expected record.
  const std::string telodir2 = OldRecord({"Annabellex", "Longlastname123", "Company", "Street", "City", "State", "Zip",
                                           "Phone"},
                                          kTelodirWidths) +
                                OldRecord({"B"}, kTelodirWidths);
  const std::string converting = "CONVERTING TELO DIRECTORY TO NEW FORMAT...";
  // The short files sit below one whole record: 100 and 239 bytes against 240, and 124 against
  // 125. In the 391-byte case, 391 / 390 gives one record and one stray byte.
  const std::vector<OpenCase> cases = {
      {"TELODIR2 wins over TELODIR; both stay",
       {{"TELODIR2.BIN", telodir23}, {"TELODIR.BIN", telodir5}},
       3,
       Record({"Ann", "Smith", "Acme", "1 Main St", "San Diego", "CA", "92101", "555-0101"}),
       {converting},
       {"TELODIR2.BIN", "TELODIR.BIN"},
       {}},
      {"TELODIR alone: its narrow fields padded to 30",
       {{"TELODIR.BIN", telodir2}},
       2,
       Record({"Annabellex", "Longlastname123", "Company", "Street", "City", "State", "Zip", "Phone"}),
       {converting},
       {"TELODIR.BIN"},
       {}},
      {"a TELODIR2 without a whole record is deleted",
       {{"TELODIR2.BIN", std::string(100, 'x')}, {"TELODIR3.BIN", ""}},
       0,
       "",
       {},
       {"TELODIR3.BIN"},
       {"TELODIR2.BIN"}},
      {"both old files without records are deleted, then the default is copied",
       {{"TELODIR2.BIN", std::string(239, 'x')}, {"TELODIR.BIN", std::string(124, 'x')},
        {"TELODIR.DEF", Records(1, "Def")}},
       1,
       Record({"Def1", "Last1", "Co"}),
       {"COPYING DEFAULT TELO DIRECTORY..."},
       {"TELODIR.DEF"},
       {"TELODIR2.BIN", "TELODIR.BIN"}},
      {"a 391-byte directory holds one record and is left alone",
       {{"TELODIR3.BIN", Records(1, "Own") + "z"}, {"TELODIR2.BIN", telodir23}, {"TELODIR.DEF", Records(2, "Def")}},
       1,
       Record({"Own1", "Last1", "Co"}),
       {},
       {"TELODIR2.BIN"},
       {}},
      {"a scratch file left by a stop is never read",
       {{"TELODIR.TMP", Records(3, "Tmp")}, {"TELODIR.DEF", Records(2, "Def")}},
       2,
       Record({"Def1", "Last1", "Co"}),
       {"COPYING DEFAULT TELO DIRECTORY..."},
       {},
       {}},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps the files of one case from deciding the next.
    TempDir dir;
    for (const auto& [name, bytes] : c.files) dir.Write(name, bytes);
    Seen seen;
    contacts::DirectoryState state = *contacts::OpenDirectory(seen.feedback());
    EXPECT_EQ(state.RecordCount(), c.count);
    // Converting or copying while opening does not count as a modification, so closing would have
    // no reason to compact.
    EXPECT_FALSE(state.Modified());
    EXPECT_EQ(seen.messages, c.messages);
    ASSERT_TRUE(Exists("TELODIR3.BIN"));
    std::string file = platform::ReadWholeFile("TELODIR3.BIN");
    if (c.firstRecord.empty()) {
      EXPECT_EQ(file, "");
    } else {
      // The record is checked twice, as raw bytes on the disk and as read back through the state.
      EXPECT_EQ(file.substr(0, 390), c.firstRecord);
      EXPECT_EQ(contacts::RecordBytes(state.Read(1)), c.firstRecord);
    }
    for (const std::string& name : c.kept) {
      EXPECT_TRUE(Exists(name)) << name;
      // TELODIR3.BIN is left out because opening may fill it. The count check comes first because
      // `at` throws for a name that was not among the starting files.
      if (c.files.count(name) && name != "TELODIR3.BIN") EXPECT_EQ(platform::ReadWholeFile(name), c.files.at(name));
    }
    for (const std::string& name : c.gone) EXPECT_FALSE(Exists(name)) << name;
  }
}

TEST(OpenDirectory, ConvertedRecordsHaveBlankNotesAndProgressPerRecord) {
  TempDir dir;
  // Two 240-byte records and two stray bytes: the tail is dropped, and the new file is 2 * 390 =
  // 780 bytes.
  dir.Write("TELODIR2.BIN", OldRecord({"A", "B"}, kTelodir2Widths) + OldRecord({"C", "D"}, kTelodir2Widths) + "xx");
  Seen seen;
  contacts::DirectoryState state = *contacts::OpenDirectory(seen.feedback());
  ASSERT_EQ(state.RecordCount(), 2);
  EXPECT_EQ(platform::FileLength("TELODIR3.BIN"), 780);
  EXPECT_EQ(state.Read(2)[contacts::kLastName], Pad("D", 30));
  for (int i = contacts::kNote1; i < contacts::kFieldCount; ++i) EXPECT_EQ(state.Read(2)[i], std::string(30, ' '));
  EXPECT_EQ(seen.progress, (std::vector<float>{0, 0.5f, 1}));
}

TEST(OpenDirectory, DefaultCopyProgressCountsOneStepMore) {
  TempDir dir;
  dir.Write("TELODIR.DEF", Records(4, "Def"));
  Seen seen;
  contacts::DirectoryState state = *contacts::OpenDirectory(seen.feedback());
  EXPECT_EQ(state.RecordCount(), 4);
  // Four records move the bar in fifths, with the final 1 as the extra step. The floats are
  // compared exactly, so they are written as divisions; adding up 0.2 could differ in the last
  // bit.
  EXPECT_EQ(seen.progress, (std::vector<float>{0, 1 / 5.f, 2 / 5.f, 3 / 5.f, 4 / 5.f, 1}));
  EXPECT_EQ(platform::ReadWholeFile("TELODIR.DEF"), Records(4, "Def"));
  EXPECT_EQ(platform::ReadWholeFile("TELODIR3.BIN"), Records(4, "Def"));
}

TEST(OpenDirectory, NothingAnywhereGivesAnEmptyDirectoryAndAFullBar) {
  TempDir dir;
  Seen seen;
  contacts::DirectoryState state = *contacts::OpenDirectory(seen.feedback());
  EXPECT_EQ(state.RecordCount(), 0);
  EXPECT_TRUE(seen.messages.empty());
  // A single 1 with no 0 before it: there were no records to count.
  EXPECT_EQ(seen.progress, (std::vector<float>{1}));
  EXPECT_TRUE(Exists("TELODIR3.BIN"));
}

// An import brings the user's own entries: with no directory and no older one, the
// delivered one stays where it is and the visit opens on an empty directory.
TEST(OpenDirectory, LeavingTheDefaultOpensAnEmptyDirectory) {
  TempDir dir;
  dir.Write("TELODIR.DEF", Records(2, "Def"));
  Seen seen;
  contacts::DirectoryState state = *contacts::OpenDirectory(seen.feedback(), contacts::DefaultDirectory::kLeave);
  EXPECT_EQ(state.RecordCount(), 0);
  EXPECT_TRUE(seen.messages.empty());
  EXPECT_EQ(platform::ReadWholeFile("TELODIR3.BIN"), "");
}

TEST(DeletionMark, LiveEntryAndFreeSlotAreDifferentTests) {
  struct Case {
    const char* last;
    bool live, free;
  };
  // The two tests are not opposites. A mark with blanks around it is both live and free, while
  // "*Smith" is neither, so code must ask the question it means rather than negate the other.
  for (const Case& c : std::vector<Case>{{"Smith", true, false},
                                         {"*", false, true},
                                         {"   *   ", true, true},
                                         {"*Smith", false, false},
                                         {"", true, false}}) {
    SCOPED_TRACE(c.last);
    DirectoryRecord record = contacts::RecordFromBytes(Record({"Ann", c.last}));
    EXPECT_EQ(contacts::IsLiveEntry(record), c.live);
    EXPECT_EQ(contacts::IsFreeSlot(record), c.free);
  }
  DirectoryRecord record = contacts::RecordFromBytes(Record({"Ann", "Smith", "Acme"}));
  contacts::MarkDeleted(record);
  EXPECT_EQ(contacts::RecordBytes(record), Record({"Ann", "*", "Acme"}));
}

TEST(FieldBytes, CutOrPaddedTo30) {
  EXPECT_EQ(contacts::FieldBytes("abc"), Pad("abc", 30));
  EXPECT_EQ(contacts::FieldBytes(std::string(45, 'q')), std::string(30, 'q'));
  // Values are cut to the field width here too, and the fields not given still count towards the
  // 390 bytes.
  DirectoryRecord record = contacts::RecordFromValues({std::string(40, 'x'), "Lee"});
  EXPECT_EQ(contacts::RecordBytes(record).size(), 390u);
  EXPECT_EQ(record[0], std::string(30, 'x'));
}

// What deleting in the directory menu does to the file and the visit.
void DeleteInPlace(contacts::DirectoryState& state, std::initializer_list<int> records) {
  // Records are numbered from 1, and each is written back to its own slot, so the numbers stay
  // valid throughout the loop.
  for (int k : records) {
    DirectoryRecord record = state.Read(k);
    contacts::MarkDeleted(record);
    state.Write(k, record);
  }
  // Writing a record does not set this by itself; without it, closing would leave the marked
  // records in the file.
  state.SetModified();
}

// GoogleTest builds a new fixture object for each test, so folder and recorder start empty. The
// recorder also outlives a state declared in the test body.
class Visit : public ::testing::Test {
 protected:
  TempDir dir;
  Seen seen;
};

TEST_F(Visit, CompactionKeepsLiveEntriesInOrderAndReplacesTheFileWhole) {
  dir.Write("TELODIR3.BIN", Records(6, "N"));
  dir.Write("TELODIR.TMP", "left over from a stop");
  contacts::DirectoryState state = *contacts::OpenDirectory(seen.feedback());
  DeleteInPlace(state, {2, 5});
  // The deletions are on the disk at once, one whole record each.
  EXPECT_EQ(platform::ReadWholeFile("TELODIR3.BIN").substr(390 + 30, 30), Pad("*", 30));
  contacts::CloseDirectory(state, seen.feedback());
  std::string expected;
  for (int k : {1, 3, 4, 6}) expected += Record({"N" + std::to_string(k), "Last" + std::to_string(k), "Co"});
  EXPECT_EQ(platform::ReadWholeFile("TELODIR3.BIN"), expected);
  // The same recorder served the opening, so an exact match also shows that opening a filled
  // directory reports nothing.
  EXPECT_EQ(seen.messages, (std::vector<std::string>{"REPLACING TELO DIRECTORY..."}));
  EXPECT_EQ(seen.progress, (std::vector<float>{0, 1 / 9.f, 2 / 9.f, 3 / 9.f, 4 / 9.f, 5 / 9.f, 6 / 9.f, 7 / 9.f,
                                               8 / 9.f, 1}));
  EXPECT_FALSE(Exists("TELODIR.TMP"));
}

TEST_F(Visit, WithoutChangesTheFileIsNotReplaced) {
  dir.Write("TELODIR3.BIN", Records(3, "N") + "tail");
  struct stat before {};
  ASSERT_EQ(::stat("TELODIR3.BIN", &before), 0);
  contacts::DirectoryState state = *contacts::OpenDirectory(seen.feedback());
  // Modifying in place and sorting do not count as changes.
  DirectoryRecord record = state.Read(1);
  record[contacts::kCity] = contacts::FieldBytes("Poway");
  state.Write(1, record);
  contacts::CloseDirectory(state, seen.feedback());
  struct stat after {};
  ASSERT_EQ(::stat("TELODIR3.BIN", &after), 0);
  // Replacing the file by renaming another over it would give the name a different inode; the same
  // number shows that the original file is still there.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_TRUE(seen.messages.empty());
  // The four tail bytes survive as well, giving 1174 bytes.
  EXPECT_EQ(platform::FileLength("TELODIR3.BIN"), 3 * 390 + 4);
}

TEST_F(Visit, AppendingRaisesTheCountAndOverwritesStrayBytes) {
  dir.Write("TELODIR3.BIN", Records(1, "N") + "zz");
  contacts::DirectoryState state = *contacts::OpenDirectory(seen.feedback());
  // Writing at the count plus one appends. The slot begins at byte 390, right where the stray "zz"
  // lies, so the new record covers it.
  state.Write(2, contacts::RecordFromValues({"New", "Entry"}));
  EXPECT_EQ(state.RecordCount(), 2);
  EXPECT_EQ(platform::ReadWholeFile("TELODIR3.BIN"), Records(1, "N") + Record({"New", "Entry"}));
}

TEST_F(Visit, DeletingEveryEntryLeavesAnEmptyFileAndTheNextVisitStartsOver) {
  dir.Write("TELODIR3.BIN", Records(2, "N"));
  dir.Write("TELODIR.DEF", Records(1, "Def"));
  {
    // The inner scope ends the first state before the directory is opened again.
    contacts::DirectoryState state = *contacts::OpenDirectory(seen.feedback());
    DeleteInPlace(state, {1, 2});
    contacts::CloseDirectory(state, seen.feedback());
  }
  EXPECT_EQ(platform::FileLength("TELODIR3.BIN"), 0);
  // An emptied file counts as an empty directory, so the default is copied in again and gives one
  // record.
  contacts::DirectoryState again = *contacts::OpenDirectory(seen.feedback());
  EXPECT_EQ(again.RecordCount(), 1);
}

// The failure code with which `work` ends in a child process whose files may not grow past
// `limit` bytes (as on a full disk); 0 when it ends without one.
int FailureOnFullDisk(rlim_t limit, const std::function<void()>& work) {
  // The limit is set in a child because it would otherwise hold for the rest of the test process.
  // Expectations inside `work` would be lost with the child, so results must be checked through
  // the exit code and the files.
  pid_t pid = ::fork();
  if (pid == 0) {
    // The default action of this signal ends the process; when it is ignored, the write returns an
    // error that the code under test can report.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small {limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The child leaves by `_exit` on each path, so it skips the parent's inherited cleanup and
    // buffered output. An exit status carries only eight bits, and 99 stands for an exception of
    // another type.
    try {
      work();
    } catch (const platform::RuntimeFailure& failure) {
      ::_exit(platform::CodeNumber(failure.code()));
    } catch (...) {
      ::_exit(99);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which cannot be mistaken for an exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FullDisk, CompactionAndAddingFailWithTheCodeAndLeaveTheFileWhole) {
  TempDir dir;
  // The child has its own copy of memory, so a recorder filled there would stay empty in the
  // parent.
  const contacts::Feedback quiet{[](std::string_view) {}, [](float) {}};
  dir.Write("TELODIR3.BIN", Records(6));
  // Marking record 2 touches bytes 390 to 779, below the limit, and succeeds. Compaction must then
  // write five records, 1950 bytes, and fails.
  EXPECT_EQ(FailureOnFullDisk(1000, [&] {
              contacts::DirectoryState state = *contacts::OpenDirectory(quiet);
              DeleteInPlace(state, {2});
              contacts::CloseDirectory(state, quiet);
            }),
            61);
  // The mark made before the failure stays, and the other bytes of all six records are unchanged.
  std::string deleted = Records(6);
  deleted.replace(390 + 30, 30, Pad("*", 30));
  EXPECT_EQ(platform::ReadWholeFile("TELODIR3.BIN"), deleted);
  EXPECT_TRUE(platform::ReplacementLeftovers("TELODIR3.BIN").empty());

  dir.Write("TELODIR3.BIN", Records(2));
  // The third record would run from byte 780 to 1170 and cross the limit at 1000. Up to 220 bytes
  // of it could be written, so the comparison below also proves that no partial record remains.
  EXPECT_EQ(FailureOnFullDisk(1000, [&] {
              contacts::DirectoryState state = *contacts::OpenDirectory(quiet);
              state.Write(3, contacts::RecordFromValues({"New"}));
            }),
            61);
  EXPECT_EQ(platform::ReadWholeFile("TELODIR3.BIN"), Records(2));
}

}  // namespace
