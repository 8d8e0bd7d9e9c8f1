#pragma once
// What the shell keeps for the whole run and hands down by reference.
#include <functional>
#include <string>
#include <vector>

#include "display/display_session.h"
#include "quotes/service_index.h"
#include "display/answer_source.h"
#include "rates/dates.h"
#include "rates/rate_request.h"
#include "refdata/abbreviations.h"
#include "refdata/setup_values.h"
#include "ui/kit.h"
#include "ui/menu_table.h"
#include "utilities/utilities_session.h"

namespace shell {

struct Session;

// What choosing a main-menu item does; the front ends take their answers from `answers`.
struct MainAction {
  std::function<void(ui::Kit&, Session&, display::AnswerSource&)> run;
  // A front end's lookup ends here, and with it any playback of a stored one.
  bool endsPlayback = true;
};
using UtilityAction = std::function<void(ui::Kit&, Session&)>;

struct Session {
  // The caller's setup for the whole run; a redone setup starts from it, so that a
  // hand-typed location keeps the coordinates it had.
  refdata::SetupValues setup;
  refdata::AbbreviationTable abbreviations;
  display::RatesSession rates;  // sample lengths and display hooks, kept for the run
  quotes::ServiceLists services;  // the long-distance and international service lists
  utilities::UtilitiesSession utilities;  // help topics, billing kinds, advertisements
  // The reference files found at start-up, less PFIX619.DAT for a caller off the local
  // exchanges.
  refdata::Availability available;

  ui::BuiltMenu<MainAction> mainMenu;  // no items: not built yet
  bool localFlagAtBuild = false;
  refdata::Availability mainMenuFiles;  // what the main menu was last built from
  ui::BuiltMenu<UtilityAction> utilityMenu;  // no items: not built yet

  display::AnswerSource answers;  // the current lookup's answers, recorded or played back
};

}  // namespace shell
