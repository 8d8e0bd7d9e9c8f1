// The sequential reference files on any bytes: item and line reading, FindSection and
// ListSections end and give only what the file holds; the readers built on them (ABBREV.DAT,
// HOUR.DAT, PFIX619.DAT, PFIXAREA.DAT, MTRX619.DAT, RATES619.DAT) end on any content.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/failure.h"
#include "platform/text.h"
#include "rates/periods.h"
#include "refdata/abbreviations.h"
#include "refdata/local_exchanges.h"
#include "refdata/section_file.h"

namespace {

void CheckItems(std::string_view file) {
  fuzzing::WriteFile("ITEMS.DAT", file);
  refdata::SectionFile items("ITEMS.DAT");
  std::size_t count = 0;
  while (!items.AtEnd()) {
    std::string item = items.ReadItem();
    FUZZ_CHECK(item.find('\n') == std::string::npos);
    FUZZ_CHECK(item.size() <= file.size());
    FUZZ_CHECK(++count <= file.size());  // each item takes at least one byte of the file
  }
  FUZZ_CHECK(items.ReadItem().empty());
  const std::size_t lines = static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')) + 1;
  refdata::SectionFile text("ITEMS.DAT");
  std::size_t read = 0;
  while (!text.AtEnd()) {
    text.ReadLine();
    FUZZ_CHECK(++read <= lines);
  }
  FUZZ_CHECK(text.LinesRead() == static_cast<std::int64_t>(read));
}

void CheckSections(std::string_view file, std::string_view name) {
  fuzzing::WriteFile("SECTIONS.DAT", file);
  refdata::SectionFile sections("SECTIONS.DAT");
  auto header = refdata::FindSection(sections, name);
  if (header) FUZZ_CHECK(!header->empty() && (*header)[0] == name);
  std::vector<std::string> names;
  refdata::ListSections("SECTIONS.DAT", names);
  FUZZ_CHECK(names.size() <= static_cast<std::size_t>(std::count(file.begin(), file.end(), '*')) / 2);
}

// The readers of the reference files: any content ends in a result, nothing, or a
// run-time failure for the fatal-error screen.
void CheckReaders(std::string_view file, std::string_view name) {
  for (const char* reference : {"ABBREV.DAT", "HOUR.DAT", "PFIX619.DAT", "PFIXAREA.DAT", "MTRX619.DAT", "RATES619.DAT"})
    fuzzing::WriteFile(reference, file);
  const float number = platform::NumericValue(name);
  try {
    refdata::AbbreviationTable table;
    refdata::ExpandAbbreviation(table, name);
    rates::FindPeriodText(std::string(name));
    refdata::FindLocalExchange(number);
    refdata::PrefixSearch search = refdata::FindPrefixPair(234, number);
    auto pair = search.Pair();
    if (pair) FUZZ_CHECK(pair->fromCode <= pair->toCode);
    if (pair) refdata::FindExchangeRate(pair->fromCode, pair->toCode);
    refdata::FindLocalTariff(name, number);
    // The name as the caller's area code.
    refdata::FindCallerExchange(name, 436);
    const refdata::PrefixSearch county = refdata::FindCountyPrefixPair("760", 435, number);
    FUZZ_CHECK(!county.from || !county.to || county.Pair());
    // At most one town for each code, and no town twice.
    const std::vector<refdata::CountyExchange> towns = refdata::FindCountyTowns(number);
    for (std::size_t i = 0; i < towns.size(); ++i)
      for (std::size_t j = i + 1; j < towns.size(); ++j)
        FUZZ_CHECK(towns[i].areaCode != towns[j].areaCode &&
                   (towns[i].exchange.code != towns[j].exchange.code ||
                    towns[i].exchange.name != towns[j].exchange.name));
    // Each town offered is the one that pricing takes for its code.
    for (const refdata::CountyExchange& t : towns) {
      const std::string code = platform::TrimBlanks(platform::NumberText(t.areaCode));
      // A caller in 442 is priced on 760's lines; a line of 442 itself is no caller's.
      if (refdata::CountyAreaCode(code) != t.areaCode) continue;
      const std::optional<refdata::LocalExchange> priced = refdata::FindCountyPrefixPair(code, number, number).from;
      FUZZ_CHECK(priced && priced->code == t.exchange.code && priced->name == t.exchange.name);
    }
  } catch (const platform::RuntimeFailure&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EnterScratchFolder();
  fuzzing::Input in(data, size);
  // A name to look for, then the file.
  std::string_view name = in.Take(in.Byte() % 8);
  std::string_view file = in.Rest();
  CheckItems(file);
  CheckSections(file, name);
  CheckReaders(file, name);
  return 0;
}
