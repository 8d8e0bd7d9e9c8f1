#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "shell/features.h"
#include "shell/screens.h"
#include "support/kit_fixture.h"

namespace {

using refdata::Availability;
using refdata::ReferenceFile;
using testing_support::TempDir;

class MainMenu : public testing_support::KitTest {
 protected:
  shell::Session session;
  void SetUpCaller(Availability available, const std::string& area = "619", int local = 1) {
    session.available = available;
    session.setup.areaCode = *refdata::AreaCode::Parse(area);
    session.setup.localExchange = local != 0;
    shell::ApplySetup(kit, session);
  }
  // Runs the loop until the script ends at a wait.
  void RunLoop() { EXPECT_THROW(shell::MainLoop(kit, session), platform::ScriptExhausted); }
};

// The menu's clock follows the caller's place, not the machine's clock: here the machine
// is kept on Greenwich time.
TEST(MenuClock, IsTheCallersPlaceWhateverTheMachinesClock) {
  struct Case { platform::DateTime greenwich; int local; float answered; const char* shown; };
  const Case cases[] = {
      {{2027, 1, 15, 18, 19, 0, 0}, 1, 0, "01-15-27  10:19 am"},  // San Diego on standard time
      {{2027, 7, 15, 18, 19, 0, 0}, 1, 0, "07-15-27  11:19 am"},  // and on daylight time
      {{2027, 1, 16, 3, 5, 0, 0}, 1, 0, "01-15-27   7:05 pm"},   // still the day before there
      {{2027, 1, 15, 18, 19, 0, 0}, 0, -4, "01-15-27   6:19 pm"},  // typed by hand, no zone answered
      {{2027, 1, 15, 18, 19, 0, 0}, 0, -7, "01-15-27  11:19 am"},  // typed by hand: Mountain
      {{2027, 7, 15, 18, 19, 0, 0}, 0, -5, "07-15-27   2:19 pm"},  // Eastern, on daylight time
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    platform::TestBackend backend(c.greenwich);
    backend.utcOffsetSeconds = 0;
    platform::Console console(backend);
    ui::Kit kit(console);
    shell::Session session;
    session.available = {};
    session.setup.areaCode = refdata::AreaCode(c.local ? 619 : 312);
    session.setup.localExchange = c.local;  // the other: typed by hand, no state abbreviation
    session.setup.timeZone = c.answered;
    shell::ApplySetup(kit, session);
    EXPECT_THROW(shell::MainLoop(kit, session), platform::ScriptExhausted);
    EXPECT_EQ(platform::TextAt(console.screen(), 2, 61, 18), c.shown);
  }
}

TEST_F(MainMenu, ItemsFollowTheFilesFound) {
  std::vector<std::string> items;
  EXPECT_EQ(shell::BuildMainMenu(Availability::All(), items), 10);
  EXPECT_EQ(items[0], "LOCAL call information");
  EXPECT_EQ(items[9], "DUPLICATE TELO(tm) for yourself or others");
  EXPECT_EQ(shell::BuildMainMenu(Availability::All().Without({ReferenceFile::kPrefixes}), items), 9);
  EXPECT_EQ(items[0], "RESIDENTIAL long distance call information (including Canada/Mexico)");
  EXPECT_EQ(shell::BuildMainMenu({}, items), 5);
  EXPECT_EQ(items, (std::vector<std::string>{"DIRECTORY of names, phone numbers, and addresses",
                                             "UTILITIES - redo setup, etc.",
                                             "FAST TELO - playback a previous call lookup sequence",
                                             "YELLOW PAGES listing of advertisers",
                                             "DUPLICATE TELO(tm) for yourself or others"}));
  EXPECT_EQ(shell::BuildMainMenu(refdata::kInternationalCallFiles | refdata::kHelpFiles, items), 7);
  EXPECT_EQ(items[0], "INTERNATIONAL call information");
  EXPECT_EQ(items[3], "HELP - telecommunications service definitions, etc.");
}

TEST_F(MainMenu, ProbeSetsBitsOfFilesThatOpen) {
  TempDir dir;
  for (const char* name : {"PFIX619.DAT", "HOUR.DAT", "ABBREV.DAT", "HELP.DAT"}) dir.Write(name, "x");
  shell::CheckAvailability(kit, session);
  EXPECT_EQ(session.available, (Availability{ReferenceFile::kPrefixes, ReferenceFile::kPeriods,
                                              ReferenceFile::kAbbreviations, ReferenceFile::kHelp}));
  EXPECT_EQ(At(12, 17, 44), "Checking for availability of service info...");
  std::string full;
  for (int i = 0; i < 80; ++i) full += "█";
  EXPECT_EQ(Row(25), full);
}

TEST_F(MainMenu, LocalHiddenForCallerOffTheLocalExchanges) {
  SetUpCaller(Availability::All(), "212", 0);
  EXPECT_EQ(session.available, Availability::All().Without({ReferenceFile::kPrefixes}));
  RunLoop();
  EXPECT_EQ(At(5, 3, 16), "A - RESIDENTIAL ");
}

TEST_F(MainMenu, AllItemsLetteredAToJ) {
  SetUpCaller(Availability::All());
  RunLoop();
  const char* firsts[] = {"LOCAL", "RESIDENTIAL", "BUSINESS", "INTERNATIONAL", "DIRECTORY",
                          "UTILITIES",  "HELP", "FAST", "YELLOW", "DUPLICATE"};
  for (int i = 0; i < 10; ++i) {
    std::string expected = std::string(1, static_cast<char>('A' + i)) + " - " + firsts[i];
    EXPECT_EQ(At(5 + i, 3, static_cast<int>(expected.size())), expected);
  }
  EXPECT_EQ(At(2, 33, 9), "MAIN MENU");
}

TEST_F(MainMenu, QuitQuestion) {
  SetUpCaller({});
  backend.Type(platform::kEsc + "n");
  RunLoop();  // back at the main menu after N
  EXPECT_EQ(At(5, 3, 13), "A - DIRECTORY");
  backend.Type(platform::kEsc);
  backend.Type("Y");
  backend.Type("k");  // leaves the exit screen's logo panel
  EXPECT_THROW(shell::MainLoop(kit, session), shell::ProgramExit);
  EXPECT_TRUE(backend.ScriptEmpty());
}

TEST_F(MainMenu, ChoiceIsRecordedForFastLookup) {
  TempDir dir;  // no reference files: every action shows the not-available message
  SetUpCaller({});
  session.answers.Answer(1, [] { return std::optional<display::AnswerValue>(7); });  // of the lookup before
  backend.Type("c");
  backend.Type("k");
  RunLoop();
  // With what its position was counted against: the caller's flag and the files found.
  EXPECT_EQ(session.answers.Lookup(), (display::StoredLookup{2, {}, display::CountedAgainst{true, 0, ""}}));
}

TEST_F(MainMenu, TheRateDisplayTakesTheLookupOfTheMenuAndTheModemPortOfTheSetup) {
  TempDir dir;  // one exchange, priced within itself
  dir.Write("PFIX619.DAT", "232,SD,SAN DIEGO\n999,X,END\n");
  dir.Write("MTRX619.DAT", "1\nSD\nSD,4\n");
  dir.Write("RATES619.DAT", "** PACIFIC BELL OF SAN DIEGO,\"January 1, 1990\",LOCAL\n1\n4,1\n** END\n");
  dir.Write("HOUR.DAT", "** Day\nLOCAL,All times\n** END\n");
  SetUpCaller(refdata::kLocalCallFiles);
  session.setup.prefix = "232";
  session.setup.modemPort = "2";
  std::vector<std::string> calls;
  session.rates.hooks.dial = [&](ui::Kit&, const std::string& port) { calls.push_back("dial " + port); };
  session.rates.hooks.fastAdd = [&](ui::Kit&, const display::StoredLookup& s) {
    std::string text = "add";
    for (std::optional<display::AnswerValue> v : {s.choice, s.answers[0], s.answers[1]})
      text += " " + std::to_string(static_cast<int>(v.value_or(-1)));
    calls.push_back(text);
  };
  // LOCAL, TO 232, then F4 and F7 on the display; ESC back to the form and the menu.
  backend.Type("a232" + platform::kEsc + platform::kF4 + platform::kF7 + platform::kEsc + platform::kEsc);
  RunLoop();
  EXPECT_EQ(calls, (std::vector<std::string>{"dial 2", "add 0 232 232"}));
  EXPECT_EQ(session.rates.environment.answers, nullptr);  // lent for the lookup only

  // The same lookup played back: F7 is refused, and playback ends with the lookup.
  calls.clear();
  session.answers.StartPlayback(session.answers.Lookup());
  backend.Type(platform::kF7 + platform::kF4 + platform::kEsc);
  RunLoop();
  EXPECT_EQ(calls, (std::vector<std::string>{"dial 2"}));
  EXPECT_FALSE(session.answers.Playback());
  EXPECT_EQ(At(5, 3, 26), "A - LOCAL call information");
}

// F1 on a rate display, with and without the help file that the start-up looked for.
TEST_F(MainMenu, HelpKeyOfTheDisplayOnlyWhereTheHelpFileWasFound) {
  TempDir dir;
  shell::AttachFeatureHooks(session);
  SetUpCaller(Availability::All().Without(refdata::kHelpFiles));
  backend.Type("k");
  session.rates.hooks.help(kit);  // no fatal failure for a file known to be missing
  EXPECT_NE(Row(12).find("SORRY, THAT DATA IS NOT AVAILABLE"), std::string::npos) << Row(12);

  dir.Write("HELP.DAT", "** CALLS,About calls\nText\n** END\n");
  SetUpCaller(Availability::All());
  backend.Type(platform::kEsc);
  session.rates.hooks.help(kit);
  EXPECT_EQ(At(5, 3, 9), "A - CALLS");
}

TEST_F(MainMenu, InternationalRefusedForAlaskaHawaiiCaribbean) {
  for (const char* area : {"808", "809", "907"}) {
    SetUpCaller(refdata::kInternationalCallFiles, area, 0);
    // A replayed INTERNATIONAL choice: the refusal waits for its key (the script runs dry
    // there first), then playback is off and the main menu is back.
    session.answers.StartPlayback({0, {}});
    RunLoop();
    EXPECT_NE(Row(12).find("International data not available for calls from this area code."),
              std::string::npos) << area;
    EXPECT_EQ(Line(25), "Press any key to continue...") << area;
    backend.Type("k");
    RunLoop();
    EXPECT_FALSE(session.answers.Playback()) << area;
    EXPECT_EQ(At(5, 3, 18), "A - INTERNATIONAL ") << area;
  }
}

TEST_F(MainMenu, PlaybackChoiceOutOfRangeStopsPlayback) {
  TempDir dir;
  SetUpCaller({});
  session.answers.StartPlayback({40, {}});
  backend.Type("k");
  RunLoop();
  EXPECT_FALSE(session.answers.Playback());
  EXPECT_EQ(At(5, 3, 13), "A - DIRECTORY");
}

}  // namespace
