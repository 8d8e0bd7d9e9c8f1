/*
 * Drives the serial line code against a pseudo terminal whose other end plays the modem, so the
 * tests can see both the line settings and the exact bytes sent. A port number gives a device
 * path, OpenSerialDevice turns a path into a line or a problem carrying an errno value, and the
 * line then sends until it is closed. The timing checks make sure that a line which takes nothing
 * cannot block the program for long.
 */
#include "platform/serial_port.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <cerrno>
#include <chrono>

#include "support/pseudo_terminal.h"
#include "support/scoped_env.h"

namespace platform {
namespace {

using testing_support::PseudoTerminal;
using testing_support::ScopedEnv;

TEST(SerialDevicePath, PortsAndTheirOverrides) {
  struct Case {
    int port;
    const char* com1;
    const char* com2;
    std::string path;
  };
  // With both overrides set, each port must take its own. Port numbers other than 1 and 2 give an
  // empty path, even when overrides are set.
  const Case cases[] = {
      {1, nullptr, nullptr, "/dev/ttyS0"},
      {2, nullptr, nullptr, "/dev/ttyS1"},
      {1, "/dev/ttyACM0", "/dev/ttyUSB1", "/dev/ttyACM0"},
      {2, "/dev/ttyACM0", "/dev/ttyUSB1", "/dev/ttyUSB1"},
      {2, nullptr, "", "/dev/ttyS1"},  // set but empty: the standard device
      {3, "/dev/ttyACM0", "/dev/ttyUSB1", ""},
      {0, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    ScopedEnv com1("TELO_COM1", c.com1), com2("TELO_COM2", c.com2);
    EXPECT_EQ(SerialDevicePath(c.port), c.path) << c.port;
  }
}

TEST(SerialDevice, LineModesAndTheBytesTheModemGets) {
  PseudoTerminal modem;
  SerialOpen opened = OpenSerialDevice(modem.slave_name());
  ASSERT_TRUE(opened) << opened.Problem().status << " " << opened.Problem().text;
  // The first star takes the value out of the result, the second follows the pointer it holds.
  SerialLine& line = **opened;
  termios modes = modem.SlaveModes();
  EXPECT_EQ(cfgetospeed(&modes), B1200);
  EXPECT_EQ(cfgetispeed(&modes), B1200);
  EXPECT_EQ(modes.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(modes.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_NE(modes.c_cflag & CLOCAL, 0u);
  EXPECT_EQ(modes.c_iflag & (IXON | IXOFF), 0u);
  EXPECT_EQ(modes.c_oflag & OPOST, 0u);  // a CR goes out as CR, nothing added

  EXPECT_TRUE(line.SendLine("AT"));
  EXPECT_TRUE(line.SendLine("ATDT5558294"));
  line.Close();
  line.Close();  // a second close sends nothing more
  // SendLine ends each line with a CR, and the first Close adds a single 0x1a.
  const std::string expected = "AT\rATDT5558294\r\x1a";
  EXPECT_TRUE(modem.ReadUntil([&](const std::string& out) { return out.size() >= expected.size(); }, 5));
  // The wait above stops once enough bytes have come; draining afterwards lets a surplus byte,
  // such as one from the second close, spoil the comparison.
  modem.Drain();
  EXPECT_EQ(modem.Output(), expected);
  const Result<> closed = line.SendLine("AT");
  ASSERT_FALSE(closed);
  EXPECT_EQ(closed.Problem().status, EBADF);
}

TEST(SerialDevice, ClosingOnDestructionStillEndsTheTransmission) {
  PseudoTerminal modem;
  {
    // No Close is called in this block, so the 0x1a expected below has to come from the
    // destructor.
    SerialOpen opened = OpenSerialDevice(modem.slave_name());
    ASSERT_TRUE(opened);
    EXPECT_TRUE((*opened)->SendLine("+++"));
  }
  EXPECT_TRUE(modem.ReadUntil([](const std::string& out) { return out == "+++\r\x1a"; }, 5)) << modem.Output();
}

TEST(SerialDevice, AStoppedLineFailsTheSendAndDoesNotHangTheClose) {
  PseudoTerminal modem;
  SerialOpen opened = OpenSerialDevice(modem.slave_name());
  ASSERT_TRUE(opened);
  SerialLine& line = **opened;
  // Output is suspended from the terminal's side, so bytes written to the line stay queued.
  ASSERT_EQ(tcflow(modem.slave(), TCOOFF), 0);  // the line takes nothing more
  auto secondsSince = [](std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  auto start = std::chrono::steady_clock::now();
  const Result<> sent = line.SendLine("AT");
  ASSERT_FALSE(sent);
  EXPECT_EQ(sent.Problem().status, ETIMEDOUT);
  // The lower bound shows that the send gives a slow line time before it reports ETIMEDOUT, the
  // upper one that it does give up.
  EXPECT_GT(secondsSince(start), 2.0);
  EXPECT_LT(secondsSince(start), 5.0);
  start = std::chrono::steady_clock::now();
  // Closing must not wait for the queued bytes to go out, since they never would while output is
  // stopped.
  line.Close();
  EXPECT_LT(secondsSince(start), 1.0);
  // Output has to be resumed before the check: anything still queued would now reach the modem and
  // show up in Drain.
  tcflow(modem.slave(), TCOON);
  EXPECT_EQ(modem.Drain(), "");  // what was held up was thrown away
}

TEST(SerialDevice, RefusedDevicesGiveTheSystemError) {
  struct Case {
    std::string path;
    int error;
  };
  // The empty path is what SerialDevicePath gives for a port without a device, and it is reported
  // as ENODEV.
  const Case cases[] = {
      {"/nonexistent/ttyS9", ENOENT},
      {"/dev/null", ENOTTY},  // opens, but is no serial line
      {"", ENODEV},
  };
  for (const Case& c : cases) {
    SerialOpen opened = OpenSerialDevice(c.path);
    ASSERT_FALSE(opened) << c.path;
    EXPECT_EQ(opened.Problem().status, c.error) << c.path;
  }
}

}  // namespace
}  // namespace platform
