/*
 * Centres a text around column 40, half its length rounded down to the left, and words the
 * discount line.
 */
#include "display/screen_text.h"

#include "platform/text.h"

namespace display {

int CentredColumn(const std::string& text) { return 40 - static_cast<int>(text.size()) / 2; }

std::string DiscountText(float percent) {
  return "User-specified" + platform::NumberText(percent) + " percent discount factor in effect";
}

}  // namespace display
