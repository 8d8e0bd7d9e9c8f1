/*
 * Prices every offered service for one place. ReadOffered collects names and headers once into an
 * OfferedHeaders, which then also serves as the store for rate files and period texts, so it is
 * passed on by changeable reference. For each place EachService hands every header to a pricer:
 * the city one finds the rate row through RouteCall, the country one through the country record,
 * and both end in Tariff, which joins row and period texts.
 */
#include "quotes/service_comparison.h"

#include <functional>
#include <optional>

#include "rates/periods.h"
#include "rates/rate_schedule.h"

namespace quotes {
namespace {

// The period texts of the key, from HOUR.DAT the first time; nothing when the names or the
// descriptions are missing.
const std::optional<rates::RatePeriods>& PeriodTexts(OfferedHeaders& services, const std::string& periodKey) {
  // The key goes in with an empty value before anything is read, so a key that fails is remembered
  // as well and the next request returns at once. Later additions to a map do not move its
  // entries, so the returned reference stays valid.
  auto [entry, added] = services.periodTexts.try_emplace(periodKey);
  if (!added) return entry->second;
  if (!services.hourFile) services.hourFile = rates::ReadPeriodTexts();
  const auto lines = services.hourFile->find(periodKey);
  rates::RatePeriods periods;
  // The entry is filled only when the key is found, has its names and its lines are accepted;
  // otherwise it stays empty and services with this key get no tariff.
  if (lines != services.hourFile->end() && lines->second.names && rates::PutPeriodLines(lines->second, periods))
    entry->second = periods;
  return entry->second;
}

// The tariff of one service from its rate row and its period texts; nothing when either
// is missing or the rates are not usable, as a lookup on the display would refuse.
std::optional<rates::Tariff> Tariff(OfferedHeaders& services, const ServiceHeader& header,
                                         const std::string& rateFile, const std::string& rowKey, float miles,
                                         const std::string& periodKey) {
  // The row is tried before the period texts, so a service without usable rates never causes
  // HOUR.DAT to be read.
  const std::optional<rates::RowRates> found = services.files.FindRates(rateFile, header.name, rowKey, miles);
  if (!found || !rates::RowRatesUsable(*found)) return std::nullopt;
  const std::optional<rates::RatePeriods>& texts = PeriodTexts(services, periodKey);
  if (!texts) return std::nullopt;
  return TariffOf(header, *found, *texts);
}

using HeaderReader =
    std::function<std::optional<ServiceHeader>(rates::RateIndex& index, int record, const std::string& name)>;
using Pricer = std::function<std::optional<rates::Tariff>(const ServiceHeader&)>;

OfferedHeaders ReadOffered(const std::string& indexFile, const refdata::SetupValues& setup,
                           const HeaderReader& header) {
  OfferedHeaders out;
  rates::RateIndex& index = out.files.Index(indexFile);
  const ServiceList list = OfferedServices(index, ServiceCount(index), setup.localExchange);
  out.names = list.names;
  // A header that cannot be read still takes its place as an empty value, keeping headers and
  // names in step.
  for (std::size_t i = 0; i < list.names.size(); ++i)
    out.headers.push_back(header(index, list.records[i], list.names[i]));
  return out;
}

std::vector<rates::ServiceTariff> EachService(const OfferedHeaders& services, const Pricer& price) {
  std::vector<rates::ServiceTariff> out;
  out.reserve(services.names.size());
  for (std::size_t i = 0; i < services.names.size(); ++i) {
    rates::ServiceTariff& s = out.emplace_back();
    s.name = services.names[i];
    // Without a header or a price the service stays in the list with its name alone, so position i
    // means the same service for every place priced.
    if (services.headers[i]) s.tariff = price(*services.headers[i]);
  }
  return out;
}

}  // namespace

// Takes each kind of data from its own source: texts from periods, billing lengths from the
// header, rates from the row. The row must have an entry for every period, as they are paired by
// index.
rates::Tariff TariffOf(const ServiceHeader& header, const rates::RowRates& found, const rates::RatePeriods& periods) {
  rates::Tariff t;
  t.periods = periods;
  t.firstPeriodSeconds = header.firstSeconds;
  t.additionalPeriodSeconds = header.additionalSeconds;
  // Hundredths of a cent to cents per minute.
  for (std::size_t k = 0; k < t.periods.size(); ++k) {
    // A row value of 2500 becomes 25 cents a minute.
    t.periods[k].first = found[k].first / 100;
    t.periods[k].additional = found[k].additional / 100;
  }
  return t;
}

rates::RateRequest TariffRequest(const ServiceHeader& header, const rates::RowRates& found,
                                 const rates::RatePeriods& periods) {
  rates::RateRequest r;
  r.carrierName = header.name;
  // Assigning through the base sets the whole tariff part with TariffOf's own conversion, so a
  // request and a compared tariff made from the same row carry equal rates.
  static_cast<rates::Tariff&>(r) = TariffOf(header, found, periods);
  r.effectiveDate = header.effectiveDate;
  r.noteLine = header.note;
  return r;
}

// Touches only the fields that describe the two ends, so it can be applied to a request whose
// tariff is already set.
void ApplyEnds(rates::RateRequest& request, const CallEnds& ends) {
  request.fromLine = ends.fromLine;
  request.toLine = rates::ToLineOfRequest(ends.toLine);
  request.zoneOffsetHours = ends.zoneOffsetHours;
  request.zoneName = ends.zoneName;
}

OfferedHeaders LongDistanceServices(const LongDistanceKind& kind, const refdata::SetupValues& setup) {
  // The kind's interFile decides which services are listed and in what order; the row that prices
  // a call may come from another file, the one RouteCall names for the city.
  return ReadOffered(kind.interFile, setup, [](rates::RateIndex& index, int record, const std::string& name) {
    return LongDistanceHeader(index, record, name);
  });
}

OfferedHeaders InternationalServices(const refdata::SetupValues& setup) {
  return ReadOffered(kInternationalRates, setup, [](rates::RateIndex& index, int record, const std::string& name) {
    return InternationalHeader(index, record, name);
  });
}

std::vector<rates::ServiceTariff> CityTariffs(const LongDistanceKind& kind, const refdata::SetupValues& setup,
                                              OfferedHeaders& services, const refdata::AreaRecord& city,
                                              const std::string& cityState) {
  // EachService reads names and headers while this pricer, through the same object, fills the
  // stored files and texts. The pricer must therefore never change names or headers.
  return EachService(services, [&](const ServiceHeader& h) -> std::optional<rates::Tariff> {
    // Checked before routing, so a city the service does not reach is left unpriced whatever route
    // it would have had.
    const std::string mark = city.ServiceMark(h.column);
    if (mark.empty() || mark == "-") return std::nullopt;  // the service does not reach the city
    const Route route = RouteCall(kind, setup, city, cityState, h.column);
    // Any outcome but kPriced leaves the service without a tariff, and only past this point are
    // the route's file, key and miles used.
    if (route.outcome != Route::kPriced) return std::nullopt;
    return Tariff(services, h, route.rateFile, route.rowKey, route.miles, h.periodKey);
  });
}

std::vector<rates::ServiceTariff> CityTariffs(const LongDistanceKind& kind, const refdata::SetupValues& setup,
                                              const refdata::AreaRecord& city, const std::string& cityState) {
  // The headers and stored files last for this one call, so pricing many cities this way reads
  // them again each time; the overload taking OfferedHeaders shares them.
  OfferedHeaders services = LongDistanceServices(kind, setup);
  return CityTariffs(kind, setup, services, city, cityState);
}

std::vector<rates::ServiceTariff> CountryTariffs(OfferedHeaders& services, const refdata::CountryRecord& country) {
  return EachService(services, [&](const ServiceHeader& h) {
    // The periods are the country's own, not the service's.
    return Tariff(services, h, kInternationalRates, country.RateKey(h.column), 0, country.periodKey);
  });
}

std::vector<rates::ServiceTariff> CountryTariffs(const refdata::SetupValues& setup,
                                                 const refdata::CountryRecord& country) {
  // Serves a single country: what is read here is dropped on return, so a run over many countries
  // should keep one OfferedHeaders and use the other overload.
  OfferedHeaders services = InternationalServices(setup);
  return CountryTariffs(services, country);
}

}  // namespace quotes
