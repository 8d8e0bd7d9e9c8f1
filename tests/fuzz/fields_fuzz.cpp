// The comma-separated field syntax on any line: every position gives a field that lies
// within the line and a next position that moves forward, and SplitFields ends.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "refdata/fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line = fuzzing::AsText(data, size);
  const int length = static_cast<int>(line.size());
  for (int position = -1; position <= length + 1; ++position) {
    refdata::NextFieldResult r = refdata::NextField(line, position);
    FUZZ_CHECK(r.field.size() <= line.size());
    FUZZ_CHECK(r.field.empty() || line.find(r.field) != std::string_view::npos);
    if (position < 1 || position > length) FUZZ_CHECK(r.field.empty() && r.next == 0);
    FUZZ_CHECK(r.next == 0 || (r.next > position && r.next <= length));
  }
  std::vector<std::string> fields = refdata::SplitFields(line);
  FUZZ_CHECK(!fields.empty());
  FUZZ_CHECK(fields.size() <= line.size() + 1);
  // Without quotes a field is the text between two commas, less the blanks before it.
  if (line.find('"') == std::string_view::npos && line.substr(0, 3) != "** ") {
    std::size_t from = 0;
    for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
      std::size_t comma = line.find(',', from);
      FUZZ_CHECK(comma != std::string_view::npos);
      std::string_view between = line.substr(from, comma - from);
      between.remove_prefix(std::min(between.find_first_not_of(' '), between.size()));
      FUZZ_CHECK(fields[i] == between);
      from = comma + 1;
    }
  }
  return 0;
}
