#pragma once
// One service of a rate file as a plain, commented text that a person can read and edit
// (a tariff file), and back: the writer, the reader with its checks, and the new bytes of
// the rate file and of HOUR.DAT that taking a tariff in gives. Pure: bytes in, bytes out;
// the command line reads and replaces the files.
//
// A tariff file is made of `name = value` lines; "#" starts a comment, blank lines are
// skipped. Texts are written in double quotes (a text cannot hold one), lists in square
// brackets, rates in cents per minute:
//
//   file = "INTERRTS.BIN"
//   service = "PELICAN LONG LINES"
//   offered_to = "every caller"            (or "local exchange callers")
//   effective = "890701"                   (YYMMDD)
//   first_period_seconds = 60
//   additional_period_seconds = 60
//   period_key = "LDR"
//   period_names = ["DAY", "EVENING", "NIGHT/WEEKEND"]
//   period_descriptions = ["8 AM to 5 PM, ...", "...", "..."]
//   note = "Rates include federal excise tax."
//   reach = "PELICAN LONG LINES"
//   row = ["*", 10, 18.00, 17.00, 12.06, 11.39, 9.36, 8.84]
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rates {

struct TariffRow {
  std::string key;                      // field 0: the row key ("*" for rows chosen by distance)
  float bound = 0;                      // upper bound in miles (0 for rows chosen by key)
  std::array<std::int64_t, 6> rates{};  // hundredths of a cent per minute, first/additional of periods 1-3
  bool operator==(const TariffRow&) const = default;
};

struct TariffService {
  std::string file;       // the rate file's name, as the tariff names it
  std::string name;
  bool everyCaller = true;  // false: offered to callers on a local exchange only
  std::string effective;  // YYMMDD
  float reachField = 0;   // which field of the places' records holds the row keys
  std::string reach;      // a service of the file whose reach this one shares
  float firstSeconds = 60;
  float additionalSeconds = 60;
  std::string periodKey;
  std::array<std::string, 3> periodNames;
  std::array<std::string, 3> periodDescriptions;
  std::string note;
  std::vector<TariffRow> rows;
};

// A service of the rate file's bytes (index, headers and rows, as RateIndex reads them);
// nothing when no index record has the name or its header is not in the file. Period
// texts and reach are left for the caller.
std::optional<TariffService> ReadRateService(std::string_view rateFile, const std::string& name);
// The name of the first service of the file whose row keys lie in `field` of the places'
// records; "" when none.
std::string ServiceOfReach(std::string_view rateFile, float field);
// The row-key field of the named service; nothing when it or its header is not in the file.
std::optional<float> ReachOf(std::string_view rateFile, const std::string& name);

// The tariff file of a service.
std::string WriteTariffText(const TariffService& service);

struct TariffError {
  int line = 0;  // of the tariff file, from 1; 0 for the file as a whole
  std::string text;
};
struct TariffRead {
  TariffService service;  // reach unresolved: reachField is 0
  std::vector<TariffError> errors;
};
// Reads and checks a tariff file: every value present, names within their fields, rates
// not negative, billing periods of a second at least, bounds ascending.
TariffRead ReadTariffText(std::string_view text);

// The row keys of `used` (the keys the places of the service's reach carry) that no row
// of the service has, in order.
std::vector<std::string> MissingRowKeys(const TariffService& service, const std::set<std::string>& used);

// The rate file with the service added, or put in place of the service of that name; its
// row keys in `reachField`. The other services' records are kept byte for byte (only the
// record numbers in the index move). An error when the file has no room.
struct RateFileChange {
  std::string bytes;
  std::optional<std::string> error;
};
RateFileChange PlaceService(std::string_view rateFile, const TariffService& service);

// The key of HOUR.DAT whose names and descriptions are the service's (its own key first),
// or a new key, and HOUR.DAT with the new key added before its end line.
struct PeriodKeyChange {
  std::string key;
  std::optional<std::string> bytes;  // nothing when HOUR.DAT stays as it is
};
PeriodKeyChange PeriodKeyFor(std::string_view hourFile, const TariffService& service);

}  // namespace rates
