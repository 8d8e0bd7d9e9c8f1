#pragma once
// The tariff readers as the pricing front ends use them: under the message and the
// progress bar, with the not-available message. Built on rate_schedule.h and periods.h.
#include <optional>
#include <string>

#include "rates/periods.h"
#include "rates/rate_request.h"
#include "rates/rate_schedule.h"
#include "ui/kit.h"

namespace dialogs {

// FindRates under the message "Looking up rate data... " with the progress bar from 0.
// Gives the row's rates only when they are usable (RowRatesUsable); a service or row not
// found, or a first rate of 0 or less, gives nothing after the not-available message.
std::optional<rates::RowRates> LookupRates(ui::Kit& kit, const std::string& fileName, const std::string& serviceName,
                                    const std::string& rowKey, float rowValue,
                                    refdata::LookupStats* stats = nullptr);

// FindPeriodText with the progress bar (where it stands before is up to the caller), put
// into the front end's periods, which are reused from one lookup to the next: the names
// of the last heading read, the descriptions when the key was found. Gives the periods
// when the key was found; nothing otherwise, the descriptions keeping what they held.
std::optional<rates::RatePeriods> LoadPeriodText(ui::Kit& kit, const std::string& periodKey,
                                                 rates::RatePeriods& periods, refdata::LookupStats* stats = nullptr);

}  // namespace dialogs
