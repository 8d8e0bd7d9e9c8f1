// The terminal backend on a real (pseudo-)terminal: a child process runs a small program
// on it while the test types keys, resizes, hangs up, and reads back what was drawn.
#include "platform/console/terminal_backend.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <regex>
#include <string>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/console/terminal_restore.h"
#include "support/ansi_terminal.h"
#include "support/kit_fixture.h"
#include "support/pseudo_terminal.h"

namespace platform {
namespace {

using testing_support::AnsiTerminal;
using testing_support::DosColourFromAnsi;
using testing_support::PseudoTerminal;

// How a key shows in the echo program: printable as itself, extended as 0:scan, control
// characters as their number.
std::string KeyName(const std::string& key) {
  if (IsExtended(key)) return "0:" + std::to_string(ScanCode(key));
  unsigned char c = key[0];
  return c >= 32 && c < 127 ? key : std::to_string(c);
}

// Draws a frame, then writes each key on row 2 until "q"; "s" runs the command shell.
void EchoKeys(Console& console) {
  console.SetColours(14, 1);
  console.Clear();
  console.WriteAt(1, 1, "DEMO \xc9\xcd\xbb");
  console.WriteAt(25, 78, "END");
  std::string log;
  for (;;) {
    std::string key = console.WaitKey();
    if (key == "q") return;
    if (key == "s") {
      console.Clear();
      console.WriteAt(2, 3, "Type EXIT to return");
      console.RunCommandShell(8);
      console.WriteAt(3, 1, "BACK");
      continue;
    }
    log += KeyName(key) + " ";
    console.WriteAt(2, 1, log);
  }
}

struct ProgramRun {
  PseudoTerminal pty;
  termios shellModes;
  AnsiTerminal term;
  pid_t pid = -1;
  int status = 0;
  rusage usage{};

  // The picture is read into a grid large enough for the sizes a test resizes to.
  ProgramRun(int rows, int columns)
      : pty(rows, columns), shellModes(pty.SlaveModes()), term(std::max(rows, 25), std::max(columns, 80), false) {}

  void Start(const std::function<void(Console&)>& program, const char* termType = "xterm-256color") {
    pid = fork();
    if (pid == 0) {
      // A group of its own whose parent is in the same session, so that a stop signal
      // stops it even when the test runner's group has been orphaned (the kernel drops
      // stop signals there).
      setpgid(0, 0);
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that failed or was killed
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      close(pty.master());  // or a hang-up would never come
      setenv("TERM", termType, 1);
      setenv("LC_ALL", "C.UTF-8", 1);  // the screen goes out as UTF-8 whatever the test runner's locale
      dup2(pty.slave(), STDIN_FILENO);
      dup2(pty.slave(), STDOUT_FILENO);
      TerminalBackend backend;
      if (!backend.Start()) _exit(80);
      Console console(backend);
      program(console);
      backend.Stop();
      _exit(0);
    }
  }
  // Reads until `done` holds for the terminal's picture (up to 5 s).
  bool Until(const std::function<bool(const AnsiTerminal&)>& done) {
    return pty.ReadUntil(
        [&](const std::string& out) {
          term.Feed(std::string_view(out).substr(fed));
          fed = out.size();
          return done(term);
        },
        5);
  }
  std::size_t fed = 0;  // how much of the output the terminal has read
  bool Shows(int row, const std::string& text) {
    return Until([&](const AnsiTerminal& t) { return t.RowText(row) == text; });
  }
  bool Wait(int options = 0) {
    for (int i = 0; i < 500; ++i) {
      if (wait4(pid, &status, WNOHANG | options, &usage) == pid) return true;
      pty.Drain();
      usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
  }
  ~ProgramRun() {
    if (pid > 0 && waitpid(pid, &status, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
  }
};

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag;
}

class TerminalBackendOn : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalBackendOn, DrawsTheScreenReadsKeysAndRestoresTheTerminal) {
  ProgramRun run(25, 80);
  run.Start(EchoKeys, GetParam());
  ASSERT_TRUE(run.Shows(1, "DEMO ╔═╗"));
  ASSERT_TRUE(run.Shows(25, std::string(77, ' ') + "END"));
  EXPECT_EQ(run.term.Scrolls(), 0);
  EXPECT_FALSE(run.term.Autowrap());
  EXPECT_FALSE(run.term.CursorVisible());
  EXPECT_TRUE(run.term.AlternateScreen());
  // Yellow on blue, in whichever way the terminal's colours allow.
  EXPECT_EQ(DosColourFromAnsi(run.term.At(1, 1).fg) & 7, 14 & 7);
  EXPECT_EQ(DosColourFromAnsi(run.term.At(1, 1).bg), 1);
  termios modes = run.pty.SlaveModes();
  EXPECT_FALSE(modes.c_lflag & (ISIG | ICANON | ECHO));
  EXPECT_FALSE(modes.c_iflag & IXON);

