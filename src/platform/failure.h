#pragma once
// Run-time failures that end on the fatal-error screen, numbered by the program's code table.
#include <stdexcept>
#include <string>

namespace platform {

class RuntimeFailure : public std::runtime_error {
 public:
  explicit RuntimeFailure(int code, const std::string& what = "")
      : std::runtime_error(what.empty() ? "run-time failure " + std::to_string(code) : what),
        code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// The code of the fatal-error table for an errno value (ENOENT 53, ENOSPC 61, EACCES 70 ...).
int FailureCodeFromErrno(int err);

}  // namespace platform
