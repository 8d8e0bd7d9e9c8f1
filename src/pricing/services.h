#pragma once
// What the long-distance and international front ends share: the list of services a
// rate file offers this caller, a service's header records, and the loop that takes the
// service, then one place after another, to the rate display.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rates/answer_source.h"
#include "rates/rate_request.h"
#include "refdata/setup_values.h"
#include "ui/kit.h"

namespace pricing {

// The services offered to the caller: names with the record of their index entry, in
// file order. Kept for the run, one per kind, and rebuilt as each front end says.
struct ServiceList {
  std::vector<std::string> names;
  std::vector<int> records;
  int listedCount = 0;     // 0: not built yet, or the last build offered nothing
  int builtFor = 0;        // the local exchange flag the list was built for
  int servicesInFile = 0;  // N of the rate file as last read (0: never read)
};

// The run-long lists of the three kinds, owned by the shell.
struct ServiceLists {
  ServiceList residential;
  ServiceList business;
  ServiceList international;
};

// N, the number of services in record 1 of a rate file; 0 when it is not a whole number
// above 0.
int ServiceCount(const std::string& file);

// The services of the index records 2..count+1 (never past the file's end) offered to
// this caller: a mark of "*" for everyone, anything else only for a local caller.
ServiceList OfferedServices(const std::string& file, int count, bool localCaller);

// A service's header: the first header record (F, from its index entry) and the note
// line after it.
struct ServiceHeader {
  std::string name;
  std::string effectiveDate;  // written out ("July 1, 1989")
  int column = 0;             // the place record's column holding the service's row key
  float firstSeconds = 0;
  float additionalSeconds = 0;
  std::string periodKey;
  std::string note;           // "" when it begins with one of the no-note words
};
// Nothing when the index entry points past the file's end, the column is not a whole
// number from 1 to maxColumn, or the billing periods do not read as lengths (the
// additional one must be above 0).
std::optional<ServiceHeader> ReadServiceHeader(const std::string& file, int indexRecord, const std::string& name,
                                               int maxColumn, const std::vector<std::string>& noNoteWords);

// Shows the gathering message and the progress bar and rebuilds `list` from the file.
// keepCount: the number of services is read only while list.servicesInFile is 0.
void GatherServices(ui::Kit& kit, const std::string& message, const std::string& file, int localFlag,
                    ServiceList& list, bool keepCount);

// The rates of the service on the row chosen by rowKey (or by miles when it is empty)
// in cents per minute, with the period texts of periodKey, and every field of the
// request that comes from the service; the caller adds the lines and the zone offset.
// periodText lives for one call of the front end, as HOUR.DAT headings carry over.
// Nothing when the rates are not available (after LookupRates' message) or the period
// key is not in HOUR.DAT (no message).
std::optional<rates::RateRequest> ServiceRequest(ui::Kit& kit, const ServiceHeader& header, const std::string& rateFile,
                                                 const std::string& rowKey, float miles,
                                                 const std::string& periodKey, rates::PeriodText& periodText);

// What a request says of the two ends of the call.
struct CallEnds {
  std::string fromLine, toLine;
  float zoneOffsetHours = 0;
};
void ApplyEnds(rates::RateRequest& request, const CallEnds& ends);

// The answers of one front end. The service comes from answer entry 1 (the services
// menu), the place, a record number, from entry 2; a recorded place that `placeExists`
// refuses is not available.
struct FrontEnd {
  std::string menuTitle;
  std::function<std::optional<ServiceHeader>(int indexRecord, const std::string& name)> header;
  // The form and the lookups behind it, until a record or an empty answer (nothing).
  std::function<std::optional<float>(const ServiceHeader&)> askPlace;
  std::function<bool(float record)> placeExists;
  // The request for the record; nothing when a lookup failed (after its message, if any).
  std::function<std::optional<rates::RateRequest>(const ServiceHeader&, std::int64_t record)> price;
};

// The services menu (ESC returns), then one place after another with the chosen service
// (an empty answer goes back to the menu), each priced and shown. In playback exactly one
// service, one place and one display, without a menu or form; a recorded answer that no
// longer exists, or a lookup that fails, ends it after its message.
void RunServiceLoop(ui::Kit& kit, rates::AnswerSource& source,
                    const ServiceList& list, const FrontEnd& frontEnd, rates::RatesSession& session);

// True when the value is a whole number from `low` to `high`.
bool WholeNumberIn(float value, float low, float high);

}  // namespace pricing
