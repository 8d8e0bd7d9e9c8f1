/*
 * Fixed notices for lookups that end without an answer, each holding the program until a key is
 * pressed.
 */
#include "dialogs/not_available.h"

#include <string>

#include "ui/message.h"

namespace dialogs {

void ShowNotAvailable(ui::Kit& kit) {
  ui::ShowMessage(kit, "SORRY, THAT DATA IS NOT AVAILABLE|IN THE TELO(tm) DATABASE AT THIS TIME.", ui::MessageMode::kWaitKey);
}

void ShowIntraLata(ui::Kit& kit, std::string_view lataLetter) {
  // The letter goes in through ui::Verbatim, since '|' in a message breaks the line.
  ui::ShowMessage(kit,
                  "Call pricing information is not available|in the TELO(tm) database at this time for|"
                  "intra-LATA calls. (" + ui::Verbatim(lataLetter) + ")",
                  ui::MessageMode::kWaitKey);
}

void ShowStoredForAnotherSetup(ui::Kit& kit, std::string_view name) {
  ui::ShowMessage(kit, ui::Verbatim(name) + " WAS STORED FOR ANOTHER SETUP -|PLEASE LOOK IT UP AGAIN",
                  ui::MessageMode::kWaitKey);
}

}  // namespace dialogs
