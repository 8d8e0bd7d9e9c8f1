#pragma once
// The computations of long-distance and international pricing, without a screen: which
// file, row and distance price a call, the header of a service, and the lines and clock
// offset of its rate display. The front ends (long_distance.h, international.h) draw
// around them; a test or a command-line price query can call them as they are.
#include <optional>
#include <string>
#include <string_view>

#include "quotes/call_kind.h"
#include "quotes/service_index.h"
#include "refdata/area_codes.h"
#include "refdata/countries.h"
#include "refdata/reference_files.h"
#include "refdata/setup_values.h"

namespace quotes {

struct LongDistanceKind {
  CallKind kind;          // kResidential or kBusiness
  std::string word;       // its KindWord, "RESIDENTIAL" or "BUSINESS"
  std::string interFile;  // calls to another state; also holds the services and headers
  std::string ending;     // the state files' name ending, after the state abbreviation
};
// kResidential: INTERRTS.BIN, "RTS.BIN"; kBusiness (and anything else): INTERWTS.BIN, "WTS.BIN".
const LongDistanceKind& KindOf(CallKind kind);

// The header of a long-distance service (columns 1-10, "COMMENT..." notes dropped).
std::optional<ServiceHeader> LongDistanceHeader(const LongDistanceKind& kind, int indexRecord,
                                                const std::string& name);
// The same from the kind's rate file already open.
std::optional<ServiceHeader> LongDistanceHeader(rates::RateIndex& index, int indexRecord, const std::string& name);

// A service whose name holds MEXIC in any letter case asks for the Mexican city code of
// the place called ("The CITY CODE you are calling TO"); every other one for its area code
// ("The AREA CODE you are calling TO").
bool AsksCityCode(const std::string& serviceName);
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
Route RouteCall(const LongDistanceKind& kind, const refdata::SetupValues& setup, const refdata::AreaRecord& city,
                const std::string& cityState, int column);

// The two lines and the clock of the display for a call to the city; zoneName is the
// city's zone (ZONES.DAT), "" for none.
CallEnds LongDistanceEnds(const refdata::SetupValues& setup, const refdata::AreaRecord& city,
                          const std::string& cityState, const std::string& zoneName);

inline constexpr const char* kInternationalRates = refdata::FileName(refdata::ReferenceFile::kInternationalRates);

// International calls are not priced for a caller in area 808, 809 or 907.
bool InternationalOfferedFrom(refdata::AreaCode caller);

// The header of an international service (columns 1-11; notes beginning "COMMENT" or
// "DIAL:" dropped).
std::optional<ServiceHeader> InternationalHeader(int indexRecord, const std::string& name);
std::optional<ServiceHeader> InternationalHeader(rates::RateIndex& index, int indexRecord, const std::string& name);

// The display's lines and clock offset for a call to the country record: the to-line
// with the dialling sequence ("Calling to   011 + 44(UNITED KINGDOM) + ..."), and the
// country's zone minus the caller's minus 5; zoneName is the city's zone (ZONES.DAT), ""
// for none.
CallEnds InternationalEnds(const refdata::SetupValues& setup, const refdata::CountryRecord& country,
                           const std::string& zoneName);

}  // namespace quotes
