#pragma once
// The main menu's items and what each does, and the rate display's keys that reach a
// feature.
#include <string>
#include <vector>

#include "display/answer_source.h"
#include "shell/session.h"
#include "ui/kit.h"
#include "ui/menu_table.h"

namespace shell {

// The main menu, built from the reference files found.
using MainMenuTable = std::vector<ui::MenuEntry<refdata::Availability, MainAction>>;
const MainMenuTable& MainMenuEntries();
// Runs a main-menu item's action; the front ends take their answers from `answers`, which
// the main menu recorded the choice in.
void RunMainAction(ui::Kit& kit, Session& session, display::AnswerSource& answers, const MainAction& action);
// Gives the rate display's F1 (help), F4 (dialing) and F7 (store the lookup) to their
// features.
void AttachFeatureHooks(Session& session);
// "SORRY, THAT DATA IS NOT AVAILABLE", for a replayed choice the menu no longer holds
// and a key whose feature lacks its file.
void ShowFeatureNotAvailable(ui::Kit& kit);

}  // namespace shell
