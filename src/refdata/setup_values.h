#pragma once
// The caller's setup, 21 texts owned by the shell for the whole run: 0 area code,
// 1 prefix, 2 line number, 3 city, 4 state name, 5 latitude, 6 longitude (west positive),
// 7 time zone, 8 modem port, 9/10 colours, 11 local exchange flag, 12 availability mask,
// 14 state abbreviation, 15 name, 17 country code, 18 home-area letter. Numbers are
// number text; an empty entry 0 means the user declined the setup.
#include <array>
#include <string>

namespace refdata {

using SetupValues = std::array<std::string, 21>;

}  // namespace refdata
