/*
 * Sorts errno values into the codes of the fatal-error table, several values sharing one code; the
 * value is passed in, so a caller can save errno before a close changes it.
 */
#include "platform/failure.h"

#include <cerrno>

namespace platform {

FailureCode FailureCodeFromErrno(int err) {
  using enum FailureCode;
  switch (err) {
    case ENOENT: return kFileNotFound;
    case ENOSPC: case EDQUOT: case EFBIG: return kDiskFull;
    case EACCES: case EPERM: case EROFS: return kPermissionDenied;
    case ENOTDIR: return kPathNotFound;
    case EIO: return kDeviceIoError;
    case EEXIST: return kFileAlreadyExists;
    case EMFILE: case ENFILE: return kTooManyFiles;
    case ENAMETOOLONG: case EINVAL: return kBadFileName;
    case EBADF: return kBadFileNumber;
    case EISDIR: return kPathFileAccessError;
    case ENOMEM: return kOutOfMemory;
    case ENXIO: case ENODEV: return kDeviceUnavailable;
    case ETIMEDOUT: return kDeviceTimeout;
    case EBUSY: return kFileAlreadyOpen;
    // Zero and every value not listed above end here.
    default: return kPathFileAccessError;
  }
}

}  // namespace platform
