#pragma once
// The local tariff of area 619, in three reference files that are each read in a single
// pass, opened at the start of a lookup and closed before it returns:
//  - PFIX619.DAT, one record of items per line: prefix, exchange code, exchange name; the
//    record with prefix 999 ends the data; the first occurrence of a prefix counts;
//  - MTRX619.DAT: N; the N exchange codes in ascending text order; then row j for the j-th
//    code: the code and the first-minute charges of the pairs (exchange 1..j, exchange j);
//  - RATES619.DAT, a section file: header "** NAME,effective date,period key", then the
//    number of pairs and the pairs (first-minute charge, additional-minute charge).
// Charges are in cents.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "refdata/lookup_stats.h"
#include "ui/kit.h"

namespace refdata {

struct PrefixPair {
  bool found = false;  // both prefixes were found
  std::string fromName, toName;  // the exchange names of fromPrefix and of toPrefix
  std::string fromCode, toCode;  // the two exchange codes, the smaller text first
};

// The exchange of one prefix from PFIX619.DAT, read until the prefix, the end record or
// the end of the file; nothing (and no message) when it is not there.
struct LocalExchange {
  std::string code;
  std::string name;
};
std::optional<LocalExchange> FindLocalExchange(float prefix, LookupStats* stats = nullptr);

// Finds the exchanges of both prefixes in PFIX619.DAT. When the end record comes with a
// prefix missing, tells the user which prefix (or both) in one message and waits for a key;
// a file ending without the end record gives not found silently.
PrefixPair LookupPrefixPair(ui::Kit& kit, float fromPrefix, float toPrefix,
                            LookupStats* stats = nullptr);

// The first-minute charge between two exchanges from MTRX619.DAT (fromCode must not be the
// greater text, as LookupPrefixPair delivers them). The local front end puts it in both of
// its first two rates. Not available (message shown) gives nothing.
std::optional<float> LookupExchangeRate(ui::Kit& kit, std::string_view fromCode,
                                        std::string_view toCode, LookupStats* stats = nullptr);

struct LocalTariff {
  bool found = false;
  std::vector<std::string> fields;  // the section header's fields, entry 0 its name
  std::string effectiveDate;        // header field 1, shown unchanged
  std::string periodKey;            // header field 2
  float additionalCharge = 0;       // the charge paired with the first-minute charge
};

// Reads section `sectionName` of RATES619.DAT and the additional-minute charge that goes with
// firstMinuteCharge. A missing section gives not found without a message; a charge without
// a pair shows the not-available message (fields, date and key are then still filled).
LocalTariff LookupLocalTariff(ui::Kit& kit, std::string_view sectionName, float firstMinuteCharge,
                              LookupStats* stats = nullptr);

}  // namespace refdata
