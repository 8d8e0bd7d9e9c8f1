#pragma once
// How much of its file a lookup read, for benchmarks that show a search reads only what
// it must. Lookups take an optional pointer to one and add to it.
#include <cstdint>

namespace refdata {

struct LookupStats {
  std::int64_t recordsRead = 0;  // fixed-length records (record files)
  std::int64_t linesRead = 0;    // text lines (sequential files)
};

}  // namespace refdata
