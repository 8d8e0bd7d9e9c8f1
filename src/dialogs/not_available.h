#pragma once
// The standard message for data that the reference files do not hold.
#include "ui/kit.h"

namespace dialogs {

// Shows "SORRY, THAT DATA IS NOT AVAILABLE" (two lines, framed) and waits for a key.
void ShowNotAvailable(ui::Kit& kit);

}  // namespace dialogs
