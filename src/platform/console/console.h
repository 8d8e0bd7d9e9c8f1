#pragma once
// The one object through which the program touches the machine: the screen model plus
// the backend's services. Every UI operation takes it as its first argument.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console/backend.h"
#include "platform/console/screen.h"
#include "platform/time_zones.h"

namespace platform {

class Console {
 public:
  explicit Console(Backend& backend) : backend_(backend) {}

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Backend& backend() { return backend_; }

  void Clear() { screen_.Clear(); }
  void Locate(int row, int column) { screen_.Locate(row, column); }
  void Write(std::string_view text) { screen_.Write(text); }
  // Locate, then Write.
  void WriteAt(int row, int column, std::string_view text);
  void NewLine() { screen_.NewLine(); }
  void SetColours(int fg, int bg) { screen_.SetColours(fg, bg); }

  // A key that is already waiting, or "" (the screen is shown first; never blocks).
  std::string PollKey();
  // Blocks until a key arrives.
  std::string WaitKey() { return WaitKey(kForever); }
  // Blocks until a key arrives or the monotonic clock reaches the deadline ("" then).
  std::string WaitKey(double deadline);
  // Blocks until the deadline; keys stay waiting.
  void WaitUntil(double deadline) { backend_.WaitUntil(screen_, deadline); }
  void Delay(double seconds) { WaitUntil(Monotonic() + seconds); }
  // Sends the screen to the terminal now, so that a working state (a message, a progress
  // step, a command's output) is seen while the program works on; at most about 30 times
  // a second: a call sooner after the last one sends nothing, and the next wait (or a
  // later call) sends what it left.
  void Present();

  double Monotonic() { return backend_.Monotonic(); }
  // The date and time of day on the caller's clock: the machine's moment as the clock
  // zone shows it, fractions of the second kept; the machine's own clock without a zone.
  DateTime Now();
  // The zone whose clock Now() reads from here on (the caller's place); nothing: the
  // machine's own.
  void SetClockZone(std::optional<TimeZone> zone) { clockZone_ = std::move(zone); }
  const std::optional<TimeZone>& ClockZone() const { return clockZone_; }
  // The monotonic time at which the time of day next reaches a whole second.
  double NextWholeSecond();

  // A sound made of tones played one after the other; it takes as long as they last.
  // While keys are already waiting (pasted text, a held key) a sound takes no time, and
  // of the sounds made before the program next finds no key waiting only the first is
  // heard: a burst of refused keys is handled at once and sounds once.
  void Sound(const std::vector<ToneStep>& tones);
  // A sound of one tone of `hertz` for `ticks` clock ticks of 1/18.2 second.
  void Tone(double hertz, double ticks) { Sound({{hertz, ticks}}); }

  void SeedRandom(std::uint32_t seed) { random_.seed(seed); }
  // A random number from 0 (inclusive) to 1 (exclusive).
  double Random();

  void Print(const std::string& job) { backend_.Print(job); }
  void RunCommandShell(int row) { backend_.RunCommandShell(screen_, row); }
  SerialOpen OpenSerialPort(int port) { return backend_.OpenSerialPort(port); }
  // The screen is shown first, so that what was drawn for the user stays in view while
  // the command runs; `onOutput` sees the command's output as it comes.
  CommandOutput RunCompanionCommand(const std::string& name, const std::vector<std::string>& args,
                                    const OutputSink& onOutput = {}) {
    backend_.Present(screen_);
    return backend_.RunCompanionCommand(name, args, onOutput);
  }

 private:
  Backend& backend_;
  Screen screen_;
  std::mt19937 random_{12345};
  std::optional<TimeZone> clockZone_;
  // Before this monotonic time Present sends nothing.
  double nextPresent_ = 0;
  // A sound has been heard since the program last found no key waiting.
  bool burstSounded_ = false;
};

}  // namespace platform
