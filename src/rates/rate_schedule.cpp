#include "rates/rate_schedule.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text.h"
#include "refdata/fields.h"
#include "refdata/not_available.h"
#include "refdata/record_file.h"
#include "ui/primitives.h"

namespace rates {
namespace {

// A record number or count written in a file; anything that is not a sensible whole
// number reads as 0, so that the loops over it stay empty.
std::int64_t WholeNumber(float value) {
  if (!std::isfinite(value) || value < 1) return 0;
  return static_cast<std::int64_t>(std::min<double>(std::floor(value), 1e15));
}

std::array<float, 6> NotFound() { return {-1, -1, -1, -1, -1, -1}; }

}  // namespace

RateIndexRecord ParseIndexRecord(std::string_view record) {
  RateIndexRecord r;
  r.textArea = refdata::RecordField(record, 1, 40);
  r.a = platform::NumericValue(refdata::RecordField(record, 41, 5));
  r.b = platform::NumericValue(refdata::RecordField(record, 46, 5));
  return r;
}

std::array<float, 6> LookupRates(ui::Kit& kit, const std::string& fileName, const std::string& serviceName,
                                 const std::string& rowKey, float rowValue, refdata::LookupStats* stats) {
  ui::ShowMessage(kit, "Looking up rate data... ", 0);
  ui::ShowProgress(kit, 0);
  std::array<float, 6> rates = NotFound();
  refdata::RecordFile file(fileName, kRateRecordLength);
  // Counts and record numbers come from the file itself; records past its end are never
  // read, so a count that the file does not bear out cannot run the search on for ever.
  const std::int64_t last = file.RecordCount();
  auto finish = [&](bool showMessage) {
    if (stats) stats->records_read += file.RecordsRead();
    if (showMessage) refdata::ShowNotAvailable(kit);
    return rates;
  };

  std::int64_t services = WholeNumber(
      platform::NumericValue(refdata::NextField(ParseIndexRecord(file.Read(1)).textArea, 1).field));
  std::int64_t first = 0;
  std::int64_t count = 0;
  bool serviceFound = false;
  for (std::int64_t i = 1; i <= services && i + 1 <= last; ++i) {
    RateIndexRecord index = ParseIndexRecord(file.Read(i + 1));
    if (refdata::NextField(index.textArea, 1).field == serviceName) {
      first = WholeNumber(index.a);
      count = WholeNumber(index.b);
      serviceFound = true;
      break;
    }
  }
  if (!serviceFound) return finish(true);

  const float step = count > 0 ? -1.0f / static_cast<float>(count) : 0;
  for (std::int64_t r = first + 2; r <= first + count - 1 && r <= last; ++r) {
    std::string record = file.Read(r);
    bool chosen;
    if (rowKey.empty()) {
      chosen = rowValue <= platform::NumericValue(refdata::NextField(record, 3).field);
    } else {
      chosen = refdata::NextField(record, 1).field == rowKey;
    }
    if (!chosen) {
      ui::ShowProgress(kit, step);
      continue;
    }
    ui::ShowProgress(kit, 1);
    std::vector<std::string> fields = refdata::SplitFields(record);
    for (std::size_t i = 0; i < 6; ++i) rates[i] = platform::NumericValue(refdata::FieldAt(fields, i + 2));
    return finish(!(rates[0] > 0));
  }
  return finish(true);
}

}  // namespace rates
