#pragma once
// Putting the terminal back: an undo list for the orderly way out, and a fixed byte string
// with a saved copy of the terminal modes for the ways out that cannot run ordinary code
// (signal handlers, std::terminate).
#include <termios.h>

#include <functional>
#include <string_view>
#include <vector>

namespace platform {

// Each change made to the terminal is pushed with its undo; UndoAll runs the undos in
// reverse order, once.
class UndoList {
 public:
  UndoList() = default;
  UndoList(const UndoList&) = delete;
  UndoList& operator=(const UndoList&) = delete;
  ~UndoList() { UndoAll(); }
  void Push(std::function<void()> undo) { undos_.push_back(std::move(undo)); }
  void UndoAll();
  bool Empty() const { return undos_.empty(); }

 private:
  std::vector<std::function<void()>> undos_;
};

// Leaves the alternate screen, resets colours, scroll region and keypad mode, turns
// autowrap on and shows the cursor, leaving it on the last row.
std::string_view RestoreBytes();

// Installs the handlers for terminal `fd`, whose modes to put back are `shellModes`.
// Install them before ncurses starts, so that it leaves the signals to us.
// - Every signal whose default action ends the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
//   SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2, SIGPIPE,
//   SIGTRAP ...) and std::terminate write RestoreBytes(), put `shellModes` back, then end
//   the program as the signal (or the terminate handler found before) would.
// - SIGXFSZ is ignored, so that a write past the file-size limit fails with EFBIG.
// - SIGTSTP does the same restore and stops; on resuming it takes the terminal again (see
//   SetTakeBack) and reports kResumed. SIGCONT reports kResumed, SIGWINCH kResized.
// A report sets a bit fetched with TakeTerminalEvents() and writes one byte to `wakeFd`
// (a non-blocking pipe, or -1) so that a poll() wakes up.
// A signal ignored when the program started (nohup, a background job) stays ignored.
void InstallTerminalHandlers(int fd, const termios& shellModes, int wakeFd);
// What taking the terminal again after a stop means: these modes and these bytes.
void SetTakeBack(const termios& programModes, std::string_view takeBytes);
// Puts back the signal dispositions and the terminate handler found when installing.
void RemoveTerminalHandlers();

// The emergency restore itself (async-signal-safe); does nothing when nothing is installed.
void EmergencyRestore();
// Restores the terminal, then ends the process by `signal` with its default action (as a
// hang-up does); a child that holds the terminal meanwhile is hung up first and the
// terminal's foreground taken back from it. Never returns.
[[noreturn]] void EndLikeSignal(int signal);

inline constexpr int kResized = 1;
inline constexpr int kResumed = 2;
// The events reported since the last call, as bits.
int TakeTerminalEvents();

}  // namespace platform
