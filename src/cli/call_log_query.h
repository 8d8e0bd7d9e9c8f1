#pragma once
// `telo --calls FILE`: every call of a call log priced by every service of a kind, and the
// services ranked by what the whole log would have cost with each.
#include <optional>
#include <ostream>
#include <string>

#include "cli/places.h"
#include "quotes/call_log.h"

namespace cli {

struct CallLogOptions {
  std::string file;  // "-": standard input
  quotes::CallKind kind = quotes::CallKind::kResidential;  // for the calls that are not dialled abroad
  bool csv = false;
  bool detail = false;
  quotes::LogFormat format;  // how the log writes its dates, and its own column names
  std::optional<std::string> current;  // the service the user has, as named
};

// Prints the totals (and with `detail` a row per call) to `out`, each refused row to `err`
// with its line number and why. A problem for a log that cannot be read at all, or with
// kQueryRowsRefused when some rows were refused and the rest priced.
platform::Result<> PriceCallLog(const CallLogOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
