// The prefix town reader on any PFIXNANP.DAT: it ends without failing; a file it calls
// damaged lists no town at all; and a file it reads gives, for every line, that line's
// record at that line's prefix, and for a prefix asked at random nothing or the record of
// a line that lists it.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/text.h"
#include "refdata/fields.h"
#include "refdata/prefix_towns.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EnterScratchFolder();
  fuzzing::Input in(data, size);
  const int area = 200 + (in.Byte() << 8 | in.Byte()) % 800;
  const int prefix = 200 + (in.Byte() << 8 | in.Byte()) % 800;
  const std::string_view file = in.Rest();
  fuzzing::WriteFile(refdata::kPrefixTownFile, file);

  const refdata::PrefixTownTable towns;
  if (!towns.Read()) {
    FUZZ_CHECK(!towns.Town(area, prefix));
    return 0;
  }
  bool asked = false;  // a line lists the prefix asked
  for (std::size_t start = 0; start < file.size();) {
    std::size_t end = file.find('\n', start);
    if (end == std::string_view::npos) end = file.size();
    std::string line(file.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> fields = refdata::SplitFields(line);
    FUZZ_CHECK(fields.size() == 3);
    const int a = std::stoi(platform::TrimBlanks(fields[0]));
    const int p = std::stoi(platform::TrimBlanks(fields[1]));
    const std::int64_t record = std::stoll(platform::TrimBlanks(fields[2]));
    FUZZ_CHECK(record >= 1);
    FUZZ_CHECK(towns.Town(a, p) == record);
    if (a == area && p == prefix) asked = true;
  }
  FUZZ_CHECK(towns.Town(area, prefix).has_value() == asked);
  return 0;
}
