// The call log reader on any bytes: it ends, each row carries a call or a reason, line
// numbers rise, a call's start and length lie within the week and their bounds (or it was
// not connected, of no length), and a log refused whole says where.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "quotes/call_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(fuzzing::AsText(data, size)));
  // Both orders of dates, by the length of the input.
  quotes::LogFormat format;
  if (size % 2 == 1) format.dates = quotes::DateOrder::kDayFirst;
  quotes::CallLogReader reader(in, format);
  std::int64_t last = 1;
  for (quotes::LogRow row; reader.Next(row);) {
    FUZZ_CHECK(reader.Header());
    FUZZ_CHECK(row.line > last);
    last = row.line;
    if (!row.notMade.empty()) continue;  // an incoming or missed call: neither call nor refusal
    if (!row.call) {
      FUZZ_CHECK(!row.call.Problem().text.empty() && row.call.Problem().line == row.line);
      continue;
    }
    FUZZ_CHECK(!row.call->number.empty());
    FUZZ_CHECK(row.call->start.day >= 0 && row.call->start.day <= 6);
    FUZZ_CHECK(row.call->start.second >= 0 && row.call->start.second < 86400);
    // A call of no length is one not connected; every other one lies within the bounds.
    FUZZ_CHECK(row.notConnected ? row.call->seconds == 0 : row.call->seconds >= 1 && row.call->seconds <= 7 * 24 * 3600);
  }
  // A log refused whole says why, at a row after the header; a refused log gives no more rows.
  if (!reader.Refusal()) FUZZ_CHECK(!reader.Refusal().Problem().text.empty() && reader.Refusal().Problem().line > 1);
  quotes::LogRow after;
  if (!reader.Refusal()) FUZZ_CHECK(!reader.Next(after));
  quotes::LogTotals totals;
  totals.Add({{"A", 1.0f}, {"B", std::nullopt}});
  totals.Add({{"B", 2.0f}, {"A", std::nullopt}, {"C", 0.5f}});
  for (const quotes::ServiceTotal& t : totals.Ranked()) FUZZ_CHECK(t.priced + t.notPriced == totals.calls());
  return 0;
}
