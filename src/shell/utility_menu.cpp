#include "shell/utility_menu.h"

#include "platform/files.h"
#include "platform/text.h"
#include "shell/main_menu.h"
#include "shell/screens.h"
#include "shell/setup.h"
#include "shell/setup_file.h"
#include "ui/menu.h"
#include "utilities/billing_periods.h"
#include "utilities/dialer.h"
#include "utilities/duplication.h"
#include "utilities/town_prefixes.h"
#include "utilities/vanity_screen.h"

namespace shell {

int BuildUtilityMenu(refdata::Availability available, const std::string& modemPort, std::vector<std::string>& items) {
  items.clear();
  items.emplace_back("REDO setup information");
  if (!modemPort.empty()) items.push_back("DIAL a phone number, using modem on serial port " + modemPort);
  items.emplace_back("CONVERT alphanumeric phone number to digits");
  if (available.HasAny(refdata::kBillingFiles)) items.emplace_back("BILLING period information");
  if (available.HasAll(refdata::kPrefixLookupFiles)) items.emplace_back("PREFIX lookup by town name");
  items.emplace_back("DUPLICATE TELO(tm) for yourself or others");
  return static_cast<int>(items.size());
}

void RedoSetup(ui::Kit& kit, Session& session) {
  platform::DeleteFile(kSetupFile);
  RunSetup(kit, session);
  if (session.setup.areaCode.empty()) ExitProgram(kit);
  CheckAvailability(kit, session);
  ApplySetup(session);
  session.utility_count = 0;
}

void RunUtilityMenu(ui::Kit& kit, Session& session) {
  for (;;) {
    if (session.utility_count == 0)
      session.utility_count = BuildUtilityMenu(session.available, session.setup.modemPort, session.utility_items);
    int choice = ui::RunMenu(kit, "UTILITY MENU", session.utility_items, session.utility_count);
    if (choice < 0) return;
    const std::string word = platform::FirstWord(session.utility_items[static_cast<std::size_t>(choice)]);
    if (word == "CONVERT") {
      utilities::RunVanityConversion(kit);
    } else if (word == "DIAL") {
      utilities::DialNumber(kit, session.setup.modemPort);
    } else if (word == "REDO") {
      RedoSetup(kit, session);
    } else if (word == "BILLING") {
      utilities::ListBillingPeriods(kit, session.available, session.utilities.billing);
    } else if (word == "PREFIX") {
      utilities::ListPrefixesForTown(kit);
    } else if (word == "DUPLICATE") {
      utilities::RunDuplication(kit);
    }
  }
}

}  // namespace shell
