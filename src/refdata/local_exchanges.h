#pragma once
// The local tariff of San Diego County, in reference files that are each read in a single
// pass, opened at the start of a lookup and closed before it returns:
//  - PFIX619.DAT, one record of items per line: prefix, exchange code, exchange name; the
//    record with prefix 999 ends the data; the first occurrence of a prefix counts;
//  - MTRX619.DAT: N; the N exchange codes in ascending text order; then row j for the j-th
//    code: the code and the first-minute charges of the pairs (exchange 1..j, exchange j);
//  - RATES619.DAT, a section file: header "** NAME,effective date,period key", then the
//    number of pairs and the pairs (first-minute charge, additional-minute charge).
//  - PFIXAREA.DAT, every prefix of the county under each of its codes 619, 858 and 760:
//    area code, prefix, exchange code, exchange name; 999,999 ends the data. A prefix that
//    belongs to another town under another code has a line for each, where PFIX619.DAT,
//    keyed by the prefix alone, keeps one. A further file: not probed, and a missing one
//    is read as holding nothing.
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
inline constexpr const char* kCountyPrefixFile = "PFIXAREA.DAT";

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
// record serves both prefixes when they are the same. A prefix whose exchange `known`
// already holds is not looked for again (nothing is read when both are known). Tells
// `progress` where the bar stands (records x 0.5 / 200) after every tenth record that does
// not end the pass.
PrefixSearch FindPrefixPair(float fromPrefix, float toPrefix, const std::string& file = kPrefixFile,
                            LookupStats* stats = nullptr, const Progress& progress = {},
                            PrefixSearch known = {});

// The exchange of one prefix: the same pass for a single prefix.
std::optional<LocalExchange> FindLocalExchange(float prefix, const std::string& file = kPrefixFile,
                                               LookupStats* stats = nullptr);

// The county's area code under which PFIXAREA.DAT lists the exchanges of a caller in
// `areaCode`: 619, 858 and 760 their own; 442, the overlay of 760 that shares its
// exchanges, 760's. Nothing for a code outside the county.
std::optional<float> CountyAreaCode(std::string_view areaCode);

// Whether PFIX619.DAT may give the exchange of a dialled prefix that PFIXAREA.DAT does not
// list under its code. PFIX619.DAT keys the prefix alone, as 619 was before 760 and 858
// were split off it, so it answers for a prefix dialled without its code (`areaCode`
// empty: any of the county's, as LOCAL takes it on the screen), and for every prefix where
// PFIXAREA.DAT is missing (`countyListed` false), the older data's one list. Else a code
// and prefix are that code's exchange or none: 760-202 is Cathedral City, not San Diego's 202.
bool PrefixAloneAnswers(std::string_view areaCode, bool countyListed);

// Whether PFIXAREA.DAT is there; a file that is there but cannot be read fails on reading.
bool CountyFileListed(const std::string& file = kCountyPrefixFile);

// The same pass as FindPrefixPair over PFIXAREA.DAT, taking only the lines of the county
// code of `areaCode` (CountyAreaCode): the exchanges the two prefixes are under the
// caller's own code. Nothing found for a code outside the county or a missing file; a
// file that is there but cannot be read fails as any reference file does.
PrefixSearch FindCountyPrefixPair(std::string_view areaCode, float fromPrefix, float toPrefix,
                                  const std::string& file = kCountyPrefixFile, LookupStats* stats = nullptr);

// PFIXAREA.DAT and PFIX619.DAT read once each, for a run that prices many local calls:
// each file is read up to its end record on the first search that needs it, and every
// search finds what one pass of FindCountyPrefixPair or FindPrefixPair would find.
class LocalExchangeTable {
 public:
  explicit LocalExchangeTable(std::string countyFile = kCountyPrefixFile, std::string prefixFile = kPrefixFile);
  // As FindCountyPrefixPair(areaCode, fromPrefix, toPrefix, countyFile).
  PrefixSearch CountyPair(std::string_view areaCode, float fromPrefix, float toPrefix);
  // As FindPrefixPair(fromPrefix, toPrefix, prefixFile, nullptr, {}, known).
  PrefixSearch Pair(float fromPrefix, float toPrefix, PrefixSearch known);
  // Whether PFIXAREA.DAT is there, so that a code and prefix it does not list are no
  // exchange of the county.
  bool CountyListed();

  // The records a pass reads, in the order of the file, the end record last when the
  // file has one.
  using Records = std::vector<PrefixRecord>;

 private:
  std::string countyFile_, prefixFile_;
  std::optional<std::vector<std::pair<float, Records>>> county_;  // by county code
  std::optional<Records> prefixes_;
};

struct CountyExchange {
  float areaCode = 0;  // 619, 858 or 760
  LocalExchange exchange;
};

// The towns that `prefix` is in PFIXAREA.DAT, one for each town in the order of the file:
// each code's first line of the prefix gives its town, the one FindCountyPrefixPair
// prices (a second line of the same code adds none), and a town already listed under
// another code is not listed again.
// More than one means the prefix alone does not say which town is called. Nothing for a
// missing file; a file that is there but cannot be read fails as any reference file does.
std::vector<CountyExchange> FindCountyTowns(float prefix, const std::string& file = kCountyPrefixFile,
                                            LookupStats* stats = nullptr);

// The exchange of the caller's own number, which makes a local caller: the county
// exchange of the prefix under the caller's area code, else, for area 619, the prefix's
// exchange in PFIX619.DAT. Nothing for a number elsewhere (760 in the desert, 212).
std::optional<LocalExchange> FindCallerExchange(std::string_view areaCode, float prefix,
                                                const std::string& countyFile = kCountyPrefixFile,
                                                const std::string& prefixFile = kPrefixFile);

// The first-minute charge between two exchanges from MTRX619.DAT (fromCode must not be the
// greater text, as PrefixPair delivers them), or nothing when a code is not on the code
// line, has no row, or the row is too short. Grows `progress` by 0.002 for every row passed.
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
// firstMinuteCharge; nothing when the section is not in the file. Grows `progress` by
// 0.001 for every line before the section and by 0.002 for every pair passed.
std::optional<LocalTariff> FindLocalTariff(std::string_view sectionName, float firstMinuteCharge,
                                           const std::string& file = kLocalRatesFile,
                                           LookupStats* stats = nullptr, const Progress& progress = {});

}  // namespace refdata
