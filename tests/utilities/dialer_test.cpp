#include "utilities/dialer.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/console/keys.h"
#include "support/kit_fixture.h"
#include "support/pseudo_terminal.h"
#include "support/scoped_env.h"

namespace {

using testing_support::PseudoTerminal;
using testing_support::ScopedEnv;

// The test backend, but its serial ports are the real devices (TELO_COM1/TELO_COM2 point
// them at a pseudo-terminal standing in for the modem).
class DeviceSerialBackend : public platform::TestBackend {
 public:
  platform::SerialOpen OpenSerialPort(int port) override {
    return platform::OpenSerialDevice(platform::SerialDevicePath(port));
  }
};

struct DeviceRig {
  DeviceSerialBackend backend;
  platform::Console console{backend};
  ui::Kit kit{console};
  std::string At(int row, int column, int length) { return platform::TextAt(console.screen(), row, column, length); }
};

TEST(DialNumber, TheModemGetsItsCommandLines) {
  struct Case {
    std::string port, typed, bytes;
  };
  const Case cases[] = {
      {"2", "555-TAXI", "AT\rATDT5558294\r+++\r\x1a"},
      {"1", "1-212-CAR-RENT", "AT\rATDT12122277368\r+++\r\x1a"},
      {"2", "8294", "AT\rATDT8294\r+++\r\x1a"},
      {"1", "555-QUIZ", "AT\rATDT5557849\r+++\r\x1a"},  // Q on 7, Z on 9
  };
  for (const Case& c : cases) {
    PseudoTerminal modem;
    ScopedEnv device(c.port == "1" ? "TELO_COM1" : "TELO_COM2", modem.slave_name().c_str());
    DeviceRig rig;
    rig.backend.Type(c.typed + platform::kEsc);
    rig.backend.Pause(10);
    rig.backend.Type("x");  // picks up the handset
    utilities::DialNumber(rig.kit, c.port);
    EXPECT_TRUE(modem.ReadUntil([&](const std::string& out) { return out.size() >= c.bytes.size(); }, 5));
    modem.Drain();
    EXPECT_EQ(modem.Output(), c.bytes) << c.typed;
    // The two waits of 2 and 3 seconds lie between the commands.
    EXPECT_GE(rig.backend.Monotonic(), 5.0) << c.typed;
    EXPECT_TRUE(rig.backend.ScriptEmpty()) << c.typed;
  }
}

class Dialing : public testing_support::KitTest {};

TEST_F(Dialing, FormTitleAndTheScreensOnTheWay) {
  backend.Type("555 TAXI" + platform::kEsc);
  EXPECT_THROW(utilities::DialNumber(kit, "2"), platform::ScriptExhausted);
  // Waiting for the handset, after the modem got AT and the number.
  EXPECT_EQ(At(12, 24, 30), "Pick up your phone handset now");
  ASSERT_EQ(backend.serial.size(), 1u);
  EXPECT_EQ(backend.serial[0].port, 2);
  // The port was closed as the test left the dialer; +++ had not been sent yet.
  EXPECT_EQ(backend.serial[0].bytes, "AT\rATDT5558294\r\x1a");

  platform::TestBackend b2;
  platform::Console c2(b2);
  ui::Kit k2(c2);
  EXPECT_THROW(utilities::DialNumber(k2, "1"), platform::ScriptExhausted);
  EXPECT_EQ(platform::TextAt(c2.screen(), 2, 3, 59), "Dial a phone number using modem connected to serial port 1.");
  EXPECT_EQ(platform::TextAt(c2.screen(), 6, 3, 28), "The telephone number to dial");
}

TEST_F(Dialing, NoPortMeansOnlyTheMessage) {
  for (const char* port : {"", "3", " 1"}) {
    backend.Type("x");
    utilities::DialNumber(kit, port);
    EXPECT_EQ(At(12, 12, 53), "Sorry, you didn't specify a serial port during SETUP.") << port;
    EXPECT_TRUE(backend.ScriptEmpty());
  }
  EXPECT_TRUE(backend.serial.empty());
}

TEST_F(Dialing, AnEmptyAnswerLeavesAtOnce) {
  backend.Type(platform::kEsc);
  utilities::DialNumber(kit, "1");
  EXPECT_TRUE(backend.ScriptEmpty());
  EXPECT_TRUE(backend.tones.empty());
  EXPECT_TRUE(backend.serial.empty());
}

// Dialing what is left of a fragment would call some other number: an area code alone
// went out as ATDT1212, a prefix with two digits of its line as ATDT123.
TEST_F(Dialing, AFragmentRingsTheBellAndAsksAgain) {
  for (const char* typed : {"212", "212555", "555123", "12345", "123456789", "11-212-555-8294", "QUI"}) {
    backend.tones.clear();
    backend.Type(std::string(typed) + platform::kEsc);
    backend.Type(platform::kEsc);  // the form again, left empty
    utilities::DialNumber(kit, "1");
    EXPECT_TRUE(backend.ScriptEmpty()) << typed;
    ASSERT_EQ(backend.tones.size(), 1u) << typed;
    EXPECT_EQ(backend.tones[0].hertz, 896) << typed;
    EXPECT_EQ(At(6, 3, 28), "The telephone number to dial") << typed;
  }
  EXPECT_TRUE(backend.serial.empty());

  // After the bell the whole number is dialed.
  backend.Type("212555" + platform::kEsc + "555-8294" + platform::kEsc);
  EXPECT_THROW(utilities::DialNumber(kit, "2"), platform::ScriptExhausted);
  ASSERT_EQ(backend.serial.size(), 1u);
  EXPECT_EQ(backend.serial[0].bytes, "AT\rATDT5558294\r\x1a");
}

TEST_F(Dialing, APortThatWillNotOpenGivesItsErrorNumber) {
  backend.serialOpenError = EACCES;
  backend.Type("555-8294" + platform::kEsc + "x");
  utilities::DialNumber(kit, "1");
  EXPECT_NE(Row(12).find("Sorry, can't dial, error 13"), std::string::npos) << Row(12);

  // The real device of a port that is not there.
  ScopedEnv device("TELO_COM1", "/nonexistent/ttyS0");
  DeviceRig rig;
  rig.backend.Type("555-8294" + platform::kEsc + "x");
  utilities::DialNumber(rig.kit, "1");
  EXPECT_NE(rig.At(12, 1, 80).find("Sorry, can't dial, error 2"), std::string::npos);
}

// A modem that stops taking bytes after the first line.
class FailingLineBackend : public platform::TestBackend {
 public:
  class Line : public platform::SerialLine {
   public:
    explicit Line(FailingLineBackend& b) : b_(b) {}
    platform::Result<> SendLine(std::string_view text) override {
      b_.sent.emplace_back(text);
      if (b_.sent.size() > 1) return platform::SystemProblem(EIO);
      return platform::Done();
    }
    void Close() override { b_.closed = true; }

