// The directory import's format detection and merge on any bytes: a file read as the
// import reads it (vCard when its first line opens a card, else CSV) merges into a
// directory of its first contacts so that every contact is added, already there or left
// out, the directory keeps every entry it had and never passes its limit, and the same
// contacts merged again add nothing.
#include <cstdint>
#include <string>

#include "contacts/contacts_exchange.h"
#include "contacts/directory_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input in(data, size);
  const std::size_t kept = in.Byte() % 8;  // contacts of the file already in the directory
  const platform::Result<contacts::ContactsRead> read = contacts::ReadContacts(in.Rest());
  if (!read) return 0;
  const std::vector<contacts::DirectoryRecord>& all = read->entries;
  const std::vector<contacts::DirectoryRecord> stored(all.begin(), all.begin() + std::min(kept, all.size()));
  const contacts::Merged merged = contacts::MergeContacts(stored, all);
  FUZZ_CHECK(merged.records.size() <= static_cast<std::size_t>(contacts::kEntryLimit));
  FUZZ_CHECK(merged.added.size() + static_cast<std::size_t>(merged.duplicates) + merged.leftOut.size() == all.size());
  FUZZ_CHECK(merged.records.size() >= stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) FUZZ_CHECK(merged.records[i] == stored[i]);
  for (std::size_t i : merged.added) FUZZ_CHECK(i < all.size() && i >= stored.size());
  const contacts::Merged again = contacts::MergeContacts(merged.records, all);
  FUZZ_CHECK(again.added.empty() && again.records == merged.records);
  return 0;
}
