#include "platform/printer_spool.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/child_process.h"
#include "platform/codepage.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/text.h"

namespace platform {
namespace {

[[noreturn]] void FailPrinter(int err, const std::string& name) {
  throw RuntimeFailure(FailureCodeFromErrno(err), name + ": " + std::strerror(err));
}

}  // namespace

void WritePrinterFile(const std::string& name, const std::string& bytes, int stallMs) {
  // Without O_NONBLOCK, opening a FIFO that nobody reads waits for ever; with it, the
  // open fails at once (ENXIO, the printer is unavailable).
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) FailPrinter(errno, name);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0) FailPrinter(errno, name);
  if (!S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) FailPrinter(ENODEV, name);
  // A reader that goes away must not end the program through SIGPIPE.
  TemporaryDisposition noSigpipe(SIGPIPE, SIG_IGN);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) FailPrinter(errno, name);
    // The printer takes nothing just now: wait for it, but not for ever.
    pollfd p{fd, POLLOUT, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(stallMs);
    int ready = 0;
    while (ready == 0) {
      // Rounded up: a stall given up a fraction of a millisecond early is not the whole wait.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
      if (left <= 0) FailPrinter(ETIMEDOUT, name);
      ready = ::poll(&p, 1, static_cast<int>(left));
      if (ready < 0 && errno == EINTR) ready = 0;
      if (ready < 0) FailPrinter(errno, name);
    }
  }
}

std::string PrinterBytes(const std::string& cp437Job) {
  std::string out;
  out.reserve(cp437Job.size());
  for (unsigned char c : cp437Job) {
    if (c == '\r' || c == '\n' || c == '\f') {
      out += static_cast<char>(c);
    } else {
      out += Cp437Glyph(c);
    }
  }
  return out;
}

std::string DefaultPrintDestination() {
  ChildOptions options;
  options.captureOutput = true;
  const Result<ChildResult> result = RunChild({"lpstat", "-d"}, options);
  if (!result || !result->Succeeded()) return "";
  // "system default destination: NAME", or "no system default destination".
  const std::string marker = "system default destination:";
  std::size_t at = result->output.find(marker);
  if (at == std::string::npos) return "";
  std::string rest = result->output.substr(at + marker.size());
  rest = rest.substr(0, rest.find('\n'));
  return TrimBlanks(rest, " \t\r");
}

void SpoolPrintJob(const std::string& cp437Job) {
  std::string bytes = PrinterBytes(cp437Job);
  if (DefaultPrintDestination().empty()) {
    WritePrinterFile("LPT1.PRN", bytes, kPrinterStallMs);
    return;
  }
  ChildOptions options;
  options.input = &bytes;
  const Result<ChildResult> printed = RunChild({"lp"}, options);
  if (!printed || !printed->Succeeded()) throw RuntimeFailure(FailureCode::kDeviceFault, "the printer (lp) failed");
}

}  // namespace platform
