#include "shell/setup.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "support/kit_fixture.h"

namespace {

using platform::kEnter;
using platform::kEsc;
using testing_support::TempDir;

std::string Record(const std::string& value) {
  std::string r = value;
  r.resize(30, ' ');
  return r;
}

std::string StoredSetup(const std::string& port = "1", const std::string& fg = " 14", const std::string& bg = " 1") {
  std::string bytes;
  for (const std::string& v : {std::string("JANE DOE"), std::string("2125551234"), std::string("NEW YORK"),
                               std::string("NY"), std::string("B"), std::string("US"), std::string(" 73.94"),
                               std::string(" 40.67"), std::string("-5"), port, fg, bg, std::string(" 0"),
                               std::string(), std::string(), std::string(" 8191")})
    bytes += Record(v);
  return bytes;
}

const char* kAbbrev = "3\nCA,CALIFORNIA\nNY,\"NEW YORK\"\nAK,ALASKA\n";

class Setup : public testing_support::KitTest {
 protected:
  TempDir dir;
  shell::Session session;
  void SetUp() override {
    dir.Write("ABBREV.DAT", kAbbrev);
    dir.Write("PFIX619.DAT", "231,SD,\"SAN DIEGO\"\n555,SD,\"SAN DIEGO\"\n421,CV,\"CHULA VISTA\"\n999,END,END\n");
    session.setup[12] = " 8191";
  }
};

TEST_F(Setup, StoredSetupIsLoadedSilently) {
  for (int extra : {0, 15}) {
    dir.Write("TLSETUP.BIN", StoredSetup() + std::string(static_cast<std::size_t>(extra), ' '));
    session = shell::Session{};
    shell::RunSetup(kit, session);
    const auto& s = session.setup;
    EXPECT_EQ(s[0], "212");
    EXPECT_EQ(s[1], "555");
    EXPECT_EQ(s[2], "1234");
    EXPECT_EQ(s[3], "NEW YORK");
    EXPECT_EQ(s[4], "NEW YORK");
    EXPECT_EQ(s[5], " 40.67");
    EXPECT_EQ(s[6], " 73.94");
    EXPECT_EQ(s[7], "-5");
    EXPECT_EQ(s[8], "1");
    EXPECT_EQ(s[9], " 14");
    EXPECT_EQ(s[10], " 1");
    EXPECT_EQ(s[11], " 0");
    EXPECT_EQ(s[14], "NY");
    EXPECT_EQ(s[15], "JANE DOE");
    EXPECT_EQ(s[17], "US");
    EXPECT_EQ(s[18], "B");
    EXPECT_EQ(console.screen().Fg(), 14);
    EXPECT_EQ(console.screen().Bg(), 1);
  }
}

TEST_F(Setup, StoredValuesAreTakenOnlyInTheirSafeForms) {
  struct Case { std::string port, fg, bg; std::string want_port; int want_fg, want_bg; };
  const Case cases[] = {
      {"2", " 3", " 4", "2", 3, 4},
      {"COM9", " 3", " 4", "", 3, 4},
      {"1", " 16", " 4", "1", 7, 0},
      {"1", " 2", "-1", "1", 7, 0},
      {"1", " 2.5", " 0", "1", 7, 0},
  };
  for (const auto& c : cases) {
    dir.Write("TLSETUP.BIN", StoredSetup(c.port, c.fg, c.bg));
    session = shell::Session{};
    shell::RunSetup(kit, session);
    EXPECT_EQ(session.setup[8], c.want_port) << c.port;
    EXPECT_EQ(session.setup[9], platform::NumberText(static_cast<float>(c.want_fg))) << c.fg;
    EXPECT_EQ(session.setup[10], platform::NumberText(static_cast<float>(c.want_bg))) << c.bg;
  }
}

TEST_F(Setup, LocalExchangeDialogWritesTheFile) {
  dir.Write("TLSETUP.BIN", StoredSetup() + Record("seventeenth record"));  // 510 bytes: no setup
  backend.Type("Pat Smith" + kEnter + "619 555-0142" + kEnter);
  backend.Type("B");  // Serial Port 1
  backend.Type("N");  // no colour monitor
  backend.Type("Y");  // verified
  shell::RunSetup(kit, session);
  const auto& s = session.setup;
  EXPECT_EQ(s[0], "619");
  EXPECT_EQ(s[3], "SAN DIEGO");
  EXPECT_EQ(s[4], "CALIFORNIA");
  EXPECT_EQ(s[5], " 32.717");
  EXPECT_EQ(s[6], " 117.15");
  EXPECT_EQ(s[7], "-8");
  EXPECT_EQ(s[11], " 1");
  EXPECT_EQ(s[18], "H");
  std::string bytes = platform::ReadWholeFile("TLSETUP.BIN");
  ASSERT_EQ(bytes.size(), 480u);
  const char* want[] = {"PAT SMITH", "6195550142", "SAN DIEGO", "CA", "H", "US", " 117.15", " 32.717",
                        "-8", "1", " 7", " 0", " 1", "", "", " 8191"};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes.substr(static_cast<std::size_t>(i) * 30, 30), Record(want[i])) << i;
  // The verification screen.
  EXPECT_EQ(At(1, 16, 46), "Please verify the following setup information.");
  EXPECT_EQ(Line(5), "Telephone number calling from:");
  EXPECT_EQ(Line(6), "  (619) 555-0142");
  EXPECT_EQ(Line(7), "  (SAN DIEGO, CALIFORNIA)");
  EXPECT_EQ(Line(9), "Modem attached to serial port:  1");
  EXPECT_EQ(Line(11), "Foreground color: White");
  EXPECT_EQ(Line(12), "Background color: Black");
  EXPECT_EQ(Line(14), "Is this info correct (Y or N)? Y");
  EXPECT_EQ(Line(16), "Thank you!");
}

