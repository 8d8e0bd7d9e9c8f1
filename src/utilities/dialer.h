#pragma once
// Dialing a number through a Hayes-compatible modem on serial port 1 or 2, so that the
// user can pick up the handset and talk; the modem is released afterwards.
#include <string>
#include <string_view>

#include "ui/kit.h"

namespace utilities {

// The digits to dial for what the user typed: area code, prefix and line number as
// ParsePhoneNumber finds them, with "1" in front when there is an area code; "" unless
// they make a whole number (a line number, with its prefix and area code when it has
// them), as a fragment would dial some other number.
std::string NumberToDial(std::string_view typed);

// `port` is the setup's modem port: "1", "2", anything else meaning no modem (told so).
// Asks for the number until it is a whole one (an empty answer leaves), then sends AT,
// ATDT and the number, and +++ once the user has picked up the handset.
void DialNumber(ui::Kit& kit, const std::string& port);

}  // namespace utilities
