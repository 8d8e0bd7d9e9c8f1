#pragma once
// The utility that shows a lettered telephone number as the digits of the keypad.
#include "ui/kit.h"

namespace utilities {

// Asks for the number; shows its conversion (character for character) until a key.
void RunVanityConversion(ui::Kit& kit);

}  // namespace utilities
