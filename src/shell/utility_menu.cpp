/*
 * Offers the utility menu and runs the chosen items until the user leaves it. One table gives each
 * item's text, condition and action, and the menu is built from it with the files found and the
 * modem port. The built menu stays in the session between visits, so a change to those facts must
 * empty it, as RedoSetup does.
 */
#include "shell/utility_menu.h"

#include "platform/files.h"
#include "shell/main_menu.h"
#include "shell/screens.h"
#include "shell/setup.h"
#include "refdata/setup_file.h"
#include "ui/menu.h"
#include "utilities/billing_periods.h"
#include "utilities/dialer.h"
#include "utilities/duplication.h"
#include "utilities/town_prefixes.h"
#include "utilities/vanity_screen.h"

namespace shell {

namespace {

// What the utility menu's items depend on.
struct UtilityFacts {
  refdata::Availability available;
  std::string modemPort;  // "" for no modem
};

using UtilityMenuTable = std::vector<ui::MenuEntry<UtilityFacts, UtilityAction>>;

// Built once and free of session data: the conditions and the DIAL text are functions given the
// facts at each build, so one table serves every setup.
const UtilityMenuTable& UtilityMenuEntries() {
  auto text = [](const char* t) { return ui::FixedText<UtilityFacts>(t); };
  static const UtilityMenuTable table = {
      {text("REDO setup information"), {}, RedoSetup},
      {[](const UtilityFacts& f) { return "DIAL a phone number, using modem on serial port " + f.modemPort; },
       [](const UtilityFacts& f) { return !f.modemPort.empty(); },
       [](ui::Kit& kit, Session& session) { utilities::DialNumber(kit, session.setup.modemPort); }},
      {text("CONVERT alphanumeric phone number to digits"), {},
       [](ui::Kit& kit, Session&) { utilities::RunVanityConversion(kit); }},
      {text("BILLING period information"),
       [](const UtilityFacts& f) { return f.available.HasAny(refdata::kBillingFiles); },
       [](ui::Kit& kit, Session& session) {
         // One billing file is enough to offer this item, so the listing is also told which files
         // were found.
         utilities::ListBillingPeriods(kit, session.available, session.utilities.billing);
       }},
      {text("PREFIX lookup by town name"),
       [](const UtilityFacts& f) { return f.available.HasAll(refdata::kPrefixLookupFiles); },
       [](ui::Kit& kit, Session&) { utilities::ListPrefixesForTown(kit); }},
      {text("DUPLICATE TELO(tm) for yourself or others"), {},
       [](ui::Kit& kit, Session&) { utilities::RunDuplication(kit); }},
  };
  return table;
}

}  // namespace

int BuildUtilityMenu(refdata::Availability available, const std::string& modemPort, std::vector<std::string>& items) {
  items = ui::BuildMenu(UtilityMenuEntries(), UtilityFacts{available, modemPort}).items;
  return static_cast<int>(items.size());
}

void RedoSetup(ui::Kit& kit, Session& session) {
  // Must go first, as RunSetup takes a valid stored file without asking anything. A declined redo
  // therefore leaves no file behind.
  platform::DeleteFile(refdata::kSetupFile);
  if (RunSetup(kit, session) == SetupOutcome::kDeclined) ExitProgram(kit);
  // ApplySetup can only remove the prefix file from session.available. Probing again brings it
  // back for a caller who has moved onto a local exchange.
  CheckAvailability(kit, session);
  ApplySetup(kit, session);
  // Makes RunUtilityMenu rebuild with the new port and files; MainLoop notices a changed local
  // exchange by itself.
  session.utilityMenu = {};
}

void RunUtilityMenu(ui::Kit& kit, Session& session) {
  for (;;) {
    if (session.utilityMenu.count() == 0)
      session.utilityMenu =
          ui::BuildMenu(UtilityMenuEntries(), UtilityFacts{session.available, session.setup.modemPort});
    const ui::BuiltMenu<UtilityAction>& menu = session.utilityMenu;
    int choice = ui::RunMenu(kit, "UTILITY MENU", menu.items, menu.count());
    // The built menu stays in the session for the next visit.
    if (choice < 0) return;
    // A copy: REDO builds the menu anew.
    const UtilityAction action = menu.actions[static_cast<std::size_t>(choice)];
    action(kit, session);
  }
}

}  // namespace shell
