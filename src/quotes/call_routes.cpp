/*
 * Works out what the pricing and display of a call need before any rate is looked up. The kind of
 * call selects a rate file and a file ending; RouteCall then turns the called city's record and
 * the caller's setup into a file with a row key or a distance, or into an outcome that says why
 * there is no price. The header functions read a service's notes and columns through a RateIndex,
 * and the two Ends functions build the display lines and clock offset. Nothing is kept between
 * calls except the two constant kinds.
 */
#include "quotes/call_routes.h"

#include "platform/text.h"
#include "refdata/mileage.h"

namespace quotes {
namespace {

// A plain range test, so the locale has no say and lower case fails: "tx" yields no state file.
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

// Both kinds are built on the first call and live until the program ends, so callers may keep the
// reference.
const LongDistanceKind& KindOf(CallKind kind) {
  static const LongDistanceKind kResidential{CallKind::kResidential, KindWord(CallKind::kResidential),
                                             refdata::FileName(refdata::ReferenceFile::kResidentialRates), "RTS.BIN"};
  static const LongDistanceKind kBusiness{CallKind::kBusiness, KindWord(CallKind::kBusiness),
                                          refdata::FileName(refdata::ReferenceFile::kBusinessRates), "WTS.BIN"};
  return kind == CallKind::kResidential ? kResidential : kBusiness;
}

std::optional<ServiceHeader> LongDistanceHeader(const LongDistanceKind& kind, int indexRecord,
                                                const std::string& name) {
  // The index lives for this one header; to read several, open it once and use the overload below.
  rates::RateIndex index(kind.interFile);
  return LongDistanceHeader(index, indexRecord, name);
}

std::optional<ServiceHeader> LongDistanceHeader(rates::RateIndex& index, int indexRecord, const std::string& name) {
  return ReadServiceHeader(index, indexRecord, name, 10, {"COMMENT"});
}

bool AsksCityCode(const std::string& serviceName) {
  // The name is upper-cased first because the search itself is case-sensitive.
  return platform::UpperCase(serviceName).find("MEXIC") != std::string::npos;
}

std::string PlaceLabel(const std::string& serviceName) {
  return AsksCityCode(serviceName) ? "The CITY CODE you are calling TO" : "The AREA CODE you are calling TO";
}

std::optional<std::string> StateRateFile(std::string_view abbreviation, std::string_view ending) {
  // Only these two letters from a reference file ever become part of a file name.
  if (abbreviation.size() != 2 || !IsLetter(abbreviation[0]) || !IsLetter(abbreviation[1])) return std::nullopt;
  // "TX" with the ending "RTS.BIN" gives "TXRTS.BIN".
  return std::string(abbreviation) + std::string(ending);
}

// The row key and miles are set before the outcome is decided, so they may be filled even when the
// call is not priced. Check `outcome` first: `rateFile` stays empty unless it is kPriced.
Route RouteCall(const LongDistanceKind& kind, const refdata::SetupValues& setup, const refdata::AreaRecord& city,
                const std::string& cityState, int column) {
  Route route;
  route.rowKey = city.ServiceMark(column);
  // A mark of "*" means priced by distance: the key is emptied to signal this and the miles are
  // computed. Any other mark is itself the row key, and miles stay 0.
  if (route.rowKey == "*") {
    route.rowKey = "";
    route.miles = refdata::GreatCircleMiles(setup.latitude, setup.longitude, refdata::CoordinateDegrees(city.latitude),
                                            refdata::CoordinateDegrees(city.longitude));
  }
  const std::string& callerState = setup.stateName;
  // The full state names are compared here, while the file name below needs the abbreviation in
  // `city.state`.
  if (cityState == callerState) {
    // LATA letters are compared only within one state, so an equal letter in another state does
    // not stop the pricing.
    if (city.lataLetter == setup.homeLetter) {
      route.outcome = Route::kIntraLata;
      return route;
    }
    std::optional<std::string> file = StateRateFile(city.state, kind.ending);
    if (!file) {
      route.outcome = Route::kNoStateFile;
      return route;
    }
    route.rateFile = *file;
  } else if ((callerState == "HAWAII" && cityState == "ALASKA") ||
             (callerState == "ALASKA" && cityState == "HAWAII")) {
    route.outcome = Route::kAlaskaHawaii;
  } else {
    route.rateFile = kind.interFile;
  }
  return route;
}

CallEnds LongDistanceEnds(const refdata::SetupValues& setup, const refdata::AreaRecord& city,
                          const std::string& cityState, const std::string& zoneName) {
  CallEnds ends;
  ends.fromLine = "Calling from " + setup.areaCode.Text() + ", " + setup.city + ", " + setup.stateName;
  ends.toLine = "Calling to   " + city.areaCode + ", " + city.city + ", " + cityState;
  // Called zone minus caller zone: 8 against 5 gives 3.
  ends.zoneOffsetHours = platform::NumericValue(city.timeZone) - setup.timeZone;
  ends.zoneName = zoneName;
  return ends;
}

std::optional<ServiceHeader> InternationalHeader(int indexRecord, const std::string& name) {
  rates::RateIndex index(kInternationalRates);
  return InternationalHeader(index, indexRecord, name);
}

std::optional<ServiceHeader> InternationalHeader(rates::RateIndex& index, int indexRecord, const std::string& name) {
  return ReadServiceHeader(index, indexRecord, name, 11, {"COMMENT", "DIAL:"});
}

CallEnds InternationalEnds(const refdata::SetupValues& setup, const refdata::CountryRecord& country,
                           const std::string& zoneName) {
  CallEnds ends;
  ends.fromLine = "Calling from " + setup.city + ", " + setup.stateName;
  // The code goes through a number and back, so the line shows NumberText's form of it and not the
  // field's own text.
  ends.toLine = "Calling to   011 +" + platform::NumberText(platform::NumericValue(country.code)) + "(" + country.name +
                ") + " + country.city + " + Local Number";
  // A country zone of 6 and a caller zone of 1 give 6 - 1 - 5 = 0.
  ends.zoneOffsetHours = platform::NumericValue(country.timeZone) - setup.timeZone - 5;
  ends.zoneName = zoneName;
  return ends;
}

bool InternationalOfferedFrom(refdata::AreaCode caller) {
  return caller != refdata::AreaCode(808) && caller != refdata::AreaCode(809) && caller != refdata::AreaCode(907);
}

}  // namespace quotes
