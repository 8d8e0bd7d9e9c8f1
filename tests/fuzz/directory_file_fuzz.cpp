// The personal directory on any bytes: the first byte says which of TELODIR3.BIN,
// TELODIR2.BIN, TELODIR.BIN and TELODIR.DEF the rest is. Opening reads whole records only,
// and as many as the file holds, unless that is more than any directory holds (then the
// file is said to be damaged and left alone); the name lists stop at 100 live entries; the listing ends
// every line with CR LF; sorting keeps every record; deleting every entry and leaving
// leaves an empty directory; the older files and the default are never changed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "contacts/directory_file.h"
#include "directory/directory_menu.h"
#include "directory/directory_print.h"
#include "fuzz/fuzz_support.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EnterScratchFolder();
  fuzzing::Input input(data, size);
  struct Source {
    const char* name;
    std::size_t length;
  };
  static const Source kSources[] = {
      {"TELODIR3.BIN", 390}, {"TELODIR2.BIN", 240}, {"TELODIR.BIN", 125}, {"TELODIR.DEF", 390}};
  const Source& source = kSources[input.Byte() % 4];
  const std::string bytes(input.Rest());
  for (const Source& s : kSources) platform::DeleteFile(s.name);
  fuzzing::WriteFile(source.name, bytes);

  const contacts::Feedback quiet{[](std::string_view) {}, [](float f) { FUZZ_CHECK(f >= 0 && f <= 1); }};
  platform::Result<contacts::DirectoryState> opened = contacts::OpenDirectory(quiet);
  const std::int64_t expected = static_cast<std::int64_t>(bytes.size() / source.length);
  if (expected > contacts::kRecordLimit) {
    // More records than any directory holds: said to be damaged, nothing read or changed.
    FUZZ_CHECK(!opened && opened.Problem().text.find("is damaged") != std::string::npos);
    FUZZ_CHECK(platform::ReadWholeFile(source.name) == bytes);
    return 0;
  }
  FUZZ_CHECK(opened);
  contacts::DirectoryState& state = *opened;
  FUZZ_CHECK(state.RecordCount() == expected);
  FUZZ_CHECK(!state.Modified());
  FUZZ_CHECK(platform::FileLength("TELODIR3.BIN") ==
             (std::string(source.name) == "TELODIR3.BIN" ? static_cast<std::int64_t>(bytes.size()) : expected * 390));
  if (std::string(source.name) != "TELODIR3.BIN") {
    // A file without a whole record is deleted; the others are left as they were.
    const bool kept = expected > 0 || std::string(source.name) == "TELODIR.DEF";
    FUZZ_CHECK(platform::CanOpenForReading(source.name) == kept);
    if (kept) FUZZ_CHECK(platform::ReadWholeFile(source.name) == bytes);
  }

  const std::vector<contacts::DirectoryRecord> records = state.ReadAll();
  int live = 0;
  for (const auto& record : records) {
    for (const std::string& field : record) FUZZ_CHECK(field.size() == 30);
    if (contacts::IsLiveEntry(record)) ++live;
    FUZZ_CHECK(!directory::EntryText(record).empty());
  }

  fuzzing::TestConsole t;
  directory::NameList list;
  const int n = directory::BuildNameList(t.kit, state, "", list);
  FUZZ_CHECK(n == std::min(live, 100) && static_cast<int>(list.size()) == n);
  for (const auto& item : list) FUZZ_CHECK(item.record >= 1 && item.record <= state.RecordCount());

  const std::string listing = directory::DirectoryListing(records, platform::DateTime{});
  FUZZ_CHECK(listing.empty() == (live == 0));
  FUZZ_CHECK(listing.empty() || listing.substr(listing.size() - 2) == "\r\n");

  const std::vector<contacts::DirectoryRecord> sorted = directory::SortedRecords(records);
  FUZZ_CHECK(sorted.size() == records.size());

  for (std::int64_t k = 1; k <= state.RecordCount(); ++k) {
    contacts::DirectoryRecord record = state.Read(k);
    contacts::MarkDeleted(record);
    state.Write(k, record);
  }
  state.SetModified();
  contacts::CloseDirectory(state, quiet);
  FUZZ_CHECK(platform::FileLength("TELODIR3.BIN") == 0);
  return 0;
}
