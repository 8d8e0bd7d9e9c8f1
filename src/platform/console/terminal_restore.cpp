#include "platform/console/terminal_restore.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/child_process.h"

namespace platform {

void UndoList::UndoAll() {
  // Taken out first, so that an undo that fails (throws) is not run a second time.
  std::vector<std::function<void()>> undos;
  undos.swap(undos_);
  for (auto it = undos.rbegin(); it != undos.rend(); ++it) (*it)();
}

namespace {

// Cursor to the last row first: on a terminal without an alternate screen the prompt then
// comes below the picture instead of over it. The scroll region is reset because ncurses
// sets one at start-up.
constexpr char kRestore[] =
    "\x1b[r\x1b[999;1H\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1l\x1b>\x1b[?1049l";

// Every signal whose default action ends the process.
constexpr int kFatalSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGSEGV, SIGBUS,    SIGFPE,
                                 SIGILL,  SIGABRT, SIGXCPU, SIGALRM,   SIGUSR1, SIGUSR2,   SIGPIPE,
                                 SIGTRAP, SIGSYS,  SIGPROF, SIGVTALRM, SIGIO,   SIGSTKFLT, SIGPWR};
// A write past the file-size limit then fails with EFBIG, which the program reports as a
// full disk, instead of ending it with a partial file and a raw terminal.
constexpr int kIgnoredSignals[] = {SIGXFSZ};
constexpr int kJobSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr int kMaxSignal = 65;

// Everything the handlers touch lives here, written only while no handler is installed.
struct Installed {
  std::atomic<bool> active{false};
  int fd = -1;
  int wakeFd = -1;
  termios shell{};
  termios program{};
  bool haveProgram = false;
  char take[256] = {};
  std::size_t takeLength = 0;
  struct sigaction old[kMaxSignal] = {};
  bool replaced[kMaxSignal] = {};
  std::terminate_handler oldTerminate = nullptr;
};
Installed g;
std::atomic<int> g_events{0};

void WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, bytes, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // a terminal that is gone takes nothing more
    }
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

void Report(int bit) {
  g_events.fetch_or(bit);
  if (g.wakeFd >= 0) {
    char c = static_cast<char>(bit);
    ssize_t ignored = write(g.wakeFd, &c, 1);
    (void)ignored;
  }
}

void SetDisposition(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

void Unblock(int sig) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void OnFatalSignal(int sig) { EndLikeSignal(sig); }

void OnStopSignal(int sig) {
  int savedErrno = errno;
  bool active = g.active;
  EmergencyRestore();
  SetDisposition(sig, SIG_DFL);
  Unblock(sig);
  raise(sig);  // stops here until SIGCONT
  struct sigaction ours {};
  ours.sa_handler = OnStopSignal;
  sigemptyset(&ours.sa_mask);
  sigaction(sig, &ours, nullptr);
  if (active && g.haveProgram) {
    tcsetattr(g.fd, TCSANOW, &g.program);
    WriteAll(g.fd, g.take, g.takeLength);
  }
  Report(kResumed);
  errno = savedErrno;
}

void OnJobSignal(int sig) {
  int savedErrno = errno;
  Report(sig == SIGWINCH ? kResized : kResumed);
  errno = savedErrno;
}

void OnTerminate() {
  EmergencyRestore();
  g.active = false;
  std::terminate_handler previous = g.oldTerminate;
  if (previous != nullptr && previous != OnTerminate) previous();
  std::abort();
}

void Replace(int sig, void (*handler)(int), bool keepIgnored) {
  struct sigaction old {};
  sigaction(sig, nullptr, &old);
  if (keepIgnored && old.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Resizes and resumes must not cut a write to the terminal short.
  action.sa_flags = (sig == SIGWINCH || sig == SIGCONT) ? SA_RESTART : 0;
  sigaction(sig, &action, &g.old[sig]);
  g.replaced[sig] = true;
}

}  // namespace

std::string_view RestoreBytes() { return {kRestore, sizeof kRestore - 1}; }

void InstallTerminalHandlers(int fd, const termios& shellModes, int wakeFd) {
  RemoveTerminalHandlers();
  g.fd = fd;
  g.wakeFd = wakeFd;
  g.shell = shellModes;
  g.haveProgram = false;
  g.takeLength = 0;
  g_events = 0;
  g.active = true;
  for (int sig : kFatalSignals) Replace(sig, OnFatalSignal, sig == SIGINT || sig == SIGQUIT || sig == SIGHUP);
  for (int sig : kIgnoredSignals) Replace(sig, SIG_IGN, false);
  Replace(SIGTSTP, OnStopSignal, true);
  for (int sig : kJobSignals)
    if (sig != SIGTSTP) Replace(sig, OnJobSignal, false);
  g.oldTerminate = std::set_terminate(OnTerminate);
}

void SetTakeBack(const termios& programModes, std::string_view takeBytes) {
  // Blocked meanwhile, so that a stop never sees half of the new take-back.
  sigset_t set, old;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_BLOCK, &set, &old);
  g.program = programModes;
  g.takeLength = std::min(takeBytes.size(), sizeof g.take);
  std::memcpy(g.take, takeBytes.data(), g.takeLength);
  g.haveProgram = true;
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

void RemoveTerminalHandlers() {
  g.active = false;
  for (int sig = 0; sig < kMaxSignal; ++sig) {
    if (!g.replaced[sig]) continue;
    sigaction(sig, &g.old[sig], nullptr);
    g.replaced[sig] = false;
  }
  if (std::get_terminate() == OnTerminate) std::set_terminate(g.oldTerminate);
  g.oldTerminate = nullptr;
  g.haveProgram = false;
  g.wakeFd = -1;
}

void EmergencyRestore() {
  if (!g.active) return;
  int savedErrno = errno;
  WriteAll(g.fd, kRestore, sizeof kRestore - 1);
  tcsetattr(g.fd, TCSANOW, &g.shell);
  errno = savedErrno;
}

// A child that holds the terminal (F8's shell, which an interactive shell puts in a
// process group of its own and in the foreground) is hung up, as a closed terminal would
// hang it up, and given a moment to end; then the terminal's foreground comes back to
// this program, SIGTTOU ignored since the program asks from the background. Otherwise the
// restore would stop the program (SIGTTOU) or leave the child holding the terminal.
namespace {
void ReclaimTerminalFromChild() {
  const pid_t child = TerminalChild();
  if (child <= 0) return;
  for (pid_t target : {-child, child}) {
    kill(target, SIGHUP);
    kill(target, SIGCONT);  // a stopped child would never see the hang-up
  }
  for (int i = 0; i < 100; ++i) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) != 0) break;
    const timespec pause{0, 10'000'000};
    nanosleep(&pause, nullptr);
  }
  if (g.active && tcgetpgrp(g.fd) != getpgrp()) {
    SetDisposition(SIGTTOU, SIG_IGN);
    tcsetpgrp(g.fd, getpgrp());
  }
}
}  // namespace

void EndLikeSignal(int signal) {
  int savedErrno = errno;
  ReclaimTerminalFromChild();
  errno = savedErrno;
  EmergencyRestore();
  g.active = false;
  SetDisposition(signal, SIG_DFL);
  Unblock(signal);
  raise(signal);
  _exit(128 + signal);
}

int TakeTerminalEvents() { return g_events.exchange(0); }

}  // namespace platform
