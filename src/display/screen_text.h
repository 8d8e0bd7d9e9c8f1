#pragma once
// What the rate display, the comparison, its chart and the printout say alike.
#include <string>

namespace display {

// The column from which `text` stands centred on the 80-column screen.
int CentredColumn(const std::string& text);

// The line that says a discount of `percent` applies to every cost shown.
std::string DiscountText(float percent);

}  // namespace display
