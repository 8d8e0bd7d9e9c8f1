// The main menu's FAST TELO item: a stored lookup is replayed from the next turn of the
// main menu, a replayed choice that leads to no front end ends the replay, and a lookup
// stored for another setup prices nothing else.
#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "platform/files.h"
#include "shell/features.h"
#include "shell/main_menu.h"
#include "shell/setup.h"
#include "support/kit_fixture.h"
#include "support/scoped_env.h"

namespace {

std::string Stored(const std::string& name, const std::string& choice) {
  std::string out = name;
  out.resize(30, ' ');
  std::string entry = choice;
  entry.resize(10, ' ');
  return out + entry + std::string(40, ' ');
}

TEST(FastPlayback, AReplayedChoiceOfDirectoryOrFastTeloRunsItOnce) {
  struct Case {
    const char* what;
    const char* choice;
  };
  for (const Case& c : {Case{"DIRECTORY", " 0"}, Case{"FAST", " 2"}}) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    platform::TestBackend backend;
    platform::Console console(backend);
    ui::Kit kit(console);
    shell::Session session;
    session.available = {};  // DIRECTORY, UTILITIES, FAST, YELLOW, DUPLICATE
    session.setup.areaCode = refdata::AreaCode(619);
    shell::ApplySetup(kit, session);
    dir.Write("FASTTELO.BIN", Stored("Odd one", c.choice));
    // FAST TELO, PLAY BACK, the stored lookup; ESC leaves what the replayed choice opened.
    backend.Type("caa" + platform::kEsc);
    EXPECT_THROW(shell::MainLoop(kit, session), platform::ScriptExhausted);
    EXPECT_NE(platform::RowText(console.screen(), 2).find("MAIN MENU"), std::string::npos);
    EXPECT_FALSE(session.answers.Playback());
  }
}

// A caller on local exchange 234 of area 619, as TLSETUP.BIN stores one.
std::string LocalCaller() {
  std::string out;
  for (const char* v : {"E2E TESTER", "6192340142", "SAN DIEGO", "CA", "H", "US", " 117.15", " 32.717", "-8", "",
                        " 7", " 0", " 1", "", "", " 8191"}) {
    std::string field = v;
    field.resize(30, ' ');
    out += field;
  }
  return out;
}

// The delivered data and a caller on a local exchange who stores four lookups; the setup is
// then redone for a caller off the local exchanges (fewer main-menu items, shorter service
// lists) and back.
class StoredForAnotherSetup : public testing_support::KitTest {
 protected:
  testing_support::TempDir dir;
  testing_support::ScopedEnv data{"TELO_DATA", TELO_SOURCE_DIR "/data"};
  shell::Session session;
  std::vector<platform::Screen> stored;  // each display as it was stored

  void SetUp() override {
    dir.Write("TLSETUP.BIN", LocalCaller());
    shell::AttachFeatureHooks(session);
    const auto add = session.rates.hooks.fastAdd;
    session.rates.hooks.fastAdd = [this, add](ui::Kit& k, const display::StoredLookup& lookup) {
      stored.push_back(console.screen());
      add(k, lookup);
    };
    shell::CheckAvailability(kit, session);
    session.setup.availability = session.available;
    ASSERT_EQ(shell::RunSetup(kit, session), shell::SetupOutcome::kReady);
    shell::ApplySetup(kit, session);
  }
  void RunLoop() { EXPECT_THROW(shell::MainLoop(kit, session), platform::ScriptExhausted); }
  // FAST TELO (item `fast` of the main menu), PLAY BACK, the lookup `letter`: the screen
  // where the program first waits, the display or a message.
  platform::Screen Play(const std::string& fast, char letter) {
    backend.Type(fast + "a" + std::string(1, letter));
    RunLoop();
    session.answers.EndPlayback();  // as the program does once the front end returns
    return console.screen();
  }
  // What a display says of the call: its lines without the clocks, then the rest.
  static std::string Call(const platform::Screen& screen) {
    std::string out = platform::TextAt(screen, 2, 1, 66) + "\n" + platform::TextAt(screen, 3, 1, 66) + "\n";
    for (int row = 4; row <= 22; ++row) out += platform::RowText(screen, row) + "\n";
    return out;
  }
};

