#pragma once
// The backend of the unit tests: keys from a script, a virtual clock, captured tones,
// print jobs, shell calls, serial output and companion commands, and helpers that read
// the screen back.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/backend.h"
#include "platform/console/screen.h"

namespace platform {

// Thrown when the program waits for a key that the script does not hold, so that no
// test can hang.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the key script ran dry while the program waited") {}
};

// What one opened serial port was sent, CR line ends and the closing 26 included.
struct SerialRecord {
  int port;
  std::string bytes;
  bool closed = false;
};

struct CommandRecord {
  std::string name;
  std::vector<std::string> args;
};

struct ToneRecord {
  double hertz;
  double ticks;
  double at;  // monotonic time at which it started
};

class TestBackend : public Backend {
 public:
  // The virtual clock starts at this local date and time (default 22 Dec 2026 10:30:00).
  explicit TestBackend(DateTime start = DateTime{2026, 12, 22, 10, 30, 0, 0});

  // Queues keys that become available at the script's current time. Each byte is a
  // key, except that a zero byte and the byte after it form one extended key. Typed keys
  // come one at a time, each as the program turns to read it: none counts as waiting
  // while the program handles the one before (see KeyWaiting).
  void Type(std::string_view keys);
  // Queues keys like Type, but all of them in the input at once, as pasted text or a
  // held key: while one is handled, the next already counts as waiting.
  void Paste(std::string_view keys);
  // Later keys become available this many seconds after the ones queued before.
  void Pause(double seconds);
  bool ScriptEmpty() const { return script_.empty(); }
  // Asked for more keys when the program waits for one and the script has run dry, with
  // the screen it waits on: a test that reads each screen before it answers, as a user
  // does. Empty keys end the script (ScriptExhausted).
  std::function<std::string(const Screen&)> whenScriptRunsDry;

  // The machine's clock minus Greenwich time, which places the virtual clock's local time
  // on the world's clock (Pacific standard time unless a test says otherwise).
  int utcOffsetSeconds = -8 * 3600;

  // Moves the virtual clock forward (as time passing outside any wait).
  void Advance(double seconds) { now_ += seconds; }

  std::string WaitKey(const Screen& screen, double deadline) override;
  void Present(const Screen& screen) override;
  void WaitUntil(const Screen& screen, double deadline) override;
  bool KeyWaiting() override;
  double Monotonic() override { return now_; }
  DateTime Now() override;
  void Sound(const std::vector<ToneStep>& steps) override;
  void Print(const std::string& job) override { printJobs.push_back(job); }
  void RunCommandShell(const Screen& screen, int row) override;
  SerialOpen OpenSerialPort(int port) override;
  // Gives commandResult; its output reaches `onOutput` a line at a time, the clock
  // moving on by commandLineSeconds before each line, as a running command's would.
  CommandOutput RunCompanionCommand(const std::string& name, const std::vector<std::string>& args,
                                    const OutputSink& onOutput) override;

  // Every tone heard, and for each sound the index of its first tone in `tones`.
  std::vector<ToneRecord> tones;
  std::vector<std::size_t> sounds;
  std::vector<std::string> printJobs;
  std::vector<int> shellRows;
  std::vector<SerialRecord> serial;
  // When not 0, opening a serial port fails with this error number.
  int serialOpenError = 0;
  std::vector<CommandRecord> commands;
  // What every companion command gives back.
  CommandOutput commandResult;
  double commandLineSeconds = 0.1;
  // The screen as each Present sent it (ScreenText).
  std::vector<std::string> presented;
  // How often the program has shown the screen (each wait shows it once).
  int frames = 0;

 private:
  struct Entry {
    double at;
    std::string key;
    bool pasted;
  };
  void Queue(std::string_view keys, bool pasted);
  std::deque<Entry> script_;
  double scriptTime_ = 0;  // when the next queued key becomes available
  double now_ = 0;
  DateTime start_;
  long pollsWithoutTime_ = 0;
};

// Screen read-back as UTF-8: a whole row (80 cells), or `length` cells from a column.
std::string RowText(const Screen& screen, int row);
std::string TextAt(const Screen& screen, int row, int column, int length);
// The whole screen as 25 lines joined by '\n', trailing blanks of each row removed.
std::string ScreenText(const Screen& screen);

}  // namespace platform
