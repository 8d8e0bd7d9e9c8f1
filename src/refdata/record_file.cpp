#include "refdata/record_file.h"

namespace refdata {

std::string RecordField(std::string_view record, int first, int width) {
  if (first < 1 || width <= 0 || static_cast<std::size_t>(first) > record.size()) return "";
  return std::string(record.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width)));
}

}  // namespace refdata
