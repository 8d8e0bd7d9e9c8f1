#pragma once
// Pricing a long-distance call: a RESIDENTIAL or BUSINESS service, the area code (or a
// Mexican city code) called, the city, and the rate display for that service and city.
// Calls to another state are priced from the kind's own file (INTERRTS.BIN, INTERWTS.BIN),
// calls within the caller's state from the state's file (CARTS.BIN, CAWTS.BIN ...); calls
// inside the caller's own LATA and between Alaska and Hawaii are refused.
#include <optional>
#include <string>
#include <string_view>

#include "pricing/services.h"
#include "rates/answer_source.h"
#include "rates/rate_request.h"
#include "refdata/abbreviations.h"
#include "refdata/area_codes.h"
#include "refdata/setup_values.h"
#include "ui/kit.h"

namespace pricing {

struct LongDistanceKind {
  std::string word;       // "RESIDENTIAL", "BUSINESS"
  std::string interFile;  // calls to another state; also holds the services and headers
  std::string ending;     // the state files' name ending, after the state abbreviation
};
// residential true: RESIDENTIAL, INTERRTS.BIN, "RTS.BIN"; false: BUSINESS, INTERWTS.BIN, "WTS.BIN".
const LongDistanceKind& KindOf(bool residential);

// The kind's service list, rebuilt when it is empty or was built for another local
// exchange flag; otherwise left as it is.
void EnsureLongDistanceServices(ui::Kit& kit, const LongDistanceKind& kind, const refdata::SetupValues& setup,
                                ServiceList& list);

// The header of a long-distance service (columns 1-10, "COMMENT..." notes dropped).
std::optional<ServiceHeader> LongDistanceHeader(const LongDistanceKind& kind, int indexRecord,
                                                const std::string& name);

// "The CITY CODE you are calling TO" for a service whose name holds MEXIC in any letter
// case, "The AREA CODE you are calling TO" otherwise.
std::string PlaceLabel(const std::string& serviceName);

// The state's rate file: exactly two letters A-Z and the ending; nothing for anything else.
std::optional<std::string> StateRateFile(std::string_view abbreviation, std::string_view ending);

// How a call to the city is priced, or why it is not.
struct Route {
  enum Outcome { kPriced, kIntraLata, kAlaskaHawaii, kNoStateFile };
  Outcome outcome = kPriced;
  std::string rateFile;
  std::string rowKey;  // "" for a city priced by distance
  float miles = 0;     // the great-circle distance from the caller, when by distance
};
// city: the called city's record; cityState: its state name expanded; column: the
// service's column.
Route RouteCall(const LongDistanceKind& kind, const refdata::SetupValues& setup, const refdata::AreaFields& city,
                const std::string& cityState, int column);

// The two lines and the clock offset of the display for a call to the city.
CallEnds LongDistanceEnds(const refdata::SetupValues& setup, const refdata::AreaFields& city,
                          const std::string& cityState);

// The main menu's RESIDENTIAL (residential true) and BUSINESS actions: the services
// menu, then calls priced one after another, answers through `source` (entry 1 the
// service, entry 2 the city record). Returns when the user leaves the services menu, or
// after one display (or one failed lookup) in playback.
void RunLongDistancePricing(ui::Kit& kit, bool residential, const refdata::SetupValues& setup,
                            rates::AnswerSource& source, ServiceLists& lists,
                            refdata::AbbreviationTable& abbreviations, rates::RatesSession& session);

}  // namespace pricing
