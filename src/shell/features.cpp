#include "shell/features.h"

#include <functional>
#include <map>

#include "directory/directory_menu.h"
#include "fastlookup/fast_lookup.h"
#include "pricing/call_routes.h"
#include "pricing/international.h"
#include "pricing/local_pricing.h"
#include "pricing/long_distance.h"
#include "refdata/not_available.h"
#include "shell/utility_menu.h"
#include "ui/message.h"
#include "utilities/advertisers.h"
#include "utilities/dialer.h"
#include "utilities/duplication.h"
#include "utilities/help_topics.h"

namespace shell {
namespace {

struct Action {
  std::function<void(ui::Kit&, Session&, rates::AnswerSource&)> run;
  // A front end's lookup ends here, and with it any playback of a stored one.
  bool endsPlayback = false;
};

void International(ui::Kit& kit, Session& session, rates::AnswerSource& answers) {
  if (!pricing::InternationalOfferedFrom(session.setup.areaCode)) {
    ui::ShowMessage(kit, "International data not available for calls from this area code.", ui::MessageMode::kWaitKey);
  } else {
    pricing::RunInternationalPricing(kit, session.setup, answers, session.services, session.rates);
  }
}

void LongDistance(ui::Kit& kit, Session& session, rates::AnswerSource& answers, bool residential) {
  pricing::RunLongDistancePricing(kit, residential, session.setup, answers, session.services, session.abbreviations,
                                  session.rates);
}
void Residential(ui::Kit& kit, Session& session, rates::AnswerSource& answers) {
  LongDistance(kit, session, answers, true);
}
void Business(ui::Kit& kit, Session& session, rates::AnswerSource& answers) {
  LongDistance(kit, session, answers, false);
}

void Local(ui::Kit& kit, Session& session, rates::AnswerSource& answers) {
  pricing::RunLocalPricing(kit, session.setup, answers, session.rates);
}

void Directory(ui::Kit& kit, Session&, rates::AnswerSource&) { directory::RunDirectory(kit); }

// A stored lookup chosen here is replayed by the main menu from the next turn on.
void Fast(ui::Kit& kit, Session& session, rates::AnswerSource& answers) {
  // Reached by a replayed choice, the menu would otherwise come back for ever.
  answers.EndPlayback();
  fastlookup::RunFastMenu(kit, session.fast, session.playback);
}

void Utilities(ui::Kit& kit, Session& session, rates::AnswerSource&) { RunUtilityMenu(kit, session); }

void Help(ui::Kit& kit, Session& session, rates::AnswerSource&) {
  utilities::ShowHelpTopics(kit, session.utilities.help);
}

void YellowPages(ui::Kit& kit, Session& session, rates::AnswerSource&) {
  utilities::ShowAdvertisers(kit, session.utilities.advertisers);
}

void Duplicate(ui::Kit& kit, Session&, rates::AnswerSource&) { utilities::RunDuplication(kit); }

const std::map<std::string, Action>& Actions() {
  static const std::map<std::string, Action> actions = {
      {"LOCAL", {Local, true}},
      {"RESIDENTIAL", {Residential, true}},
      {"BUSINESS", {Business, true}},
      {"INTERNATIONAL", {International, true}},
      // Only a front end replays answers; a stored choice that leads here ends the replay.
      {"DIRECTORY", {Directory, true}},
      {"FAST", {Fast, false}},
      {"UTILITIES", {Utilities, true}},
      {"HELP", {Help, true}},
      {"YELLOW", {YellowPages, true}},
      {"DUPLICATE", {Duplicate, true}},
  };
  return actions;
}

}  // namespace

void ShowFeatureNotAvailable(ui::Kit& kit) { refdata::ShowNotAvailable(kit); }

void AttachFeatureHooks(Session& session) {
  rates::DisplayHooks& hooks = session.rates.hooks;
  // Without the help file found at start-up, F1 tells so instead of ending the program.
  hooks.help = [&session](ui::Kit& kit) {
    if (session.available.HasAll(refdata::kHelpFiles)) {
      utilities::ShowHelpTopics(kit, session.utilities.help);
    } else {
      ShowFeatureNotAvailable(kit);
    }
  };
  hooks.dial = [](ui::Kit& kit, const std::string& modemPort) { utilities::DialNumber(kit, modemPort); };
  hooks.fastAdd = [](ui::Kit& kit, const refdata::FastSequence& sequence) { fastlookup::FastAdd(kit, sequence); };
}

void RunMainChoice(ui::Kit& kit, Session& session, rates::AnswerSource& answers, const std::string& word) {
  auto found = Actions().find(word);
  if (found == Actions().end()) {
    ShowFeatureNotAvailable(kit);
    return;
  }
  const Action& action = found->second;
  {
    // What the rate display's keys take from this lookup, for as long as it lasts (also
    // when a failure leaves through it: the answers may not outlive it).
    struct Lent {
      rates::DisplayEnvironment& environment;
      ~Lent() { environment = {}; }
    } lent{session.rates.environment};
    lent.environment = {&answers, session.setup.modemPort};
    action.run(kit, session, answers);
  }
  if (action.endsPlayback) answers.EndPlayback();
}

}  // namespace shell
