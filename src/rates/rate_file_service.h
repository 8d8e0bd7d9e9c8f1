#pragma once
// One service of a rate file as a plain value (TariffService): read from the file's bytes
// through RateIndex, and put back in, with the new bytes of the rate file and of HOUR.DAT
// that taking it in gives. Pure: bytes in, bytes out; the command line reads and replaces
// the files, and rates/tariff_text.h writes and reads the service as text.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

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

// A row as its record holds it: key, bound and the six rates, as number texts.
std::string RowRecord(const TariffRow& row);

// A service of the rate file's bytes (index, headers and rows, as RateIndex reads them);
// nothing when no index record has the name or its header is not in the file. Period
// texts and reach are left for the caller.
std::optional<TariffService> ReadRateService(std::string_view rateFile, const std::string& name);
// The name of the first service of the file whose row keys lie in `field` of the places'
// records; "" when none.
std::string ServiceOfReach(std::string_view rateFile, float field);
// The row-key field of the named service; nothing when it or its header is not in the file.
std::optional<float> ReachOf(std::string_view rateFile, const std::string& name);

// The row keys of `used` (the keys the places of the service's reach carry) that no row
// of the service has, in order.
std::vector<std::string> MissingRowKeys(const TariffService& service, const std::set<std::string>& used);

// The rate file with the service added, or put in place of the service of that name; its
// row keys in `reachField`. The other services' records are kept byte for byte (only the
// record numbers in the index move). The problem when the file has no room.
platform::Result<std::string> PlaceService(std::string_view rateFile, const TariffService& service);

// The key of HOUR.DAT whose names and descriptions are the service's (its own key first),
// or a new key, and HOUR.DAT with the new key added before its end line.
struct PeriodKeyChange {
  std::string key;
  std::optional<std::string> bytes;  // nothing when HOUR.DAT stays as it is
};
PeriodKeyChange PeriodKeyFor(std::string_view hourFile, const TariffService& service);

}  // namespace rates
