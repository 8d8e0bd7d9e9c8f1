#include "platform/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

// How long a line may take to leave before the port counts as stuck: a few lines at 1200
// bit/s take well under a second.
constexpr int kStuckMilliseconds = 3000;

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return errno;
    pollfd p{fd, POLLOUT, 0};
    int ready = poll(&p, 1, kStuckMilliseconds);
    if (ready == 0) return ETIMEDOUT;
    if (ready < 0 && errno != EINTR) return errno;
  }
  return 0;
}

// Waits until what was sent has left the port, but not for ever: output held up by the
// line (a stopped or wedged device) is thrown away, so that closing never hangs.
void DrainOrDiscard(int fd) {
  for (int waited = 0; waited < kStuckMilliseconds; waited += 10) {
    int queued = 0;
    if (ioctl(fd, TIOCOUTQ, &queued) != 0 || queued == 0) return;
    usleep(10000);
  }
  tcflush(fd, TCOFLUSH);
}

class DeviceLine : public SerialLine {
 public:
  explicit DeviceLine(int fd) : fd_(fd) {}
  ~DeviceLine() override { Close(); }
  DeviceLine(const DeviceLine&) = delete;
  DeviceLine& operator=(const DeviceLine&) = delete;

  Result<> SendLine(std::string_view text) override {
    if (fd_ < 0) return SystemProblem(EBADF);
    std::string bytes(text);
    bytes += '\r';
    const int error = WriteAll(fd_, bytes);
    if (error == ETIMEDOUT) stuck_ = true;
    if (error != 0) return SystemProblem(error);
    return Done();
  }

  void Close() override {
    if (fd_ < 0) return;
    // A line that has already held up a send would only hold up the closing one too.
    if (!stuck_ && WriteAll(fd_, "\x1a") != ETIMEDOUT) {
      DrainOrDiscard(fd_);
    } else {
      tcflush(fd_, TCOFLUSH);
    }
    close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
  bool stuck_ = false;
};

// 1200 8N1, raw, the modem lines ignored, no flow control of either kind.
int SetLineModes(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return errno;
  cfmakeraw(&modes);
  modes.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  modes.c_cflag |= CS8 | CLOCAL | CREAD;
  modes.c_iflag &= ~(IXON | IXOFF | IXANY);
  modes.c_cc[VMIN] = 0;
  modes.c_cc[VTIME] = 0;
  if (cfsetospeed(&modes, B1200) != 0 || cfsetispeed(&modes, B1200) != 0) return errno;
  if (tcsetattr(fd, TCSANOW, &modes) != 0) return errno;
  return 0;
}

}  // namespace

std::string SerialDevicePath(int port) {
  if (port != 1 && port != 2) return "";
  const char* chosen = std::getenv(port == 1 ? "TELO_COM1" : "TELO_COM2");
  if (chosen != nullptr && *chosen != '\0') return chosen;
  return port == 1 ? "/dev/ttyS0" : "/dev/ttyS1";
}

SerialOpen OpenSerialDevice(const std::string& path) {
  if (path.empty()) return SystemProblem(ENODEV);
  // Non-blocking so that the open does not wait for carrier detect.
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return SystemProblem(errno);
  // The port stays non-blocking: a write that the line does not take in time fails
  // instead of hanging the program.
  int error = isatty(fd) ? SetLineModes(fd) : ENOTTY;
  if (error != 0) {
    close(fd);
    return SystemProblem(error);
  }
  // The open raised RTS (and DTR, which the modem needs to take commands); RTS goes down
  // again. A pseudo-terminal has no modem lines; that is no failure.
  int rts = TIOCM_RTS;
  ioctl(fd, TIOCMBIC, &rts);
  return std::unique_ptr<SerialLine>(std::make_unique<DeviceLine>(fd));
}

}  // namespace platform
