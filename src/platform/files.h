#pragma once
// Files of the current directory. Failures throw RuntimeFailure with the code of the
// fatal-error table (a missing file 53, a full disk 61 ...).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// True when the file can be opened for reading (the start-up probe).
bool CanOpenForReading(const std::string& name);
// Length in bytes; 0 for a missing file.
std::int64_t FileLength(const std::string& name);
// Deletes the file; a missing file is not an error.
void DeleteFile(const std::string& name);
void RenameFile(const std::string& from, const std::string& to);
// The whole file as bytes; throws 53 when it cannot be opened.
std::string ReadWholeFile(const std::string& name);
// Replaces the file with these bytes through a temporary file in the same directory
// that is flushed to disk and renamed over the old one: a crash leaves the old file or
// the new one, never half of one.
void ReplaceFile(const std::string& name, const std::string& bytes);
// Appends bytes, creating the file when absent.
void AppendToFile(const std::string& name, const std::string& bytes);

// A text file read line by line (line ends CR LF or LF; a final line without an end counts).
class TextReader {
 public:
  // Throws RuntimeFailure 53 when the file cannot be opened.
  explicit TextReader(const std::string& name);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  bool AtEnd();
  // The next line without its line end; "" at the end of the file.
  std::string ReadLine();
  // Lines read so far, for benchmarks that count what a search touched.
  std::int64_t LinesRead() const { return lines_read_; }

 private:
  std::FILE* file_ = nullptr;
  std::int64_t lines_read_ = 0;
};

// Random access to a file of fixed-length records numbered from 1. A missing file
// behaves as an empty one.
class RandomFile {
 public:
  RandomFile(const std::string& name, int record_length);
  ~RandomFile();
  RandomFile(const RandomFile&) = delete;
  RandomFile& operator=(const RandomFile&) = delete;
  std::int64_t Length() const { return length_; }
  // Whole records in the file.
  std::int64_t RecordCount() const { return length_ / record_length_; }
  int RecordLength() const { return record_length_; }
  // Record r (from 1), blank-padded to the record length when the file ends inside it or
  // before it (as reading past the end of a record file gives blanks).
  std::string Read(std::int64_t record);
  std::int64_t RecordsRead() const { return records_read_; }

 private:
  std::FILE* file_ = nullptr;
  int record_length_;
  std::int64_t length_ = 0;
  std::int64_t records_read_ = 0;
};

}  // namespace platform
