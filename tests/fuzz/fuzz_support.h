#pragma once
// What the fuzz targets share: a check that stops the run loudly, a scratch folder that is
// the current directory (the readers open files by name), and a console on the test
// backend with keys queued for whatever message a reader shows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "support/test_backend.h"
#include "ui/kit.h"

#define FUZZ_CHECK(condition)                                                                  \
  do {                                                                                         \
    if (!(condition)) {                                                                        \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);      \
      std::abort();                                                                            \
    }                                                                                          \
  } while (0)

namespace fuzzing {

// Makes a private temporary folder the current directory, once per process.
void EnterScratchFolder();
// Writes the bytes to `name` in the current directory (replacing what was there).
void WriteFile(const std::string& name, std::string_view bytes);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Takes bytes off the front of a fuzz input, for targets that need several values.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : rest_(AsText(data, size)) {}
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    std::uint8_t b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }
  std::uint64_t Bits64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v << 8 | Byte();
    return v;
  }
  // Up to `length` bytes.
  std::string_view Take(std::size_t length) {
    std::string_view out = rest_.substr(0, length);
    rest_.remove_prefix(out.size());
    return out;
  }
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// A console on the test backend for readers that draw messages and progress; `keys` are
// queued for the messages that wait (the backend throws ScriptExhausted when they run out).
struct TestConsole {
  explicit TestConsole(std::string_view keys = std::string(64, '\r')) { backend.Type(keys); }
  platform::TestBackend backend;
  platform::Console console{backend};
  ui::Kit kit{console};
};

}  // namespace fuzzing
