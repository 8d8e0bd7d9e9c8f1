#include "rates/rate_schedule.h"

#include <cstdint>
#include <vector>

#include "platform/text.h"
#include "refdata/fields.h"
#include "refdata/record_file.h"

namespace rates {

RateIndexRecord ParseIndexRecord(std::string_view record) {
  RateIndexRecord r;
  r.textArea = refdata::RecordField(record, 1, 40);
  r.a = platform::NumericValue(refdata::RecordField(record, 41, 5));
  r.b = platform::NumericValue(refdata::RecordField(record, 46, 5));
  return r;
}

bool RowRatesUsable(const RowRates& rates) { return rates.front().first > 0; }

std::optional<RowRates> FindRates(const std::string& fileName, const std::string& serviceName,
                                 const std::string& rowKey, float rowValue, refdata::LookupStats* stats,
                                 const refdata::Progress& progress) {
  refdata::RecordFile file(fileName, kRateRecordLength);
  // Counts and record numbers come from the file itself; records past its end are never
  // read, so a count that the file does not bear out cannot run the search on for ever.
  const std::int64_t last = file.RecordCount();
  std::optional<RowRates> rates;
  auto finish = [&] {
    refdata::AddRecordsRead(stats, file.RecordsRead());
    return rates;
  };

  const std::int64_t services = refdata::WholeNumber(
      platform::NumericValue(refdata::NextField(ParseIndexRecord(file.Read(1)).textArea, 1).field));
  std::optional<RateIndexRecord> service;
  for (std::int64_t i = 1; i <= services && i + 1 <= last; ++i) {
    RateIndexRecord index = ParseIndexRecord(file.Read(i + 1));
    if (refdata::NextField(index.textArea, 1).field == serviceName) {
      service = std::move(index);
      break;
    }
  }
  if (!service) return finish();

  const std::int64_t first = refdata::WholeNumber(service->a);
  const std::int64_t count = refdata::WholeNumber(service->b);
  const float step = count > 0 ? 1.0f / static_cast<float>(count) : 0;
  std::string record;
  for (std::int64_t r = first + 2; r <= first + count - 1 && r <= last; ++r) {
    file.ReadInto(r, record);
    bool chosen;
    if (rowKey.empty()) {
      chosen = rowValue <= platform::NumericValue(refdata::NextField(record, 3).field);
    } else {
      chosen = refdata::NextField(record, 1).field == rowKey;
    }
    if (!chosen) {
      progress.Grow(step);
      continue;
    }
    progress.Set(1);
    std::vector<std::string> fields = refdata::SplitFields(record);
    RowRates& row = rates.emplace();
    for (std::size_t k = 0; k < row.size(); ++k) {
      row[k].first = platform::NumericValue(refdata::FieldAt(fields, 2 * k + 2));
      row[k].additional = platform::NumericValue(refdata::FieldAt(fields, 2 * k + 3));
    }
    break;
  }
  return finish();
}

}  // namespace rates
