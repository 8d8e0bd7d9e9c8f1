/*
 * Reads the service index at the front of a rate file: how many services it holds, which of them a
 * caller may be offered, and the header and note of a chosen one. An index entry does not hold the
 * header itself but the record number where it stands, so the record numbers kept with the offered
 * names are what the header reader needs later. Numbers taken from the file are checked against
 * its record count before they are used as positions.
 */
#include "pricing/service_index.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "rates/dates.h"
#include "rates/rate_schedule.h"
#include "refdata/fields.h"
#include "refdata/record_file.h"

namespace pricing {
namespace {

rates::RateIndexRecord IndexRecord(refdata::RecordFile& file, std::int64_t record) {
  return rates::ParseIndexRecord(file.Read(record));
}

// A prefix test: rfind starting at 0 can match only at the very beginning, so a word further
// inside the note does not count. Letter case matters.
bool BeginsWithAny(const std::string& text, const std::vector<std::string>& words) {
  for (const std::string& w : words)
    if (text.rfind(w, 0) == 0) return true;
  return false;
}

}  // namespace

// Both bounds are included. NaN and infinity fail, and so does a fraction such as 2.5, so a value
// that passes can be cast to an integer without losing anything.
bool WholeNumberIn(float value, float low, float high) {
  return std::isfinite(value) && value >= low && value <= high && value == std::floor(value);
}

int ServiceCount(const std::string& fileName) {
  refdata::RecordFile file(fileName, rates::kRateRecordLength);
  const std::int64_t n =
      refdata::WholeNumber(platform::NumericValue(refdata::NextField(IndexRecord(file, 1).textArea, 1).field));
  // Never more services than the file has records for.
  return static_cast<int>(std::min<std::int64_t>(n, file.RecordCount()));
}

ServiceList OfferedServices(const std::string& fileName, int count, bool localCaller) {
  ServiceList list;
  refdata::RecordFile file(fileName, rates::kRateRecordLength);
  // Record 1 holds the count, so service i stands in record i + 1: a count of 3 reads records 2 to
  // 4. The second condition ends the loop early in a shorter file.
  for (std::int64_t i = 1; i <= count && i + 1 <= file.RecordCount(); ++i) {
    const std::string text = IndexRecord(file, i + 1).textArea;
    const refdata::NextFieldResult name = refdata::NextField(text, 1);
    const std::string mark = name.next > 0 ? refdata::NextField(text, name.next).field : "";
    // A local caller gets every service; others get only those whose second field is "*". Both
    // lists grow together, so one position serves for name and record.
    if (localCaller || mark == "*") {
      list.names.push_back(name.field);
      list.records.push_back(static_cast<int>(i + 1));
    }
  }
  list.servicesInFile = count;
  return list;
}

std::optional<ServiceHeader> ReadServiceHeader(const std::string& fileName, int indexRecord, const std::string& name,
                                               int maxColumn, const std::vector<std::string>& noNoteWords) {
  refdata::RecordFile file(fileName, rates::kRateRecordLength);
  const float first = IndexRecord(file, indexRecord).a;
  // The upper bound is one below the record count because the note is read from record f + 1. With
  // 40 records, 39 is the last header position accepted.
  if (!WholeNumberIn(first, 1, static_cast<float>(file.RecordCount() - 1))) return std::nullopt;
  const std::int64_t f = static_cast<std::int64_t>(first);
  const std::vector<std::string> fields = refdata::SplitFields(IndexRecord(file, f).textArea);
  ServiceHeader h;
  h.name = name;
  h.effectiveDate = rates::FormatLongDate(refdata::FieldAt(fields, 0));
  const float column = platform::NumericValue(refdata::FieldAt(fields, 1));
  h.firstSeconds = platform::NumericValue(refdata::FieldAt(fields, 2));
  h.additionalSeconds = platform::NumericValue(refdata::FieldAt(fields, 3));
  h.periodKey = refdata::FieldAt(fields, 4);
  h.note = platform::TrimBlanks(IndexRecord(file, f + 1).textArea);
  if (BeginsWithAny(h.note, noNoteWords)) h.note = "";
  // The display divides by the additional period and indexes the place record by column.
  if (!WholeNumberIn(column, 1, static_cast<float>(maxColumn))) return std::nullopt;
  // A first period of 0 seconds is accepted, while an additional period of 0 is refused.
  if (!std::isfinite(h.firstSeconds) || h.firstSeconds < 0) return std::nullopt;
  if (!std::isfinite(h.additionalSeconds) || !(h.additionalSeconds > 0)) return std::nullopt;
  h.column = static_cast<int>(column);
  return h;
}

}  // namespace pricing
