#pragma once
// What a machine must provide to the console: showing the screen, keys, time, sound,
// the printer, the serial ports and the command interpreter. The terminal and the test backends implement it.
#include <limits>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/companion_command.h"
#include "platform/console/screen.h"
#include "platform/serial_port.h"

namespace platform {

inline constexpr double kForever = std::numeric_limits<double>::infinity();

// Thrown out of a wait (WaitKey, WaitUntil, KeyWaiting) when the user leaves from a notice
// of the backend's own, such as the too-small-terminal notice: the program ends at once,
// without its exit screen, and main gives the terminal back.
struct QuitRequested {};

// One tone of a sound: a frequency for a number of clock ticks of 1/18.2 second.
struct ToneStep {
  double hertz;
  double ticks;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the screen model, then blocks until a key arrives or the monotonic clock
  // reaches `deadline`. Returns the key text, or "" at the deadline. Keys typed earlier
  // are returned first. A deadline already past returns at once.
  virtual std::string WaitKey(const Screen& screen, double deadline) = 0;
  // Sends the screen out now, without waiting: a working state the user must see while
  // the program works on.
  virtual void Present(const Screen& screen) = 0;
  // Shows the screen and blocks until `deadline`; keys arriving meanwhile stay waiting.
  virtual void WaitUntil(const Screen& screen, double deadline) = 0;
  // True when a key is already waiting, so that WaitKey would return it at once.
  virtual bool KeyWaiting() = 0;
  // Seconds on a clock that never jumps (not at midnight, not when the date is set).
  virtual double Monotonic() = 0;
  // The local date and time of day.
  virtual DateTime Now() = 0;
  // Notes one sound of the program, a run of tones; the console makes it take its time.
  virtual void Sound(const std::vector<ToneStep>& tones) = 0;
  // One whole print job for LPT1, in code page 437 with its line ends and form feeds.
  virtual void Print(const std::string& job) = 0;
  // Hands the terminal to the user's command interpreter, the cursor at `row`, until it
  // exits; then takes the terminal back and shows the screen again.
  virtual void RunCommandShell(const Screen& screen, int row) = 0;
  // Opens serial port 1 (COM1) or 2 (COM2) for sending to a modem.
  virtual SerialOpen OpenSerialPort(int port) = 0;
  // Runs a companion command delivered with the program with these arguments and waits
  // until it ends (see companion_command.h); `onOutput` sees what it writes as it comes,
  // and all of it comes back as its output.
  virtual CommandOutput RunCompanionCommand(const std::string& name, const std::vector<std::string>& args,
                                            const OutputSink& onOutput) = 0;
};

}  // namespace platform
