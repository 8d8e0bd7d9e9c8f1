#pragma once
// The area code readers as the dialogues use them: under the message and the progress
// bar, with the city menu and the not-available message. Built on area_codes.h.
#include <cstdint>
#include <optional>
#include <string_view>

#include "refdata/abbreviations.h"
#include "refdata/area_codes.h"
#include "ui/kit.h"

namespace dialogs {

// FindAreaCode under the message "Looking up 619..." with the progress bar from 0; not
// found: the not-available message and nothing.
std::optional<std::int64_t> LookupAreaCode(ui::Kit& kit, float areaCode, refdata::LookupStats* stats = nullptr);

// The Mexican city whose city code was typed (a form that asks for a CITY CODE), found
// under the message "Looking up 844..." without a menu; nothing and no further message when
// Mexico has no such code.
std::optional<std::int64_t> LookupMexicanCity(ui::Kit& kit, float cityCode);

// Lets the user choose one of the cities FindCities lists and gives its record. One city
// is taken without a menu; none gives nothing and the not-available message, or the
// intra-LATA message when every city lies in the caller's own LATA; ESC in the menu gives
// nothing. The menu title names the state that the listed cities carry, expanded through
// the abbreviation table (read at its first use, whether a menu follows or not), and no
// state when they carry several.
std::optional<std::int64_t> SelectCity(ui::Kit& kit, std::int64_t firstRecord, int serviceColumn,
                                       std::string_view ownState, std::string_view ownLata,
                                       refdata::AbbreviationTable& abbreviations,
                                       refdata::LookupStats* stats = nullptr);

}  // namespace dialogs
