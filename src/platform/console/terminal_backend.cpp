#include "platform/console/terminal_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string_view>

#include "platform/codepage.h"
#include "platform/console/ansi_writer.h"
#include "platform/command_shell.h"
#include "platform/console/key_decoder.h"
#include "platform/printer_spool.h"
#include "platform/console/terminal_restore.h"

namespace platform {
namespace {

const std::string kSuspendKey = "\x1a";  // Ctrl-Z
constexpr char kNotice[] = "TELO needs a terminal of at least 80 columns and 25 rows";
// A bell rung faster than this is one long noise, not separate sounds.
constexpr double kBellSpacing = 1.0 / 3;

// The backend that an exit() must still stop.
TerminalBackend* g_running = nullptr;

void StopAtExit() {
  if (g_running != nullptr) g_running->Stop();
}

// The xterm request that makes the window `rows` by `columns` characters.
std::string WindowSizeRequest(int rows, int columns) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

// The keys that leave the program from the size notice: ESC, q and Ctrl-C.
bool QuitsFromNotice(const std::string& key) { return key == "\x1b" || key == "q" || key == "Q" || key == "\x03"; }


int TimeoutMilliseconds(double seconds) {
  if (!std::isfinite(seconds)) return -1;
  if (seconds <= 0) return 0;
  double ms = std::ceil(seconds * 1000.0);
  return ms >= INT_MAX ? INT_MAX : static_cast<int>(ms);
}

}  // namespace

struct TerminalBackend::State {
  int inFd = STDIN_FILENO;
  int outFd = STDOUT_FILENO;
  termios shellModes{};
  termios programModes{};
  int wake[2] = {-1, -1};
  KeyReader reader;
  std::unique_ptr<AnsiWriter> writer;
  std::string takeBytes;
  std::string keypadLocal;
  UndoList undo;
  std::deque<std::string> keys;
  bool tooSmall = false;
  // The size last reported (0 when the terminal does not tell).
  int rows = 0, columns = 0;
  int emptyReads = 0;
  // While stopping, a terminal that is gone is no reason to end the program by SIGHUP.
  bool stopping = false;
  bool quiet = false;
  double lastBell = -kForever;