   private:
    FailingLineBackend& b_;
  };
  platform::SerialOpen OpenSerialPort(int) override {
    return std::unique_ptr<platform::SerialLine>(std::make_unique<Line>(*this));
  }
  std::vector<std::string> sent;
  bool closed = false;
};

TEST(DialNumber, AModemThatStopsTakingBytesIsNotReportedAsDialed) {
  FailingLineBackend b;
  platform::Console con(b);
  ui::Kit kit(con);
  b.Type("555-8294" + platform::kEsc + "x");
  utilities::DialNumber(kit, "2");
  EXPECT_EQ(b.sent, (std::vector<std::string>{"AT", "ATDT5558294"}));
  EXPECT_TRUE(b.closed);
  EXPECT_NE(platform::TextAt(con.screen(), 12, 1, 80).find("Sorry, can't dial, error 5"), std::string::npos);
  EXPECT_TRUE(b.ScriptEmpty());
}

TEST(NumberToDial, OnlyAWholeNumberIsDialedAndAnAreaCodeGetsTheOneBack) {
  const std::pair<const char*, const char*> cases[] = {
      {"1-212-CAR-RENT", "12122277368"}, {"1 555 8294", "5558294"}, {"212 227 7368", "12122277368"}, {"555-TAXI", "5558294"},
      {"8294", "8294"},                   {"1-8294", ""},             {"212", ""},
      {"555", ""},                        {"212555", ""},                 {"555123", ""},
      {"12345", ""},                      {"21255512", ""},               {"QZ", ""},
  };
  for (const auto& [typed, number] : cases) EXPECT_EQ(utilities::NumberToDial(typed), number) << typed;
}

}  // namespace
