#include "refdata/record_search.h"

namespace refdata {

std::optional<std::int64_t> FindFirstRecord(RecordFile& file, const SortedRange& range, float key,
                                            const std::function<float(const std::string&)>& valueOf, float step,
                                            const Progress& progress) {
  if (range.last < range.first) return std::nullopt;
  std::int64_t lo = range.first, hi = range.last, mid;
  float v;
  for (;;) {
    progress(step);
    mid = lo + (hi - lo) / 2;
    v = valueOf(file.Read(mid));
    if (mid == lo) break;
    // A record of the value itself moves hi down: the search ends on its first record.
    if (key > v) lo = mid;
    else hi = mid;
  }
  if (v == key) return mid;
  if (mid + 1 <= range.lastReadable && valueOf(file.Read(mid + 1)) == key) {
    progress(1);
    return mid + 1;
  }
  return std::nullopt;
}

}  // namespace refdata
