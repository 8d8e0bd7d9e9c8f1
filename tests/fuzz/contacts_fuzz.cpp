// The vCard and CSV readers on any bytes (the first byte picks the reader: even vCard, odd
// CSV): an error and no entries, or entries of thirteen 30-byte fields that each have a
// name or a company; those entries written out and read back are the same entries, and
// written again the same bytes.
#include <cstdint>
#include <string>

#include "directory/contacts_csv.h"
#include "directory/contacts_vcard.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input input(data, size);
  const bool vcard = input.Byte() % 2 == 0;
  const auto readAs = [vcard](std::string_view text) {
    return vcard ? directory::ReadVcards(text) : directory::ReadContactsCsv(text);
  };
  const auto writeAs = [vcard](const std::vector<directory::DirectoryRecord>& entries) {
    return vcard ? directory::WriteVcards(entries) : directory::WriteContactsCsv(entries);
  };
  const directory::ContactsRead read = readAs(input.Rest());
  if (!read.error.empty()) {
    FUZZ_CHECK(read.entries.empty());
    return 0;
  }
  for (const directory::DirectoryRecord& entry : read.entries) {
    for (const std::string& field : entry) FUZZ_CHECK(field.size() == 30);
    FUZZ_CHECK(directory::HasNameOrCompany(entry));
  }
  const std::string written = writeAs(read.entries);
  const directory::ContactsRead again = readAs(written);
  FUZZ_CHECK(again.error.empty() && again.skipped == 0);
  FUZZ_CHECK(again.entries == read.entries);
  FUZZ_CHECK(writeAs(again.entries) == written);
  return 0;
}
