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
//
// The pure readers; the messages and the progress bar are in local_exchange_lookup.h.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "refdata/lookup.h"
#include "refdata/reference_files.h"

namespace refdata {

inline constexpr const char* kPrefixFile = FileName(ReferenceFile::kPrefixes);
inline constexpr const char* kMatrixFile = FileName(ReferenceFile::kMatrix);
inline constexpr const char* kLocalRatesFile = FileName(ReferenceFile::kLocalRates);

class SectionFile;

// One record of PFIX619.DAT: the prefix, its exchange code and the exchange's name.
struct PrefixRecord {
  float prefix = 0;
  std::string code;
  std::string name;

  // The record of prefix 999 ends the data; nothing after it is read.
  bool EndsData() const { return prefix == 999; }
};
// Reads the next record of an open PFIX619.DAT.
PrefixRecord ReadPrefixRecord(SectionFile& file);

struct LocalExchange {
  std::string code;
  std::string name;
};

struct PrefixPair {
  std::string fromName, toName;  // the exchange names of fromPrefix and of toPrefix
  std::string fromCode, toCode;  // the two exchange codes, the smaller text first
};

// What one pass over PFIX619.DAT found for two prefixes.
struct PrefixSearch {
  std::optional<LocalExchange> from, to;
  // The pass ended on the end record (prefix 999) with a prefix missing, rather than on
  // the end of the file.
  bool endRecord = false;
  // Both exchanges with their codes in ascending text order; nothing when one is missing.
  std::optional<PrefixPair> Pair() const;
};

// Reads PFIX619.DAT until both prefixes, the end record or the end of the file. One
// record serves both prefixes when they are the same. Tells `progress` where the bar
// stands (records x 0.5 / 200) after every tenth record that does not end the pass.
PrefixSearch FindPrefixPair(float fromPrefix, float toPrefix, const std::string& file = kPrefixFile,
                            LookupStats* stats = nullptr, const Progress& progress = {});

// The exchange of one prefix: the same pass for a single prefix.
std::optional<LocalExchange> FindLocalExchange(float prefix, const std::string& file = kPrefixFile,
                                               LookupStats* stats = nullptr);

// The first-minute charge between two exchanges from MTRX619.DAT (fromCode must not be the
// greater text, as PrefixPair delivers them), or nothing when a code is not on the code
// line, has no row, or the row is too short. Tells `progress` -0.002 for every row passed.
std::optional<float> FindExchangeRate(std::string_view fromCode, std::string_view toCode,
                                      const std::string& file = kMatrixFile, LookupStats* stats = nullptr,
                                      const Progress& progress = {});

struct LocalTariff {
  std::vector<std::string> fields;  // the section header's fields, entry 0 its name
  std::string effectiveDate;        // header field 1, shown unchanged
  std::string periodKey;            // header field 2
  // The charge paired with the first-minute charge; nothing when the section has no pair
  // for it.
  std::optional<float> additionalCharge;
};

// Section `sectionName` of RATES619.DAT and the additional-minute charge that goes with
// firstMinuteCharge; nothing when the section is not in the file. Tells `progress` -0.001
// for every line before the section and -0.002 for every pair passed.
std::optional<LocalTariff> FindLocalTariff(std::string_view sectionName, float firstMinuteCharge,
                                           const std::string& file = kLocalRatesFile,
                                           LookupStats* stats = nullptr, const Progress& progress = {});

}  // namespace refdata
