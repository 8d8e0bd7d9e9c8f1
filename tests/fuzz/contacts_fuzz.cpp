// The vCard and CSV readers on any bytes (the first byte picks the reader: even vCard, odd
// CSV): a problem, or entries of thirteen 30-byte fields that each have a
// name or a company; those entries written out and read back are the same entries, and
// written again the same bytes.
#include <cstdint>
#include <string>

#include "contacts/contacts_csv.h"
#include "contacts/contacts_vcard.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input input(data, size);
  const bool vcard = input.Byte() % 2 == 0;
  const auto readAs = [vcard](std::string_view text) {
    return vcard ? contacts::ReadVcards(text) : contacts::ReadContactsCsv(text);
  };
  const auto writeAs = [vcard](const std::vector<contacts::DirectoryRecord>& entries) {
    return vcard ? contacts::WriteVcards(entries) : contacts::WriteContactsCsv(entries);
  };
  const platform::Result<contacts::ContactsRead> found = readAs(input.Rest());
  if (!found) return 0;
  const contacts::ContactsRead& read = *found;
  for (const contacts::DirectoryRecord& entry : read.entries) {
    for (const std::string& field : entry) FUZZ_CHECK(field.size() == 30);
    FUZZ_CHECK(contacts::HasNameOrCompany(entry));
  }
  const std::string written = writeAs(read.entries);
  const platform::Result<contacts::ContactsRead> again = readAs(written);
  FUZZ_CHECK(again && again->skipped == 0);
  FUZZ_CHECK(again->entries == read.entries);
  FUZZ_CHECK(writeAs(again->entries) == written);
  return 0;
}
