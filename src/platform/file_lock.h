#pragma once
// An advisory lock on one of the user's files, so that two copies of the program in one
// folder never write over each other's changes. The lock is taken on a lock file beside
// the user's file (the file a link points to, with the extension .LCK), which is created
// when missing and never removed; the operating system releases the lock when its holder
// ends, however it ends.
#include <optional>
#include <string>

namespace platform {

class FileLock {
 public:
  // The lock on `name`, or nothing when another copy holds it. Never waits. Throws
  // RuntimeFailure when the lock file can be neither opened nor created.
  static std::optional<FileLock> TryLock(const std::string& name);
  // The lock on `name`, waiting (in the operating system) while another copy holds it:
  // only for locks that are held for one short write, never across a screen.
  static FileLock Wait(const std::string& name);
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  const std::string& Name() const { return name_; }
  // Removes what killed writers of the locked file left: the temporary files of its
  // replacements and the scratch file `scratch` (when given). Only regular files go;
  // anything else under such a name is left alone. Only the holder of the lock may do
  // this, as another copy's temporary file in flight looks just like a leftover.
  void RemoveLeftovers(const std::string& scratch = "") const;

 private:
  FileLock(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}
  // The lock file open; throws when it cannot be.
  static int OpenLockFile(const std::string& name);
  // flock with these operations; false when another copy holds the lock (LOCK_NB).
  static bool Take(int fd, int operation, const std::string& name);
  std::string name_;
  int fd_ = -1;
};

// The lock file of `name`: beside the file the name leads to, its extension replaced by
// .LCK ("TELODIR3.BIN" gives "TELODIR3.LCK").
std::string LockFileName(const std::string& name);

}  // namespace platform