  void Write(std::string_view bytes);
  void TakeTerminal();
  void CheckSize();
  void AskForRoom();
  void HandleEvents();
  void Show(const Screen& screen);
  void PollOnce(int timeoutMs);
};

void TerminalBackend::State::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(outFd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd out{outFd, POLLOUT, 0};
        poll(&out, 1, 1000);
        continue;
      }
      if (stopping) return;
      EndLikeSignal(SIGHUP);  // the terminal is gone
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void TerminalBackend::State::TakeTerminal() {
  tcsetattr(outFd, TCSADRAIN, &programModes);
  Write(takeBytes);
  writer->RequestFullRedraw();
  CheckSize();
}

void TerminalBackend::State::CheckSize() {
  winsize size{};
  bool known = ioctl(outFd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0;
  rows = known ? size.ws_row : 0;
  columns = known ? size.ws_col : 0;
  tooSmall = known && (size.ws_col < kColumns || size.ws_row < kRows);
  // Whatever the size now, what the terminal shows is no longer known.
  writer->RequestFullRedraw();
  if (tooSmall) {
    // Autowrap on for the notice alone, so that a narrow terminal still shows all of it.
    Write(std::string("\x1b[0m\x1b[H\x1b[2J\x1b[?7h") + kNotice + ";\r\nthis one has " +
          std::to_string(columns) + " columns and " + std::to_string(rows) +
          " rows.\r\nMake the window larger, or press ESC or q to quit.\x1b[?7l");
  }
}

// Once, at start-up: a window too small asks to grow to what the program needs (xterm and
// most terminals after it take the request; others ignore it, and the notice stays). The
// earlier size comes back at the end, unless the user has chosen another one meanwhile.
void TerminalBackend::State::AskForRoom() {
  if (!tooSmall) return;
  const int earlierRows = rows, earlierColumns = columns;
  const int askedRows = std::max(rows, kRows), askedColumns = std::max(columns, kColumns);
  Write(WindowSizeRequest(askedRows, askedColumns));
  undo.Push([this, earlierRows, earlierColumns, askedRows, askedColumns] {
    winsize size{};
    if (ioctl(outFd, TIOCGWINSZ, &size) != 0) return;
    if (size.ws_row == askedRows && size.ws_col == askedColumns) Write(WindowSizeRequest(earlierRows, earlierColumns));
  });
}

void TerminalBackend::State::HandleEvents() {
  int events = TakeTerminalEvents();
  if (events & kResumed) {
    // Also after a SIGSTOP, which no handler sees: whoever ran meanwhile may have left the
    // terminal in other modes.
    TakeTerminal();
  } else if (events & kResized) {
    CheckSize();
  }
}

void TerminalBackend::State::Show(const Screen& screen) {
  if (tooSmall || !writer->NeedsFrame(screen)) return;
  Write(writer->Frame(screen));
}

void TerminalBackend::State::PollOnce(int timeoutMs) {
  pollfd fds[2] = {{inFd, POLLIN, 0}, {wake[0], POLLIN, 0}};
  int n = poll(fds, 2, timeoutMs);
  if (n < 0) {
    if (errno == EINTR) return;
    EndLikeSignal(SIGHUP);
  }
  if (fds[1].revents & POLLIN) {
    char drain[64];
    while (read(wake[0], drain, sizeof drain) > 0) {
    }
  }
  short input = fds[0].revents;
  if (input == 0) return;
  std::deque<std::string> read;
  bool any = reader.ReadAvailable(read);
  if (input & (POLLHUP | POLLERR | POLLNVAL)) EndLikeSignal(SIGHUP);
  for (std::string& key : read) {
    // With ISIG off the terminal sends Ctrl-Z as a byte; it still means "suspend".
    if (key == kSuspendKey) {
      raise(SIGTSTP);
    } else if (!tooSmall) {
      keys.push_back(std::move(key));
    } else if (QuitsFromNotice(key)) {
      throw QuitRequested{};
    }
  }
  if (any) {
    emptyReads = 0;
    return;
  }
  // Readable yet nothing to read is how a terminal tells that its input has ended. Twice
  // in a row, so that a stray byte ncurses swallowed whole is not taken for it.
  int pending = 0;
  if (ioctl(inFd, FIONREAD, &pending) == 0 && pending == 0 && ++emptyReads >= 2) EndLikeSignal(SIGHUP);
}

TerminalBackend::TerminalBackend() : state_(std::make_unique<State>()) {}

TerminalBackend::~TerminalBackend() { Stop(); }

Result<> TerminalBackend::Start() {
  if (g_running == this) return Done();
  if (g_running != nullptr) return Problem{0, "TELO already runs on this terminal"};
  State& s = *state_;
  if (!isatty(s.inFd) || !isatty(s.outFd)) return Problem{0, "TELO needs a terminal"};
  // Before anything changes: a type that terminfo does not know or that cannot place the
  // cursor ends the start at once, the terminal untouched.
  if (Result<> known = CheckTerminalType(std::getenv("TERM")); !known) return known;
  // The key reader decodes UTF-8 whatever the locale; the screen follows the locale.
  const bool utf8 = LocaleTakesUtf8();
  if (tcgetattr(s.outFd, &s.shellModes) != 0) return Problem{0, "TELO cannot read the terminal's modes"};

  if (pipe2(s.wake, O_NONBLOCK | O_CLOEXEC) != 0) return Problem{0, "TELO cannot make a pipe"};
  s.undo.Push([&s] {
    close(s.wake[0]);
    close(s.wake[1]);
    s.wake[0] = s.wake[1] = -1;
  });
  // Before ncurses starts, so that it leaves every signal to us.
  InstallTerminalHandlers(s.outFd, s.shellModes, s.wake[1]);
  s.undo.Push([] { RemoveTerminalHandlers(); });
  s.undo.Push([&s] { tcsetattr(s.outFd, TCSADRAIN, &s.shellModes); });

  if (Result<> opened = s.reader.Open(s.inFd, nullptr); !opened) {
    s.undo.UndoAll();
    return opened;
  }
  s.undo.Push([&s] { s.reader.Close(); });

  // ncurses has set raw mode; these are the bits the program relies on, made sure of.
  tcgetattr(s.outFd, &s.programModes);
  s.programModes.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | IEXTEN);
  s.programModes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
  s.programModes.c_cc[VMIN] = 1;
  s.programModes.c_cc[VTIME] = 0;

  // Alternate screen, keypad transmit, autowrap off, cursor hidden.
  s.takeBytes = "\x1b[?1049h" + s.reader.KeypadTransmit() + "\x1b[?7l\x1b[?25l";
  s.keypadLocal = s.reader.KeypadLocal();
  GlyphSet glyphs = utf8 ? GlyphSet::Utf8()
                         : GlyphSet::NoUtf8(s.reader.Capability("smacs"), s.reader.Capability("rmacs"),
                                            s.reader.Capability("acsc"), s.reader.Capability("enacs"));
  s.writer = std::make_unique<AnsiWriter>(DepthForColours(s.reader.Colours()), std::move(glyphs));
  SetTakeBack(s.programModes, s.takeBytes);
  s.undo.Push([&s] { s.Write(RestoreBytes()); });
  s.TakeTerminal();
  s.AskForRoom();
  const char* quiet = std::getenv("TELO_QUIET");
  s.quiet = quiet != nullptr && std::string_view(quiet) == "1";

  static bool hooked = false;
  if (!hooked) std::atexit(StopAtExit);
  hooked = true;
  g_running = this;
  s.undo.Push([] { g_running = nullptr; });
  return Done();
}

void TerminalBackend::Stop() {
  if (!state_ || state_->undo.Empty()) return;
  state_->stopping = true;
  state_->undo.UndoAll();
  state_->stopping = false;
}

std::string TerminalBackend::WaitKey(const Screen& screen, double deadline) {
  State& s = *state_;
  for (;;) {
    s.HandleEvents();
    if (!s.tooSmall && !s.keys.empty()) {
      std::string key = std::move(s.keys.front());
      s.keys.pop_front();
      return key;
    }
    s.Show(screen);
    double left = deadline - Monotonic();
    if (!s.tooSmall && left <= 0) {
      // A deadline already past still takes a key that has been typed.
      s.PollOnce(0);
      s.HandleEvents();
      if (s.tooSmall || s.keys.empty()) return "";
      std::string key = std::move(s.keys.front());
      s.keys.pop_front();
      return key;
    }
    s.PollOnce(s.tooSmall ? -1 : TimeoutMilliseconds(left));
  }
}

void TerminalBackend::Present(const Screen& screen) {
  State& s = *state_;
  if (s.writer == nullptr) return;
  s.HandleEvents();
  s.Show(screen);
}

void TerminalBackend::WaitUntil(const Screen& screen, double deadline) {
  State& s = *state_;
  for (;;) {
    s.HandleEvents();
    s.Show(screen);
    double left = deadline - Monotonic();
    if (!s.tooSmall && left <= 0) {
      s.PollOnce(0);  // keys typed meanwhile wait in the queue
      return;
    }
    s.PollOnce(s.tooSmall ? -1 : TimeoutMilliseconds(left));
  }
}

bool TerminalBackend::KeyWaiting() {
  State& s = *state_;
  if (s.writer == nullptr) return false;
  if (s.keys.empty()) s.PollOnce(0);
  return !s.tooSmall && !s.keys.empty();
}

void TerminalBackend::Sound(const std::vector<ToneStep>&) {
  State& s = *state_;
  if (s.writer == nullptr || s.quiet) return;
  double now = Monotonic();
  if (now - s.lastBell < kBellSpacing) return;
  s.lastBell = now;
  s.Write("\a");
}

double TerminalBackend::Monotonic() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

DateTime TerminalBackend::Now() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  tm local{};
  localtime_r(&t.tv_sec, &local);
  DateTime now;
  now.year = local.tm_year + 1900;
  now.month = local.tm_mon + 1;
  now.day = local.tm_mday;
  now.hour = local.tm_hour;
  now.minute = local.tm_min;
  now.second = local.tm_sec;
  now.secondsSinceMidnight = now.hour * 3600.0 + now.minute * 60.0 + now.second + t.tv_nsec / 1e9;
  now.instant = t.tv_sec;
  now.utcOffsetSeconds = static_cast<int>(local.tm_gmtoff);
  return now;
}

void TerminalBackend::Print(const std::string& job) { SpoolPrintJob(job); }

void TerminalBackend::RunCommandShell(const Screen& screen, int row) {
  State& s = *state_;
  if (s.writer == nullptr) {
    RunUserShell();
    return;
  }
  s.HandleEvents();
  s.Show(screen);
  // The shell runs below what the screen shows (the alternate screen stays, so the lines
  // drawn for the user remain in view), in the terminal's normal modes.
  s.Write("\x1b[0m\x1b[?7h\x1b[?25h" + s.keypadLocal + "\x1b[" + std::to_string(row < 1 ? 1 : row) + ";1H");
  tcsetattr(s.outFd, TCSADRAIN, &s.shellModes);
  try {
    RunUserShell();
  } catch (...) {
    s.TakeTerminal();
    throw;
  }
  s.TakeTerminal();
}

SerialOpen TerminalBackend::OpenSerialPort(int port) { return OpenSerialDevice(SerialDevicePath(port)); }

CommandOutput TerminalBackend::RunCompanionCommand(const std::string& name, const std::vector<std::string>& args,
                                                   const OutputSink& onOutput) {
  return platform::RunCompanionCommand(name, args, onOutput);
}

}  // namespace platform
