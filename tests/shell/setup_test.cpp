/*
 * Drives shell::RunSetup with scripted keys and checks what it leaves in the session, on the
 * screen and in TLSETUP.BIN. The fixture puts small reference tables in a temporary directory; a
 * test then writes a setup file or queues its answers, calls RunSetup and compares. A setup file
 * is sixteen text records of 30 bytes, so record n, counted from 0, starts at byte n * 30. An
 * acceptable file is loaded without asking, which is why a test that wants the dialog after a
 * saved setup deletes the file first.
 */
#include "shell/setup.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/console/keys.h"
#include "platform/text.h"
#include "support/kit_fixture.h"
#include "refdata/san_diego.h"

namespace {

using platform::kEnter;
using platform::kEsc;
using platform::NumberText;
using testing_support::TempDir;

// Pads to the 30 bytes of one setup record; a longer value would be cut. "NY" becomes NY and 28
// spaces.
std::string Record(const std::string& value) {
  std::string r = value;
  r.resize(30, ' ');
  return r;
}

// Builds an acceptable file of 480 bytes. The parameters are records 9 to 12, where loading has to
// judge what it reads. Positive numbers carry a leading space, as in " 14", while negative ones
// start with the minus sign; the port is text and has no space.
std::string StoredSetup(const std::string& port = "1", const std::string& fg = " 14", const std::string& bg = " 1",
                        const std::string& local = " 0") {
  std::string bytes;
  for (const std::string& v : {std::string("JANE DOE"), std::string("2125551234"), std::string("NEW YORK"),
                               std::string("NY"), std::string("B"), std::string("US"), std::string(" 73.94"),
                               std::string(" 40.67"), std::string("-5"), port, fg, bg, local,
                               std::string(), std::string(), std::string(" 8191")})
    bytes += Record(v);
  return bytes;
}

// The setup one field a line, numbers as number text, so that a failure shows which
// entries differ.
std::string Describe(const refdata::SetupValues& s) {
  std::string out;
  auto add = [&](const char* name, const std::string& value) { out += std::string(name) + "=" + value + "\n"; };
  // Comparing number text instead of floats lets a value read from the file match a literal when
  // both print alike.
  auto number = [](float value) { return NumberText(value); };
  add("0 areaCode", s.areaCode.Text());
  add("1 prefix", s.prefix);
  add("2 lineNumber", s.lineNumber);
  add("3 city", s.city);
  add("4 stateName", s.stateName);
  add("5 latitude", number(s.latitude));
  add("6 longitude", number(s.longitude));
  add("7 timeZone", number(s.timeZone));
  add("8 modemPort", s.modemPort);
  add("9 foreground", number(static_cast<float>(s.foreground)));
  add("10 background", number(static_cast<float>(s.background)));
  add("11 localExchange", number(static_cast<float>(s.localExchange)));
  add("12 availability", number(static_cast<float>(s.availability.Bits())));
  add("14 stateAbbreviation", s.stateAbbreviation);
  add("15 userName", s.userName);
  add("17 countryCode", s.countryCode);
  add("18 homeLetter", s.homeLetter);
  return out;
}

const char* kAbbrev = "3\nCA,CALIFORNIA\nNY,\"NEW YORK\"\nAK,ALASKA\n";

// kit, console and backend come from KitTest. The temporary directory is also where plain names
// such as TLSETUP.BIN are read and deleted, so tests do not see each other's files.
class Setup : public testing_support::KitTest {
 protected:
  TempDir dir;
  shell::Session session;
  void SetUp() override {
    dir.Write("ABBREV.DAT", kAbbrev);
    dir.Write("PFIX619.DAT", "231,SD,\"SAN DIEGO\"\n555,SD,\"SAN DIEGO\"\n421,CV,\"CHULA VISTA\"\n999,END,END\n");
    // RunSetup takes the found files from the session, so a test that wants the hand-typed path
    // takes files out of this set before the call.
    session.setup.availability = refdata::Availability::All();
  }
};

TEST_F(Setup, StoredSetupIsLoadedSilently) {
  // Lengths 480 and 495 both count as a setup: a tail shorter than one record is tolerated, while
  // a full seventeenth record is not, as LocalExchangeDialogWritesTheFile shows.
  for (int extra : {0, 15}) {
    dir.Write("TLSETUP.BIN", StoredSetup() + std::string(static_cast<std::size_t>(extra), ' '));
    session = shell::Session{};
    session.setup.availability = refdata::Availability::All().Without({refdata::ReferenceFile::kAbbreviations});
    // No keys are queued, so a question from the dialog would run out of script instead of
    // returning kReady.
    EXPECT_EQ(shell::RunSetup(kit, session), shell::SetupOutcome::kReady);
    // The files found stay the probe's: the stored record 16 is never read back.
    const refdata::SetupValues want{.areaCode = refdata::AreaCode(212), .prefix = "555", .lineNumber = "1234",
                                    .city = "NEW YORK", .stateName = "NEW YORK", .latitude = 40.67f,
                                    .longitude = 73.94f, .timeZone = -5, .modemPort = "1", .foreground = 14,
                                    .background = 1, .localExchange = false, .availability = refdata::Availability::All().Without({refdata::ReferenceFile::kAbbreviations}),
                                    .stateAbbreviation = "NY", .userName = "JANE DOE", .countryCode = "US",
                                    .homeLetter = "B"};
    EXPECT_EQ(Describe(session.setup), Describe(want)) << extra;
    EXPECT_EQ(console.screen().Fg(), 14);
    EXPECT_EQ(console.screen().Bg(), 1);
  }
}

// The dialog never stores a number without its area code; a file that holds one is no
// setup, so the dialog asks again (here declined) and the file is left as it was.
TEST_F(Setup, AStoredNumberWithoutItsAreaCodeIsNoSetup) {
  std::string bytes = StoredSetup();
  // Byte 30 is the start of record 1, the phone number. The length stays 480, so only the seven
  // digits can make the file unacceptable.
  bytes.replace(30, 30, Record("5551234"));
  dir.Write("TLSETUP.BIN", bytes);
  // Esc leaves the form empty, and N declines the question that an incomplete number brings.
  backend.Type(kEsc + "N");
  EXPECT_EQ(shell::RunSetup(kit, session), shell::SetupOutcome::kDeclined);
  EXPECT_TRUE(backend.ScriptEmpty());
  EXPECT_EQ(platform::ReadWholeFile("TLSETUP.BIN"), bytes);
}

TEST_F(Setup, StoredValuesAreTakenOnlyInTheirSafeForms) {
  // Port and local flag are judged alone, but the colours stand or fall together. In the third row
  // 16 is out of range, so the valid background 4 is dropped too and the pair becomes 7 on 0. In
  // the fourth, -1 takes the valid foreground 2 with it; in the last, 2.5 is refused for not being
  // whole. The flags 2, -1 and 0.5 read as 0, and the port COM9 as no modem.
  struct Case { std::string port, fg, bg, local; std::string wantPort; int wantFg, wantBg, wantLocal; };
  const Case cases[] = {
      {"2", " 3", " 4", " 1", "2", 3, 4, 1},
      {"COM9", " 3", " 4", " 0", "", 3, 4, 0},
      {"1", " 16", " 4", " 2", "1", 7, 0, 0},
      {"1", " 2", "-1", "-1", "1", 7, 0, 0},
      {"1", " 2.5", " 0", " 0.5", "1", 7, 0, 0},
  };
  for (const auto& c : cases) {
    dir.Write("TLSETUP.BIN", StoredSetup(c.port, c.fg, c.bg, c.local));
    session = shell::Session{};
    EXPECT_EQ(shell::RunSetup(kit, session), shell::SetupOutcome::kReady);
    EXPECT_EQ(session.setup.modemPort, c.wantPort) << c.port;
    EXPECT_EQ(session.setup.foreground, c.wantFg) << c.fg;
    EXPECT_EQ(session.setup.background, c.wantBg) << c.bg;
    EXPECT_EQ(session.setup.localExchange, c.wantLocal) << c.local;
  }
}

TEST_F(Setup, LocalExchangeDialogWritesTheFile) {
  dir.Write("TLSETUP.BIN", StoredSetup() + Record("seventeenth record"));  // 510 bytes: no setup
  // 619 with 555 is found in PFIX619.DAT, so the dialog asks for neither place nor time zone and
  // goes on to the modem.
  backend.Type("Pat Smith" + kEnter + "619 555-0142" + kEnter);
  backend.Type("B");  // Serial Port 1
  backend.Type("N");  // no colour monitor
  backend.Type("Y");  // verified
  EXPECT_EQ(shell::RunSetup(kit, session), shell::SetupOutcome::kReady);
  const refdata::SetupValues want{.areaCode = refdata::AreaCode(619), .prefix = "555", .lineNumber = "0142", .city = "SAN DIEGO",
                                  .stateName = "CALIFORNIA", .latitude = refdata::kSanDiego.latitude, .longitude = refdata::kSanDiego.longitude,
                                  .timeZone = -8, .modemPort = "1", .foreground = 7, .background = 0,
                                  .localExchange = true, .availability = refdata::Availability::All(), .stateAbbreviation = "CA",
                                  .userName = "PAT SMITH", .countryCode = "US", .homeLetter = "H"};
  EXPECT_EQ(Describe(session.setup), Describe(want));
  const std::string bytes = platform::ReadWholeFile("TLSETUP.BIN");
  ASSERT_EQ(bytes.size(), 480u);
  // The order is that of StoredSetup. The number is stored as bare digits and the name in
  // capitals; 8191, thirteen bits set, is the full set of files.
  const char* records[] = {"PAT SMITH", "6195550142", "SAN DIEGO", "CA", "H", "US", " 117.15", " 32.717",
                           "-8", "1", " 7", " 0", " 1", "", "", " 8191"};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes.substr(static_cast<std::size_t>(i) * 30, 30), Record(records[i])) << i;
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

TEST_F(Setup, EveryCountyCodeOnALocalExchangeMakesALocalCaller) {
  // The county's prefixes under its codes; PFIX619.DAT, keyed by the prefix alone, puts
  // 435 in Coronado and has no 325.
  dir.Write("PFIXAREA.DAT", "619,435,CORO,\"CORONADO\"\n858,454,LJLA,\"LA JOLLA\"\n760,435,OCSD,\"OCEANSIDE\"\n"
                            "760,436,ENCN,\"ENCINITAS\"\n999,999,\"\",\"\"\n");
  dir.Write("PFIX619.DAT", "435,CORO,CORONADO\n454,LJLA,LA JOLLA\n436,ENCN,ENCINITAS\n999,END,END\n");
  // Not local: the hand-typed place follows (no AREACODE.BIN).
  session.setup.availability = refdata::Availability::All().Without({refdata::ReferenceFile::kAreaCodes});
  // A null city marks a number that is not local. 442 436 has no entry of its own and is found
  // under 760. 760 454 is not local although PFIX619.DAT lists 454, because PFIXAREA.DAT has that
  // prefix under 858.
  struct Case { const char* phone; const char* city; };
  const Case cases[] = {
      {"858 454-1234", "LA JOLLA"},
      {"760 436-1234", "ENCINITAS"},
      {"442 436-1234", "ENCINITAS"},
      {"760 435-1234", "OCEANSIDE"},  // the caller's own code decides the town
      {"619 435-1234", "CORONADO"},
      {"760 325-1234", nullptr},  // Palm Springs
      {"760 454-1234", nullptr},  // a county exchange, but under 858 only
  };
  for (const auto& c : cases) {
    // The pass before has written this file, and RunSetup would load it instead of asking.
    platform::DeleteFile("TLSETUP.BIN");
    // All but the set of files goes back to its default, since a redone setup keeps values that it
    // does not ask for.
    session.setup = refdata::SetupValues{.availability = session.setup.availability};
    backend.Type("Pat" + kEnter + c.phone + kEnter);
    // Only a number that is not local brings the questions for city, state and time zone; D is
    // Pacific time.
    if (!c.city) backend.Type("Palm Springs" + kEnter + "California" + kEnter + "D");
    backend.Type("A" "N" "Y");
    EXPECT_EQ(shell::RunSetup(kit, session), shell::SetupOutcome::kReady);
    // A key left over means that a question was skipped, and it would be taken as an answer in the
    // next pass, so the test stops here.
    ASSERT_TRUE(backend.ScriptEmpty()) << c.phone;
    const refdata::SetupValues& s = session.setup;
    const std::string bytes = platform::ReadWholeFile("TLSETUP.BIN");
    ASSERT_EQ(bytes.size(), 480u) << c.phone;
    if (c.city) {
      EXPECT_TRUE(s.localExchange) << c.phone;
      EXPECT_EQ(s.city, c.city) << c.phone;
      EXPECT_EQ(s.homeLetter, "H") << c.phone;
      EXPECT_EQ(s.stateName, "CALIFORNIA") << c.phone;
      EXPECT_EQ(NumberText(s.latitude), NumberText(refdata::kSanDiego.latitude)) << c.phone;
      EXPECT_EQ(NumberText(s.timeZone), "-8") << c.phone;
      // Records 12 and 4 are the local flag and the home letter, which go together: 1 with H, or 0
      // with no letter.
      EXPECT_EQ(bytes.substr(12 * 30, 30), Record(" 1")) << c.phone;
      EXPECT_EQ(bytes.substr(4 * 30, 30), Record("H")) << c.phone;
    } else {
      EXPECT_FALSE(s.localExchange) << c.phone;
      EXPECT_EQ(s.city, "PALM SPRINGS") << c.phone;
      EXPECT_EQ(s.homeLetter, "") << c.phone;
      EXPECT_EQ(bytes.substr(12 * 30, 30), Record(" 0")) << c.phone;
    }
    // The number stays one record of digits, whatever the code.
    EXPECT_EQ(bytes.substr(30, 30), Record(std::string(c.phone).substr(0, 3) + std::string(c.phone).substr(4, 3) + "1234"));
  }
}

TEST_F(Setup, IncompleteNumberCanBeDeclined) {
  backend.Type("Pat" + kEnter + "555-1234" + kEnter);
  backend.Type("N");
  EXPECT_EQ(shell::RunSetup(kit, session), shell::SetupOutcome::kDeclined);
  EXPECT_FALSE(platform::CanOpenForReading("TLSETUP.BIN"));
  // Eight lines from row 9, left-aligned at one column.
  EXPECT_NE(Row(9).find("You must specify your COMPLETE phone number and, if you are"), std::string::npos);
  EXPECT_NE(Row(16).find("Do you wish to provide your call pricing SETUP information now?"), std::string::npos);
}

TEST_F(Setup, HandTypedLocationWithoutAreaCodeFile) {
  // Without the area code file the dialog does not place 212 555 by itself, so it asks for city
  // and state.
  session.setup.availability =
      refdata::Availability::All().Without({refdata::ReferenceFile::kAreaCodes, refdata::ReferenceFile::kAbbreviations});
  backend.Type("Pat" + kEnter + "212 555 1234" + kEnter);
  backend.Type("Springfield" + kEnter + "illinois" + kEnter);
  backend.Type(kEsc);  // time zone menu: ESC stores -4
  backend.Type("A");   // no modem
  backend.Type("N" "Y");
  EXPECT_EQ(shell::RunSetup(kit, session), shell::SetupOutcome::kReady);
  EXPECT_EQ(session.setup.city, "SPRINGFIELD");
  EXPECT_EQ(session.setup.stateName, "ILLINOIS");
  EXPECT_EQ(NumberText(session.setup.timeZone), "-4");
  EXPECT_EQ(session.setup.modemPort, "");
  EXPECT_EQ(session.setup.homeLetter, "");
  EXPECT_FALSE(session.setup.localExchange);
}

TEST_F(Setup, RedoneSetupStartsFromTheSetupItHas) {
  // Loaded from the file first; the hand-typed location of the redone setup does not ask
  // for coordinates, state abbreviation or country, so those stay and are stored again.
  dir.Write("TLSETUP.BIN", StoredSetup());
  session.setup.availability =
      refdata::Availability::All().Without({refdata::ReferenceFile::kAreaCodes, refdata::ReferenceFile::kAbbreviations});
  EXPECT_EQ(shell::RunSetup(kit, session), shell::SetupOutcome::kReady);
  // With the file still there the second call would load it again. The session is not reset, as it
  // carries the old values into the dialog.
  platform::DeleteFile("TLSETUP.BIN");
  backend.Type("Pat" + kEnter + "312 555 1234" + kEnter + "Chicago" + kEnter + "Illinois" + kEnter + "B");
  backend.Type("C" "N" "Y");  // serial port 2, no colour, correct
  EXPECT_EQ(shell::RunSetup(kit, session), shell::SetupOutcome::kReady);
  const auto& s = session.setup;
  EXPECT_EQ(s.areaCode, refdata::AreaCode(312));
  EXPECT_EQ(s.city, "CHICAGO");
  EXPECT_EQ(NumberText(s.timeZone), "-6");
  EXPECT_EQ(NumberText(s.latitude), " 40.67");
  EXPECT_EQ(s.stateAbbreviation, "NY");
  EXPECT_EQ(s.countryCode, "US");
  // The loaded letter B is cleared, unlike the values that stay, because the new number is not
  // local.
  EXPECT_EQ(s.homeLetter, "");
  std::string bytes = platform::ReadWholeFile("TLSETUP.BIN");
  ASSERT_EQ(bytes.size(), 480u);
  EXPECT_EQ(bytes.substr(30, 30), Record("3125551234"));
  EXPECT_EQ(bytes.substr(7 * 30, 30), Record(" 40.67"));
  EXPECT_EQ(bytes.substr(9 * 30, 30), Record("2"));
  // 8191 - 4079 = 4112 = 4096 + 16, one bit for each of the two files taken out above.
  EXPECT_EQ(bytes.substr(15 * 30, 30), Record(" 4079"));
}

TEST_F(Setup, AlaskaIsRefusedAndVerificationNoStartsOver) {
  session.setup.availability = {};
  backend.Type("Pat" + kEnter + "907 555 1234" + kEnter + "Juneau" + kEnter + "Alaska" + kEnter + "D");
  backend.Type("Y");  // price from some other state: the empty form again
  backend.Type("Pat" + kEnter + "212 555 1234" + kEnter + "Albany" + kEnter + "New York" + kEnter + "A");
  backend.Type("A" "N" "N");  // no modem, no colour, not correct: once more from the start
  backend.Type("Pat" + kEnter + "212 555 1234" + kEnter + "Utica" + kEnter + "New York" + kEnter + "A");
  backend.Type("A" "N" "Y");
  EXPECT_EQ(shell::RunSetup(kit, session), shell::SetupOutcome::kReady);
  EXPECT_EQ(session.setup.city, "UTICA");
  EXPECT_EQ(NumberText(session.setup.timeZone), "-5");
  EXPECT_TRUE(backend.ScriptEmpty());

  shell::Session declined;
  // The run above saved a setup, which this new session would load without reaching the Alaska
  // question.
  platform::DeleteFile("TLSETUP.BIN");
  backend.Type("Pat" + kEnter + "907 555 1234" + kEnter + "Juneau" + kEnter + "Alaska" + kEnter + "D" + "N");
  EXPECT_EQ(shell::RunSetup(kit, declined), shell::SetupOutcome::kDeclined);
  // Six lines: one left column from the widest line followed by a "|" (41 wide: 20).
  EXPECT_EQ(At(12, 20, 30), "calls originating from ALASKA.");
}

}  // namespace
