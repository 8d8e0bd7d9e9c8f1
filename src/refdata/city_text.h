#pragma once
// A city text that leads with its city code, as INTLCODE.BIN writes every city and
// AREACODE.BIN writes Mexico's: "20 (LONDON)", "844 (SALTILLO)".
#include <string>
#include <string_view>

namespace refdata {

// The city code that leads the text ("844" of "844 (SALTILLO)"); "" when none does.
std::string LeadingCityCode(std::string_view city);

// The name in the parentheses after the city code ("SALTILLO"); the text itself when it
// has none.
std::string NameAfterCityCode(std::string_view city);

}  // namespace refdata
