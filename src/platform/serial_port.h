#pragma once
// The serial ports COM1 and COM2, used to hand dialing commands to a Hayes-compatible
// modem. The program only ever sends: each line goes out ended by a carriage return
// alone, and the end-of-file character 26 goes out just before the port is closed.
#include <memory>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

class SerialLine {
 public:
  virtual ~SerialLine() = default;
  // Sends the text and a carriage return (13); a failure is a SystemProblem, whose error
  // number the dialer shows.
  virtual Result<> SendLine(std::string_view text) = 0;
  // Sends character 26 and closes the port; later calls do nothing.
  virtual void Close() = 0;
};

// The open port, never null, or why it could not be opened (a SystemProblem).
using SerialOpen = Result<std::unique_ptr<SerialLine>>;

// The device of COM1 (/dev/ttyS0) or COM2 (/dev/ttyS1); the environment variables
// TELO_COM1 and TELO_COM2 name another one when set and not empty (a USB modem such as
// /dev/ttyACM0). "" for any other port number.
std::string SerialDevicePath(int port);

// Opens a serial device for the modem: without waiting for carrier (O_NOCTTY and
// O_NONBLOCK, then CLOCAL), 1200 bit/s, 8 data bits, no parity, 1 stop bit, raw output,
// no hardware or software flow control, RTS not raised. A device that is not a terminal
// is refused with ENOTTY. A line that the device does not take within a few seconds
// fails with ETIMEDOUT, and closing discards what is still held up after that long.
SerialOpen OpenSerialDevice(const std::string& path);

}  // namespace platform
