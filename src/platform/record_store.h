#pragma once
// A user's file of fixed-length records numbered from 1, open for reading and writing for
// as long as the object lives: the directory during a visit, the stored lookups while one
// is added. Failures throw RuntimeFailure with the code of the error.
#include <cstdint>
#include <string>

namespace platform {

class RecordStore {
 public:
  // Opens the file, creating it empty when it is missing. Only a regular file will do.
  RecordStore(const std::string& name, int recordLength);
  ~RecordStore();
  RecordStore(RecordStore&& other) noexcept;
  RecordStore& operator=(RecordStore&&) = delete;
  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;

  const std::string& Name() const { return name_; }
  int RecordLength() const { return recordLength_; }
  // Whole records in the file; bytes after the last of them do not count.
  std::int64_t RecordCount() const;
  // Record r (from 1 to the record count).
  std::string Read(std::int64_t record) const;
  // Replaces record r, or appends when r is the record count + 1, as one write of the
  // whole record that is on the disk before it returns. `bytes` is one record long.
  void Write(std::int64_t record, const std::string& bytes);
  // Opens the file again after it was replaced under its name.
  void Reopen();

 private:
  void Open();

  std::string name_;
  int recordLength_;
  int fd_ = -1;
};

}  // namespace platform