  run.pty.Type("a\x03\x13\r\x1b[11~\x7f");
  ASSERT_TRUE(run.Shows(2, "a 3 19 13 0:59 8"));
  run.pty.Type("\x1b");
  ASSERT_TRUE(run.Shows(2, "a 3 19 13 0:59 8 27"));
  // Keys no screen takes still reach the program, which refuses them with its tone.
  run.pty.Type("\x1b[3~\x1b[2~\x1b[21~\x1b[23~\x1b[24~\x1b[Z");
  ASSERT_TRUE(run.Shows(2, "a 3 19 13 0:59 8 27 0:83 0:82 0:68 0:133 0:134 0:15"));

  run.pty.Type("q");
  ASSERT_TRUE(run.Wait());
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  ASSERT_TRUE(run.Until([](const AnsiTerminal& t) { return !t.AlternateScreen(); }));
  EXPECT_NE(run.pty.Output().rfind(RestoreBytes()), std::string::npos);
  EXPECT_TRUE(run.term.Autowrap());
  EXPECT_TRUE(run.term.CursorVisible());
  EXPECT_FALSE(run.term.AlternateScreen());
  EXPECT_TRUE(SameModes(run.pty.SlaveModes(), run.shellModes));
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalBackendOn, ::testing::ValuesIn(testing_support::kTerminalTypes),
                         [](const auto& info) { return testing_support::TerminalTestName(info.param); });

const char kNoticeLine1[] = "TELO needs a terminal of at least 80 columns and 25 rows;";

// EchoKeys, left as main leaves the program when the user quits from the size notice.
void EchoKeysUntilQuit(Console& console) {
  try {
    EchoKeys(console);
  } catch (const QuitRequested&) {
    // The caller's Stop gives the terminal back, as main's does.
  }
}

long Occurrences(const std::string& text, const std::string& part) {
  long n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The xterm window-size requests (CSI 8 ; rows ; columns t) among the bytes sent.
long SizeRequests(const std::string& out) {
  static const std::regex request("\x1b\\[8;[0-9]+;[0-9]+t");
  return std::distance(std::sregex_iterator(out.begin(), out.end(), request), std::sregex_iterator());
}

TEST(TerminalBackend, ASmallTerminalShowsANoticeUntilItIsLargeEnough) {
  ProgramRun run(24, 80);
  run.Start(EchoKeys);
  ASSERT_TRUE(run.Shows(1, kNoticeLine1));
  run.pty.Type("x");  // thrown away: the user cannot see the screen it would answer
  usleep(100000);
  run.pty.Resize(25, 79);
  kill(run.pid, SIGWINCH);
  usleep(100000);
  run.pty.Drain();
  run.pty.Resize(25, 80);
  kill(run.pid, SIGWINCH);
  ASSERT_TRUE(run.Shows(1, "DEMO ╔═╗"));
  EXPECT_EQ(run.term.RowText(2), "");
  run.pty.Type("k");
  EXPECT_TRUE(run.Shows(2, "k"));
  // Too small again, and back: the whole screen comes again.
  run.pty.Resize(20, 60);
  kill(run.pid, SIGWINCH);
  ASSERT_TRUE(run.Until([](const AnsiTerminal& t) { return t.RowText(1).rfind("TELO needs", 0) == 0; }));
  // Asked to grow at start-up only, never again.
  EXPECT_EQ(SizeRequests(run.pty.Output()), 1);
  run.pty.Resize(25, 80);
  kill(run.pid, SIGWINCH);
  ASSERT_TRUE(run.Shows(1, "DEMO ╔═╗"));
  EXPECT_TRUE(run.Shows(2, "k"));
  EXPECT_TRUE(run.Shows(25, std::string(77, ' ') + "END"));
}

TEST(TerminalBackend, ASmallTerminalIsAskedOnceToGrowAndItsNoticeLetsTheUserQuit) {
  const struct {
    const char* what;
    const char* key;
  } cases[] = {{"ESC", "\x1b"}, {"q", "q"}, {"Ctrl-C", "\x03"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run(24, 80);  // a terminal that ignores the request, as tmux does
    run.Start(EchoKeysUntilQuit);
    ASSERT_TRUE(run.Shows(1, kNoticeLine1));
    ASSERT_TRUE(run.Shows(2, "this one has 80 columns and 24 rows."));
    ASSERT_TRUE(run.Shows(3, "Make the window larger, or press ESC or q to quit."));
    // The request and the notice may reach the terminal in either order.
    ASSERT_TRUE(run.pty.ReadUntil([](const std::string& out) { return out.find("\x1b[8;25;80t") != std::string::npos; }, 5));
    EXPECT_EQ(Occurrences(run.pty.Output(), "\x1b[8;25;80t"), 1);
    run.pty.Type("x");  // any other key is thrown away
    usleep(100000);
    run.pty.Type(c.key);
    ASSERT_TRUE(run.Wait());
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    run.pty.Drain();
    EXPECT_NE(run.pty.Output().rfind(RestoreBytes()), std::string::npos);
    EXPECT_TRUE(SameModes(run.pty.SlaveModes(), run.shellModes));
    // The window never took the size asked for: nothing to give back.
    EXPECT_EQ(Occurrences(run.pty.Output(), "\x1b[8;24;80t"), 0);
    EXPECT_EQ(run.pty.Output().find("DEMO"), std::string::npos);  // nothing of the screen was ever drawn
  }
}

TEST(TerminalBackend, AWindowThatGrewOnRequestGetsItsEarlierSizeBackAtTheEnd) {
  ProgramRun run(24, 70);
  run.Start(EchoKeysUntilQuit);
  ASSERT_TRUE(run.pty.ReadUntil([](const std::string& out) { return out.find("\x1b[8;25;80t") != std::string::npos; }, 5));
  run.pty.Resize(25, 80);  // what xterm does with the request
  kill(run.pid, SIGWINCH);
  ASSERT_TRUE(run.Shows(1, "DEMO ╔═╗"));
  run.pty.Type("q");
  ASSERT_TRUE(run.Wait());
  run.pty.Drain();
  const std::string& out = run.pty.Output();
  std::size_t back = out.rfind("\x1b[8;24;70t");
  ASSERT_NE(back, std::string::npos);
  EXPECT_EQ(Occurrences(out, "\x1b[8;25;80t"), 1);
}

TEST(TerminalBackend, AWindowLargeEnoughIsNeverAskedToChange) {
  ProgramRun run(25, 80);
  run.Start(EchoKeys);
  ASSERT_TRUE(run.Shows(1, "DEMO ╔═╗"));
  run.pty.Type("q");
  ASSERT_TRUE(run.Wait());
  run.pty.Drain();
  EXPECT_EQ(SizeRequests(run.pty.Output()), 0);
}

TEST(TerminalBackend, ALargerTerminalShowsTheScreenAtItsTopLeft) {
  ProgramRun run(40, 132);
  run.Start(EchoKeys);
  ASSERT_TRUE(run.Shows(25, std::string(77, ' ') + "END"));
  EXPECT_EQ(run.term.RowText(1), "DEMO ╔═╗");
  EXPECT_EQ(run.term.RowText(26), "");
  EXPECT_EQ(run.term.At(1, 81).bg, -1);  // beyond the screen: the terminal's own colours
}

TEST(TerminalBackend, AHangUpEndsTheProgramWithoutSpinning) {
  ProgramRun run(25, 80);
  run.Start(EchoKeys);
  ASSERT_TRUE(run.Shows(1, "DEMO ╔═╗"));
  run.pty.HangUp();
  ASSERT_TRUE(run.Wait());
  ASSERT_TRUE(WIFSIGNALED(run.status));
  EXPECT_EQ(WTERMSIG(run.status), SIGHUP);
  double cpu = run.usage.ru_utime.tv_sec + run.usage.ru_utime.tv_usec / 1e6 + run.usage.ru_stime.tv_sec +
               run.usage.ru_stime.tv_usec / 1e6;
  EXPECT_LT(cpu, 0.5);
}

TEST(TerminalBackend, WaitsEndAtTheirDeadlinesAndKeepKeysForLater) {
  ProgramRun run(25, 80);
  run.Start([](Console& console) {
    double start = console.Monotonic();
    std::string none = console.WaitKey(start + 0.3);
    double waited = console.Monotonic() - start;
    console.WriteAt(1, 1, "WAITING");
    console.WaitUntil(console.Monotonic() + 1.0);  // a key typed meanwhile waits
    std::string kept = console.PollKey();
    std::string after = console.PollKey();
    console.WriteAt(2, 1, "none=" + std::string(none.empty() ? "yes" : "no") +
                              " waited=" + std::string(waited >= 0.29 && waited < 1.0 ? "ok" : std::to_string(waited)) +
                              " kept=" + kept + " after=" + (after.empty() ? "empty" : after));
    console.WaitKey();
  });
  ASSERT_TRUE(run.Shows(1, "WAITING"));
  run.pty.Type("z");
  EXPECT_TRUE(run.Shows(2, "none=yes waited=ok kept=z after=empty"));
}

TEST(TerminalBackend, CtrlZStopsWithTheTerminalRestoredAndResumingRedraws) {
  ProgramRun run(25, 80);
  run.Start(EchoKeys);
  ASSERT_TRUE(run.Shows(1, "DEMO ╔═╗"));
  run.pty.Type("\x1a");
  ASSERT_TRUE(run.Wait(WUNTRACED));
  ASSERT_TRUE(WIFSTOPPED(run.status));
  run.pty.Drain();
  EXPECT_NE(run.pty.Output().rfind(RestoreBytes()), std::string::npos);
  EXPECT_TRUE(SameModes(run.pty.SlaveModes(), run.shellModes));

  run.Until([](const AnsiTerminal& t) { return !t.AlternateScreen(); });
  run.term.Feed("\x1b[H\x1b[2Jthe shell's own output");
  kill(run.pid, SIGCONT);
  ASSERT_TRUE(run.Shows(1, "DEMO ╔═╗"));
  EXPECT_TRUE(run.Shows(25, std::string(77, ' ') + "END"));
  EXPECT_FALSE(run.pty.SlaveModes().c_lflag & ICANON);
  run.pty.Type("b");
  EXPECT_TRUE(run.Shows(2, "b"));
}

TEST(TerminalBackend, TheCommandShellGetsTheTerminalInItsNormalModes) {
  testing_support::TempDir dir;
  dir.Write("shell.sh",
            "#!/bin/sh\n"
            "if stty -a | grep -q -- -icanon; then m=RAW; else m=COOKED; fi\n"
            "printf 'SHELL %s' $m\n"
            "read line\n");
  std::string shell = dir.path() + "/shell.sh";
  chmod(shell.c_str(), 0755);
  setenv("SHELL", shell.c_str(), 1);
  ProgramRun run(25, 80);
  run.Start(EchoKeys);
  ASSERT_TRUE(run.Shows(1, "DEMO ╔═╗"));
  run.pty.Type("s");
  // The lines drawn for the user stay in view, the shell runs at row 8.
  ASSERT_TRUE(run.Shows(8, "SHELL COOKED")) << run.term.Text();
  EXPECT_EQ(run.term.RowText(2), "  Type EXIT to return");
  run.pty.Type("exit\r");
  ASSERT_TRUE(run.Shows(3, "BACK"));
  EXPECT_TRUE(run.Shows(8, ""));  // redrawn from the model
  EXPECT_FALSE(run.pty.SlaveModes().c_lflag & ICANON);
  run.pty.Type("c");  // keys come to the program again
  EXPECT_TRUE(run.Shows(2, "c Type EXIT to return"));
  unsetenv("SHELL");
}

TEST(TerminalBackend, ATerminationSignalRestoresTheTerminal) {
  ProgramRun run(25, 80);
  run.Start(EchoKeys);
  ASSERT_TRUE(run.Shows(1, "DEMO ╔═╗"));
  kill(run.pid, SIGTERM);
  ASSERT_TRUE(run.Wait());
  ASSERT_TRUE(WIFSIGNALED(run.status));
  EXPECT_EQ(WTERMSIG(run.status), SIGTERM);
  run.pty.Drain();
  EXPECT_NE(run.pty.Output().rfind(RestoreBytes()), std::string::npos);
  EXPECT_TRUE(SameModes(run.pty.SlaveModes(), run.shellModes));
}

TEST(TerminalBackend, NotATerminalIsRefused) {
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    TerminalBackend backend;
    const Result<> started = backend.Start();
    _exit(!started && started.Problem().text == "TELO needs a terminal" ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

const std::vector<ToneStep> kBeep = {{600, 1}, {100, 1}, {600, 1}, {100, 1}, {600, 1}};

// Counts the keys until "q", refusing each with the error beep as a menu would, and shows
// how many came, whether all were `expected`, and whether they took under a second.
void RefuseKeys(Console& console, const std::string& expected) {
  console.WriteAt(1, 1, "READY");
  int count = 0;
  bool same = true;
  double first = 0;
  for (;;) {
    std::string key = console.WaitKey();
    if (count == 0) first = console.Monotonic();
    if (key == "q") break;
    ++count;
    same = same && key == expected;
    console.Sound(kBeep);
    console.WriteAt(1, 1, std::to_string(count) + "     ");
  }
  double took = console.Monotonic() - first;
  console.WriteAt(2, 1, "keys=" + std::to_string(count) + " same=" + (same ? "yes" : "no") +
                            " fast=" + (took < 1.0 ? "yes" : std::to_string(took)));
  console.WaitKey();
}

TEST(TerminalBackend, AThousandHeldKeysAreHandledAtOnceNoneLostOrDoubled) {
  struct Case {
    const char* what;
    std::string bytes;  // one key as the terminal sends it
    std::string key;
  };
  const Case cases[] = {
      {"a letter", "j", "j"},
      {"Down, a sequence of three bytes", "\x1bOB", kDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run(25, 80);
    run.Start([&](Console& console) { RefuseKeys(console, c.key); });
    ASSERT_TRUE(run.Shows(1, "READY"));
    std::string held;
    for (int i = 0; i < 1000; ++i) held += c.bytes;
    run.pty.Type(held + "q");
    EXPECT_TRUE(run.Until([](const AnsiTerminal& t) { return t.RowText(2).rfind("keys=", 0) == 0; }));
    EXPECT_EQ(run.term.RowText(2), "keys=1000 same=yes fast=yes");
    // The bell rang for the burst, not for each key.
    EXPECT_LE(std::count(run.pty.Output().begin(), run.pty.Output().end(), '\a'), 2);
  }
}

// Writes a marker straight to the terminal, between the sounds whose bells are counted.
void Mark(const std::string& text) {
  ssize_t ignored = write(STDOUT_FILENO, text.data(), text.size());
  (void)ignored;
}

void MakeSounds(Console& console) {
  console.PollKey();  // the first frame goes out before the first marker
  Mark("<A>");
  console.Sound(kBeep);
  Mark("<B>");
  double start = console.Monotonic();
  for (int i = 0; i < 20; ++i) console.Tone(2000, 1);
  Mark("<C" + std::to_string(static_cast<int>((console.Monotonic() - start) * 1000)) + ">");
  console.WaitKey();
}

long BellsBetween(const std::string& out, const std::string& from, const std::string& to) {
  std::size_t a = out.find(from);
  std::size_t b = out.find(to, a);
  if (a == std::string::npos || b == std::string::npos) return -1;
  return std::count(out.begin() + static_cast<long>(a), out.begin() + static_cast<long>(b), '\a');
}

TEST(TerminalBackend, EachSoundRingsTheBellOnceAndNeverFasterThanThriceASecond) {
  ProgramRun run(25, 80);
  run.Start(MakeSounds);
  ASSERT_TRUE(run.pty.ReadUntil([](const std::string& out) { return out.find(">", out.find("<C")) != std::string::npos; }, 5));
  const std::string& out = run.pty.Output();
  EXPECT_EQ(BellsBetween(out, "<A>", "<B>"), 1);  // five tones, one sound
  // Twenty sounds of one tick each, back to back: a bell at the start and one every third
  // of a second after it.
  int tookMs = std::stoi(out.substr(out.find("<C") + 2));
  long bells = BellsBetween(out, "<B>", "<C");
  EXPECT_GE(bells, 2);
  EXPECT_LE(bells, 1 + tookMs / 333);
  run.pty.Type("q");
  EXPECT_TRUE(run.Wait());
}

TEST(TerminalBackend, TeloQuietSilencesTheBell) {
  setenv("TELO_QUIET", "1", 1);
  ProgramRun run(25, 80);
  run.Start(MakeSounds);
  unsetenv("TELO_QUIET");
  ASSERT_TRUE(run.pty.ReadUntil([](const std::string& out) { return out.find(">", out.find("<C")) != std::string::npos; }, 5));
  EXPECT_EQ(std::count(run.pty.Output().begin(), run.pty.Output().end(), '\a'), 0);
  run.pty.Type("q");
  EXPECT_TRUE(run.Wait());
}

}  // namespace
}  // namespace platform
