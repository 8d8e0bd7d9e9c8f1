#pragma once
// The binary search of the record files whose records are sorted by a number (the area
// code, the country code), for the first record of a value.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "refdata/lookup.h"
#include "refdata/record_file.h"

namespace refdata {

struct SortedRange {
  std::int64_t first = 1;  // the records searched
  std::int64_t last = 0;
  // The search ends on the value's first record or just before it; the record after the
  // last one read is looked at too, but never past this one.
  std::int64_t lastReadable = 0;
};

// The first record in the range whose value (`valueOf` of its text) equals `key`, or
// nothing. Tells `progress` `step` for every halving, and 1 when the value is found on
// the record after the one the search ended on.
std::optional<std::int64_t> FindFirstRecord(RecordFile& file, const SortedRange& range, float key,
                                            const std::function<float(const std::string&)>& valueOf, float step,
                                            const Progress& progress);

}  // namespace refdata
