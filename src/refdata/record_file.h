#pragma once
// A reference file of fixed-length, blank-padded text records numbered from 1. Each
// reader declares the byte layout of its own records and picks fields out with
// RecordField. A missing file reads as an empty one (no records, every record blank).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data_folder.h"
#include "platform/files.h"

namespace refdata {

class RecordFile {
 public:
  // Reads the reference file `name` where platform::ReferenceFile finds it.
  RecordFile(const std::string& name, int recordLength) : file_(platform::ReferenceFile(name), recordLength) {}

  // Record r (from 1), always recordLength bytes (blanks past the end of the file).
  std::string Read(std::int64_t record) { return file_.Read(record); }
  // The same into `out`, reusing its storage along a scan.
  void ReadInto(std::int64_t record, std::string& out) { file_.ReadInto(record, out); }
  // Whole records in the file (files without a count record derive their size from this).
  std::int64_t RecordCount() const { return file_.RecordCount(); }
  std::int64_t Length() const { return file_.Length(); }
  int RecordLength() const { return file_.RecordLength(); }
  // Records read so far, for figures on how much a search touched.
  std::int64_t RecordsRead() const { return file_.RecordsRead(); }

 private:
  platform::RandomFile file_;
};

// `width` bytes of a record from byte `first` (from 1), untrimmed; clipped at the end of
// the record.
std::string RecordField(std::string_view record, int first, int width);
// The same as a view into `record`, for a scan that compares fields of many records.
std::string_view RecordFieldIn(std::string_view record, int first, int width);

// A count or a record number written in a file: its whole part, or 0 for anything below
// 1 or not a number, so that a loop over it stays empty rather than running wild.
std::int64_t WholeNumber(float value);

}  // namespace refdata
