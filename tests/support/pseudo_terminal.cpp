/*
 * Opens a master and slave pair and plays the user at the master side. Drain() takes only the
 * output that is already there and adds it to output_; ReadUntil() repeats that between waits
 * until a predicate on the whole text holds or the time is up. Closed descriptors become -1, so
 * HangUp() and CloseSlave() can be called again by the destructor.
 */
#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace testing_support {
namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

}  // namespace

std::string TerminalTestName(const char* term) {
  std::string name = term;
  // GoogleTest names may not hold a hyphen, so "xterm-256color" becomes "xterm_256color".
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

PseudoTerminal::PseudoTerminal(int rows, int columns) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pseudo-terminal");
  slaveName_ = ptsname(master_);
  slave_ = open(slaveName_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) throw std::runtime_error("cannot open " + slaveName_);
  Resize(rows, columns);
}

PseudoTerminal::~PseudoTerminal() {
  HangUp();
  CloseSlave();
}

void PseudoTerminal::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("cannot type into the pseudo-terminal");
    }
    // A write may take fewer bytes than it was offered; the rest goes out on the next turn.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void PseudoTerminal::Resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

termios PseudoTerminal::SlaveModes() const {
  termios modes{};
  // After CloseSlave() the modes are read through a descriptor opened by name for this call alone
  // and closed again below.
  int fd = slave_ >= 0 ? slave_ : open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
  tcgetattr(fd, &modes);
  if (fd != slave_) close(fd);
  return modes;
}

std::string PseudoTerminal::Drain() {
  std::string fresh;
  char buffer[4096];
  for (;;) {
    pollfd p{master_, POLLIN, 0};
    if (master_ < 0 || poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) break;
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    fresh.append(buffer, static_cast<std::size_t>(n));
  }
  output_ += fresh;
  return fresh;
}

bool PseudoTerminal::ReadUntil(const std::function<bool(const std::string&)>& done, double seconds) {
  double end = Now() + seconds;
  for (;;) {
    Drain();
    if (done(output_)) return true;
    double left = end - Now();
    if (left <= 0) return false;
    pollfd p{master_, POLLIN, 0};
    // The added millisecond makes up for the cast, which rounds down: with 0.0004 s left the
    // timeout is 1, where 0 would make the loop spin until the end.
    poll(&p, 1, static_cast<int>(left * 1000) + 1);
  }
}

void PseudoTerminal::HangUp() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

void PseudoTerminal::CloseSlave() {
  if (slave_ >= 0) close(slave_);
  slave_ = -1;
}

}  // namespace testing_support
