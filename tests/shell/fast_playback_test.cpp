// The main menu's FAST TELO item: a stored lookup is replayed from the next turn of the
// main menu, and a replayed choice that leads to no front end ends the replay.
#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "shell/main_menu.h"
#include "support/kit_fixture.h"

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
    session.setup.areaCode = "619";
    shell::ApplySetup(kit, session);
    dir.Write("FASTTELO.BIN", Stored("Odd one", c.choice));
    // FAST TELO, PLAY BACK, the stored lookup; ESC leaves what the replayed choice opened.
    backend.Type("caa" + platform::kEsc);
    EXPECT_THROW(shell::MainLoop(kit, session), platform::ScriptExhausted);
    EXPECT_NE(platform::RowText(console.screen(), 2).find("MAIN MENU"), std::string::npos);
    EXPECT_FALSE(session.answers.Playback());
  }
}

}  // namespace
