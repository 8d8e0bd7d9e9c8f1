#pragma once
// Pricing a local call inside area 619 on the measured-rate tariff of the local telephone
// company: the prefixes called and called from, their exchanges, the charge between them,
// the reduced charges of the later rate periods, and the rate display.
#include <array>
#include <string>

#include "rates/rate_request.h"
#include "refdata/setup_values.h"
#include "ui/kit.h"

namespace pricing {

// The charges of the three rate periods from the first-minute and additional-minute
// charges: the second period is 30 % and the third 60 % below the first.
std::array<float, 6> LocalRates(float firstMinute, float additionalMinute);

// The main menu's LOCAL action. Asks for the TO and FROM prefixes (FROM starts as the
// caller's own, setup entry 1) and prices one call after another until TO is left
// empty; records the two prefixes in fastSequence entries 1 and 2. In playback the
// recorded prefixes are used without asking and it returns after one display, or after
// the message of a lookup that failed.
void RunLocalPricing(ui::Kit& kit, const refdata::SetupValues& setup, refdata::FastSequence& fastSequence,
                     refdata::PlaybackMode playbackMode, rates::RatesSession& session);

}  // namespace pricing
