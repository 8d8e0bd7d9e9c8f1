#include "refdata/record_search.h"

namespace refdata {

std::optional<std::int64_t> FindFirstRecord(RecordFile& file, std::int64_t first, std::int64_t last, float key,
                                            const std::function<float(const std::string&)>& valueOf, float step,
                                            const Progress& progress) {
  if (last < first) return std::nullopt;
  std::int64_t lo = first, hi = last, mid;
  float v;
  for (;;) {
    progress.Grow(step);
    mid = lo + (hi - lo) / 2;
    v = valueOf(file.Read(mid));
    if (mid == lo) break;
    // A record of the value itself moves hi down: the search ends on its first record.
    if (key > v) lo = mid;
    else hi = mid;
  }
  if (v == key) return mid;
  if (mid < last && valueOf(file.Read(mid + 1)) == key) {
    progress.Set(1);
    return mid + 1;
  }
  return std::nullopt;
}

}  // namespace refdata
