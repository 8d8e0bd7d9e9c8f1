#pragma once
// The utility menu: redoing the setup, dialing, converting a lettered number, billing
// periods, prefixes by town and duplication, each item a row of one table.
#include <string>
#include <vector>

#include "shell/session.h"
#include "ui/kit.h"

namespace shell {

// Fills the item list from the files found and the modem port ("" for no modem); returns
// the item count.
int BuildUtilityMenu(refdata::Availability available, const std::string& modemPort, std::vector<std::string>& items);

// The menu loop; returns when the user leaves the menu. Declining the setup in REDO ends
// the program (ProgramExit).
void RunUtilityMenu(ui::Kit& kit, Session& session);

// The setup asked for again, the files probed again and the menus rebuilt.
void RedoSetup(ui::Kit& kit, Session& session);

}  // namespace shell
