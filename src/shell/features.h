#pragma once
// The main menu's dispatch to the features, by the first word of the chosen item.
#include <string>

#include "shell/session.h"
#include "ui/kit.h"

namespace shell {

void RunMainChoice(ui::Kit& kit, Session& session, const std::string& word);
// What a main-menu action shows while its feature is not part of the program yet.
void ShowFeatureNotAvailable(ui::Kit& kit);

}  // namespace shell
