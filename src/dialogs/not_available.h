#pragma once
// The standard message for data that the reference files do not hold, the one for a
// call that is no long-distance call because it stays inside the caller's own LATA, and
// the one for a stored lookup whose answers would lead elsewhere today.
#include <string_view>

#include "ui/kit.h"

namespace dialogs {

// Shows "SORRY, THAT DATA IS NOT AVAILABLE" (two lines, framed) and waits for a key.
void ShowNotAvailable(ui::Kit& kit);

// Shows that calls inside the LATA of this letter are not priced here (LOCAL prices them)
// and waits for a key.
void ShowIntraLata(ui::Kit& kit, std::string_view lataLetter);

// Shows that the stored lookup `name` was stored for another setup and must be looked up
// again, and waits for a key.
void ShowStoredForAnotherSetup(ui::Kit& kit, std::string_view name);

}  // namespace dialogs