TEST_F(Setup, IncompleteNumberCanBeDeclined) {
  backend.Type("Pat" + kEnter + "555-1234" + kEnter);
  backend.Type("N");
  shell::RunSetup(kit, session);
  EXPECT_EQ(session.setup[0], "");
  EXPECT_FALSE(platform::CanOpenForReading("TLSETUP.BIN"));
  // Eight lines from row 9, left-aligned at one column.
  EXPECT_NE(Row(9).find("You must specify your COMPLETE phone number and, if you are"), std::string::npos);
  EXPECT_NE(Row(16).find("Do you wish to provide your call pricing SETUP information now?"), std::string::npos);
}

TEST_F(Setup, HandTypedLocationWithoutAreaCodeFile) {
  session.setup[12] = " 4095";  // no AREACODE.BIN bit
  session.mask = 4095 & ~16;
  backend.Type("Pat" + kEnter + "212 555 1234" + kEnter);
  backend.Type("Springfield" + kEnter + "illinois" + kEnter);
  backend.Type(kEsc);  // time zone menu: ESC stores -4
  backend.Type("A");   // no modem
  backend.Type("N" "Y");
  shell::RunSetup(kit, session);
  EXPECT_EQ(session.setup[3], "SPRINGFIELD");
  EXPECT_EQ(session.setup[4], "ILLINOIS");
  EXPECT_EQ(session.setup[7], "-4");
  EXPECT_EQ(session.setup[8], "");
  EXPECT_EQ(session.setup[18], "");
  EXPECT_EQ(session.setup[11], " 0");
}

TEST_F(Setup, AlaskaIsRefusedAndVerificationNoStartsOver) {
  session.mask = 0;
  backend.Type("Pat" + kEnter + "907 555 1234" + kEnter + "Juneau" + kEnter + "Alaska" + kEnter + "D");
  backend.Type("Y");  // price from some other state: the empty form again
  backend.Type("Pat" + kEnter + "212 555 1234" + kEnter + "Albany" + kEnter + "New York" + kEnter + "A");
  backend.Type("A" "N" "N");  // no modem, no colour, not correct: once more from the start
  backend.Type("Pat" + kEnter + "212 555 1234" + kEnter + "Utica" + kEnter + "New York" + kEnter + "A");
  backend.Type("A" "N" "Y");
  shell::RunSetup(kit, session);
  EXPECT_EQ(session.setup[3], "UTICA");
  EXPECT_EQ(session.setup[7], "-5");
  EXPECT_TRUE(backend.ScriptEmpty());

  shell::Session declined;
  platform::DeleteFile("TLSETUP.BIN");
  backend.Type("Pat" + kEnter + "907 555 1234" + kEnter + "Juneau" + kEnter + "Alaska" + kEnter + "D" + "N");
  shell::RunSetup(kit, declined);
  EXPECT_EQ(declined.setup[0], "");
  // Six lines: one left column from the widest line followed by a "|" (41 wide: 20).
  EXPECT_EQ(At(12, 20, 30), "calls originating from ALASKA.");
}

}  // namespace
