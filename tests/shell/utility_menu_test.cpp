#include "shell/utility_menu.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/console/keys.h"
#include "display/rate_display.h"
#include "shell/features.h"
#include "shell/main_menu.h"
#include "shell/screens.h"
#include "support/kit_fixture.h"

namespace {

using platform::kEsc;
using refdata::Availability;
using refdata::ReferenceFile;
using testing_support::TempDir;
using Items = std::vector<std::string>;

const std::string kRedo = "REDO setup information";
const std::string kConvert = "CONVERT alphanumeric phone number to digits";
const std::string kBilling = "BILLING period information";
const std::string kPrefix = "PREFIX lookup by town name";
const std::string kDuplicate = "DUPLICATE TELO(tm) for yourself or others";
std::string Dial(const std::string& port) { return "DIAL a phone number, using modem on serial port " + port; }

TEST(BuildUtilityMenu, ItemsFollowTheFilesAndThePort) {
  struct Case {
    const char* what;
    refdata::Availability available;
    std::string port;
    Items items;
  };
  const Case cases[] = {
      {"no modem", Availability::All(), "", {kRedo, kConvert, kBilling, kPrefix, kDuplicate}},
      {"port 2", Availability::All(), "2", {kRedo, Dial("2"), kConvert, kBilling, kPrefix, kDuplicate}},
      {"outside the local exchanges", Availability::All().Without({ReferenceFile::kPrefixes}), "1", {kRedo, Dial("1"), kConvert, kBilling, kDuplicate}},
      {"no rate files", Availability::All().Without(refdata::kBillingFiles), "", {kRedo, kConvert, kPrefix, kDuplicate}},
      {"international rates only", {ReferenceFile::kInternationalRates}, "", {kRedo, kConvert, kBilling, kDuplicate}},
  };
  for (const Case& c : cases) {
    Items items = {"left over"};
    EXPECT_EQ(shell::BuildUtilityMenu(c.available, c.port, items), static_cast<int>(c.items.size())) << c.what;
    EXPECT_EQ(items, c.items) << c.what;
  }
}

// A caller on local exchange 555 of area 619 with a modem on port 1, and the reference
// files the local calls need (PFIX619.DAT with content, the others only present).
class UtilityMenu : public testing_support::KitTest {
 protected:
  TempDir dir;
  shell::Session session;
  void SetUp() override {
    dir.Write("PFIX619.DAT", " 555,SDGO,\"SAN DIEGO\"\n 999,\"\",\"\"\n");
    for (const char* name : {"MTRX619.DAT", "RATES619.DAT", "HOUR.DAT", "ABBREV.DAT"}) dir.Write(name, "x");
    dir.Write("TLSETUP.BIN", std::string(480, ' '));
    session.available = refdata::kLocalCallFiles | Availability{ReferenceFile::kAbbreviations};
    session.setup.areaCode = refdata::AreaCode(619);
    session.setup.prefix = "555";
    session.setup.lineNumber = "0142";
    session.setup.modemPort = "1";
    session.setup.localExchange = true;
    session.setup.availability = session.available;
  }
  void RunLoop() { EXPECT_THROW(shell::MainLoop(kit, session), platform::ScriptExhausted); }
};

TEST_F(UtilityMenu, WithoutAModemConvertIsItemB) {
  session.setup.modemPort = "";
  backend.Type("C" + kEsc);  // UTILITIES, then back
  RunLoop();
  backend.Type("C");
  RunLoop();
  EXPECT_EQ(At(2, 32, 12), "UTILITY MENU");
  EXPECT_EQ(At(5, 3, 26), "A - " + kRedo);
  EXPECT_EQ(At(6, 3, 47), "B - " + kConvert);
  EXPECT_EQ(At(7, 3, 30), "C - " + kPrefix);
}

TEST_F(UtilityMenu, RedoToAnotherPortAndOffTheLocalExchanges) {
  // Main menu C (UTILITIES), utility menu A (REDO), then the setup dialog: a 619 number
  // whose prefix is no local exchange, typed by hand as SANTEE, CALIFORNIA, Pacific time,
  // modem on port 2, no colour monitor, confirmed.
  backend.Type("C");
  backend.Type("A");
  backend.Type("NEW CALLER\r619 444-1234" + kEsc);
  backend.Type("SANTEE\rCALIFORNIA" + kEsc + "D");
  backend.Type("CNY");
  RunLoop();  // in the utility menu again
  EXPECT_EQ(session.setup.modemPort, "2");
  EXPECT_FALSE(session.setup.localExchange);
  // Probed again, PFIX619.DAT taken away for a caller off the local exchanges.
  EXPECT_EQ(session.available, (Availability{ReferenceFile::kMatrix, ReferenceFile::kLocalRates, ReferenceFile::kPeriods,
                                              ReferenceFile::kAbbreviations}));
  EXPECT_EQ(At(2, 32, 12), "UTILITY MENU");
  EXPECT_EQ(At(6, 3, 53), "B - " + Dial("2"));
  EXPECT_EQ(At(7, 3, 47), "C - " + kConvert);
  EXPECT_EQ(At(8, 3, 45), "D - " + kDuplicate);
  EXPECT_EQ(platform::FileLength("TLSETUP.BIN"), 480);
  EXPECT_EQ(platform::ReadWholeFile("TLSETUP.BIN").substr(0, 10), "NEW CALLER");

  // Back in the main menu (the loop starts again there), LOCAL is gone.
  RunLoop();
  EXPECT_EQ(At(2, 33, 9), "MAIN MENU");
  EXPECT_EQ(At(5, 3, 13), "A - DIRECTORY");
}

TEST_F(UtilityMenu, DecliningTheRedoneSetupEndsTheProgram) {
  backend.Type("A");
  backend.Type("\r555-1234" + kEsc + "N");  // an incomplete number, and N to providing one
  backend.Type("k");                         // the exit screen
  EXPECT_THROW(shell::RunUtilityMenu(kit, session), shell::ProgramExit);
  EXPECT_FALSE(platform::CanOpenForReading("TLSETUP.BIN"));  // so the next start asks again
}

TEST_F(UtilityMenu, ItemsReachTheirScreens) {
  dir.Write("INTERRTS.BIN", "1");
  dir.Write("HELP.DAT", "** TOPIC,what it is\ntext\n** END\n");
  dir.Write("YELLOWPG.DAT", "** 1\nSHOP\n** END 4\n");
  session.available = session.available | Availability{ReferenceFile::kResidentialRates, ReferenceFile::kHelp};
  // Main menu: LOCAL, DIRECTORY, UTILITIES, HELP, FAST, YELLOW, DUPLICATE.
  struct Case {
    bool fromMain;
    std::string key;
    int row, column;
    std::string text;
  };
  const Case cases[] = {
      {true, "C", 2, 32, "UTILITY MENU"},
      {true, "D", 5, 3, "A - TOPIC"},
      {true, "F", 4, 2, "SHOP"},
      {true, "G", 2, 30, "DUPLICATION MENU"},
      {false, "B", 2, 3, "Dial a phone number using modem connected to serial port 1."},
      {false, "C", 2, 3, "Convert an alphanumeric phone number to all digits."},
      {false, "D", 2, 18, "Billing period info for various services"},
      {false, "E", 2, 3, "Find PREFIXES for a city or suburb name."},
      {false, "F", 2, 30, "DUPLICATION MENU"},
  };
  for (const Case& c : cases) {
    backend.Type(c.key);
    if (c.fromMain) {
      RunLoop();
    } else {
      EXPECT_THROW(shell::RunUtilityMenu(kit, session), platform::ScriptExhausted) << c.key;
    }
    EXPECT_EQ(At(c.row, c.column, static_cast<int>(c.text.size())), c.text) << c.key;
  }
}

TEST_F(UtilityMenu, AReplayedChoiceOfAUtilityEndsTheReplay) {
  session.available = {};  // DIRECTORY, UTILITIES, FAST, YELLOW, DUPLICATE
  for (float choice : {1.0f, 4.0f}) {
    session.answers.StartPlayback({choice, {}});
    backend.Type(kEsc);  // leaves the menu the replayed choice opened
    RunLoop();
    EXPECT_EQ(At(2, 33, 9), "MAIN MENU") << choice;
    EXPECT_FALSE(session.answers.Playback()) << choice;
  }
}

TEST_F(UtilityMenu, TheRateDisplayHandsF1AndF4ToTheirFeatures) {
  dir.Write("HELP.DAT", "** TOPIC,what it is\ntext\n** END\n");
  session.available.Add(ReferenceFile::kHelp);  // found at start-up
  shell::AttachFeatureHooks(session);
  rates::RateRequest request;
  request.periods[0] = {"Day", "All times", 8, 2};
  struct Case {
    std::string port;
    std::string keys;
    int row;
    std::string shown;
  };
  const Case cases[] = {
      {"", platform::kF1, 2, "HELP TOPICS"},
      {"", platform::kF4, 12, "Sorry, you didn't specify a serial port during SETUP."},
      {"2", platform::kF4, 2, "Dial a phone number using modem connected to serial port 2."},
  };
  for (const Case& c : cases) {
    session.rates.environment.modemPort = c.port;
    backend.Type(c.keys);
    EXPECT_THROW(display::RateDisplay(kit, request, session.rates), platform::ScriptExhausted);
    EXPECT_NE(Row(c.row).find(c.shown), std::string::npos) << Row(c.row);
  }
  // Leaving help goes back to the display.
  backend.Type(platform::kF1 + kEsc + kEsc);
  display::RateDisplay(kit, request, session.rates);
  EXPECT_TRUE(backend.ScriptEmpty());
  EXPECT_EQ(At(23, 1, 7), "F1=Help");
}

}  // namespace
