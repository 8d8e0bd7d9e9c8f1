#include "contacts/directory_file.h"

#include <optional>

#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/text.h"

namespace contacts {
namespace {

constexpr const char* kConverting = "CONVERTING TELO DIRECTORY TO NEW FORMAT...";

std::string_view Piece(std::string_view bytes, std::size_t at, std::size_t length) {
  if (at >= bytes.size()) return {};
  return bytes.substr(at, length);
}

platform::Problem Damaged(const char* name) {
  return platform::Problem{0, std::string(name) + " is damaged:|it holds more than " + std::to_string(kRecordLimit) +
                                  " records."};
}

// What an older file gives: its records converted, none when it holds no whole record, or
// the problem when it holds more than any directory could.
using Converted = platform::Result<std::vector<DirectoryRecord>>;

Converted ConvertFile(const char* name, int length, DirectoryRecord (*convert)(std::string_view),
                      const Feedback& feedback) {
  std::vector<DirectoryRecord> records;
  {
    platform::RandomFile old(name, length);
    const std::int64_t n = old.RecordCount();
    if (n > kRecordLimit) return Damaged(name);
    if (n > 0) {
      feedback.message(kConverting);
      feedback.progress(0);
      for (std::int64_t k = 1; k <= n; ++k) {
        records.push_back(convert(old.Read(k)));
        feedback.progress(static_cast<float>(k) / static_cast<float>(n));
      }
    }
  }
  if (records.empty()) {
    // A file of that name without a whole record is of no use to anyone.
    platform::DeleteFile(name);
  }
  return records;
}

Converted CopyDefault(const Feedback& feedback) {
  std::vector<DirectoryRecord> records;
  // The default directory is delivered with the reference files.
  platform::RandomFile def(platform::ReferenceFile(kDefaultDirectoryFile), kRecordBytes);
  const std::int64_t n = def.RecordCount();
  if (n > kRecordLimit) return Damaged(kDefaultDirectoryFile);
  if (n > 0) {
    feedback.message("COPYING DEFAULT TELO DIRECTORY...");
    feedback.progress(0);
    for (std::int64_t k = 1; k <= n; ++k) {
      records.push_back(RecordFromBytes(def.Read(k)));
      feedback.progress(static_cast<float>(k) / static_cast<float>(n + 1));
    }
  }
  feedback.progress(1);
  return records;
}

}  // namespace

const std::vector<std::string>& FieldLabels() {
  static const std::vector<std::string> labels = {
      "First Name", "Last Name", "Company Name", "Street or PO Box", "City",   "State", "Zip Code",
      "Phone Number", "Note 1",  "Note 2",       "Note 3",           "Note 4", "Note 5"};
  return labels;
}

std::string FieldBytes(std::string_view value) {
  std::string out(value.substr(0, kFieldBytes));
  out.resize(kFieldBytes, ' ');
  return out;
}

DirectoryRecord RecordFromValues(const std::vector<std::string>& values) {
  DirectoryRecord record;
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = FieldBytes(i < values.size() ? values[i] : "");
  return record;
}

DirectoryRecord RecordFromBytes(std::string_view bytes) {
  DirectoryRecord record;
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = FieldBytes(Piece(bytes, i * kFieldBytes, kFieldBytes));
  return record;
}

std::string RecordBytes(const DirectoryRecord& record) {
  std::string out;
  out.reserve(kRecordBytes);
  for (const std::string& field : record) out += FieldBytes(field);
  return out;
}

DirectoryRecord RecordFromTelodir2(std::string_view bytes) { return RecordFromBytes(Piece(bytes, 0, 8 * kFieldBytes)); }

DirectoryRecord RecordFromTelodir(std::string_view bytes) {
  static constexpr std::size_t kWidths[8] = {10, 15, 25, 20, 15, 15, 10, 15};
  DirectoryRecord record = RecordFromBytes("");
  std::size_t at = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    record[i] = FieldBytes(Piece(bytes, at, kWidths[i]));
    at += kWidths[i];
  }
  return record;
}

bool IsLiveEntry(const DirectoryRecord& record) { return record[kLastName].rfind('*', 0) != 0; }

