#pragma once
// The thirteen reference files probed at start-up: the one place their names are spelled,
// each with its place in the availability set and what it enables. Readers name their file
// through FileName; menus ask the availability set for the files of a service.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace refdata {

// In probing order.
enum class ReferenceFile {
  kPrefixes,
  kMatrix,
  kLocalRates,
  kPeriods,
  kAreaCodes,
  kResidentialRates,
  kIntraResidentialRates,
  kBusinessRates,
  kIntraBusinessRates,
  kCountries,
  kHelp,
  kInternationalRates,
  kAbbreviations,
};

struct ReferenceFileEntry {
  ReferenceFile file;
  const char* name;
  const char* enables;
};

inline constexpr std::array<ReferenceFileEntry, 13> kReferenceFiles = {{
    {ReferenceFile::kPrefixes, "PFIX619.DAT", "LOCAL calls, PREFIX lookup, the caller's own exchange"},
    {ReferenceFile::kMatrix, "MTRX619.DAT", "LOCAL calls"},
    {ReferenceFile::kLocalRates, "RATES619.DAT", "LOCAL calls"},
    {ReferenceFile::kPeriods, "HOUR.DAT", "LOCAL, RESIDENTIAL, BUSINESS and INTERNATIONAL calls"},
    {ReferenceFile::kAreaCodes, "AREACODE.BIN", "RESIDENTIAL and BUSINESS calls, the caller's city at setup"},
    {ReferenceFile::kResidentialRates, "INTERRTS.BIN", "RESIDENTIAL calls, BILLING periods"},
    {ReferenceFile::kIntraResidentialRates, "INTRARTS.BIN", "nothing: probed only"},
    {ReferenceFile::kBusinessRates, "INTERWTS.BIN", "BUSINESS calls, BILLING periods"},
    {ReferenceFile::kIntraBusinessRates, "INTRAWTS.BIN", "nothing: probed only"},
    {ReferenceFile::kCountries, "INTLCODE.BIN", "INTERNATIONAL calls"},
    {ReferenceFile::kHelp, "HELP.DAT", "HELP topics, the rate display's F1"},
    {ReferenceFile::kInternationalRates, "INTLRTS.BIN", "INTERNATIONAL calls, BILLING periods"},
    {ReferenceFile::kAbbreviations, "ABBREV.DAT", "RESIDENTIAL and BUSINESS calls, state names"},
}};

// Each row stands at the place of its file, so that a file's bit is its place in probing order.
constexpr bool RowsInProbingOrder() {
  for (std::size_t i = 0; i < kReferenceFiles.size(); ++i)
    if (static_cast<std::size_t>(kReferenceFiles[i].file) != i) return false;
  return true;
}
static_assert(RowsInProbingOrder());

constexpr const char* FileName(ReferenceFile file) { return kReferenceFiles[static_cast<std::size_t>(file)].name; }

// Which reference files were found. Stored as the number whose bit k stands for entry k of
// kReferenceFiles (the setup file keeps it for information).
class Availability {
 public:
  constexpr Availability() = default;
  constexpr Availability(std::initializer_list<ReferenceFile> files) {
    for (ReferenceFile f : files) Add(f);
  }
  static constexpr Availability All() { return FromBits((1 << kReferenceFiles.size()) - 1); }
  static constexpr Availability FromBits(int bits) {
    Availability a;
    a.bits_ = static_cast<std::uint16_t>(bits & ((1 << kReferenceFiles.size()) - 1));
    return a;
  }
  constexpr int Bits() const { return bits_; }

  constexpr void Add(ReferenceFile f) { bits_ = static_cast<std::uint16_t>(bits_ | Bit(f)); }
  constexpr void Remove(ReferenceFile f) { bits_ = static_cast<std::uint16_t>(bits_ & ~Bit(f)); }
  constexpr bool Has(ReferenceFile f) const { return (bits_ & Bit(f)) != 0; }
  constexpr bool HasAll(Availability needed) const { return (bits_ & needed.bits_) == needed.bits_; }
  constexpr bool HasAny(Availability wanted) const { return (bits_ & wanted.bits_) != 0; }

  constexpr Availability operator|(Availability other) const { return FromBits(bits_ | other.bits_); }
  constexpr Availability Without(Availability other) const { return FromBits(bits_ & ~other.bits_); }
  constexpr bool operator==(const Availability&) const = default;

 private:
  static constexpr int Bit(ReferenceFile f) { return 1 << static_cast<int>(f); }
  std::uint16_t bits_ = 0;
};

// The files each service needs (every one of them; BILLING needs any one).
inline constexpr Availability kLocalCallFiles = {ReferenceFile::kPrefixes, ReferenceFile::kMatrix,
                                                 ReferenceFile::kLocalRates, ReferenceFile::kPeriods};
inline constexpr Availability kResidentialCallFiles = {ReferenceFile::kPeriods, ReferenceFile::kAreaCodes,
                                                       ReferenceFile::kResidentialRates,
                                                       ReferenceFile::kAbbreviations};
inline constexpr Availability kBusinessCallFiles = {ReferenceFile::kPeriods, ReferenceFile::kAreaCodes,
                                                    ReferenceFile::kBusinessRates, ReferenceFile::kAbbreviations};
inline constexpr Availability kInternationalCallFiles = {ReferenceFile::kPeriods, ReferenceFile::kCountries,
                                                         ReferenceFile::kInternationalRates};
inline constexpr Availability kHelpFiles = {ReferenceFile::kHelp};
inline constexpr Availability kBillingFiles = {ReferenceFile::kResidentialRates, ReferenceFile::kBusinessRates,
                                               ReferenceFile::kInternationalRates};
inline constexpr Availability kPrefixLookupFiles = {ReferenceFile::kPrefixes};

}  // namespace refdata
