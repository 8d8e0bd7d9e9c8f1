#include "platform/console/terminal_restore.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "support/pseudo_terminal.h"

namespace platform {
namespace {

using testing_support::PseudoTerminal;

TEST(UndoList, UndoesInReverseOrderOnce) {
  std::vector<int> done;
  {
    UndoList undo;
    undo.Push([&] { done.push_back(1); });
    undo.Push([&] { done.push_back(2); });
    undo.Push([&] { done.push_back(3); });
    undo.UndoAll();
    EXPECT_EQ(done, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(undo.Empty());
    undo.Push([&] { done.push_back(4); });
  }  // the destructor undoes what is left
  EXPECT_EQ(done, (std::vector<int>{3, 2, 1, 4}));
}

TEST(TerminalRestore, TheRestoreBytesPutTheTerminalBack) {
  std::string bytes(RestoreBytes());
  for (const char* part : {"\x1b[?1049l", "\x1b[0m", "\x1b[?7h", "\x1b[?25h", "\x1b[r", "\x1b[?1l\x1b>"})
    EXPECT_NE(bytes.find(part), std::string::npos) << ::testing::PrintToString(std::string(part));
  // Colours and modes are put back before leaving the alternate screen, which restores
  // the cursor of the normal screen.
  EXPECT_EQ(bytes.rfind("\x1b[?1049l"), bytes.size() - 8);
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag;
}

// A child process whose terminal is the slave side, in raw mode, with the handlers
// installed (the modes found put back on the way out). It writes READY, then runs `body`.
struct Child {
  PseudoTerminal pty;
  termios shellModes = pty.SlaveModes();
  pid_t pid = -1;
  int status = 0;

  void Start(const std::function<void()>& before, const std::function<void(int wake)>& body) {
    pid = fork();
    if (pid == 0) {
      // A group of its own whose parent is in the same session, so that a stop signal
      // stops it even when the test runner's group has been orphaned (the kernel drops
      // stop signals there).
      setpgid(0, 0);
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      int fd = pty.slave();
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
      int wake[2];
      if (pipe(wake) != 0) _exit(90);
      before();
      InstallTerminalHandlers(fd, shellModes, wake[1]);
      termios raw = shellModes;
      cfmakeraw(&raw);
      tcsetattr(fd, TCSANOW, &raw);
      SetTakeBack(raw, "<TAKE>");
      if (write(fd, "READY", 5) != 5) _exit(91);
      body(wake[0]);
      _exit(0);
    }
    ASSERT_TRUE(pty.ReadUntil([](const std::string& out) { return out.find("READY") != std::string::npos; }, 5));
  }
  void Start(const std::function<void(int wake)>& body) {
    Start([] {}, body);
  }
  // What the terminal got after READY.
  std::string After() {
    pty.Drain();
    return pty.Output().substr(pty.Output().find("READY") + 5);
  }
  // Waits (up to 5 s) until the child ends or stops.
  bool Wait(int options = 0) {
    for (int i = 0; i < 500; ++i) {
      pid_t r = waitpid(pid, &status, WNOHANG | options);
      if (r == pid) return true;
      pty.Drain();
      usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
  }
  bool Saw(const std::string& text) {
    return pty.ReadUntil([&](const std::string& out) { return out.find(text) != std::string::npos; }, 5);
  }
};

// A real invalid write, kept from the null-pointer check of the sanitizer build, which
// would otherwise end the child before the signal arrives.
__attribute__((no_sanitize("null"))) void WriteThroughNull(int) { *static_cast<volatile int*>(nullptr) = 1; }

void WaitForever(int) {
  for (;;) pause();
}

struct Way {
  const char* name;
  int signal;                    // the signal the child ends by
  bool sent;                     // sent from outside; otherwise the child causes it
  std::function<void(int)> body;
  const char* saidAfter = "";   // what must come after the restore, not before it
};

TEST(TerminalRestore, EveryWayOutRestoresTheTerminal) {
  const std::vector<Way> ways = {
      {"SIGTERM", SIGTERM, true, WaitForever},
      {"SIGHUP", SIGHUP, true, WaitForever},
      {"SIGINT", SIGINT, true, WaitForever},
      {"SIGQUIT", SIGQUIT, true, WaitForever},
      {"SIGSEGV", SIGSEGV, false, WriteThroughNull},
      {"SIGABRT", SIGABRT, false, [](int) { std::abort(); }},
      {"SIGILL", SIGILL, false, [](int) { __builtin_trap(); }},
      {"SIGFPE", SIGFPE, false, [](int) { raise(SIGFPE); }},
      {"SIGBUS", SIGBUS, false, [](int) { raise(SIGBUS); }},
      // The other signals whose default action ends a process.
      {"SIGXCPU", SIGXCPU, true, WaitForever},
      {"SIGALRM", SIGALRM, false, [](int) { alarm(1); WaitForever(0); }},
      {"SIGUSR1", SIGUSR1, true, WaitForever},
      {"SIGUSR2", SIGUSR2, true, WaitForever},
      {"SIGPIPE", SIGPIPE, false, [](int) {
         int p[2];
         if (pipe(p) == 0 && close(p[0]) == 0) {
           ssize_t ignored = write(p[1], "x", 1);
           (void)ignored;
         }
       }},
      {"SIGTRAP", SIGTRAP, true, WaitForever},
      {"SIGSYS", SIGSYS, true, WaitForever},
      {"SIGVTALRM", SIGVTALRM, true, WaitForever},
      {"SIGPROF", SIGPROF, true, WaitForever},
      // The restore comes before the message of the terminate handler found at start, so
      // that the message stays readable on the normal screen.
      {"std::terminate", SIGABRT, false, [](int) { std::terminate(); }, "terminate called"},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Child child;
    child.Start(way.body);
    if (way.sent) kill(child.pid, way.signal);
    ASSERT_TRUE(child.Wait());
    ASSERT_TRUE(WIFSIGNALED(child.status));
    EXPECT_EQ(WTERMSIG(child.status), way.signal);
    std::string after = child.After();
    std::size_t restore = after.find(RestoreBytes());
    EXPECT_NE(restore, std::string::npos);
    if (*way.saidAfter) {
      EXPECT_GT(after.find(way.saidAfter), restore);
    }
    EXPECT_TRUE(SameModes(child.pty.SlaveModes(), child.shellModes));
  }
}

TEST(TerminalRestore, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
  Child child;
  child.Start([](int) {
    rlimit small{100, 100};
    setrlimit(RLIMIT_FSIZE, &small);
    char name[] = "/tmp/telo-fsize-XXXXXX";
    int fd = mkstemp(name);
    unlink(name);
    std::string bytes(200, 'x');
    ssize_t n = write(fd, bytes.data(), bytes.size());  // cut at the limit
    n = write(fd, bytes.data(), bytes.size());
    const char* said = n < 0 && errno == EFBIG ? "<EFBIG>" : "<OTHER>";
    ssize_t ignored = write(STDOUT_FILENO, said, 7);
    (void)ignored;
    WaitForever(0);
  });
  EXPECT_TRUE(child.Saw("<EFBIG>"));
  kill(child.pid, SIGTERM);
  ASSERT_TRUE(child.Wait());
  EXPECT_EQ(WTERMSIG(child.status), SIGTERM);
}

TEST(TerminalRestore, StopRestoresAndResumeTakesTheTerminalAgain) {
  Child child;
  child.Start([](int wake) {
    for (;;) {
      pollfd p{wake, POLLIN, 0};
      poll(&p, 1, -1);
      char c;
      if (read(wake, &c, 1) == 1 && (TakeTerminalEvents() & kResumed)) {
        ssize_t ignored = write(STDOUT_FILENO, "<RESUMED>", 9);
        (void)ignored;
      }
    }
  });
  kill(child.pid, SIGTSTP);
  ASSERT_TRUE(child.Wait(WUNTRACED));
  ASSERT_TRUE(WIFSTOPPED(child.status));
  EXPECT_NE(child.After().find(RestoreBytes()), std::string::npos);
  EXPECT_TRUE(SameModes(child.pty.SlaveModes(), child.shellModes));

  kill(child.pid, SIGCONT);
  EXPECT_TRUE(child.Saw("<RESUMED>"));
  std::string after = child.After();
  EXPECT_LT(after.find(RestoreBytes()), after.find("<TAKE>"));
  termios modes = child.pty.SlaveModes();
  EXPECT_FALSE(modes.c_lflag & ICANON);
  EXPECT_FALSE(modes.c_lflag & ECHO);
  kill(child.pid, SIGTERM);
  ASSERT_TRUE(child.Wait());
  EXPECT_TRUE(SameModes(child.pty.SlaveModes(), child.shellModes));
}

TEST(TerminalRestore, AResizeWakesThePoll) {
  Child child;
  child.Start([](int wake) {
    pollfd p{wake, POLLIN, 0};
    while (poll(&p, 1, -1) < 0) {
    }
    if (TakeTerminalEvents() == kResized) {
      ssize_t ignored = write(STDOUT_FILENO, "<RESIZED>", 9);
      (void)ignored;
    }
    WaitForever(wake);
  });
  kill(child.pid, SIGWINCH);
  EXPECT_TRUE(child.Saw("<RESIZED>"));
  kill(child.pid, SIGTERM);
  ASSERT_TRUE(child.Wait());
}

TEST(TerminalRestore, ASignalIgnoredAtStartStaysIgnored) {
  Child child;
  child.Start([] { signal(SIGHUP, SIG_IGN); }, WaitForever);
  kill(child.pid, SIGHUP);
  usleep(100000);
  EXPECT_EQ(waitpid(child.pid, &child.status, WNOHANG), 0) << "the child ended by an ignored SIGHUP";
  kill(child.pid, SIGTERM);
  ASSERT_TRUE(child.Wait());
  EXPECT_EQ(WTERMSIG(child.status), SIGTERM);
}

TEST(TerminalRestore, RemovingPutsBackWhatWasThere) {
  PseudoTerminal pty;
  termios modes = pty.SlaveModes();
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  std::terminate_handler terminateBefore = std::get_terminate();
  InstallTerminalHandlers(pty.slave(), modes, -1);
  struct sigaction during {};
  sigaction(SIGTERM, nullptr, &during);
  EXPECT_NE(during.sa_handler, before.sa_handler);
  EXPECT_NE(std::get_terminate(), terminateBefore);
  RemoveTerminalHandlers();
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  EXPECT_EQ(std::get_terminate(), terminateBefore);
  // Nothing installed: the emergency restore leaves the terminal alone.
  EmergencyRestore();
  EXPECT_EQ(pty.Drain(), "");
}

}  // namespace
}  // namespace platform