bool IsFreeSlot(const DirectoryRecord& record) { return platform::TrimBlanks(record[kLastName]) == "*"; }

std::string CityLine(const DirectoryRecord& record) {
  const std::string city = platform::TrimBlanks(record[kCity]), state = platform::TrimBlanks(record[kState]);
  return city + (!city.empty() && !state.empty() ? ", " : "") + state + " " + platform::TrimBlanks(record[kZip]);
}

void MarkDeleted(DirectoryRecord& record) { record[kLastName] = FieldBytes("*"); }

DirectoryState::DirectoryState(platform::FileLock lock, platform::RecordStore file)
    : lock_(std::move(lock)), file_(std::move(file)), count_(file_.RecordCount()) {}

DirectoryRecord DirectoryState::Read(std::int64_t k) const { return RecordFromBytes(file_.Read(k)); }

void DirectoryState::Write(std::int64_t k, const DirectoryRecord& record) {
  file_.Write(k, RecordBytes(record));
  if (k > count_) count_ = k;
}

std::vector<DirectoryRecord> DirectoryState::ReadAll() const {
  std::vector<DirectoryRecord> records;
  for (std::int64_t k = 1; k <= count_; ++k) records.push_back(Read(k));
  return records;
}

void DirectoryState::ReplaceAll(const std::vector<DirectoryRecord>& records) {
  std::string bytes;
  bytes.reserve(records.size() * kRecordBytes);
  for (const DirectoryRecord& record : records) bytes += RecordBytes(record);
  platform::ReplaceFile(file_.Name(), bytes);
  file_.Reopen();
  count_ = static_cast<std::int64_t>(records.size());
}

platform::Result<DirectoryState> OpenDirectory(const Feedback& feedback, DefaultDirectory defaults) {
  std::optional<platform::FileLock> lock = platform::FileLock::TryLock(kDirectoryFile);
  // Two copies that both rewrote the file would each lose the other's changes.
  if (!lock) return platform::Problem{0, "The TELO directory is in use by another copy of TELO.||Please try again later."};
  // Only the holder of the lock knows that no other copy is half-way through a compaction.
  lock->RemoveLeftovers(kScratchFile);
  DirectoryState state(std::move(*lock), platform::RecordStore(kDirectoryFile, kRecordBytes));
  if (state.RecordCount() > kRecordLimit) return Damaged(kDirectoryFile);
  if (state.RecordCount() > 0) return state;
  // The new file is built whole and then put in place, so that a stop half-way never
  // leaves a directory that holds only some of the old entries.
  Converted converted = ConvertFile("TELODIR2.BIN", 8 * kFieldBytes, RecordFromTelodir2, feedback);
  if (converted && converted->empty()) converted = ConvertFile("TELODIR.BIN", 125, RecordFromTelodir, feedback);
  if (converted && converted->empty() && defaults == DefaultDirectory::kCopy) converted = CopyDefault(feedback);
  if (!converted) return converted.Problem();
  // Nothing to convert and no default to copy leaves the empty directory as it is.
  if (!converted->empty()) state.ReplaceAll(*converted);
  return state;
}

void CloseDirectory(DirectoryState& state, const Feedback& feedback) {
  if (!state.Modified()) return;
  const std::int64_t n = state.RecordCount();
  const auto of = [n](std::int64_t k) { return static_cast<float>(k) / static_cast<float>(n + 3); };
  feedback.message("REPLACING TELO DIRECTORY...");
  feedback.progress(0);
  std::vector<DirectoryRecord> live;
  for (std::int64_t k = 1; k <= n; ++k) {
    DirectoryRecord record = state.Read(k);
    if (IsLiveEntry(record)) live.push_back(std::move(record));
    feedback.progress(of(k));
  }
  feedback.progress(of(n + 1));
  // The scratch file left by an earlier program that stopped while compacting went when
  // the visit began, under the lock: it is never read, the directory itself was whole.
  feedback.progress(of(n + 2));
  state.ReplaceAll(live);
  feedback.progress(1);
}

}  // namespace contacts
