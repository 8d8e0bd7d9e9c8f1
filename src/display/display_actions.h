#pragma once
// The rate display's own key actions that show a screen of their own: the volume
// discount (F2), the sample call times (F3) and the command shell (F8). Each leaves the
// display to be redrawn by the caller.
#include "display/display_state.h"

namespace display {

// Asks for the discount in percent; 0 up to below 100 is taken, anything else sets it back to 0.
void EditDiscount(DisplayContext& display);
// Asks for the three sample lengths in minutes; a value that is not above 0 goes back
// to its default and the user is told once.
void EditSampleTimes(DisplayContext& display);
// Hands the terminal to the command interpreter below a short notice.
void RunDisplayShell(DisplayContext& display);

}  // namespace display
