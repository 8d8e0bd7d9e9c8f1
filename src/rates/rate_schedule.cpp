/*
 * Reads rate files record by record and finds one service's row of rates. A RateIndex sits on an
 * open file or on bytes in memory, and ReadInto hides which. Opening it sets the record total and
 * then the service count, which bound every later search. A lookup goes from the index entry to
 * its block, then through the rows until one is chosen, and the row functions turn that record
 * into numbers.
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
  r.textArea = refdata::RecordField(record, 1, static_cast<int>(kRateTextArea));
  r.a = platform::NumericValue(refdata::RecordField(record, 41, 5));
  r.b = platform::NumericValue(refdata::RecordField(record, 46, 5));
  return r;
}

RateIndex::RateIndex(const std::string& fileName) {
  file_.emplace(fileName, kRateRecordLength);
  records_ = file_->RecordCount();
  CountServices();
}

// Keeps only a view, so the caller's bytes must outlive the index. The division drops a partial
// last record: 120 bytes count as 2 records.
RateIndex::RateIndex(RateFileBytes bytes) : bytes_(bytes.bytes) {
  records_ = static_cast<std::int64_t>(bytes_.size() / kRateRecordLength);
  CountServices();
}

// Needs records_ set first, since it caps the count: with 5 records and a stated 9 services the
// count is 4. An empty file gives 0, not -1.
void RateIndex::CountServices() {
  const float n = platform::NumericValue(refdata::NextField(ParseIndexRecord(Read(1)).textArea, 1).field);
  // A count that the file does not bear out cannot send a reader past its end.
  count_ = std::min<std::int64_t>(refdata::WholeNumber(n), std::max<std::int64_t>(0, records_ - 1));
}

void RateIndex::ReadInto(std::int64_t record, std::string& out) {
  if (file_) {
    file_->ReadInto(record, out);
    return;
  }
  // Counted before the range checks, so a read that yields only blanks counts too.
  ++bytesRecordsRead_;
  out.assign(kRateRecordLength, ' ');
  if (record < 1) return;
  const std::size_t at = static_cast<std::size_t>(record - 1) * kRateRecordLength;
  // The test on `at` keeps substr from throwing past the end. A short tail overwrites only the
  // front of the blanks, so the result stays 50 characters long.
  if (at < bytes_.size()) out.replace(0, std::min<std::size_t>(kRateRecordLength, bytes_.size() - at), bytes_.substr(at, kRateRecordLength));
}

std::string RateIndex::Read(std::int64_t record) {
  std::string out;
  ReadInto(record, out);
  return out;
}

std::int64_t RateIndex::RecordsRead() const { return file_ ? file_->RecordsRead() : bytesRecordsRead_; }

RateIndex::Entry RateIndex::EntryAt(std::int64_t record) {
  RateIndexRecord index = ParseIndexRecord(Read(record));
  Entry e;
  e.record = record;
  const refdata::NextFieldResult name = refdata::NextField(index.textArea, 1);
  e.name = name.field;
  e.mark = name.next > 0 ? refdata::NextField(index.textArea, name.next).field : "";
  e.first = index.a;
  e.blockLength = index.b;
  // Moved last, because the name and the mark are read from this text above.
  e.textArea = std::move(index.textArea);
  return e;
}

std::vector<RateIndex::Entry> RateIndex::Entries() {
  std::vector<Entry> entries;
  // Service i lies in record i + 1, as record 1 holds the count.
  for (std::int64_t i = 1; i <= count_; ++i) entries.push_back(EntryAt(i + 1));
  return entries;
}

std::optional<RateIndex::Entry> RateIndex::Find(const std::string& name) {
  for (std::int64_t i = 1; i <= count_; ++i) {
    Entry e = EntryAt(i + 1);
    if (e.name == name) return e;
  }
  return std::nullopt;
}

RateIndex::Block RateIndex::BlockOf(const Entry& entry) const {
  Block b;
  // The default block has last = -1 and FirstRow() = 2, so a loop over its rows does not run.
  if (!platform::WholeNumberIn(entry.first, 1, static_cast<float>(records_))) return b;
  b.first = static_cast<std::int64_t>(entry.first);
  b.length = refdata::WholeNumber(entry.blockLength);
  // With F = 10, C = 5 and 12 records in the file, last is 12 rather than 14, which leaves record
  // 12 as the only row.
  b.last = std::min(b.first + b.length - 1, records_);
  return b;
}

std::optional<RateIndex::Header> RateIndex::HeaderOf(const Entry& entry) {
  const Block block = BlockOf(entry);
  if (block.first == 0) return std::nullopt;
  Header h;
  h.fields = refdata::SplitFields(ParseIndexRecord(Read(block.first)).textArea);
  // Without this test a header in the last record would get an empty note read from blanks,
  // instead of none.
  if (block.first < records_) h.note = platform::TrimBlanks(ParseIndexRecord(Read(block.first + 1)).textArea);
  return h;
}

std::string RowKey(std::string_view record) { return refdata::NextField(record, 1).field; }

// Starts at character 3, which works for a key of one character and its comma: "*,250,..." gives
// 250.
float RowBound(std::string_view record) { return platform::NumericValue(refdata::NextField(record, 3).field); }

RowRates RowRatesOf(std::string_view record) {
  const std::vector<std::string> fields = refdata::SplitFields(record);
  RowRates row;
  for (std::size_t k = 0; k < row.size(); ++k) {
    // Period k takes fields 2k + 2 and 2k + 3, so k = 2 reads fields 6 and 7.
    row[k].first = platform::NumericValue(refdata::FieldAt(fields, 2 * k + 2));
    row[k].additional = platform::NumericValue(refdata::FieldAt(fields, 2 * k + 3));
  }
  return row;
}

bool RowRatesUsable(const RowRates& rates) { return rates.front().first > 0; }

std::optional<RowRates> FindRates(const std::string& fileName, const std::string& serviceName,
                                 const std::string& rowKey, float rowValue, refdata::LookupStats* stats,
                                 const refdata::Progress& progress) {
  RateIndex index(fileName);
  // Passes no stats, because the total added below already includes this search.
  std::optional<RowRates> rates = FindRates(index, serviceName, rowKey, rowValue, nullptr, progress);
  // Record 1 too, which opening the index read.
  refdata::AddRecordsRead(stats, index.RecordsRead());
  return rates;
}

std::optional<RowRates> FindRates(RateIndex& index, const std::string& serviceName, const std::string& rowKey,
                                 float rowValue, refdata::LookupStats* stats, const refdata::Progress& progress) {
  // A block length that the file does not bear out cannot run the search on for ever:
  // the block stops at the file's last record.
  const std::int64_t readBefore = index.RecordsRead();
  std::optional<RowRates> rates;
  // Captures `rates` by reference, so each exit returns what has been found by then and adds only
  // this lookup's reads to the stats.
  auto finish = [&] {
    refdata::AddRecordsRead(stats, index.RecordsRead() - readBefore);
    return rates;
  };

  const std::optional<RateIndex::Entry> service = index.Find(serviceName);
  if (!service) return finish();

  const RateIndex::Block block = index.BlockOf(*service);
  // Uses the stated length, headers included, and guards against dividing by zero.
  const float step = block.length > 0 ? 1.0f / static_cast<float>(block.length) : 0;
  std::string record;
  for (std::int64_t r = block.FirstRow(); r <= block.last; ++r) {
    index.ReadInto(r, record);
    // The first match wins, so rows chosen by distance must have ascending bounds: a value of 120
    // against bounds 100 and 250 takes the 250 row.
    const bool chosen = rowKey.empty() ? rowValue <= RowBound(record) : RowKey(record) == rowKey;
    if (!chosen) {
      progress.Grow(step);
      continue;
    }
    progress.Set(1);
    rates = RowRatesOf(record);
    break;
  }
  return finish();
}

}  // namespace rates
