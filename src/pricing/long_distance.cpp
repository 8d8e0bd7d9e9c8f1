/*
 * Prices residential and business long distance calls with one set of functions, the call kind
 * choosing the wording, the rate files and the service list. The services are gathered first, then
 * RunServiceLoop drives the callbacks set here. AskCity yields an area record number; PriceCity
 * reads that record, lets RouteCall choose the rate file, row and miles, and builds the request.
 * The abbreviation table and the rate periods are shared by the passes of the loop.
 */
#include "pricing/long_distance.h"

#include "platform/text.h"
#include "quotes/service_comparison.h"
#include "refdata/zones.h"
#include "dialogs/area_code_menu.h"
#include "dialogs/not_available.h"
#include "ui/form.h"
#include "ui/message.h"

namespace pricing {
namespace {

// The city form, the area code search and the city menu, until a city is chosen or the
// answer is left empty. A form that asks for a Mexican city code takes the city of that
// code at once; any other number, Mexico's country code 52 among them, is looked up as the
// key of a list of cities.
std::optional<display::AnswerValue> AskCity(ui::Kit& kit, const quotes::LongDistanceKind& kind, const quotes::ServiceHeader& header,
                                           const refdata::SetupValues& setup, refdata::AbbreviationTable& abbreviations) {
  const std::string title = header.name + " " + kind.word + " long distance calling information.";
  for (;;) {
    const std::string typed = ui::AskField(kit, title, "For the long distance call you would like to price, please enter:",
                                           quotes::PlaceLabel(header.name));
    if (typed.empty()) return std::nullopt;
    const float code = platform::NumericValue(typed);
    // Text without a number reads as 0, so it brings the form back, as a negative number does.
    if (!(code > 0)) continue;
    // A city code that is not found falls through to the area code lookup below, so the same
    // number gets a second chance as the key of a list.
    if (quotes::AsksCityCode(header.name) && code != refdata::kMexicoKey)
      if (const std::optional<std::int64_t> city = dialogs::LookupMexicanCity(kit, code))
        return *city;
    const std::optional<std::int64_t> first = dialogs::LookupAreaCode(kit, code);
    if (!first) continue;
    const std::optional<std::int64_t> record = dialogs::SelectCity(
        kit, *first, header.column, setup.stateAbbreviation, setup.homeLetter, abbreviations);
    // Leaving the city menu starts again at the form, not at the list.
    if (!record) continue;
    return *record;
  }
}

bool CityExists(display::AnswerValue record) {
  // Numbers outside the range are refused before the file is read.
  return record >= 1 && record <= 1000000000 && refdata::ReadAreaRecord(record).has_value();
}

std::optional<rates::RateRequest> PriceCity(ui::Kit& kit, const quotes::LongDistanceKind& kind,
                                            const quotes::ServiceHeader& header, std::int64_t record,
                                            const refdata::SetupValues& setup,
                                            refdata::AbbreviationTable& abbreviations, rates::RatePeriods& periods) {
  const std::optional<refdata::AreaRecord> found = refdata::ReadAreaRecord(record);
  if (!found) {
    dialogs::ShowNotAvailable(kit);
    return std::nullopt;
  }
  const refdata::AreaRecord& city = *found;
  const std::string cityState = refdata::ExpandAbbreviation(abbreviations, city.state);
  // The route depends on both ends of the call and on the service's column. Only kPriced goes on
  // to the rates; each other outcome shows its own message and returns no request.
  const quotes::Route route = quotes::RouteCall(kind, setup, city, cityState, header.column);
  switch (route.outcome) {
    case quotes::Route::kIntraLata:
      dialogs::ShowIntraLata(kit, city.lataLetter);
      return std::nullopt;
    case quotes::Route::kAlaskaHawaii:
      ui::ShowMessage(kit,
                      "Call pricing information is not available|in the TELO(tm) database at this time for|"
                      "calls between ALASKA and HAWAII.",
                      ui::MessageMode::kWaitKey);
      return std::nullopt;
    case quotes::Route::kNoStateFile:
      dialogs::ShowNotAvailable(kit);
      return std::nullopt;
    case quotes::Route::kPriced:
      break;
  }
  std::optional<rates::RateRequest> request =
      ServiceRequest(kit, header, route.rateFile, route.rowKey, route.miles, header.periodKey, periods);
  if (!request) return std::nullopt;
  const std::string zone = refdata::FindZoneName(refdata::kAreaCodeFile, record).value_or("");
  quotes::ApplyEnds(*request, quotes::LongDistanceEnds(setup, city, cityState, zone));
  // The city is a reference to this function's record, but capturing it by value copies the record
  // itself, so the callback can run after the return. The kind is held by reference and must
  // outlive the request.
  request->services = [&kind, setup, city, cityState] { return quotes::CityTariffs(kind, setup, city, cityState); };
  return request;
}

}  // namespace

void EnsureLongDistanceServices(ui::Kit& kit, const quotes::LongDistanceKind& kind, const refdata::SetupValues& setup,
                                quotes::ServiceList& list) {
  const bool flag = setup.localExchange;
  // The list is kept while it has names and was built for the current local exchange flag. Both
  // conditions matter: a filled list built for the other flag is gathered again.
  if (!list.names.empty() && list.builtFor == flag) return;
  GatherServices(kit, "Gathering " + kind.word + " long distance service info...", kind.interFile, flag, list,
                 false);
}

void RunLongDistancePricing(ui::Kit& kit, quotes::CallKind callKind, const refdata::SetupValues& setup,
                            display::AnswerSource& source, quotes::ServiceLists& lists,
                            refdata::AbbreviationTable& abbreviations, display::RatesSession& session) {
  const quotes::LongDistanceKind& kind = quotes::KindOf(callKind);
  // Any kind other than residential uses the business list. The two are kept apart, so pricing one
  // kind does not discard the services gathered for the other.
  quotes::ServiceList& list = kind.kind == quotes::CallKind::kResidential ? lists.residential : lists.business;
  EnsureLongDistanceServices(kit, kind, setup, list);
  rates::RatePeriods periods;
  FrontEnd frontEnd;
  frontEnd.menuTitle = kind.word + " LONG DISTANCE SERVICES MENU";
  frontEnd.header = [&](int indexRecord, const std::string& name) {
    return quotes::LongDistanceHeader(kind, indexRecord, name);
  };
  frontEnd.askPlace = [&](const quotes::ServiceHeader& header) {
    return AskCity(kit, kind, header, setup, abbreviations);
  };
  frontEnd.placeExists = CityExists;
  // Derives a check value from the contents of a city's record, and gives nothing when the record
  // cannot be read. The callback after it goes the other way, from a check value to a city, so the
  // two must agree on how the value is formed.
  frontEnd.placeCheck = [](display::AnswerValue record) -> std::optional<display::AnswerValue> {
    const std::optional<refdata::AreaRecord> city = refdata::ReadAreaRecord(record);
    if (!city) return std::nullopt;
    return refdata::CityCheck(*city);
  };
  frontEnd.placeOfCheck = [](display::AnswerValue check) { return refdata::FindCityByCheck(check); };
  // The callbacks capture this function's locals by reference, the periods among them, so the
  // front end must not be used after this function returns.
  frontEnd.price = [&](const quotes::ServiceHeader& header, std::int64_t record) {
    return PriceCity(kit, kind, header, record, setup, abbreviations, periods);
  };
  RunServiceLoop(kit, source, list, frontEnd, session);
}

}  // namespace pricing
