#include "platform/serial_port.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

class DeviceLine : public SerialLine {
 public:
  explicit DeviceLine(int fd) : fd_(fd) {}
  ~DeviceLine() override { Close(); }
  DeviceLine(const DeviceLine&) = delete;
  DeviceLine& operator=(const DeviceLine&) = delete;

  int SendLine(std::string_view text) override {
    if (fd_ < 0) return EBADF;
    std::string bytes(text);
    bytes += '\r';
    return WriteAll(fd_, bytes);
  }

  void Close() override {
    if (fd_ < 0) return;
    WriteAll(fd_, "\x1a");
    tcdrain(fd_);
    close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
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
  SerialOpen result;
  if (path.empty()) {
    result.error = ENODEV;
    return result;
  }
  // Non-blocking so that the open does not wait for carrier detect.
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  int error = isatty(fd) ? SetLineModes(fd) : ENOTTY;
  // With CLOCAL set, writes may block again: each waits until the line takes it.
  int flags = fcntl(fd, F_GETFL);
  if (error == 0 && (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) error = errno;
  if (error != 0) {
    close(fd);
    result.error = error;
    return result;
  }
  // The open raised RTS (and DTR, which the modem needs to take commands); RTS goes down
  // again. A pseudo-terminal has no modem lines; that is no failure.
  int rts = TIOCM_RTS;
  ioctl(fd, TIOCMBIC, &rts);
  result.line = std::make_unique<DeviceLine>(fd);
  return result;
}

}  // namespace platform
