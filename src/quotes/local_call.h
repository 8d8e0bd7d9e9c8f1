#pragma once
// A local call inside San Diego County priced without a screen: the exchanges of the two
// prefixes, the first-minute charge between them, the measured-rate tariff and its
// periods, as the LOCAL rate display shows them. The command line asks it; the full
// screen's LOCAL asks the same files through its lookups, which show their messages.
#include <string>

#include "platform/result.h"
#include "rates/rate_request.h"
#include "refdata/local_exchanges.h"

namespace quotes {

// The charges of the three rate periods from the first-minute and additional-minute
// charges: the second period is 30 % and the third 60 % below the first.
void SetLocalRates(float firstMinute, float additionalMinute, rates::RatePeriods& periods);

// The status of LocalRequest's problem when the local files hold no exchange of the number
// dialled (its code and prefix, or its prefix), as against a charge or tariff they lack.
inline constexpr int kNoLocalExchange = 1;

// The local tariff's request for a call from `fromPrefix` under `fromArea` to `toPrefix`
// under `toArea` (county codes 619, 858, 760, 442; empty for a prefix dialled without its
// code), the exchanges found in `exchanges`. A prefix under its code is that code's exchange
// in PFIXAREA.DAT or none (PFIX619.DAT, keyed by the prefix alone, answers for 619 only, and
// for the number dialled only where PFIXAREA.DAT is missing); a prefix dialled alone is any
// of the county's, as LOCAL takes it on the screen. The problem says which lookup found
// nothing (kNoLocalExchange for a prefix, else no charge between the exchanges, no tariff).
platform::Result<rates::RateRequest> LocalRequest(const std::string& fromArea, float fromPrefix,
                                                  const std::string& toArea, float toPrefix,
                                                  refdata::LocalExchangeTable& exchanges);

}  // namespace quotes
