#pragma once
// TLSETUP.BIN, the stored setup: 16 records of 30 bytes, each one value as text,
// left-justified and blank-padded (a longer text is cut), numbers as number text.
// Records: 1 name, 2 area code, prefix and line number run together, 3 city, 4 state
// abbreviation, 5 home-area letter, 6 country, 7 longitude, 8 latitude, 9 time zone,
// 10 modem port, 11 foreground, 12 background, 13 local exchange flag, 14-15 blank,
// 16 the availability set as a number (written for information, never read).
#include <optional>

#include "refdata/abbreviations.h"
#include "refdata/setup_values.h"

namespace refdata {

inline constexpr const char* kSetupFile = "TLSETUP.BIN";

// The stored setup when the file holds exactly 16 whole records (480-509 bytes), with the
// state name expanded from its abbreviation; nothing for any other length, a missing file
// (which is never created here) or a stored number without its area code. The availability set is left empty. A modem port
// other than "1" or "2" reads as no modem, colours that are not both whole numbers 0-15
// as White on Black, and a local exchange flag other than 1 as 0.
std::optional<refdata::SetupValues> ReadSetupFile(refdata::AbbreviationTable& abbreviations);

// Replaces the file with the 16 records of the setup through a temporary file renamed
// over the old one.
void WriteSetupFile(const refdata::SetupValues& setup);

}  // namespace refdata
