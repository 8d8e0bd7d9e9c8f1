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
#include "ui/primitives.h"

namespace shell {

const std::vector<FileBit>& ReferenceFiles() {
  static const std::vector<FileBit> files = {
      {1, "PFIX619.DAT"},   {2, "MTRX619.DAT"},   {4, "RATES619.DAT"},  {8, "HOUR.DAT"},
      {16, "AREACODE.BIN"}, {32, "INTERRTS.BIN"}, {64, "INTRARTS.BIN"}, {128, "INTERWTS.BIN"},
      {256, "INTRAWTS.BIN"}, {512, "INTLCODE.BIN"}, {1024, "HELP.DAT"},  {2048, "INTLRTS.BIN"},
      {4096, "ABBREV.DAT"},
  };
  return files;
}

void CheckAvailability(ui::Kit& kit, Session& session) {
  ui::ShowMessage(kit, "Checking for availability of service info...", ui::kMessageShow);
  session.probing = true;
  const auto& files = ReferenceFiles();
  const int count = static_cast<int>(files.size());
  session.mask = 0;
  ui::ShowProgress(kit, 0);
  for (int i = 1; i <= count; ++i) {
    session.last_error = 0;
    // A file counts as present exactly when it opens for reading; an unreadable one is
    // a failed open whose code the probe keeps and passes over.
    if (platform::CanOpenForReading(files[static_cast<std::size_t>(i - 1)].name)) {
      session.mask |= files[static_cast<std::size_t>(i - 1)].bit;
    } else {
      session.last_error = 53;
    }
    ui::ShowProgress(kit, static_cast<float>(i) / count);
  }
  session.probing = false;
}

int BuildMainMenu(int mask, std::vector<std::string>& items) {
  struct Item {
    const char* text;
    int required;
  };
  static const Item table[] = {
      {"LOCAL call information", 15},
      {"RESIDENTIAL long distance call information (including Canada/Mexico)", 4152},
      {"BUSINESS long distance call information (including WATS service)", 4248},
      {"INTERNATIONAL call information", 2568},
      {"DIRECTORY of names, phone numbers, and addresses", 0},
      {"UTILITIES - redo setup, etc.", 0},
      {"HELP - telecommunications service definitions, etc.", 1024},
      {"FAST TELO - playback a previous call lookup sequence", 0},
      {"YELLOW PAGES listing of advertisers", 0},
      {"DUPLICATE TELO(tm) for yourself or others", 0},
  };
  items.clear();
  for (const auto& item : table)
    if ((mask & item.required) == item.required) items.emplace_back(item.text);
  return static_cast<int>(items.size());
}

void ApplySetup(Session& session) {
  if (session.setup.localExchange == 0) session.mask &= ~1;
}

void MainLoop(ui::Kit& kit, Session& session) {
  rates::AnswerSource answers(session.fast, session.playback);
  for (;;) {
    if (session.main_count == 0 || session.setup.localExchange != session.local_flag_at_build) {
      session.local_flag_at_build = session.setup.localExchange;
      session.main_count = BuildMainMenu(session.mask, session.main_items);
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
      } else if (ui::ShowMessage(kit, "Do you REALLY want to QUIT?", ui::kMessageYesNo) == ui::kAnswerYes) {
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
  session.setup.availabilityMask = session.mask;
  RunSetup(kit, session);
  if (session.setup.areaCode.empty()) ExitProgram(kit);
  ApplySetup(session);
  session.playback = 0;
  MainLoop(kit, session);
}

}  // namespace shell
