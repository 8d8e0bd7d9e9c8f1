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

// The charges of the three rate periods from the first-minute and additional-minute
// charges: the second period is 30 % and the third 60 % below the first.
void SetLocalRates(float firstMinute, float additionalMinute, rates::RatePeriods& periods);

// The main menu's LOCAL action. Takes the FROM and TO prefixes from `answers` (entries 1
// and 2; asked in one form whose FROM starts as the caller's own prefix) and
// prices one call after another until TO is left empty. A prefix that is a county exchange
// under the caller's own area code is priced as that exchange. In playback it returns after one
// display, or after the message of a lookup that failed.
void RunLocalPricing(ui::Kit& kit, const refdata::SetupValues& setup, rates::AnswerSource& answers,
                     display::RatesSession& session);

}  // namespace pricing
