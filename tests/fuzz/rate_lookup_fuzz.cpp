// The rate row lookup on any RateFile: it ends, reads only records of the file (the index
// up to the service, then the block in order), drives the progress bar no further than
// its end, and finds a row exactly when the tariff export of the same bytes has it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "rates/rate_schedule.h"
#include "rates/rate_file_service.h"
#include "refdata/lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EnterScratchFolder();
  fuzzing::Input in(data, size);
  const std::uint8_t mode = in.Byte();
  std::string service(in.Take(mode % 8));
  std::string key = mode & 8 ? std::string(in.Take(2)) : "";
  const float value = static_cast<float>(static_cast<std::int16_t>(in.Byte() << 8 | in.Byte()));
  std::string_view file = in.Rest();
  fuzzing::WriteFile("RATES.BIN", file);
  const std::int64_t records = static_cast<std::int64_t>(file.size()) / rates::kRateRecordLength;

  refdata::LookupStats stats;
  float told = 0;  // how far the progress bar grew
  refdata::Progress progress{[&](float f) { FUZZ_CHECK(f <= 1); },
                             [&](float f) {
                               FUZZ_CHECK(f >= 0);
                               told += f;
                             }};
  std::optional<rates::RowRates> found = rates::FindRates("RATES.BIN", service, key, value, &stats, progress);
  // The index up to the service, then the block: each record of the file at most once as
  // an index record and once as a row, and none past the end.
  FUZZ_CHECK(stats.recordsRead <= 2 * records + 1);
  // 1/C for each of at most C rows of the block: the bar never grows past its end.
  FUZZ_CHECK(told <= 1.001f);
  // A row is a whole record after the count record, never the padding of a cut one.
  if (found) FUZZ_CHECK(records >= 2);
  // The export reads the same block by the same rule: the first row it has that the
  // lookup would choose is the row the lookup found.
  const std::optional<rates::TariffService> exported = rates::ReadRateService(file, service);
  const rates::TariffRow* chosen = nullptr;
  if (exported)
    for (const rates::TariffRow& row : exported->rows)
      if (key.empty() ? value <= row.bound : row.key == key) {
        chosen = &row;
        break;
      }
  FUZZ_CHECK(found.has_value() == (chosen != nullptr));
  if (found && chosen) FUZZ_CHECK(std::llround((*found)[0].first) == chosen->rates[0]);
  return 0;
}
