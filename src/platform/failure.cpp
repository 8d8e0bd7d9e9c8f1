/*
 * Translates errno values into fatal-error codes with one stateless switch; several values share a
 * code, so the errno cannot be recovered from it.
 */
#include "platform/failure.h"

#include <cerrno>

namespace platform {

int FailureCodeFromErrno(int err) {
  switch (err) {
    case ENOENT: return 53;
    case ENOSPC: case EDQUOT: case EFBIG: return 61;
    case EACCES: case EPERM: case EROFS: return 70;
    case ENOTDIR: return 76;
    case EIO: return 57;
    case EEXIST: return 58;
    case EMFILE: case ENFILE: return 67;
    case ENAMETOOLONG: case EINVAL: return 64;
    case EBADF: return 52;
    case EISDIR: return 75;
    case ENOMEM: return 7;
    case ENXIO: case ENODEV: return 68;
    case ETIMEDOUT: return 24;
    case EBUSY: return 55;
    // ELOOP, which LinkTarget raises, ends here and gets the same 75 as EISDIR.
    default: return 75;
  }
}

}  // namespace platform
