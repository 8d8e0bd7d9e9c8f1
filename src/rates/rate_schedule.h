#pragma once
// The tariff files of the long-distance and international services.
//
// A RateFile has records of exactly 50 bytes, numbered from 1. Index and header records
// carry comma-separated fields in characters 1-40 (the text area), a number A in 41-45
// and a number B in 46-50; a rate row is read as one comma-separated line of 50.
//
//   record 1          N, the number of services
//   records 2..N+1    one per service: name (field 0) and the front ends' fields;
//                     A = F, the service's first header record; B = C, its block length
//   record F          effective date YYMMDD, the row-key field, the first and additional
//                     billing periods in seconds, the period key
//   record F+1        a note line ("COMMENT..." for none)
//   records F+2..F+C-1  rate rows: field 0 the row key, the field from character 3 the
//                     upper bound, fields 2-7 the first/additional rates of periods 1-3
//                     in hundredths of a cent per minute
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "refdata/lookup.h"
#include "refdata/record_file.h"

namespace rates {

inline constexpr int kRateRecordLength = 50;

// A record's text area (characters 1-40) and its numbers A and B.
struct RateIndexRecord {
  std::string textArea;
  float a = 0;
  float b = 0;
};
RateIndexRecord ParseIndexRecord(std::string_view record);

// The index of a rate file, the one reader of record 1, the index records and the
// service headers, for the rate lookup, the offered services and the billing listing.
// The file is open while the index lives.
class RateIndex {
 public:
  explicit RateIndex(const std::string& fileName);

  // N of record 1 as a whole number, never more than the records after record 1: the
  // services are those of records 2 to Count() + 1.
  std::int64_t Count() const { return count_; }

  // One index record: its service name (field 0), its mark (field 1, "*" for a service
  // offered to every caller), F and C.
  struct Entry {
    std::int64_t record = 0;  // of the index record
    std::string name;
    std::string mark;
    float first = 0;  // F, the first header record, as written
    float blockLength = 0;  // C, the records of the block, headers included
  };
  // The index record `record` (2 to Count() + 1).
  Entry EntryAt(std::int64_t record);
  // The first service of the index whose name is `name`, compared exactly; read in order.
  std::optional<Entry> Find(const std::string& name);

  // A service's two header records: the fields of record F and the text of F+1, trimmed;
  // nothing when F is not a whole number naming a record of the file.
  struct Header {
    std::vector<std::string> fields;  // date YYMMDD, row-key field, first and additional seconds, period key
    std::optional<std::string> note;  // nothing when F is the file's last record
  };
  std::optional<Header> HeaderOf(const Entry& entry);

  refdata::RecordFile& File() { return file_; }

 private:
  refdata::RecordFile file_;
  std::int64_t count_ = 0;
};

// Fields 2-7 of a rate row: the first and additional rates of periods 1-3, in hundredths
// of a cent per minute.
struct RowRate {
  float first = 0;
  float additional = 0;
  bool operator==(const RowRate&) const = default;
};
using RowRates = std::array<RowRate, 3>;

// A row can be priced when the first rate of period 1 is above 0; a row that reads
// otherwise is not available.
bool RowRatesUsable(const RowRates& rates);

// Finds the service (field 0 of its index record, compared exactly) and the row chosen
// by `rowKey`, or, when the key is empty, the first row whose bound is not below
// `rowValue`, and gives that row's rates, whatever they are; nothing when the service or
// the row is not there (RowRatesUsable says whether they can be priced). Reads the index
// and the block in record order, nothing else, and never past the end of the file. Grows
// `progress` by 1/C for every row of the block of C records passed over, and sets it to 1
// when a row is chosen. LookupRates in dialogs/tariff_lookup.h shows it under its message.
std::optional<RowRates> FindRates(const std::string& fileName, const std::string& serviceName,
                                 const std::string& rowKey, float rowValue, refdata::LookupStats* stats = nullptr,
                                 const refdata::Progress& progress = {});

}  // namespace rates
