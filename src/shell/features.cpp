#include "shell/features.h"

#include "pricing/local_pricing.h"
#include "refdata/not_available.h"
#include "ui/primitives.h"

namespace shell {

void ShowFeatureNotAvailable(ui::Kit& kit) { refdata::ShowNotAvailable(kit); }

void RunMainChoice(ui::Kit& kit, Session& session, const std::string& word) {
  if (word == "INTERNATIONAL") {
    const std::string& area = session.setup.areaCode;
    if (area == "808" || area == "809" || area == "907") {
      ui::ShowMessage(kit, "International data not available for calls from this area code.", 1);
    } else {
      ShowFeatureNotAvailable(kit);
    }
    session.playback = 0;
  } else if (word == "LOCAL") {
    pricing::RunLocalPricing(kit, session.setup, session.fast, session.playback, session.rates);
    session.playback = 0;
  } else if (word == "RESIDENTIAL" || word == "BUSINESS") {
    ShowFeatureNotAvailable(kit);
    session.playback = 0;
  } else {
    // DIRECTORY, HELP, UTILITIES, FAST, YELLOW and DUPLICATE arrive with their features.
    ShowFeatureNotAvailable(kit);
  }
}

}  // namespace shell
