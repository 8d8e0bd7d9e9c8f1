#pragma once
// The personal directory's file TELODIR3.BIN: 390-byte records of thirteen 30-byte fields,
// the deletion mark, opening a visit (with the one-time conversion of the two older
// layouts or the copy of the delivered TELODIR.DEF) and closing it (compaction).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_lock.h"
#include "platform/record_store.h"
#include "platform/result.h"

namespace contacts {

inline constexpr int kFieldCount = 13;
inline constexpr int kFieldBytes = 30;
inline constexpr int kRecordBytes = kFieldCount * kFieldBytes;
inline constexpr int kEntryLimit = 100;
// No directory of at most 100 entries, nor an older one, comes near this many records: a
// file with more is damaged, and is neither read nor written.
inline constexpr int kRecordLimit = 1000;

inline constexpr const char* kDirectoryFile = "TELODIR3.BIN";
inline constexpr const char* kScratchFile = "TELODIR.TMP";
// The directory delivered with the reference files, copied when the user has none.
inline constexpr const char* kDefaultDirectoryFile = "TELODIR.DEF";

enum Field { kFirstName, kLastName, kCompany, kStreet, kCity, kState, kZip, kPhone, kNote1 };

// The fields' labels on forms and in exported files, in field order.
const std::vector<std::string>& FieldLabels();

// The thirteen fields, each exactly 30 bytes.
using DirectoryRecord = std::array<std::string, kFieldCount>;

// The value cut or padded with blanks to 30 bytes.
std::string FieldBytes(std::string_view value);
// A record from the 13 values of a form (missing ones blank).
DirectoryRecord RecordFromValues(const std::vector<std::string>& values);
// Record bytes (390, or fewer when the text ends early, the rest blank) as fields.
DirectoryRecord RecordFromBytes(std::string_view bytes);
std::string RecordBytes(const DirectoryRecord& record);
// The older layouts: TELODIR2.BIN (240 bytes, fields 1-8 of 30 bytes) and TELODIR.BIN
// (125 bytes, fields 1-8 of 10, 15, 25, 20, 15, 15, 10, 15 bytes); notes blank.
DirectoryRecord RecordFromTelodir2(std::string_view bytes);
DirectoryRecord RecordFromTelodir(std::string_view bytes);

// Listing, searching, printing and compaction see an entry whose Last Name does not begin
// with "*"; adding and sorting reuse a slot whose trimmed Last Name is "*" exactly.
bool IsLiveEntry(const DirectoryRecord& record);
bool IsFreeSlot(const DirectoryRecord& record);
// The trimmed City, ", " when both City and State are there, the trimmed State, a blank
// and the trimmed Zip Code.
std::string CityLine(const DirectoryRecord& record);
// Deleting: the Last Name becomes "*" and 29 blanks; the other fields stay.
void MarkDeleted(DirectoryRecord& record);

// What opening and closing show while they work: a message (mode 0) and the progress bar.
struct Feedback {
  std::function<void(std::string_view)> message;
  std::function<void(float)> progress;
};

// One visit: TELODIR3.BIN locked against other copies of the program and open, its record
// count (slots, deleted ones included) and whether entries were added or deleted.
class DirectoryState {
 public:
  DirectoryState(platform::FileLock lock, platform::RecordStore file);
  std::int64_t RecordCount() const { return count_; }
  bool Modified() const { return modified_; }
  void SetModified() { modified_ = true; }
  // Record k, 1 to the record count.
  DirectoryRecord Read(std::int64_t k) const;
  // Writes record k in place as one whole record; k = record count + 1 appends and raises
  // the count.
  void Write(std::int64_t k, const DirectoryRecord& record);
  // Every record, in file order.
  std::vector<DirectoryRecord> ReadAll() const;
  // Puts these records in the file in place of the old ones, all at once (a stop leaves
  // the old file or the new one); the record count becomes their number.
  void ReplaceAll(const std::vector<DirectoryRecord>& records);

 private:
  platform::FileLock lock_;
  platform::RecordStore file_;
  std::int64_t count_ = 0;
  bool modified_ = false;
};

// Opens the visit, converting TELODIR2.BIN or TELODIR.BIN or copying TELODIR.DEF while
// TELODIR3.BIN holds no record. The problem, while another copy of the program is in the
// directory or when a file holds more than kRecordLimit records, is a message's text ("|"
// between its lines); no file is changed then.
// An import into an empty directory brings the user's own entries, not the sample ones.
enum class DefaultDirectory { kCopy, kLeave };
platform::Result<DirectoryState> OpenDirectory(const Feedback& feedback,
                                               DefaultDirectory defaults = DefaultDirectory::kCopy);
// Ends the visit; after additions or deletions the file is rewritten with the live
// entries only, in their order.
void CloseDirectory(DirectoryState& state, const Feedback& feedback);

}  // namespace contacts
