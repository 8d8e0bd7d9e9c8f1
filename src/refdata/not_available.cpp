/*
 * Puts up one fixed notice through ui::ShowMessage, in its kWaitKey mode.
 */
#include "refdata/not_available.h"

#include "ui/message.h"

namespace refdata {

void ShowNotAvailable(ui::Kit& kit) {
  ui::ShowMessage(kit, "SORRY, THAT DATA IS NOT AVAILABLE|IN THE TELO(tm) DATABASE AT THIS TIME.", ui::MessageMode::kWaitKey);
}

}  // namespace refdata
