/*
 * Reads the index and header records of rate files to tell which services a caller is offered,
 * what a service's header says and which rates a row carries. RateFiles keeps its files open and
 * the rows of each service in memory, so a repeated FindRates reads no row again. The free
 * functions come in pairs: the one given a file name opens an index for that call alone and passes
 * it to the one that does the work.
 */
#include "quotes/service_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text.h"
#include "rates/dates.h"
#include "rates/rate_schedule.h"
#include "refdata/fields.h"
#include "refdata/record_file.h"

namespace quotes {
namespace {

// A search from position 0 backwards can match at the start alone. Case counts, and an empty list
// matches nothing.
bool BeginsWithAny(const std::string& text, const std::vector<std::string>& words) {
  for (const std::string& w : words)
    if (text.rfind(w, 0) == 0) return true;
  return false;
}

}  // namespace

RateFiles::Open& RateFiles::OpenFile(const std::string& file) {
  auto at = open_.find(file);
  // Map nodes do not move when others are added, so the reference returned stays good while
  // further files are opened.
  if (at == open_.end()) at = open_.emplace(file, Open{std::make_unique<rates::RateIndex>(file), {}}).first;
  return at->second;
}

rates::RateIndex& RateFiles::Index(const std::string& file) { return *OpenFile(file).index; }

std::optional<rates::RowRates> RateFiles::FindRates(const std::string& file, const std::string& serviceName,
                                                    const std::string& rowKey, float rowValue) {
  Open& open = OpenFile(file);
  auto at = open.services.find(serviceName);
  // A service missing from the index is kept too, as nothing rather than an empty list, so asking
  // again does not repeat the search.
  if (at == open.services.end()) {
    std::optional<std::vector<Row>> rows;
    if (const std::optional<rates::RateIndex::Entry> service = open.index->Find(serviceName)) {
      // The rows as rates::FindRates reads them: the block from F + 2, never past the file.
      const rates::RateIndex::Block block = open.index->BlockOf(*service);
      rows.emplace();
      std::string record;
      for (std::int64_t r = block.FirstRow(); r <= block.last; ++r) {
        open.index->ReadInto(r, record);
        rows->push_back(Row{rates::RowKey(record), rates::RowBound(record), rates::RowRatesOf(record)});
      }
    }
    at = open.services.emplace(serviceName, std::move(rows)).first;
  }
  if (!at->second) return std::nullopt;
  // The first match in file order wins. Without a key, bounds of 10 and 20 and a value of 15 give
  // the second row; a value above every bound gives nothing.
  for (const Row& row : *at->second)
    if (rowKey.empty() ? rowValue <= row.bound : row.key == rowKey) return row.rates;
  return std::nullopt;
}

int ServiceCount(const std::string& fileName) {
  rates::RateIndex index(fileName);
  return ServiceCount(index);
}

int ServiceCount(rates::RateIndex& index) {
  // Capped first, so that the cast to int cannot change the number.
  return static_cast<int>(std::min<std::int64_t>(index.Count(), std::numeric_limits<int>::max()));
}

ServiceList OfferedServices(const std::string& fileName, int count, bool localCaller) {
  rates::RateIndex index(fileName);
  return OfferedServices(index, count, localCaller);
}

ServiceList OfferedServices(rates::RateIndex& index, int count, bool localCaller) {
  ServiceList list;
  // Entry i stands in record i + 1: a count of 3 reads records 2, 3 and 4.
  for (std::int64_t i = 1; i <= count && i <= index.Count(); ++i) {
    rates::RateIndex::Entry e = index.EntryAt(i + 1);
    if (localCaller || e.mark == "*") {
      list.names.push_back(std::move(e.name));
      list.records.push_back(static_cast<int>(e.record));
    }
  }
  list.servicesInFile = count;
  return list;
}

std::optional<ServiceHeader> ReadServiceHeader(const std::string& fileName, int indexRecord, const std::string& name,
                                               int maxColumn, const std::vector<std::string>& noNoteWords) {
  rates::RateIndex index(fileName);
  return ReadServiceHeader(index, indexRecord, name, maxColumn, noNoteWords);
}

std::optional<ServiceHeader> ReadServiceHeader(rates::RateIndex& index, int indexRecord, const std::string& name,
                                               int maxColumn, const std::vector<std::string>& noNoteWords) {
  const std::optional<rates::RateIndex::Header> header = index.HeaderOf(index.EntryAt(indexRecord));
  // A service without its note record has no rate rows either.
  if (!header || !header->note) return std::nullopt;
  const std::vector<std::string>& fields = header->fields;
  ServiceHeader h;
  h.name = name;
  h.effectiveDate = rates::FormatLongDate(refdata::FieldAt(fields, 0));
  const float column = platform::NumericValue(refdata::FieldAt(fields, 1));
  h.firstSeconds = platform::NumericValue(refdata::FieldAt(fields, 2));
  h.additionalSeconds = platform::NumericValue(refdata::FieldAt(fields, 3));
  h.periodKey = refdata::FieldAt(fields, 4);
  h.note = *header->note;
  if (BeginsWithAny(h.note, noNoteWords)) h.note = "";
  // The display divides by the additional period and indexes the place record by column.
  if (!platform::WholeNumberIn(column, 1, static_cast<float>(maxColumn))) return std::nullopt;
  // NaN < 0 is false, so the finite test is what stops NaN here. A first period of 0 is accepted.
  if (!std::isfinite(h.firstSeconds) || h.firstSeconds < 0) return std::nullopt;
  if (!std::isfinite(h.additionalSeconds) || !(h.additionalSeconds > 0)) return std::nullopt;
  h.column = static_cast<int>(column);
  return h;
}

}  // namespace quotes
