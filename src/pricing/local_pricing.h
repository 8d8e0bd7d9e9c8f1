#pragma once
// Pricing a local call inside San Diego County on the measured-rate tariff of the local telephone
// company: the prefixes called and called from, their exchanges, the charge between them,
// the reduced charges of the later rate periods, and the rate display.
#include <array>
#include <string>

#include "display/display_session.h"
#include "rates/rate_request.h"
#include "refdata/setup_values.h"
#include "ui/kit.h"

namespace pricing {

// The main menu's LOCAL action. Takes the FROM and TO prefixes from `answers` (entries 1
// and 2; asked in one form whose FROM starts as the caller's own prefix) and
// prices one call after another until TO is left empty. A prefix typed with its area code
// (760-435, or a full number) is that code's town; a bare prefix that is more than one town
// of the county is asked about by a menu of the towns, and the answer keeps the town's code
// before the prefix (760435). The caller's own prefix, and a prefix of one town, are priced
// as the exchange under the caller's own code, else PFIX619.DAT's; a stored lookup keeps
// that code, and plays back its bare prefixes under it. In playback it returns after one
// display, or after the message of a lookup that failed.
void RunLocalPricing(ui::Kit& kit, const refdata::SetupValues& setup, display::AnswerSource& answers,
                     display::RatesSession& session);

}  // namespace pricing
