#pragma once
// The values the shell owns for the whole run and hands down by reference.
#include <array>
#include <string>

namespace refdata {

// The caller's setup, entries 0-20: 0 area code (empty = setup declined), 1 prefix,
// 2 line number, 3 city, 4 state name, 5 latitude, 6 longitude (positive west), 7 time
// zone, 8 modem port, 9 foreground, 10 background, 11 local exchange flag, 12 the
// availability mask as text, 14 state abbreviation, 15 user's name, 17 country code,
// 18 home-area letter. Numeric entries hold number text.
using SetupValues = std::array<std::string, 21>;

// The main-menu choice (entry 0) and the front end's answers (entries 1-4) of the current
// lookup, as number text; entry 5 is kept across lookups.
using FastSequence = std::array<std::string, 6>;

// -1 while a stored lookup is replayed, 0 otherwise.
using PlaybackMode = int;

}  // namespace refdata
