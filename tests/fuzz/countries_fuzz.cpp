// The country readers on any INTLCODE.BIN: they end, read only records of the file (a
// binary search a few dozen records long, the name search each country record once), and
// give only records from 2 to the last country record, which is never past the file.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "refdata/countries.h"
#include "dialogs/country_menu.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EnterScratchFolder();
  fuzzing::Input in(data, size);
  const std::uint8_t mode = in.Byte();
  const float code = static_cast<float>(static_cast<std::int16_t>(in.Byte() << 8 | in.Byte()));
  const std::string name(in.Take(mode % 24));
  const std::string_view file = in.Rest();
  fuzzing::WriteFile(refdata::kCountryFile, file);
  const std::int64_t records = static_cast<std::int64_t>(file.size()) / refdata::kCountryRecordLength;

  const std::int64_t last = refdata::LastCountryRecord();
  FUZZ_CHECK(last >= 1 && last <= std::max<std::int64_t>(records, 1));
  auto isCountryRecord = [&](std::int64_t r) { return r >= 2 && r <= last; };

  refdata::LookupStats stats;
  const std::optional<std::int64_t> byCode = refdata::FindCountryCode(code, refdata::kCountryFile, &stats);
  FUZZ_CHECK(!byCode || isCountryRecord(*byCode));
  FUZZ_CHECK(stats.recordsRead <= 64 + 3);

  stats = {};
  const std::vector<refdata::CountryMatch> byName = refdata::FindCountriesByName(name, refdata::kCountryFile, &stats);
  FUZZ_CHECK(stats.recordsRead <= std::max<std::int64_t>(records, 1));  // record 1 is read even when absent
  for (const refdata::CountryMatch& m : byName) FUZZ_CHECK(isCountryRecord(m.record));

  for (std::int64_t first : {byCode.value_or(0), byName.empty() ? 0 : byName.back().record, last, last + 1}) {
    const refdata::CountryCities cities = refdata::FindCountryCities(first);
    FUZZ_CHECK(first + static_cast<std::int64_t>(cities.cities.size()) <= last + 1);
    FUZZ_CHECK(cities.cities.empty() || isCountryRecord(first));
    FUZZ_CHECK(refdata::ReadCountryRecord(first).has_value() == isCountryRecord(first));
  }

  // The interactive forms end on their messages and menus (a key for each).
  fuzzing::TestConsole t;
  try {
    const std::optional<std::int64_t> found =
        mode & 1 ? dialogs::LookupCountryCode(t.kit, code) : dialogs::SelectCountryByName(t.kit, name);
    if (found) {
      FUZZ_CHECK(isCountryRecord(*found));
      const std::optional<std::int64_t> city = dialogs::SelectCountryCity(t.kit, *found);
      FUZZ_CHECK(!city || (*city >= *found && isCountryRecord(*city)));
    }
  } catch (const platform::ScriptExhausted&) {
  }
  return 0;
}
