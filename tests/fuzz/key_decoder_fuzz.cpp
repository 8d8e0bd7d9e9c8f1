// The key decoder on raw terminal bytes: whatever arrives, every byte is taken off the
// terminal, and each key is one character or one of the named extended keys;
// plain printable text comes through byte for byte.
#include <poll.h>
#include <sys/ioctl.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <set>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/console/key_decoder.h"
#include "platform/console/keys.h"
#include "support/pseudo_terminal.h"

namespace {

const char* const kTerms[] = {"xterm-256color", "screen", "linux", "vt220"};

struct Reader {
  testing_support::PseudoTerminal pty;
  platform::KeyReader reader;
};

// One open reader per terminal type for the whole run: starting ncurses per input would
// spend the time on terminfo rather than on the bytes.
Reader& ReaderFor(int index) {
  static std::unique_ptr<Reader> readers[std::size(kTerms)];
  if (!readers[index]) {
    setenv("ESCDELAY", "1", 1);  // an ESC at the end of an input need not wait long
    readers[index] = std::make_unique<Reader>();
    if (!readers[index]->reader.Open(readers[index]->pty.slave(), kTerms[index])) std::abort();
  }
  return *readers[index];
}

int Pending(int fd) {
  int pending = 0;
  ioctl(fd, FIONREAD, &pending);
  return pending;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 1024) return 0;  // more than the terminal's input buffer holds
  Reader& r = ReaderFor(data[0] % std::size(kTerms));
  std::string_view bytes = fuzzing::AsText(data + 1, size - 1);
  r.pty.Type(bytes);
  std::deque<std::string> keys;
  // Until the terminal holds nothing more and a read finds nothing; the escape delay is
  // 1 ms, so a wait of 1 ms covers a sequence cut short.
  for (int idle = 0; idle < 2;) {
    pollfd p{r.pty.slave(), POLLIN, 0};
    poll(&p, 1, 1);
    bool any = r.reader.ReadAvailable(keys);
    r.pty.Drain();
    idle = any || Pending(r.pty.slave()) > 0 ? 0 : idle + 1;
  }
  FUZZ_CHECK(Pending(r.pty.slave()) == 0);
  using namespace platform;
  static const std::set<std::string> kExtended = {kF1,  kF2,  kF3,  kF4,  kF5,   kF6,      kF7,  kF8,
                                                  kF9,  kF10, kF11, kF12, kHome, kUp,      kPgUp, kLeft,
                                                  kRight, kEnd, kDown, kPgDn, kIns, kDel, kShiftTab};
  FUZZ_CHECK(keys.size() <= bytes.size());
  for (const std::string& key : keys) {
    FUZZ_CHECK(!key.empty());
    if (key[0] == '\0') {
      FUZZ_CHECK(kExtended.count(key) == 1);
    } else {
      FUZZ_CHECK(key.size() == 1);
    }
  }
  bool printable = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
  if (printable) {
    std::string joined;
    for (const std::string& key : keys) joined += key;
    FUZZ_CHECK(joined == bytes);
  }
  return 0;
}
