#pragma once
// Run-time failures that end on the fatal-error screen, numbered by the program's code table.
#include <stdexcept>
#include <string>

namespace platform {

// The codes of the fatal-error table; each is written here once and read by its name.
enum class FailureCode : int {
  kIllegalFunctionCall = 5,  // anything the table has no other code for
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kFileAlreadyExists = 58,
  kDiskFull = 61,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,  // also a file that is not what its name says
  kPathNotFound = 76,
};

// The number the fatal-error screen and the command line show for a code.
constexpr int CodeNumber(FailureCode code) { return static_cast<int>(code); }

class RuntimeFailure : public std::runtime_error {
 public:
  explicit RuntimeFailure(FailureCode code, const std::string& what = "")
      : std::runtime_error(what.empty() ? "run-time failure " + std::to_string(CodeNumber(code)) : what),
        code_(code) {}
  FailureCode code() const { return code_; }

 private:
  FailureCode code_;
};

// The code of the fatal-error table for an errno value (ENOENT kFileNotFound, ENOSPC kDiskFull ...).
FailureCode FailureCodeFromErrno(int err);

}  // namespace platform
