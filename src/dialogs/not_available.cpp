#include "dialogs/not_available.h"

#include "ui/message.h"

namespace dialogs {

void ShowNotAvailable(ui::Kit& kit) {
  ui::ShowMessage(kit, "SORRY, THAT DATA IS NOT AVAILABLE|IN THE TELO(tm) DATABASE AT THIS TIME.", ui::MessageMode::kWaitKey);
}

}  // namespace dialogs
