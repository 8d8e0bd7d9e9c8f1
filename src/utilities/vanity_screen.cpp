/*
 * Asks for a lettered phone number, has ConvertVanity turn it into digits and shows the result in
 * one message; nothing is kept between calls.
 */
#include "utilities/vanity_screen.h"

#include <string>

#include "ui/form.h"
#include "ui/message.h"
#include "refdata/phone_number.h"

namespace utilities {

void RunVanityConversion(ui::Kit& kit) {
  const std::string typed = ui::AskField(kit, "Convert an alphanumeric phone number to all digits.",
                                         "Enter that 'catchy little phrase' which translates to a phone number",
                                         "The alphanumeric phone number to convert");
  // An empty answer leaves without a message.
  if (typed.empty()) return;
  ui::ShowMessage(kit, "The number is:  " + refdata::ConvertVanity(typed) + "||That was fun.", ui::MessageMode::kWaitKey);
}

}  // namespace utilities
