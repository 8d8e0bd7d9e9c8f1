#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/file_lock.h"
#include "support/kit_fixture.h"

namespace platform {
namespace {

using testing_support::TempDir;

// The code a call fails with, 0 when it does not throw.
int CodeOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const RuntimeFailure& f) {
    return CodeNumber(f.code());
  }
  return 0;
}

// Runs `body` in a child process, as the user nobody when `unprivileged` (permission bits
// do not stop root), with SIGXFSZ ignored as the terminal backend has it; gives its exit
// status, 255 when it did not end normally.
int InChild(bool unprivileged, const std::function<int()>& body, rlim_t fileSizeLimit = RLIM_INFINITY) {
  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    if (unprivileged && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(254);
    rlimit limit{fileSizeLimit, fileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

mode_t ModeOf(const std::string& name) {
  struct stat st {};
  stat(name.c_str(), &st);
  return st.st_mode & 07777;
}

class Files : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(Files, ReplaceKeepsTheModeAndLeavesNoTemporaryFile) {
  ReplaceFile("NEW.BIN", "first");
  EXPECT_EQ(ReadWholeFile("NEW.BIN"), "first");
  EXPECT_EQ(ModeOf("NEW.BIN"), 0644u);
  chmod("NEW.BIN", 0600);
  ReplaceFile("NEW.BIN", "second");
  EXPECT_EQ(ReadWholeFile("NEW.BIN"), "second");
  EXPECT_EQ(ModeOf("NEW.BIN"), 0600u);
  EXPECT_TRUE(ReplacementLeftovers("NEW.BIN").empty());
  std::vector<std::string> entries;
  for (const auto& e : std::filesystem::directory_iterator(".")) entries.push_back(e.path().filename());
  EXPECT_EQ(entries, std::vector<std::string>{"NEW.BIN"});
}

// Replacing alone never removes what looks like a leftover: it may be another copy's
// replacement in flight. The holder of the lock removes the regular files of that shape
// of name and the scratch file, never a link, a folder or another file's.
TEST_F(Files, LeftoversGoOnlyUnderTheLockAndOnlyRegularFiles) {
  dir.Write("TLSETUP.BIN", "old");
  dir.Write("VICTIM", "must stay");
  dir.Write("TLSETUP.BIN.~ab12CD", "half a setup");
  dir.Write("TLSETUP.TMP", "scratch");
  ASSERT_EQ(symlink((dir.path() + "/VICTIM").c_str(), "TLSETUP.BIN.~zzzzzz"), 0);
  ASSERT_EQ(mkdir("TLSETUP.BIN.~yyyyyy", 0755), 0);
  ASSERT_EQ(mkdir("OTHER.TMP", 0755), 0);
  // Not ours: other files, other targets, other shapes of name.
  dir.Write("TLSETUP.BIN.~bak", "the user's");
  dir.Write("FASTTELO.BIN.~ab12CD", "another file's");
  EXPECT_EQ(ReplacementLeftovers("TLSETUP.BIN"), std::vector<std::string>{"TLSETUP.BIN.~ab12CD"});
  ReplaceFile("TLSETUP.BIN", "new");
  EXPECT_EQ(ReadWholeFile("TLSETUP.BIN"), "new");
  EXPECT_EQ(ReplacementLeftovers("TLSETUP.BIN"), std::vector<std::string>{"TLSETUP.BIN.~ab12CD"});
  {
    std::optional<FileLock> lock = FileLock::TryLock("TLSETUP.BIN");
    ASSERT_TRUE(lock);
    lock->RemoveLeftovers("TLSETUP.TMP");
    lock->RemoveLeftovers("OTHER.TMP");
  }
  EXPECT_TRUE(ReplacementLeftovers("TLSETUP.BIN").empty());
  EXPECT_FALSE(std::filesystem::exists("TLSETUP.TMP"));
  EXPECT_TRUE(std::filesystem::is_directory("OTHER.TMP"));
  EXPECT_TRUE(std::filesystem::is_directory("TLSETUP.BIN.~yyyyyy"));
  EXPECT_TRUE(std::filesystem::is_symlink("TLSETUP.BIN.~zzzzzz"));
  EXPECT_EQ(ReadWholeFile("VICTIM"), "must stay");
  EXPECT_EQ(ReadWholeFile("TLSETUP.BIN.~bak"), "the user's");
  EXPECT_EQ(ReadWholeFile("FASTTELO.BIN.~ab12CD"), "another file's");
}

// A name that is a link stays a link: the file at the end of its chain is replaced, in
// its own folder, and its lock file lies beside it.
TEST_F(Files, ReplacingThroughALinkReplacesTheFileItPointsTo) {
  ASSERT_EQ(mkdir("far", 0755), 0);
  ASSERT_EQ(mkdir("far/away", 0755), 0);
  dir.Write("far/away/REAL.BIN", "old");
  chmod("far/away/REAL.BIN", 0600);
  ASSERT_EQ(symlink("away/REAL.BIN", "far/HOP"), 0);                           // relative to its folder
  ASSERT_EQ(symlink((dir.path() + "/far/HOP").c_str(), "TELODIR3.BIN"), 0);  // absolute
  ASSERT_EQ(symlink("far/NOT-YET.BIN", "FASTTELO.BIN"), 0);                  // dangling
  ASSERT_EQ(symlink("LOOP.BIN", "LOOP.BIN"), 0);
  EXPECT_EQ(LinkTarget("TELODIR3.BIN"), dir.path() + "/far/away/REAL.BIN");
  EXPECT_EQ(LockFileName("TELODIR3.BIN"), dir.path() + "/far/away/REAL.LCK");
  EXPECT_EQ(LinkTarget("FASTTELO.BIN"), "far/NOT-YET.BIN");
  EXPECT_EQ(LockFileName("PLAIN.BIN"), "PLAIN.LCK");
  EXPECT_EQ(LockFileName("a.b/NOEXT"), "a.b/NOEXT.LCK");
  ReplaceFile("TELODIR3.BIN", "new");
  ReplaceFile("FASTTELO.BIN", "made");
  EXPECT_TRUE(std::filesystem::is_symlink("TELODIR3.BIN"));
  EXPECT_TRUE(std::filesystem::is_symlink("far/HOP"));
  EXPECT_EQ(ReadWholeFile("far/away/REAL.BIN"), "new");
  EXPECT_EQ(ModeOf("far/away/REAL.BIN"), 0600u);
  EXPECT_TRUE(std::filesystem::is_symlink("FASTTELO.BIN"));
  EXPECT_EQ(ReadWholeFile("far/NOT-YET.BIN"), "made");
  EXPECT_EQ(CodeOf([] { ReplaceFile("LOOP.BIN", "x"); }), CodeNumber(FailureCodeFromErrno(ELOOP)));
}

// Replacing renames a regular file over the name: over a FIFO its reader would get nothing,
// over a device (a link to /dev/full, as root) the device itself would be gone. Each is
// refused, named, and left as it stands; no temporary file stays behind.
TEST_F(Files, OnlyARegularFileIsReplaced) {
  ASSERT_EQ(mkfifo("PIPE", 0644), 0);
  ASSERT_EQ(mkdir("FOLDER", 0755), 0);
  ASSERT_EQ(symlink("PIPE", "TO-PIPE"), 0);
  ASSERT_EQ(symlink("FOLDER", "TO-FOLDER"), 0);
  std::vector<std::pair<std::string, std::string>> cases = {
      {"PIPE", "PIPE: not a regular file"},
      {"FOLDER", "FOLDER: not a regular file"},
      {"TO-PIPE", "TO-PIPE (a link to PIPE): not a regular file"},
      {"TO-FOLDER", "TO-FOLDER (a link to FOLDER): not a regular file"},
  };
  // A device node of our own (the null device's numbers) where the machine lets us make one.
  const bool device = mknod("NULLDEV", S_IFCHR | 0666, makedev(1, 3)) == 0;
  if (device) {
    ASSERT_EQ(symlink("NULLDEV", "TO-DEVICE"), 0);
    cases.push_back({"TO-DEVICE", "TO-DEVICE (a link to NULLDEV): not a regular file"});
  }
  for (const auto& [name, said] : cases) {
    try {
      ReplaceFile(name, "replaced");
      ADD_FAILURE() << name << " was replaced";
    } catch (const RuntimeFailure& f) {
      EXPECT_EQ(f.code(), FailureCode::kPathFileAccessError) << name;
      EXPECT_EQ(std::string(f.what()), said);
    }
  }
  EXPECT_EQ(std::filesystem::status("PIPE").type(), std::filesystem::file_type::fifo);
  EXPECT_TRUE(std::filesystem::is_directory("FOLDER"));
  if (device) EXPECT_EQ(std::filesystem::status("NULLDEV").type(), std::filesystem::file_type::character);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(".")) left.push_back(e.path().filename().string());
  EXPECT_EQ(left.size(), device ? 6u : 4u);
}

TEST_F(Files, AFailedReplacementKeepsTheOldFileWholeAndRemovesItsTemporaryFile) {
  dir.Write("TLSETUP.BIN", std::string(480, 'o'));
  chmod(dir.path().c_str(), 0777);
  chmod("TLSETUP.BIN", 0666);
  const std::string bigger(4000, 'n');
  struct Case {
    const char* what;
    bool unprivileged;
    rlim_t limit;
    std::function<void()> before;
    int code;
  };
  const std::vector<Case> cases = {
      {"file-size limit (a full disk)", false, 1000, [] {}, 61},
      {"read-only folder", true, RLIM_INFINITY, [&] { chmod(dir.path().c_str(), 0555); }, 70},
      {"a folder in the file's place", false, RLIM_INFINITY,
       [&] { rename("TLSETUP.BIN", "KEPT"); mkdir("TLSETUP.BIN", 0755); }, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    int code = InChild(c.unprivileged, [&] { return CodeOf([&] { ReplaceFile("TLSETUP.BIN", bigger); }); }, c.limit);
    chmod(dir.path().c_str(), 0777);
    EXPECT_EQ(code, c.code);
    EXPECT_TRUE(ReplacementLeftovers("TLSETUP.BIN").empty());
  }
  EXPECT_EQ(ReadWholeFile("KEPT"), std::string(480, 'o'));
}

// No reference text file is anywhere near 64 MB: a larger one (sparse here, 20 GB of
// zeros without a line end) is refused before a line of it is read.
TEST_F(Files, ATextFileLargerThanAnyReferenceFileIsRefusedAtOnce) {
  dir.Write("HELP.DAT", "");
  ASSERT_EQ(truncate("HELP.DAT", 20LL << 30), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(CodeOf([] { TextReader reader("HELP.DAT"); }), 75);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
  ASSERT_EQ(truncate("HELP.DAT", kMaxTextFileBytes), 0);
  TextReader atTheLimit("HELP.DAT");
  EXPECT_FALSE(atTheLimit.AtEnd());
}

TEST_F(Files, OnlyRegularFilesArePresentAndReadable) {
  dir.Write("PLAIN.DAT", "a line\n");
  dir.Write("SECRET.DAT", "a line\n");
  chmod("SECRET.DAT", 0);
  chmod(dir.path().c_str(), 0777);
  mkdir("FOLDER.DAT", 0755);
  mkfifo("FIFO.DAT", 0644);
  symlink("/dev/zero", "ZERO.DAT");
  struct Case {
    const char* name;
    bool unprivileged;
    bool present;
    int lengthCode;  // FileLength
    int textCode;    // TextReader, ReadWholeFile
    int recordCode;  // RandomFile
  };
  const Case cases[] = {
      {"PLAIN.DAT", false, true, 0, 0, 0},
      {"ABSENT.DAT", false, false, 0, 53, 0},  // a missing record file reads as empty
      {"FOLDER.DAT", false, false, 75, 75, 75},
      {"FIFO.DAT", false, false, 75, 75, 75},  // and never waits for a writer
      {"ZERO.DAT", false, false, 75, 75, 75},
      {"SECRET.DAT", true, false, 0, 70, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = c.name;
    int result = InChild(c.unprivileged, [&] {
      bool present = CanOpenForReading(name);
      int length = CodeOf([&] { FileLength(name); });
      int text = CodeOf([&] { TextReader reader(name); });
      int whole = CodeOf([&] { ReadWholeFile(name); });
      int record = CodeOf([&] { RandomFile file(name, 10); });
      bool ok = present == c.present && length == c.lengthCode && text == c.textCode &&
                whole == c.textCode && record == c.recordCode;
      if (!ok) std::fprintf(stderr, "%s: present %d, codes %d %d %d %d\n", name.c_str(), present, length, text, whole, record);
      return ok ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
  }
}

TEST_F(Files, ALineLongerThanAnyInUseIsCutWhileReading) {
  std::string huge(100000, 'x');
  dir.Write("LONG.DAT", "first\r\n" + huge + "\r\nlast");
  TextReader reader("LONG.DAT");
  EXPECT_EQ(reader.ReadLine(), "first");
  EXPECT_EQ(reader.ReadLine(), std::string(kMaxLineLength, 'x'));
  EXPECT_EQ(reader.ReadLine(), "last");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.LinesRead(), 3);
  // A line of exactly the limit keeps all of it, its CR removed.
  dir.Write("EXACT.DAT", std::string(kMaxLineLength, 'y') + "\r\nz\n");
  TextReader exact("EXACT.DAT");
  EXPECT_EQ(exact.ReadLine(), std::string(kMaxLineLength, 'y'));
  EXPECT_EQ(exact.ReadLine(), "z");
}

// Where each line starts, and a reading that comes back there, across the reader's buffer
// (64 KB): a line that straddles it, one cut at the limit, CR LF ends and a last line
// without an end.
TEST_F(Files, AReaderComesBackToTheLineWhosePlaceItGave) {
  std::vector<std::string> lines;
  std::string bytes;
  std::vector<std::int64_t> starts;
  for (int i = 0; bytes.size() < 200000; ++i) {
    std::string line = "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i * 37 % 300), 'a' + i % 26);
    if (i == 500) line = std::string(70000, 'L');  // past the buffer and past the limit
    starts.push_back(static_cast<std::int64_t>(bytes.size()));
    lines.push_back(line.substr(0, kMaxLineLength));
    bytes += line + (i % 3 == 0 ? "\r\n" : "\n");
  }
  starts.push_back(static_cast<std::int64_t>(bytes.size()));
  lines.push_back("end");
  bytes += "end";
  dir.Write("PLACES.DAT", bytes);
  ASSERT_GT(lines.size(), 502u);
  TextReader reader("PLACES.DAT");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(reader.Position(), starts[i]) << i;
    ASSERT_EQ(reader.NextLine(), lines[i]) << i;
  }
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.NextLine(), "");
  for (std::size_t i : {std::size_t{500}, std::size_t{7}, lines.size() - 1, std::size_t{0}, std::size_t{501}}) {
    reader.Seek(starts[i]);
    EXPECT_EQ(reader.ReadLine(), lines[i]) << i;
    EXPECT_EQ(reader.Position(), i + 1 < starts.size() ? starts[i + 1] : static_cast<std::int64_t>(bytes.size())) << i;
  }
}

TEST_F(Files, RecordsThroughTheWindowAreThoseOfTheFile) {
  // 61-byte records, so that records straddle the windows; the last one is cut short.
  const int length = 61;
  const int records = 1000;
  std::string bytes;
  for (int r = 1; r <= records; ++r) {
    std::string record = "R" + std::to_string(r);
    record.resize(length, static_cast<char>('a' + r % 26));
    bytes += record;
  }
  bytes += "TAIL";
  dir.Write("REC.BIN", bytes);
  RandomFile file("REC.BIN", length);
  EXPECT_EQ(file.RecordCount(), records);
  auto expected = [&](std::int64_t r) {
    std::string out(length, ' ');
    std::int64_t offset = (r - 1) * length;
    if (r >= 1 && offset < static_cast<std::int64_t>(bytes.size())) {
      std::string part = bytes.substr(static_cast<std::size_t>(offset), length);
      out.replace(0, part.size(), part);
    }
    return out;
  };
  // Forward, backward, jumps as a binary search makes them, and records past the end.
  std::vector<std::int64_t> order;
  for (std::int64_t r = 1; r <= records + 1; ++r) order.push_back(r);
  for (std::int64_t r = records + 1; r >= 1; r -= 7) order.push_back(r);
  // Back and forth between the ends, as the places of a long log read it: so many misses
  // that the file is then read whole.
  for (std::int64_t r = 1; r <= 300; ++r) {
    order.push_back(r);
    order.push_back(records + 1 - r);
  }
  for (std::int64_t r : std::initializer_list<std::int64_t>{500, 250, 375, 312, 343, 1, 1000, 268, 269, 0, -3, 1002, 40000000000}) order.push_back(r);
  for (std::int64_t r : order) EXPECT_EQ(file.Read(r), expected(r)) << "record " << r;
  EXPECT_EQ(file.RecordsRead(), static_cast<std::int64_t>(order.size()));
}

}  // namespace
}  // namespace platform
