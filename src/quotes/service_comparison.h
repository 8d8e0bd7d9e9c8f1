#pragma once
// Every service of one kind priced for one place, without a screen: what the comparison
// (F9 on a rate display) and the command-line price query show side by side. A service
// that cannot price the place (not offered in its column, no rate row, no period texts,
// a call inside the caller's LATA) comes back without a tariff.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "quotes/call_routes.h"
#include "rates/comparison.h"
#include "rates/periods.h"
#include "rates/rate_request.h"
#include "rates/rate_schedule.h"
#include "refdata/area_codes.h"
#include "refdata/countries.h"
#include "refdata/setup_values.h"

namespace quotes {

// The fields of a request that come from the service: its name, billing periods, date
// and note, the period texts, and the rates of its row (hundredths of a cent) in cents
// per minute.
rates::RateRequest TariffRequest(const ServiceHeader& header, const rates::RowRates& found,
                                 const rates::RatePeriods& periods);
// The tariff of those alone: its billing periods, the period texts and the rates.
rates::Tariff TariffOf(const ServiceHeader& header, const rates::RowRates& found, const rates::RatePeriods& periods);

void ApplyEnds(rates::RateRequest& request, const CallEnds& ends);

// The services offered to this caller with their headers (nothing for a header that does
// not read), in the order of the rate file: read once, then priced for any number of
// places. The rate files are opened once and HOUR.DAT read once, as the places ask for
// them, so that a run of many places reads each file once.
struct OfferedHeaders {
  std::vector<std::string> names;
  std::vector<std::optional<ServiceHeader>> headers;
  std::map<std::string, std::optional<rates::RatePeriods>> periodTexts;  // by period key, those asked for
  RateFiles files;
  std::optional<std::map<std::string, rates::PeriodLines>> hourFile;  // every key of HOUR.DAT
};
OfferedHeaders LongDistanceServices(const LongDistanceKind& kind, const refdata::SetupValues& setup);
OfferedHeaders InternationalServices(const refdata::SetupValues& setup);

// The long-distance services of the kind offered to this caller, in the order of the
// rate file, each priced for the city record. cityState: the city's state name expanded.
std::vector<rates::ServiceTariff> CityTariffs(const LongDistanceKind& kind, const refdata::SetupValues& setup,
                                              OfferedHeaders& services, const refdata::AreaRecord& city,
                                              const std::string& cityState);
std::vector<rates::ServiceTariff> CityTariffs(const LongDistanceKind& kind, const refdata::SetupValues& setup,
                                              const refdata::AreaRecord& city, const std::string& cityState);

// The international services offered to this caller, each priced for the country record.
std::vector<rates::ServiceTariff> CountryTariffs(OfferedHeaders& services, const refdata::CountryRecord& country);
std::vector<rates::ServiceTariff> CountryTariffs(const refdata::SetupValues& setup,
                                                 const refdata::CountryRecord& country);

}  // namespace quotes
