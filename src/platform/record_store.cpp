#include "platform/record_store.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/failure.h"
#include "platform/files.h"

namespace platform {
namespace {

[[noreturn]] void Fail(const std::string& name, int err) {
  throw RuntimeFailure(FailureCodeFromErrno(err), name + ": " + std::to_string(err));
}

}  // namespace

RecordStore::RecordStore(const std::string& name, int recordLength)
    : name_(name), recordLength_(recordLength) {
  Open();
}

RecordStore::~RecordStore() {
  if (fd_ >= 0) ::close(fd_);
}

RecordStore::RecordStore(RecordStore&& other) noexcept
    : name_(std::move(other.name_)), recordLength_(other.recordLength_), fd_(other.fd_) {
  other.fd_ = -1;
}

void RecordStore::Open() {
  const int fd = OpenRegularFile(name_, O_RDWR | O_CREAT, false);
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

void RecordStore::Reopen() { Open(); }

std::int64_t RecordStore::RecordCount() const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) Fail(name_, errno);
  return st.st_size / recordLength_;
}

std::string RecordStore::Read(std::int64_t record) const {
  if (record < 1 || record > RecordCount()) throw std::out_of_range(name_ + ": no record " + std::to_string(record));
  std::string out(static_cast<std::size_t>(recordLength_), ' ');
  std::size_t done = 0;
  const off_t offset = static_cast<off_t>((record - 1) * recordLength_);
  while (done < out.size()) {
    ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(name_, errno);
    if (n == 0) Fail(name_, EIO);  // the file shrank under us
    done += static_cast<std::size_t>(n);
  }
  return out;
}

void RecordStore::Write(std::int64_t record, const std::string& bytes) {
  if (record < 1 || record > RecordCount() + 1 || bytes.size() != static_cast<std::size_t>(recordLength_))
    throw std::out_of_range(name_ + ": cannot write record " + std::to_string(record));
  const off_t offset = static_cast<off_t>((record - 1) * recordLength_);
  const bool appending = record > RecordCount();
  // A record that did not go on the disk whole is taken off again when it was to be
  // appended; the records before it stay as they were.
  auto fail = [&](int err) {
    if (appending) {
      // Should even this fail, the part stays as bytes after the last whole record, which
      // no reader counts.
      int ignored = ::ftruncate(fd_, offset);
      (void)ignored;
    }
    Fail(name_, err);
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno);
    if (n == 0) fail(ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  if (::fdatasync(fd_) != 0) fail(errno);
}

}  // namespace platform
