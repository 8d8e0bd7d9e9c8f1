#pragma once
// What a pricing front end hands to the rate display: the places, the carrier, the
// periods and their rates.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "rates/tariff.h"

namespace rates {

struct ServiceTariff;  // rates/comparison.h

// The service's tariff for the place, and what the display says around it.
struct RateRequest : Tariff {
  std::string fromLine;
  std::string toLine;  // at most 76 characters: made with ToLineOfRequest
  std::string carrierName;
  float zoneOffsetHours = 0;  // the called place's clock minus the caller's, from the record files
  std::string zoneName;       // the called place's zone in the time-zone database; "" for none
  std::string effectiveDate;
  std::string noteLine;
  // Every service of the same kind priced for the same place, for the comparison (F9);
  // not set where there is only one tariff (local calls).
  std::function<std::vector<ServiceTariff>()> services;
};

// The to-line as a request carries it, for the display, its printout and F9 alike: a line
// longer than the 76 characters of the display's row cut to 73 and "...".
std::string ToLineOfRequest(const std::string& line);

}  // namespace rates
