#pragma once
// What `telo --calls` prints of a priced call log, as text for a reader or as CSV for a
// spreadsheet: with --detail a row for each call, then the services of each kind ranked
// by their totals. The pricing hands each verdict over; the report only writes.
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quotes/call_kind.h"
#include "quotes/call_log.h"

namespace cli {

// One call of the log as priced: the cheapest service and its cost, or why none prices it.
struct CallVerdict {
  std::int64_t line;
  const quotes::LoggedCall& call;
  quotes::CallKind kind;
  std::optional<std::pair<std::string_view, float>> cheapest;  // the name kept for the run
  const std::optional<std::string>& unpriced;  // no service reaches the place, and why
  bool tollFree = false;  // paid by the number called: no service is asked
  bool local = false;     // a local call: priced by the local tariff, apart from the services' ranking
  std::string_view place = {};  // where the call went, as the rate display words it
  // The same for every call to one place, and one place's name: what the report finds the
  // place by; 0 for none.
  std::size_t placeNumber = 0;
};

// The services of one kind over the calls of that kind.
struct KindTotals {
  quotes::CallKind kind;
  quotes::LogTotals totals;
  bool local = false;  // the local calls, whose carrier is no choice
};

// What was read of the log.
struct LogCounts {
  std::string file;  // as it is named: the file, or "standard input"
  std::int64_t rows = 0;
  std::int64_t refused = 0;
  std::int64_t tollFree = 0;  // calls that cost nothing, of those not refused
  std::int64_t notMade = 0;   // rows of incoming or missed calls: no calls the caller paid for
  std::int64_t notPriced = 0;  // calls that no service of their kind prices (no such place)
  // Local calls that no tariff of the reference files prices (a caller outside the county).
  std::int64_t localNotPriced = 0;
  std::int64_t notConnected = 0;  // calls of 0 seconds: never answered, costing nothing
  std::int64_t cutAt = 0;  // the line longer than any log's where the reading ended; 0 when none
};

class CallLogReport {
 public:
  virtual ~CallLogReport() = default;
  // Before the first call.
  virtual void Begin() = 0;
  // Each call that was priced (or that no service prices), in the order of the log.
  virtual void Call(const CallVerdict& verdict) = 0;
  // After the last call: the kinds in the order their first calls came.
  virtual void End(const std::vector<KindTotals>& kinds, const LogCounts& counts) = 0;
};

// The service a user has, as --current names it (in any case), among the services of the
// kinds that are a choice (not the local calls); nothing when none of them is so named.
struct CurrentService {
  const KindTotals* kind;
  quotes::ServiceTotal total;
};
std::optional<CurrentService> FindCurrent(const std::vector<KindTotals>& kinds, const std::string& name);
// Why FindCurrent found nothing for `name` in the calls of `file`, in lower case: the local
// carrier, which local calls have no choice of, or no service of that name (and those whose
// names hold it, for the user to give one of them whole).
std::string NoCurrentService(const std::vector<KindTotals>& kinds, const std::string& name, const std::string& file);

// The report as text or as CSV; `detail` adds the row for each call; `current` the
// savings over the service the user has;
// `utf8`: the text's bars in block characters, else in their ASCII look-alikes;
// `lastLine`: the largest line number the log can reach (a file's length in bytes), which
// the text's column of line numbers holds; 0 when it is not known.
std::unique_ptr<CallLogReport> MakeCallLogReport(bool csv, bool detail, std::ostream& out,
                                                 const std::optional<std::string>& current = std::nullopt,
                                                 bool utf8 = false, std::int64_t lastLine = 1);

}  // namespace cli
