#include "utilities/vanity_screen.h"

#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/message.h"
#include "refdata/phone_number.h"

namespace utilities {

void RunVanityConversion(ui::Kit& kit) {
  std::vector<std::string> values = {""};
  ui::EditForm(kit, "Convert an alphanumeric phone number to all digits.",
               "Enter that 'catchy little phrase' which translates to a phone number", 1,
               {"The alphanumeric phone number to convert"}, values);
  if (values[0].empty()) return;
  ui::ShowMessage(kit, "The number is:  " + refdata::ConvertVanity(values[0]) + "||That was fun.", ui::MessageMode::kWaitKey);
}

}  // namespace utilities
