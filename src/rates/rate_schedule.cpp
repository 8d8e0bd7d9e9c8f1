/*
 * Searches a rate file straight from disk. ParseIndexRecord cuts a record into its text area and
 * two numbers, and RateIndex builds its count, entries and headers on that. FindRates looks the
 * service up by name in the index, takes the start and length of its block from the entry, and
 * then scans the block's rows through the same open file. The constructor must settle the count
 * first, because it bounds the walk that Find makes.
 */
#include "rates/rate_schedule.h"

#include <algorithm>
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

// The limit is the records after record 1, held at 0 for an empty file, so that Find then has
// nothing to walk.
RateIndex::RateIndex(const std::string& fileName) : file_(fileName, kRateRecordLength) {
  const float n = platform::NumericValue(refdata::NextField(ParseIndexRecord(file_.Read(1)).textArea, 1).field);
  // A count that the file does not bear out cannot send a reader past its end.
  count_ = std::min<std::int64_t>(refdata::WholeNumber(n), std::max<std::int64_t>(0, file_.RecordCount() - 1));
}

RateIndex::Entry RateIndex::EntryAt(std::int64_t record) {
  const RateIndexRecord index = ParseIndexRecord(file_.Read(record));
  Entry e;
  e.record = record;
  const refdata::NextFieldResult name = refdata::NextField(index.textArea, 1);
  e.name = name.field;
  e.mark = name.next > 0 ? refdata::NextField(index.textArea, name.next).field : "";
  e.first = index.a;
  e.blockLength = index.b;
  return e;
}

std::optional<RateIndex::Entry> RateIndex::Find(const std::string& name) {
  for (std::int64_t i = 1; i <= count_; ++i) {
    Entry e = EntryAt(i + 1);
    if (e.name == name) return e;
  }
  return std::nullopt;
}

std::optional<RateIndex::Header> RateIndex::HeaderOf(const Entry& entry) {
  const float first = entry.first;
  // The check stands before the cast, so that a fractional, zero or too large F never becomes a
  // record number.
  if (!platform::WholeNumberIn(first, 1, static_cast<float>(file_.RecordCount()))) return std::nullopt;
  const auto f = static_cast<std::int64_t>(first);
  Header h;
  h.fields = refdata::SplitFields(ParseIndexRecord(file_.Read(f)).textArea);
  if (f < file_.RecordCount()) h.note = platform::TrimBlanks(ParseIndexRecord(file_.Read(f + 1)).textArea);
  return h;
}

bool RowRatesUsable(const RowRates& rates) { return rates.front().first > 0; }

std::optional<RowRates> FindRates(const std::string& fileName, const std::string& serviceName,
                                 const std::string& rowKey, float rowValue, refdata::LookupStats* stats,
                                 const refdata::Progress& progress) {
  RateIndex index(fileName);
  refdata::RecordFile& file = index.File();
  // Record numbers come from the file itself; records past its end are never read, so a
  // block length that the file does not bear out cannot run the search on for ever.
  const std::int64_t last = file.RecordCount();
  std::optional<RowRates> rates;
  // Both ways out go through here, so the records read are counted even when the service or the
  // row is missing.
  auto finish = [&] {
    refdata::AddRecordsRead(stats, file.RecordsRead());
    return rates;
  };

  const std::optional<RateIndex::Entry> service = index.Find(serviceName);
  if (!service) return finish();

  const std::int64_t first = refdata::WholeNumber(service->first);
  const std::int64_t count = refdata::WholeNumber(service->blockLength);
  // With C = 12 there are 10 rows, so a search that chooses none adds 10/12 in all. A C of 0 gives
  // no step and avoids the division.
  const float step = count > 0 ? 1.0f / static_cast<float>(count) : 0;
  std::string record;
  for (std::int64_t r = first + 2; r <= first + count - 1 && r <= last; ++r) {
    file.ReadInto(r, record);
    bool chosen;
    if (rowKey.empty()) {
      // The first row that reaches the value wins, so the bounds must ascend: with 10, 55 and 100,
      // a value of 55 takes the second row and 56 the third.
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
