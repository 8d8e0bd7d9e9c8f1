/*
 * Prices calls abroad by filling a FrontEnd with callbacks for the service header, the country and
 * city question, the record check and the pricing, which RunServiceLoop then drives. The service
 * list is brought up to date before the loop starts. What passes from the question to the pricing
 * is a country record number, from which PriceCountry reads the record afresh.
 */
#include "pricing/international.h"

#include "platform/text.h"
#include "quotes/service_comparison.h"
#include "refdata/zones.h"
#include "dialogs/country_menu.h"
#include "dialogs/not_available.h"
#include "ui/form.h"

namespace pricing {
namespace {

// The country form, the code or name search and the city menu, until a city is chosen
// or the answer is left empty.
std::optional<display::AnswerValue> AskCountryCity(ui::Kit& kit, const quotes::ServiceHeader& header) {
  const std::string title = header.name + " International call pricing information.";
  for (;;) {
    const std::string typed = ui::AskField(kit, title, "Please enter the following data for the country you are calling:",
                                           "COUNTRY CODE or COUNTRY NAME");
    if (typed.empty()) return std::nullopt;
    const float code = platform::NumericValue(typed);
    // Text that does not start with a number above 0 gives code 0 or less and is searched as a
    // name: "44" goes to the code lookup, "FRANCE" to the name search.
    const std::optional<std::int64_t> first =
        code > 0 ? dialogs::LookupCountryCode(kit, code) : dialogs::SelectCountryByName(kit, typed);
    // A search without a result, like a city menu left without a choice, leads back to the form;
    // an empty answer there is the way out.
    if (!first) continue;
    const std::optional<std::int64_t> record = dialogs::SelectCountryCity(kit, *first);
    if (!record) continue;
    return *record;
  }
}

bool CountryExists(display::AnswerValue record) {
  // The range is tested first, so that a number outside it is refused without a read of the file.
  return record >= 2 && record <= 1000000000 && refdata::ReadCountryRecord(record).has_value();
}

std::optional<rates::RateRequest> PriceCountry(ui::Kit& kit, const quotes::ServiceHeader& header, std::int64_t record,
                                               const refdata::SetupValues& setup, rates::RatePeriods& periods) {
  const std::optional<refdata::CountryRecord> country = refdata::ReadCountryRecord(record);
  if (!country) {
    dialogs::ShowNotAvailable(kit);
    return std::nullopt;
  }
  // The periods are the country's own, not the service's.
  std::optional<rates::RateRequest> request =
      ServiceRequest(kit, header, quotes::kInternationalRates, country->RateKey(header.column), 0,
                     country->periodKey, periods);
  if (!request) return std::nullopt;
  // A missing zone name does not stop the pricing; the ends are then built with an empty one.
  const std::string zone = refdata::FindZoneName(refdata::kCountryFile, record).value_or("");
  quotes::ApplyEnds(*request, quotes::InternationalEnds(setup, *country, zone));
  // Setup and country are captured by value, because the request is returned and outlives this
  // function's own record.
  request->services = [setup, country = *country] { return quotes::CountryTariffs(setup, country); };
  return request;
}

}  // namespace

void EnsureInternationalServices(ui::Kit& kit, const refdata::SetupValues& setup, quotes::ServiceList& list) {
  const bool flag = setup.localExchange;
  // A list is reused only while it has a service count and was built for the same flag; a changed
  // flag gathers it again.
  if (list.servicesInFile != 0 && list.builtFor == flag) return;
  GatherServices(kit, "Gathering INTERNATIONAL service info...", quotes::kInternationalRates, flag, list, true);
}

void RunInternationalPricing(ui::Kit& kit, const refdata::SetupValues& setup, display::AnswerSource& source,
                             quotes::ServiceLists& lists, display::RatesSession& session) {
  quotes::ServiceList& list = lists.international;
  EnsureInternationalServices(kit, setup, list);
  // Declared outside the callbacks, so that each pricing pass works on the same periods. The
  // callbacks refer to these locals, which is sound because the loop runs within this call.
  rates::RatePeriods periods;
  FrontEnd frontEnd;
  frontEnd.menuTitle = "INTERNATIONAL SERVICES MENU";
  frontEnd.header = [](int record, const std::string& name) { return quotes::InternationalHeader(record, name); };
  frontEnd.askPlace = [&](const quotes::ServiceHeader& header) { return AskCountryCity(kit, header); };
  frontEnd.placeExists = CountryExists;
  frontEnd.price = [&](const quotes::ServiceHeader& header, std::int64_t record) {
    return PriceCountry(kit, header, record, setup, periods);
  };
  RunServiceLoop(kit, source, list, frontEnd, session);
}

}  // namespace pricing
