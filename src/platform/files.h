#pragma once
// Files of the current directory. Failures throw RuntimeFailure with the code of the
// fatal-error table (kFileNotFound, kDiskFull ...).
//
// Only regular files count: anything else of that name (a folder, a FIFO, a device) is
// opened without blocking and refused with 75, so that a reader never hangs in open or
// reads without end. A file that is there but cannot be opened or read fails with its
// own code (kPermissionDenied, kDeviceIoError ...); it never reads as an empty file.
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace platform {

// True when the name is a regular file that can be opened for reading (the start-up
// probe); never throws.
bool CanOpenForReading(const std::string& name);
// Length in bytes; 0 for a missing file. Throws when something else than a regular file
// stands under the name, or when it cannot be looked at.
std::int64_t FileLength(const std::string& name);
// Deletes the file; a missing file is not an error.
void DeleteFile(const std::string& name);
void RenameFile(const std::string& from, const std::string& to);
// The whole file as bytes; throws when it cannot be opened (kFileNotFound when it is missing).
std::string ReadWholeFile(const std::string& name);
// Replaces the file with these bytes through a temporary file in the same directory
// that is flushed to disk and renamed over the old one: a crash leaves the old file or
// the new one, never half of one. A name that is a symbolic link stays one: the file it
// points to is replaced, in its own folder. The temporary file has a name of its own
// (name + ".~" + six random letters or digits), is created afresh (never through a link
// planted under that name) with the mode of the old file (0644 for a new one), and is
// removed when anything fails. Only a regular file is replaced: a folder, a device or a FIFO
// under the name (or where its link leads) is refused with kPathFileAccessError, naming it. Temporary files left by earlier, killed replacements are
// removed by the holder of the file's lock (FileLock::RemoveLeftovers), never here: they
// may be another copy's replacement in flight.
void ReplaceFile(const std::string& name, const std::string& bytes);
// The temporary files of earlier replacements of `name` that are still there (regular
// files only).
std::vector<std::string> ReplacementLeftovers(const std::string& name);
// The file that `name` leads to: the name itself, or where its chain of symbolic links
// ends (that file may be missing). Throws when the links go round in a loop.
std::string LinkTarget(const std::string& name);
// Deletes the file when it is a regular file; a missing file, a folder or anything else
// under the name is left as it is.
void DeleteRegularFile(const std::string& name);
// The descriptor of a regular file opened with these open(2) flags (a new file gets
// 0644), for the platform's own file classes. -1 for a missing file when `missingOk`;
// anything but a regular file throws kPathFileAccessError, every other failure its own code.
int OpenRegularFile(const std::string& name, int flags, bool missingOk);

// Longer lines are cut to this many characters while reading; the rest is skipped.
inline constexpr std::size_t kMaxLineLength = 4096;

// No reference text file comes anywhere near this size; a larger one is refused as
// damaged (kPathFileAccessError) before a line of it is read. A file that a run reads once
// into a table, rather than once for every lookup, may be given a larger limit.
inline constexpr std::int64_t kMaxTextFileBytes = 64LL << 20;

// A text file read line by line (line ends CR LF or LF; a final line without an end counts).
class TextReader {
 public:
  // Throws RuntimeFailure kFileNotFound when the file is missing, or the code of what else
  // is wrong (kPathFileAccessError for a file larger than maxBytes).
  explicit TextReader(const std::string& name, std::int64_t maxBytes = kMaxTextFileBytes);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  bool AtEnd() { return pos_ >= end_ && !Fill(); }
  // The next line without its line end, at most kMaxLineLength characters; "" at the end
  // of the file.
  std::string ReadLine();
  // The same as a view, good until the next reading: for a reader of many lines that
  // keeps few of them.
  std::string_view NextLine() {
    // Nearly every line lies within the buffer: taken here, without a call.
    if (pos_ < end_) {
      const char* start = buffer_.data() + pos_;
      if (const void* nl = std::memchr(start, '\n', end_ - pos_)) {
        ++linesRead_;
        const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(nl) - start);
        pos_ += length + 1;
        return Ended(std::string_view(start, length));
      }
    }
    return LineAcross();
  }
  // Lines read so far, for benchmarks that count what a search touched.
  std::int64_t LinesRead() const { return linesRead_; }
  // Where the next line starts, in bytes from the start of the file.
  std::int64_t Position() const { return bufferAt_ + static_cast<std::int64_t>(pos_); }
  // Goes on reading at `offset`, a place that Position() gave, for a reader that comes back
  // to the lines it has marked.
  void Seek(std::int64_t offset);

 private:
  // False at the end of the file; throws on a read error.
  bool Fill();
  // The next line where it runs past the buffer, or the buffer is empty.
  std::string_view LineAcross();
  // A line without its CR, cut to the limit.
  static std::string_view Ended(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line.substr(0, kMaxLineLength);
  }

  int fd_ = -1;
  std::string name_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, end_ = 0;
  std::int64_t bufferAt_ = 0, next_ = 0;  // where buffer_ and the next read start in the file
  std::size_t fillSize_ = SIZE_MAX;       // of the next read: less just after a Seek
  std::string spill_;  // a line that runs past the end of buffer_
  std::int64_t linesRead_ = 0;
};

// Random access to a file of fixed-length records numbered from 1. A missing file
// behaves as an empty one; any other failure to open or read it throws. Records are read
// through a window of the file kept in memory, so that neighbouring records cost no
// system call.
class RandomFile {
 public:
  RandomFile(const std::string& name, int recordLength);
  ~RandomFile();
  RandomFile(const RandomFile&) = delete;
  RandomFile& operator=(const RandomFile&) = delete;
  std::int64_t Length() const { return length_; }
  // Whole records in the file.
  std::int64_t RecordCount() const { return length_ / recordLength_; }
  int RecordLength() const { return recordLength_; }
  // Record r (from 1), blank-padded to the record length when the file ends inside it or
  // before it (as reading past the end of a record file gives blanks).
  std::string Read(std::int64_t record);
  // The same into `out`, whose storage a scan reuses from one record to the next.
  void ReadInto(std::int64_t record, std::string& out);
  // Records asked for so far, for figures on how much a search touched.
  std::int64_t RecordsRead() const { return recordsRead_; }

 private:
  int fd_ = -1;
  std::string name_;
  int recordLength_;
  std::int64_t length_ = 0;
  std::int64_t recordsRead_ = 0;
  std::vector<char> window_;
  std::int64_t windowStart_ = 0;
  std::int64_t windowLength_ = 0;  // bytes of window_ that hold the file from windowStart_
  std::int64_t misses_ = 0;        // records that were not in the window; -1 once read whole
};

// A text that the user hands in, read once from start to end: a named file, or standard
// input for "-". A regular file or a pipe (a FIFO, as a shell's process substitution gives)
// is read; a folder or a device under the name is refused when it is opened, as a device
// may never end (RuntimeFailure kPathFileAccessError, naming it), and a file that cannot
// be opened fails with its own code. Opening never waits for a FIFO's writer. A read that
// fails ends the text early and is kept, so that the caller never takes a part for the
// whole.
class InputText : public std::streambuf {
 public:
  explicit InputText(const std::string& name);
  ~InputText() override;
  InputText(const InputText&) = delete;
  InputText& operator=(const InputText&) = delete;
  // Done while every read so far went well; else why the text ended before its end.
  const Result<>& Read() const { return read_; }

 protected:
  int_type underflow() override;

 private:
  int fd_ = -1;
  bool owned_ = false;
  std::string name_;
  std::vector<char> buffer_;
  Result<> read_;
};

}  // namespace platform
