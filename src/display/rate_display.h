#pragma once
// The screen in which every pricing ends: the charges of up to three rate periods, three
// sample costs, the period descriptions, the dates and the running clocks, and the
// function keys (timing, discount, samples, dialing, printing, fast lookup, shell, help).
#include "display/display_session.h"
#include "rates/rate_request.h"
#include "ui/kit.h"

namespace display {

// Shows the request and runs its keys until ESC. Returns right after the not-available
// message when the price function refuses its tariff (rates::TariffDamaged). The request
// is only read; session.sampleMinutes keeps what F3 sets.
void RateDisplay(ui::Kit& kit, const rates::RateRequest& request, RatesSession& session);

}  // namespace display
