/*
 * Turns a file's name into a held flock: the name is resolved to its lock file, that file is
 * opened, and the locked descriptor passes to a FileLock, whose destructor closes it. TryLock and
 * Wait differ in LOCK_NB alone. The lock lives as long as the open descriptor, so fd_ carries the
 * ownership.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/failure.h"
#include "platform/files.h"

namespace platform {

std::string LockFileName(const std::string& name) {
  const std::string target = LinkTarget(name);
  const std::size_t slash = target.rfind('/');
  const std::size_t dot = target.rfind('.');
  // A dot in a folder name starts no extension: "data.d/FILE" gives "data.d/FILE.LCK".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? target.substr(0, dot) : target) + ".LCK";
}

int FileLock::OpenLockFile(const std::string& name) {
  const std::string lockName = LockFileName(name);
  // O_NOFOLLOW: a link planted as the lock file never leads to creating a file elsewhere.
  // A lock file that this user may not write can still be locked through a descriptor
  // open for reading.
  const int common = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
  int fd = ::open(lockName.c_str(), O_RDWR | O_CREAT | common, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    // If the second open fails too, the first error is reported: 70 for a folder without write
    // permission, not the 53 of the absent lock file.
    const int first = errno;
    fd = ::open(lockName.c_str(), O_RDONLY | common);
    if (fd < 0) errno = first;
  }
  if (fd < 0) {
    const int err = errno;
    throw RuntimeFailure(FailureCodeFromErrno(err), lockName + ": " + std::strerror(err));
  }
  return fd;
}

bool FileLock::Take(int fd, int operation, const std::string& name) {
  for (;;) {
    if (::flock(fd, operation) == 0) return true;
    // Saved before close can overwrite it. Except on EINTR the descriptor is closed here, so the
    // caller owns it only after true.
    const int err = errno;
    if (err == EINTR) continue;
    ::close(fd);
    if (err == EWOULDBLOCK) return false;
    throw RuntimeFailure(FailureCodeFromErrno(err), LockFileName(name) + ": " + std::strerror(err));
  }
}

std::optional<FileLock> FileLock::TryLock(const std::string& name) {
  const int fd = OpenLockFile(name);
  if (!Take(fd, LOCK_EX | LOCK_NB, name)) return std::nullopt;
  return FileLock(name, fd);
}

FileLock FileLock::Wait(const std::string& name) {
  const int fd = OpenLockFile(name);
  Take(fd, LOCK_EX, name);
  return FileLock(name, fd);
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

// The -1 keeps the moved-from object's destructor from closing the descriptor and dropping the
// lock.
FileLock::FileLock(FileLock&& other) noexcept : name_(std::move(other.name_)), fd_(other.fd_) { other.fd_ = -1; }

void FileLock::RemoveLeftovers(const std::string& scratch) const {
  for (const std::string& old : ReplacementLeftovers(name_)) DeleteRegularFile(old);
  if (!scratch.empty()) DeleteRegularFile(scratch);
}

}  // namespace platform
