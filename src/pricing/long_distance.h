#pragma once
// Pricing a long-distance call: a RESIDENTIAL or BUSINESS service, the area code (or a
// Mexican city code) called, the city, and the rate display for that service and city.
// Calls to another state are priced from the kind's own file (INTERRTS.BIN, INTERWTS.BIN),
// calls within the caller's state from the state's file (CARTS.BIN, CAWTS.BIN ...); calls
// inside the caller's own LATA and between Alaska and Hawaii are refused.
#include <optional>
#include <string>
#include <string_view>

#include "display/display_session.h"
#include "quotes/call_routes.h"
#include "pricing/services.h"
#include "display/answer_source.h"
#include "rates/rate_request.h"
#include "refdata/abbreviations.h"
#include "refdata/area_codes.h"
#include "refdata/setup_values.h"
#include "ui/kit.h"

namespace pricing {

// The kind's service list, rebuilt when it is empty or was built for another local
// exchange flag; otherwise left as it is.
void EnsureLongDistanceServices(ui::Kit& kit, const quotes::LongDistanceKind& kind, const refdata::SetupValues& setup,
                                quotes::ServiceList& list);

// The main menu's RESIDENTIAL (kResidential) and BUSINESS (kBusiness) actions: the services
// menu, then calls priced one after another, answers through `source` (entry 1 the
// service, entry 2 the city record). Returns when the user leaves the services menu, or
// after one display (or one failed lookup) in playback.
void RunLongDistancePricing(ui::Kit& kit, quotes::CallKind callKind, const refdata::SetupValues& setup,
                            display::AnswerSource& source, quotes::ServiceLists& lists,
                            refdata::AbbreviationTable& abbreviations, display::RatesSession& session);

}  // namespace pricing
