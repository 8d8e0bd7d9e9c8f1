/*
 * Cuts fields out of text records by byte position counted from 1, and turns float counts into
 * whole numbers.
 */
#include "refdata/record_file.h"

#include <algorithm>
#include <cmath>

namespace refdata {

std::string RecordField(std::string_view record, int first, int width) {
  return std::string(RecordFieldIn(record, first, width));
}

std::string_view RecordFieldIn(std::string_view record, int first, int width) {
  if (first < 1 || width <= 0 || static_cast<std::size_t>(first) > record.size()) return {};
  return record.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width));
}

std::int64_t WholeNumber(float value) {
  if (!std::isfinite(value) || value < 1) return 0;
  // The cap keeps the cast defined: 1e30 would not fit 64 bits, so it becomes 1e15.
  return static_cast<std::int64_t>(std::min<double>(std::floor(value), 1e15));
}

}  // namespace refdata
