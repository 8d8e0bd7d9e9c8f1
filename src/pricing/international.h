#pragma once
// Pricing a call abroad: an international service of INTLRTS.BIN, the country by its
// dialling code or the beginning of its name, the city, and the rate display.
#include <optional>
#include <string>

#include "display/display_session.h"
#include "quotes/call_routes.h"
#include "pricing/services.h"
#include "display/answer_source.h"
#include "rates/rate_request.h"
#include "refdata/countries.h"
#include "refdata/setup_values.h"
#include "ui/kit.h"

namespace pricing {

// The international service list, rebuilt while the number of services has not been
// read yet or when it was built for another local exchange flag.
void EnsureInternationalServices(ui::Kit& kit, const refdata::SetupValues& setup, quotes::ServiceList& list);

// The main menu's INTERNATIONAL action: the services menu, then one country city after
// another, answers through `source` (entry 1 the service, entry 2 the country record).
// Returns when the user leaves the services menu, or after one display (or one failed
// lookup) in playback.
void RunInternationalPricing(ui::Kit& kit, const refdata::SetupValues& setup, display::AnswerSource& source,
                             quotes::ServiceLists& lists, display::RatesSession& session);

}  // namespace pricing
