#pragma once
// The main menu's dispatch to the features, by the first word of the chosen item.
#include <string>

#include "rates/answer_source.h"
#include "shell/session.h"
#include "ui/kit.h"

namespace shell {

// Runs the action of the main-menu item whose first word is `word`; the front ends take
// their answers from `answers`, which the main menu recorded the choice in.
void RunMainChoice(ui::Kit& kit, Session& session, rates::AnswerSource& answers, const std::string& word);
// Gives the rate display's F1 (help), F4 (dialing) and F7 (store the lookup) to their
// features.
void AttachFeatureHooks(Session& session);
// What a main-menu action shows while its feature is not part of the program yet.
void ShowFeatureNotAvailable(ui::Kit& kit);

}  // namespace shell
