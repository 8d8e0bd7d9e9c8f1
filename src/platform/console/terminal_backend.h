#pragma once
// The backend of the real program: the terminal of standard input and output.
//
// ncursesw starts the terminal and decodes its keys; the screen is written by our own
// ANSI writer from the cell buffer (nothing is drawn through ncurses). Every change made
// to the terminal is undone on every way out, signals and crashes included.
//
// How main uses it:
//
//   int main() {
//     platform::TerminalBackend backend;
//     if (auto started = backend.Start(); !started) {  // not a terminal, unknown TERM ...
//       std::fprintf(stderr, "%s\n", started.Problem().text.c_str());
//       return 1;
//     }
//     platform::Console console(backend);
//     int status = RunTheProgram(console);       // catches everything itself
//     backend.Stop();
//     return status;
//   }
//
// Stop() is idempotent. It also runs from the destructor and from std::exit (an atexit
// hook), so returning from main, an exception leaving main and exit() all restore the
// terminal. Every signal whose default action ends the process (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGSEGV, SIGPIPE, SIGXCPU, SIGALRM, SIGUSR1 ... see terminal_restore.h)
// and std::terminate restore it from their handlers and then end the program as the
// signal would. Only one backend can be started at a time in a process.
//
// Behaviour while running:
// - Ctrl-C and Ctrl-S are keys (3 and 19). Ctrl-Z (byte 26, since ISIG is off) restores
//   the terminal and stops the program as SIGTSTP does; on resuming it takes the terminal
//   back and redraws everything. Where nothing could resume it (SIGTSTP ignored, or no
//   job control above it) Ctrl-Z does nothing.
// - End of input on the terminal (a hang-up) ends the program as SIGHUP does.
// - A terminal smaller than 80 x 25 at start-up is asked once (the xterm window-size
//   request) to grow to 80 x 25; Stop asks for the earlier size again when the window
//   still has the size asked for.
// - A terminal smaller than 80 x 25 shows a notice with the size needed; until it is large
//   enough again the waits do not return (their deadlines are held over) and keys typed
//   meanwhile are thrown away, since the user could not see what they would answer;
//   ESC, q or Ctrl-C there throws QuitRequested out of the wait. A larger terminal shows
//   the screen at its top left.
// - The terminal's own cursor is hidden while the program runs (the program draws its
//   own blinking cursor); it is placed at the model cursor after each frame.
#include <memory>
#include <optional>
#include <string>

#include "platform/console/backend.h"
#include "platform/result.h"

namespace platform {

class TerminalBackend : public Backend {
 public:
  TerminalBackend();
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Takes the terminal. Returns the reason when it cannot (nothing is left changed).
  Result<> Start();
  // Gives the terminal back as it was found; does nothing when not started.
  void Stop();

  std::string WaitKey(const Screen& screen, double deadline) override;
  void Present(const Screen& screen) override;
  void WaitUntil(const Screen& screen, double deadline) override;
  double Monotonic() override;
  DateTime Now() override;
  bool KeyWaiting() override;
  // Rings the terminal's bell once for the sound (whatever its tones), but never sooner
  // than a third of a second after the last ring; TELO_QUIET=1 in the environment keeps
  // it silent. The console makes the sound take its time.
  void Sound(const std::vector<ToneStep>& tones) override;
  // Hands the job to `lp` when the machine has a default print destination, else
  // appends it to LPT1.PRN (see printer_spool.h).
  void Print(const std::string& job) override;
  // The user's shell ($SHELL, else /bin/sh) on the terminal in its normal modes (cooked
  // input, echo, autowrap, colours reset, cursor shown), the cursor at `row`, column 1.
  // The program's screen stays in view above it (the alternate screen is kept), so the
  // lines drawn for the user before the call remain readable. SIGINT and SIGQUIT are
  // ignored by the program meanwhile. Afterwards the terminal is taken back and
  // everything redrawn. A shell that cannot be started throws RuntimeFailure.
  void RunCommandShell(const Screen& screen, int row) override;
  // The device of the port (see serial_port.h).
  SerialOpen OpenSerialPort(int port) override;
  // The command's output is captured, not shown on the terminal: the caller puts it on
  // the screen.
  CommandOutput RunCompanionCommand(const std::string& name, const std::vector<std::string>& args,
                                    const OutputSink& onOutput) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
