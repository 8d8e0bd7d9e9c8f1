#include "shell/main_menu.h"

#include <optional>

#include "dialogs/not_available.h"
#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/time_zones.h"
#include "display/answer_source.h"
#include "rates/place_clock.h"
#include "refdata/san_diego.h"
#include "shell/features.h"
#include "shell/screens.h"
#include "shell/setup.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/input.h"
#include "ui/status_line.h"

namespace shell {

void CheckAvailability(ui::Kit& kit, Session& session) {
  ui::ShowMessage(kit, "Checking for availability of service info...", ui::MessageMode::kShow);
  const auto& files = refdata::kReferenceFiles;
  const int count = static_cast<int>(files.size());
  session.available = {};
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  for (int i = 1; i <= count; ++i) {
    // A file counts as present exactly when it opens for reading; an unreadable one is
    // passed over like a missing one.
    if (platform::CanOpenForReading(platform::ReferenceFile(files[static_cast<std::size_t>(i - 1)].name))) {
      session.available.Add(files[static_cast<std::size_t>(i - 1)].file);
    }
    ui::ShowProgress(kit, ui::ProgressStep::Set(static_cast<float>(i) / count));
  }
}

int BuildMainMenu(refdata::Availability available, std::vector<std::string>& items) {
  items = ui::BuildMenu(MainMenuEntries(), available).items;
  return static_cast<int>(items.size());
}

void ApplySetup(ui::Kit& kit, Session& session) {
  if (!session.setup.localExchange) session.available.Remove(refdata::ReferenceFile::kPrefixes);
  // Which rate period applies, and the time the menus and displays show, follow the time
  // where the caller is, not where the machine's clock is set (often Greenwich time).
  kit.console.SetClockZone(rates::LoadCallerZone(session.setup));
}

namespace {

// Today's position of the item that a stored choice was, counted in the menu built from
// the files of then; nothing when today's menu does not hold that item.
std::optional<display::AnswerValue> SameItem(display::AnswerValue stored, const display::CountedAgainst& then,
                                             const ui::BuiltMenu<MainAction>& menu) {
  if (!then.readable) return std::nullopt;
  const std::vector<std::string> items =
      ui::BuildMenu(MainMenuEntries(), refdata::Availability::FromBits(then.available)).items;
  if (stored < 0 || stored >= static_cast<display::AnswerValue>(items.size())) return std::nullopt;
  const std::string& item = items[static_cast<std::size_t>(stored)];
  for (std::size_t k = 0; k < menu.items.size(); ++k)
    if (menu.items[k] == item) return static_cast<display::AnswerValue>(k);
  return std::nullopt;
}

}  // namespace

void MainLoop(ui::Kit& kit, Session& session) {
  display::AnswerSource& answers = session.answers;
  for (;;) {
    if (session.mainMenu.count() == 0 || session.setup.localExchange != session.localFlagAtBuild) {
      session.localFlagAtBuild = session.setup.localExchange;
      session.mainMenuFiles = session.available;
      session.mainMenu = ui::BuildMenu(MainMenuEntries(), session.available);
    }
    const ui::BuiltMenu<MainAction>& menu = session.mainMenu;
    const bool replaying = answers.Playback();
    std::optional<display::AnswerValue> choice = answers.Choice(
        [&]() -> std::optional<display::AnswerValue> {
          int chosen = ui::RunMenu(kit, "MAIN MENU", menu.items, menu.count());
          if (chosen < 0) return std::nullopt;
          return chosen;
        },
        [&](display::AnswerValue chosen) { return chosen >= 0 && chosen < menu.count(); },
        display::CountedAgainst{session.setup.localExchange, session.mainMenuFiles.Bits(), ""},
        [&](display::AnswerValue stored, const display::CountedAgainst& then) { return SameItem(stored, then, menu); });
    if (!choice) {
      if (replaying) {
        answers.EndPlayback();
        if (answers.Lookup().countedAgainst) {
          dialogs::ShowStoredForAnotherSetup(kit, answers.PlaybackName());
        } else {
          // A replayed choice that the current menu no longer holds.
          ShowFeatureNotAvailable(kit);
        }
      } else if (ui::ShowQuestion(kit, "Do you REALLY want to QUIT?") == ui::Answer::kYes) {
        ExitProgram(kit);
      }
      continue;
    }
    // A copy: the action may rebuild the menu (a redone setup).
    const MainAction action = menu.actions[static_cast<std::size_t>(*choice)];
    RunMainAction(kit, session, answers, action);
  }
}

void RunProgram(ui::Kit& kit, Session& session) {
  auto& con = kit.console;
  con.SeedRandom(static_cast<std::uint32_t>(con.Now().secondsSinceMidnight * 1000));
  session.mainMenu = {};
  session.utilityMenu = {};
  session.answers.EndPlayback();
  ui::ErrorBeep(kit);
  ShowTitleScreen(kit);
  AttachFeatureHooks(session);
  CheckAvailability(kit, session);
  session.setup.availability = session.available;
  // Until a setup says where the caller is, the clock is the program's home, San Diego's,
  // so that the first setup's screens do not show the machine's time and then jump.
  con.SetClockZone(platform::TimeZone::Load(refdata::kSanDiego.zoneName));
  if (RunSetup(kit, session) == SetupOutcome::kDeclined) ExitProgram(kit);
  ApplySetup(kit, session);
  session.answers.EndPlayback();
  MainLoop(kit, session);
}

}  // namespace shell