TEST_F(StoredForAnotherSetup, EachLookupPlaysTheSameCallOrSaysSoAndPlaysAsStoredAfterTheSetupComesBack) {
  // LOCAL to 260; RESIDENTIAL TWIN PINES 48 STATE PLAN (after a service offered to local
  // callers only) to Chicago; BUSINESS HARBORLIGHT 619 BUSINESS (local callers only) to
  // Chicago; INTERNATIONAL PELICAN OVERSEAS (after one for local callers) to London.
  const std::string f7 = platform::kF7, esc = platform::kEsc;
  backend.Type("a260" + esc + f7 + "Call home" + esc + esc + esc);
  backend.Type("bf312" + esc + f7 + "Chicago home" + esc + esc + esc + esc);
  backend.Type("cd312" + esc + f7 + "Chicago office" + esc + esc + esc + esc);
  backend.Type("de44" + esc + "a" + f7 + "London" + esc + esc + esc + esc);
  RunLoop();
  ASSERT_EQ(stored.size(), 4u);
  const std::string file = platform::ReadWholeFile("FASTTELO.BIN");
  ASSERT_EQ(file.size(), 4u * 80);
  // The local caller's flag, every file, and the caller's code for the prefixes typed alone.
  EXPECT_EQ(file.substr(70, 10), "L1FFF619  ");
  EXPECT_EQ(file.substr(80 + 70, 5), "L1FFF");

  // REDO: a caller in Cheektowaga (716), no modem, no colours.
  backend.Type("fa" "LEE\r716 555 1234" + esc + "b" "a" "n" "y");
  RunLoop();
  ASSERT_FALSE(session.setup.localExchange);
  const std::string off = "g";  // FAST TELO, without LOCAL above it
  struct Case {
    char letter;
    const char* refused;  // the name the message gives; nullptr: the call as stored
    const char* carrier;
  };
  const Case cases[] = {
      {'a', "CALL HOME", nullptr},
      {'b', nullptr, "TWIN PINES 48 STATE PLAN"},
      {'c', "CHICAGO OFFICE", nullptr},
      {'d', nullptr, "PELICAN OVERSEAS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    const platform::Screen shown = Play(off, c.letter);
    const std::size_t n = static_cast<std::size_t>(c.letter - 'a');
    if (c.refused) {
      EXPECT_NE(platform::RowText(shown, 12).find(std::string(c.refused) + " WAS STORED FOR ANOTHER SETUP -"),
                std::string::npos) << platform::ScreenText(shown);
      EXPECT_NE(platform::RowText(shown, 13).find("PLEASE LOOK IT UP AGAIN"), std::string::npos);
    } else {
      // The same service and place, now from Cheektowaga.
      EXPECT_EQ(platform::TextAt(shown, 3, 1, 66), platform::TextAt(stored[n], 3, 1, 66));
      EXPECT_NE(platform::RowText(shown, 8).find("The approximate " + std::string(c.carrier) + " direct dial"),
                std::string::npos) << platform::ScreenText(shown);
      EXPECT_NE(platform::RowText(shown, 2).find("CHEEKTOWAGA"), std::string::npos);
    }
  }

  // REDO back to the caller of the start: every lookup plays as it was stored.
  backend.Type("ea" "E2E TESTER\r619 234 0142" + esc + "a" "n" "y");
  RunLoop();
  ASSERT_TRUE(session.setup.localExchange);
  for (char letter : {'a', 'b', 'c', 'd'}) {
    SCOPED_TRACE(letter);
    EXPECT_EQ(Call(Play("h", letter)), Call(stored[static_cast<std::size_t>(letter - 'a')]));
  }

  // A lookup stored by an earlier version, with nothing in its fifth entry, keeps its
  // meaning: the positions of today's menus.
  std::string old = "OLD CHICAGO" + std::string(19, ' ') + file.substr(80 + 30, 40) + std::string(10, ' ');
  dir.Write("FASTTELO.BIN", old);
  EXPECT_EQ(Call(Play("h", 'a')), Call(stored[1]));
}

}  // namespace
