#pragma once
// The tariff files of the long-distance and international services.
//
// A rate file has records of exactly 50 bytes, numbered from 1. Index and header records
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
inline constexpr std::size_t kRateTextArea = 40;  // characters 1-40 of an index or header record

// A record's text area (characters 1-40) and its numbers A and B.
struct RateIndexRecord {
  std::string textArea;
  float a = 0;
  float b = 0;
};
RateIndexRecord ParseIndexRecord(std::string_view record);

// The bytes of a rate file held in memory, for a RateIndex over them.
struct RateFileBytes {
  std::string_view bytes;
};

// The one reader of a rate file: record 1, the index records, the service headers and
// the blocks of rows, for the rate lookup, the offered services, the billing listing and
// the tariff export and import. It reads the file itself while it lives (record by
// record, as a lookup goes) or bytes held in memory; either way a record past the end
// reads as blanks and is never counted as the file's. One index may serve any number of
// lookups in a row.
class RateIndex {
 public:
  explicit RateIndex(const std::string& fileName);
  explicit RateIndex(RateFileBytes bytes);

  // N of record 1 as a whole number, never more than the records after record 1: the
  // services are those of records 2 to Count() + 1.
  std::int64_t Count() const { return count_; }

  // One index record: its service name (field 0), its mark (field 1, "*" for a service
  // offered to every caller), F and C.
  struct Entry {
    std::int64_t record = 0;  // of the index record
    std::string textArea;  // characters 1-40 as written
    std::string name;
    std::string mark;
    float first = 0;  // F, the first header record, as written
    float blockLength = 0;  // C, the records of the block, headers included
  };
  // The index record `record` (2 to Count() + 1).
  Entry EntryAt(std::int64_t record);
  // Every index record, in order.
  std::vector<Entry> Entries();
  // The first service of the index whose name is `name`, compared exactly; read in order.
  std::optional<Entry> Find(const std::string& name);

  // Where a service's records lie, by the one rule every reader keeps: F names a record
  // of the file when it is a whole number from 1 to the file's last record, else the
  // service has no records at all; C counts as its whole part (0 below 1), and the block
  // F to F + C - 1 stops at the file's last record. Rows are the block's records from
  // F + 2.
  struct Block {
    std::int64_t first = 0;   // F; 0 when it names no record of the file
    std::int64_t length = 0;  // C as stated, which may reach past the file's end
    std::int64_t last = -1;   // the block's last record that the file holds
    std::int64_t FirstRow() const { return first + 2; }
  };
  Block BlockOf(const Entry& entry) const;

  // A service's two header records: the fields of record F and the text of F+1, trimmed;
  // nothing when F names no record of the file.
  struct Header {
    std::vector<std::string> fields;  // date YYMMDD, row-key field, first and additional seconds, period key
    std::optional<std::string> note;  // nothing when F is the file's last record
  };
  std::optional<Header> HeaderOf(const Entry& entry);

  // Record r (from 1), 50 bytes, blank-padded past the end of the file.
  std::string Read(std::int64_t record);
  // The same into `out`, reusing its storage along a block.
  void ReadInto(std::int64_t record, std::string& out);
  // Whole records in the file.
  std::int64_t RecordCount() const { return records_; }
  // Records read so far, for figures on how much a search touched.
  std::int64_t RecordsRead() const;

 private:
  void CountServices();

  std::optional<refdata::RecordFile> file_;  // nothing for bytes held in memory
  std::string_view bytes_;
  std::int64_t records_ = 0;
  std::int64_t bytesRecordsRead_ = 0;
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

// The fields of a rate row record: its key (field 0), its upper bound (the field from
// character 3) and its rates (fields 2-7).
std::string RowKey(std::string_view record);
float RowBound(std::string_view record);
RowRates RowRatesOf(std::string_view record);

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
// The same on an index already open, which any number of lookups may share; `stats`
// counts the records this lookup read (record 1 was read when the index was opened).
std::optional<RowRates> FindRates(RateIndex& index, const std::string& serviceName, const std::string& rowKey,
                                 float rowValue, refdata::LookupStats* stats = nullptr,
                                 const refdata::Progress& progress = {});

}  // namespace rates
