#pragma once
// The local prefixes of area 619 whose community name in PFIX619.DAT contains a text the
// user types, in two columns of 15, 30 a page.
#include <string>

#include "ui/kit.h"

namespace utilities {

// One entry as the list shows it: the prefix as a whole number right-aligned in 4
// characters, a blank, the first 25 characters of the community name.
std::string PrefixEntry(float prefix, const std::string& community);

// Asks for the town; lists its prefixes, ESC ending the list at any moment.
void ListPrefixesForTown(ui::Kit& kit);

}  // namespace utilities
