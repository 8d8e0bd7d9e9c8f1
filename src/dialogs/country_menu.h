#pragma once
// The country readers as the international front end uses them: under their messages
// and the progress bar, with the country and city menus and the not-available message.
// Built on countries.h.
#include <cstdint>
#include <optional>
#include <string>

#include "refdata/countries.h"
#include "ui/kit.h"

namespace dialogs {

// FindCountryCode under the message "Looking up country code 44..." with the progress
// bar; not found: the not-available message and nothing.
std::optional<std::int64_t> LookupCountryCode(ui::Kit& kit, float code);
// FindCountriesByName under "Looking up country names...": one match is taken at once,
// several are offered in the "INTERNATIONAL COUNTRY MENU" (every one, the menu pages);
// nothing when none matched or the user left the menu (no message).
std::optional<std::int64_t> SelectCountryByName(ui::Kit& kit, const std::string& name);
// The city of the country at firstRecord: a single city without a menu, several in the
// menu "Cities in country code 44  (UNITED KINGDOM)"; nothing when the user left it or
// the record holds no country.
std::optional<std::int64_t> SelectCountryCity(ui::Kit& kit, std::int64_t firstRecord);

}  // namespace dialogs
