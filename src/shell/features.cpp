#include "shell/features.h"

#include <functional>

#include "directory/directory_menu.h"
#include "fastlookup/fast_lookup.h"
#include "quotes/call_routes.h"
#include "pricing/international.h"
#include "pricing/local_pricing.h"
#include "pricing/long_distance.h"
#include "dialogs/not_available.h"
#include "shell/utility_menu.h"
#include "ui/message.h"
#include "utilities/advertisers.h"
#include "utilities/dialer.h"
#include "utilities/duplication.h"
#include "utilities/help_topics.h"

namespace shell {
namespace {

void International(ui::Kit& kit, Session& session, display::AnswerSource& answers) {
  if (!quotes::InternationalOfferedFrom(session.setup.areaCode)) {
    ui::ShowMessage(kit, "International data not available for calls from this area code.", ui::MessageMode::kWaitKey);
  } else {
    pricing::RunInternationalPricing(kit, session.setup, answers, session.services, session.rates);
  }
}

void LongDistance(ui::Kit& kit, Session& session, display::AnswerSource& answers, quotes::CallKind kind) {
  pricing::RunLongDistancePricing(kit, kind, session.setup, answers, session.services, session.abbreviations,
                                  session.rates);
}
void Residential(ui::Kit& kit, Session& session, display::AnswerSource& answers) {
  LongDistance(kit, session, answers, quotes::CallKind::kResidential);
}
void Business(ui::Kit& kit, Session& session, display::AnswerSource& answers) {
  LongDistance(kit, session, answers, quotes::CallKind::kBusiness);
}

void Local(ui::Kit& kit, Session& session, display::AnswerSource& answers) {
  pricing::RunLocalPricing(kit, session.setup, answers, session.rates);
}

void Directory(ui::Kit& kit, Session&, display::AnswerSource&) { directory::RunDirectory(kit); }

// A stored lookup chosen here is replayed by the main menu from the next turn on.
void Fast(ui::Kit& kit, Session& session, display::AnswerSource& answers) {
  // Reached by a replayed choice, the menu would otherwise come back for ever.
  answers.EndPlayback();
  fastlookup::RunFastMenu(kit, answers);
}

void Utilities(ui::Kit& kit, Session& session, display::AnswerSource&) { RunUtilityMenu(kit, session); }

void Help(ui::Kit& kit, Session& session, display::AnswerSource&) {
  utilities::ShowHelpTopics(kit, session.utilities.help);
}

void YellowPages(ui::Kit& kit, Session& session, display::AnswerSource&) {
  utilities::ShowAdvertisers(kit, session.utilities.advertisers);
}

void Duplicate(ui::Kit& kit, Session&, display::AnswerSource&) { utilities::RunDuplication(kit); }

// Shown only when every file of `files` was found.
std::function<bool(const refdata::Availability&)> Needs(refdata::Availability files) {
  return [files](const refdata::Availability& available) { return available.HasAll(files); };
}

}  // namespace

const MainMenuTable& MainMenuEntries() {
  auto text = [](const char* t) { return ui::FixedText<refdata::Availability>(t); };
  // Only a front end replays answers; a stored choice that leads elsewhere ends the replay,
  // except FAST, which may start one.
  static const MainMenuTable table = {
      {text("LOCAL call information"), Needs(refdata::kLocalCallFiles), {Local}},
      {text("RESIDENTIAL long distance call information (including Canada/Mexico)"),
       Needs(refdata::kResidentialCallFiles), {Residential}},
      {text("BUSINESS long distance call information (including WATS service)"), Needs(refdata::kBusinessCallFiles),
       {Business}},
      {text("INTERNATIONAL call information"), Needs(refdata::kInternationalCallFiles), {International}},
      {text("DIRECTORY of names, phone numbers, and addresses"), {}, {Directory}},
      {text("UTILITIES - redo setup, etc."), {}, {Utilities}},
      {text("HELP - telecommunications service definitions, etc."), Needs(refdata::kHelpFiles), {Help}},
      {text("FAST TELO - playback a previous call lookup sequence"), {}, {Fast, false}},
      {text("YELLOW PAGES listing of advertisers"), {}, {YellowPages}},
      {text("DUPLICATE TELO(tm) for yourself or others"), {}, {Duplicate}},
  };
  return table;
}

void ShowFeatureNotAvailable(ui::Kit& kit) { dialogs::ShowNotAvailable(kit); }

void AttachFeatureHooks(Session& session) {
  display::DisplayHooks& hooks = session.rates.hooks;
  // Without the help file found at start-up, F1 tells so instead of ending the program.
  hooks.help = [&session](ui::Kit& kit) {
    if (session.available.HasAll(refdata::kHelpFiles)) {
      utilities::ShowHelpTopics(kit, session.utilities.help);
    } else {
      ShowFeatureNotAvailable(kit);
    }
  };
  hooks.dial = [](ui::Kit& kit, const std::string& modemPort) { utilities::DialNumber(kit, modemPort); };
  hooks.fastAdd = [](ui::Kit& kit, const display::StoredLookup& lookup) { fastlookup::FastAdd(kit, lookup); };
}

void RunMainAction(ui::Kit& kit, Session& session, display::AnswerSource& answers, const MainAction& action) {
  {
    // What the rate display's keys take from this lookup, for as long as it lasts (also
    // when a failure leaves through it: the answers may not outlive it).
    struct Lent {
      display::DisplayEnvironment& environment;
      ~Lent() { environment = {}; }
    } lent{session.rates.environment};
    lent.environment = {&answers, session.setup.modemPort};
    action.run(kit, session, answers);
  }
  if (action.endsPlayback) answers.EndPlayback();
}

}  // namespace shell
