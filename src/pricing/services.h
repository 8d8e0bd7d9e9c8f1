#pragma once
// What the long-distance and international front ends share on the screen: gathering
// the service list, the request of a service, and the loop that takes the service, then
// one place after another, to the rate display.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/display_session.h"
#include "quotes/service_index.h"
#include "display/answer_source.h"
#include "rates/rate_request.h"
#include "rates/rate_schedule.h"
#include "refdata/setup_values.h"
#include "ui/kit.h"

namespace pricing {

// Shows the gathering message and the progress bar and rebuilds `list` from the file.
// keepCount: the number of services is read only while list.servicesInFile is 0.
void GatherServices(ui::Kit& kit, const std::string& message, const std::string& file, bool localFlag,
                    quotes::ServiceList& list, bool keepCount);

// The rates of the service on the row chosen by rowKey (or by miles when it is empty)
// in cents per minute, with the period texts of periodKey, and every field of the
// request that comes from the service; the caller adds the lines and the zone offset.
// `periods` lives for one call of the front end, as HOUR.DAT headings carry over.
// Nothing when the rates are not available (after LookupRates' message), the period key
// is not in HOUR.DAT (no message) or the tariff is damaged (the not-available message).
std::optional<rates::RateRequest> ServiceRequest(ui::Kit& kit, const quotes::ServiceHeader& header,
                                                 const std::string& rateFile, const std::string& rowKey, float miles,
                                                 const std::string& periodKey, rates::RatePeriods& periods);

// The answers of one front end. The service comes from answer entry 1 (the services
// menu), the place, a record number, from entry 2; a recorded place that `placeExists`
// refuses is not available.
struct FrontEnd {
  std::string menuTitle;
  std::function<std::optional<quotes::ServiceHeader>(int indexRecord, const std::string& name)> header;
  // The form and the lookups behind it, until a record or an empty answer (nothing).
  std::function<std::optional<display::AnswerValue>(const quotes::ServiceHeader&)> askPlace;
  std::function<bool(display::AnswerValue record)> placeExists;
  // Where set: the check of which place a record is, kept as answer 3 beside the record so
  // that a stored lookup finds its place again after the reference files were made anew
  // (its record may then hold another place), and the record of a check (nothing for
  // none). A lookup stored without a check plays its record as it stands.
  std::function<std::optional<display::AnswerValue>(display::AnswerValue record)> placeCheck;
  std::function<std::optional<display::AnswerValue>(display::AnswerValue check)> placeOfCheck;
  // The request for the record; nothing when a lookup failed (after its message, if any).
  std::function<std::optional<rates::RateRequest>(const quotes::ServiceHeader&, std::int64_t record)> price;
};

// The services menu (ESC returns), then one place after another with the chosen service
// (an empty answer goes back to the menu), each priced and shown. In playback exactly one
// service, one place and one display, without a menu or form; a recorded answer that no
// longer exists, or a lookup that fails, ends it after its message. A stored service is
// found again by the key of its name; one that the list no longer offers under that key
// ends the playback with the message that the lookup was stored for another setup.
void RunServiceLoop(ui::Kit& kit, display::AnswerSource& source,
                    const quotes::ServiceList& list, const FrontEnd& frontEnd, display::RatesSession& session);

}  // namespace pricing
