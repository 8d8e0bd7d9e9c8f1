// Fixed-length record files on any bytes: a record read is always the record length, the
// file's own bytes where it has them and blanks elsewhere, whatever record number is asked
// for; fields are clipped to the record; the area code readers end on any AREACODE.BIN.
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/text.h"
#include "refdata/area_codes.h"
#include "refdata/record_file.h"

namespace {

void CheckRecords(fuzzing::Input& in, std::string_view file) {
  const int length = 1 + in.Byte() % 64;
  fuzzing::WriteFile("RECORDS.BIN", file);
  refdata::RecordFile records("RECORDS.BIN", length);
  FUZZ_CHECK(records.Length() == static_cast<std::int64_t>(file.size()));
  FUZZ_CHECK(records.RecordCount() == static_cast<std::int64_t>(file.size()) / length);
  const std::int64_t asked[] = {static_cast<std::int64_t>(in.Bits64()), records.RecordCount(),
                                records.RecordCount() + 1, 0, -1, INT64_MIN, INT64_MAX, 1};
  for (std::int64_t r : asked) {
    std::string record = records.Read(r);
    FUZZ_CHECK(record.size() == static_cast<std::size_t>(length));
    // What the file holds there, blank-padded where it ends inside or before the record.
    std::string expected(static_cast<std::size_t>(length), ' ');
    if (r >= 1 && r <= records.RecordCount() + 1) {
      std::string_view bytes = file.substr(static_cast<std::size_t>(r - 1) * length, length);
      expected.replace(0, bytes.size(), bytes);
    }
    FUZZ_CHECK(record == expected);
    const int first = static_cast<std::int8_t>(in.Byte()), width = static_cast<std::int8_t>(in.Byte());
    std::string field = refdata::RecordField(record, first, width);
    FUZZ_CHECK(field.size() <= static_cast<std::size_t>(std::max(width, 0)));
    FUZZ_CHECK(record.find(field) != std::string::npos);
  }
}

void CheckAreaCodes(fuzzing::Input& in, std::string_view file) {
  fuzzing::WriteFile(refdata::kAreaCodeFile, file);
  const float code = static_cast<float>(in.Byte() % 10 * 100 + in.Byte() % 100);
  const std::int64_t usable = refdata::UsableAreaRecords();
  refdata::LookupStats stats;
  std::optional<std::int64_t> first = refdata::FindAreaCode(code, refdata::kAreaCodeFile, &stats);
  // A binary search: a few dozen reads at most.
  FUZZ_CHECK(stats.recordsRead <= 2 * 64 + 2);
  if (!first) return;
  FUZZ_CHECK(*first >= 1 && *first <= usable);
  std::optional<refdata::AreaRecord> fields = refdata::ReadAreaRecord(*first);
  FUZZ_CHECK(fields.has_value() && platform::NumericValue(fields->areaCode) == code);
  refdata::CityList list = refdata::FindCities(*first, in.Byte() % 11, "CA", "H");
  FUZZ_CHECK(static_cast<std::int64_t>(list.cities.size()) <= usable - *first + 1);
  for (const refdata::City& city : list.cities) FUZZ_CHECK(city.record >= *first && city.record <= usable);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EnterScratchFolder();
  fuzzing::Input in(data, size);
  const std::uint8_t mode = in.Byte();
  fuzzing::Input params(data, std::min<std::size_t>(size, 32));
  std::string_view file = in.Rest();
  if (mode & 1) CheckRecords(params, file);
  else CheckAreaCodes(params, file);
  return 0;
}
