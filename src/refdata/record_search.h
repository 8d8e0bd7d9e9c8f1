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

// The first record from `first` to `last` whose value (`valueOf` of its text) equals
// `key`, or nothing; no record outside them is read. The search ends on the value's first
// record or just before it, and then looks at the record after. Grows `progress` by `step`
// for every halving, and sets it to 1 when the value is found on that next record.
std::optional<std::int64_t> FindFirstRecord(RecordFile& file, std::int64_t first, std::int64_t last, float key,
                                            const std::function<float(const std::string&)>& valueOf, float step,
                                            const Progress& progress);

}  // namespace refdata
