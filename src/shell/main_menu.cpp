#include "shell/main_menu.h"

#include <optional>
#include <random>

#include "platform/files.h"
#include "platform/text.h"
#include "rates/answer_source.h"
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
  session.probing = true;
  const auto& files = refdata::kReferenceFiles;
  const int count = static_cast<int>(files.size());
  session.available = {};
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  for (int i = 1; i <= count; ++i) {
    session.last_error = 0;
    // A file counts as present exactly when it opens for reading; an unreadable one is
    // a failed open whose code the probe keeps and passes over.
    if (platform::CanOpenForReading(files[static_cast<std::size_t>(i - 1)].name)) {
      session.available.Add(files[static_cast<std::size_t>(i - 1)].file);
    } else {
      session.last_error = 53;
    }
    ui::ShowProgress(kit, ui::ProgressStep::Set(static_cast<float>(i) / count));
  }
  session.probing = false;
}

int BuildMainMenu(refdata::Availability available, std::vector<std::string>& items) {
  struct Item {
    const char* text;
    refdata::Availability required;
  };
  static const Item table[] = {
      {"LOCAL call information", refdata::kLocalCallFiles},
      {"RESIDENTIAL long distance call information (including Canada/Mexico)", refdata::kResidentialCallFiles},
      {"BUSINESS long distance call information (including WATS service)", refdata::kBusinessCallFiles},
      {"INTERNATIONAL call information", refdata::kInternationalCallFiles},
      {"DIRECTORY of names, phone numbers, and addresses", {}},
      {"UTILITIES - redo setup, etc.", {}},
      {"HELP - telecommunications service definitions, etc.", refdata::kHelpFiles},
      {"FAST TELO - playback a previous call lookup sequence", {}},
      {"YELLOW PAGES listing of advertisers", {}},
      {"DUPLICATE TELO(tm) for yourself or others", {}},
  };
  items.clear();
  for (const auto& item : table)
    if (available.HasAll(item.required)) items.emplace_back(item.text);
  return static_cast<int>(items.size());
}

void ApplySetup(Session& session) {
  if (session.setup.localExchange == 0) session.available.Remove(refdata::ReferenceFile::kPrefixes);
}

void MainLoop(ui::Kit& kit, Session& session) {
  rates::AnswerSource answers(session.fast, session.playback);
  for (;;) {
    if (session.main_count == 0 || session.setup.localExchange != session.local_flag_at_build) {
      session.local_flag_at_build = session.setup.localExchange;
      session.main_count = BuildMainMenu(session.available, session.main_items);
    }
    const bool replaying = answers.Playback();
    std::optional<float> choice = answers.Choice(
        [&]() -> std::optional<float> {
          int chosen = ui::RunMenu(kit, "MAIN MENU", session.main_items, session.main_count);
          if (chosen < 0) return std::nullopt;
          return static_cast<float>(chosen);
        },
        [&](float chosen) { return chosen >= 0 && chosen < static_cast<float>(session.main_count); });
    if (!choice) {
      if (replaying) {
        // A replayed choice that the current menu no longer holds.
        answers.EndPlayback();
        ShowFeatureNotAvailable(kit);
      } else if (ui::ShowQuestion(kit, "Do you REALLY want to QUIT?") == ui::Answer::kYes) {
        ExitProgram(kit);
      }
      continue;
    }
    const std::string& item = session.main_items[static_cast<std::size_t>(*choice)];
    RunMainChoice(kit, session, answers, platform::FirstWord(item));
  }
}

void RunProgram(ui::Kit& kit, Session& session) {
  auto& con = kit.console;
  con.SeedRandom(static_cast<std::uint32_t>(con.Now().seconds_since_midnight * 1000));
  session.main_count = 0;
  session.utility_count = 0;
  session.playback = 0;
  session.probing = false;
  session.last_error = 0;
  ui::ErrorBeep(kit);
  ShowTitleScreen(kit);
  AttachFeatureHooks(session);
  CheckAvailability(kit, session);
  session.setup.availability = session.available;
  RunSetup(kit, session);
  if (session.setup.areaCode.empty()) ExitProgram(kit);
  ApplySetup(session);
  session.playback = 0;
  MainLoop(kit, session);
}

}  // namespace shell
