#pragma once
// The local exchange readers as the local pricing uses them: under its progress bar, with
// the messages for what is missing. Built on local_exchanges.h.
#include <optional>
#include <vector>
#include <string_view>

#include "refdata/local_exchanges.h"
#include "ui/kit.h"

namespace dialogs {

// The exchanges of two prefixes dialled by a caller in `areaCode`: a prefix that is a
// county exchange under the caller's own code is that exchange (FindCountyPrefixPair),
// any other is PFIX619.DAT's (FindPrefixPair, under the progress bar). When the end record
// comes with a prefix missing, tells the user which prefix (or both) in one message and
// waits for a key; a file ending without the end record gives nothing silently.
std::optional<refdata::PrefixPair> LookupPrefixPair(ui::Kit& kit, std::string_view areaCode, float fromPrefix,
                                                    float toPrefix, refdata::LookupStats* stats = nullptr);

// The same with each prefix under its own area code: the one typed with it or chosen for
// it, else the caller's. `toArea` is empty for a prefix typed alone, which may be any of
// the county's (PFIX619.DAT); one typed with its code is that code's exchange or none
// (PrefixAloneAnswers).
std::optional<refdata::PrefixPair> LookupPrefixPair(ui::Kit& kit, std::string_view fromArea, float fromPrefix,
                                                    std::string_view toArea, float toPrefix,
                                                    refdata::LookupStats* stats = nullptr);

// Which of the towns of `prefix` (FindCountyTowns) is meant: a menu of "CORONADO (619)"
// items titled "435: CORONADO (619) or OCEANSIDE (760)". The area code of the chosen town,
// or nothing when the user left.
std::optional<float> ChooseCountyTown(ui::Kit& kit, float prefix, const std::vector<refdata::CountyExchange>& towns);

// FindExchangeRate with the progress bar; nothing after the not-available message.
std::optional<float> LookupExchangeRate(ui::Kit& kit, std::string_view fromCode, std::string_view toCode,
                                        refdata::LookupStats* stats = nullptr);

// FindLocalTariff with the progress bar. The tariff only with its additional-minute
// charge: a missing section gives nothing without a message, a charge without a pair
// gives nothing after the not-available message.
std::optional<refdata::LocalTariff> LookupLocalTariff(ui::Kit& kit, std::string_view sectionName,
                                                      float firstMinuteCharge, refdata::LookupStats* stats = nullptr);

}  // namespace dialogs
