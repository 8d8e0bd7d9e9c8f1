// Converting an older directory on a real (pseudo-)terminal: the message and the progress
// bar reach the terminal while the work goes on, not only at the next wait.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "contacts/directory_file.h"
#include "directory/directory_menu.h"
#include "contacts/directory_fixture.h"
#include "platform/console/console.h"
#include "platform/console/terminal_backend.h"
#include "support/ansi_terminal.h"
#include "support/kit_fixture.h"
#include "support/pseudo_terminal.h"
#include "ui/kit.h"

namespace {

using directory_testing::Pad;

long Count(const std::string& text, const std::string& part) {
  long n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(DirectoryOnATerminal, ALongConversionShowsItsMessageAndItsProgressAsItGoes) {
  testing_support::TempDir dir;
  // The largest TELODIR2.BIN the program takes: eight fields of 30 characters a record.
  std::string old;
  for (int k = 0; k < contacts::kRecordLimit; ++k) old += Pad("Name" + std::to_string(k), 240);
  dir.Write("TELODIR2.BIN", old);
  testing_support::PseudoTerminal pty;
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(pty.master());
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    dup2(pty.slave(), STDIN_FILENO);
    dup2(pty.slave(), STDOUT_FILENO);
    platform::TerminalBackend backend;
    if (!backend.Start()) _exit(80);
    platform::Console console(backend);
    ui::Kit kit(console);
    contacts::Feedback feedback = directory::ScreenFeedback(kit);
    // A slow disk: each record takes a millisecond, the whole conversion about a second.
    auto step = feedback.progress;
    feedback.progress = [&](float f) {
      step(f);
      timespec ms{0, 1000000};
      nanosleep(&ms, nullptr);
    };
    const bool opened = static_cast<bool>(contacts::OpenDirectory(feedback));
    const char done[] = "<CONVERTED>";
    ssize_t ignored = write(STDOUT_FILENO, done, sizeof done - 1);  // no wait came before it
    (void)ignored;
    backend.Stop();
    _exit(opened ? 0 : 1);
  }
  // The bar as the terminal showed it at each read, while the conversion went on.
  testing_support::AnsiTerminal term(25, 80, false);
  std::size_t fed = 0;
  std::set<long> bars;
  ASSERT_TRUE(pty.ReadUntil(
      [&](const std::string& out) {
        std::size_t end = out.find("<CONVERTED>");
        term.Feed(std::string_view(out).substr(fed, (end == std::string::npos ? out.size() : end) - fed));
        fed = end == std::string::npos ? out.size() : end;
        bars.insert(Count(term.RowText(25), "█"));
        return end != std::string::npos;
      },
      20));
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string sent = pty.Output().substr(0, pty.Output().find("<CONVERTED>"));
  EXPECT_NE(sent.find("CONVERTING TELO DIRECTORY TO NEW FORMAT..."), std::string::npos);
  // Several steps of the bar went out while it grew; at 30 frames a second there are not
  // a thousand (the last step waits for the directory menu's first wait).
  EXPECT_GE(bars.size(), 5u);
  EXPECT_LE(bars.size(), 100u);
}

}  // namespace
