/*
 * Keeps a personal directory as a file of fixed-length records whose fields are padded to one
 * width. OpenDirectory uses the current file when it holds records; otherwise it tries two older
 * formats in turn, then a default file, and puts the result in place in one step. During a visit
 * DirectoryState reads and writes single records by number, counted from 1, and a deletion marks
 * the last name without moving anything. CloseDirectory later drops the marked records, so record
 * numbers hold until it runs or another caller replaces the whole file.
 */
#include "directory/directory_file.h"

#include <optional>

#include "platform/files.h"
#include "platform/text.h"
#include "ui/message.h"
#include "ui/status_line.h"

namespace directory {
namespace {

constexpr const char* kConverting = "CONVERTING TELO DIRECTORY TO NEW FORMAT...";

// The bound is tested first because substr throws when the start lies past the end. Together with
// FieldBytes this lets a short record read as blank fields.
std::string_view Piece(std::string_view bytes, std::size_t at, std::size_t length) {
  if (at >= bytes.size()) return {};
  return bytes.substr(at, length);
}

// Records 1 to n of an older file converted, or nothing when it holds no whole record.
std::optional<std::vector<DirectoryRecord>> ConvertFile(const char* name, int length,
                                                        DirectoryRecord (*convert)(std::string_view),
                                                        const Feedback& feedback) {
  std::vector<DirectoryRecord> records;
  {
    platform::RandomFile old(name, length);
    const std::int64_t n = old.RecordCount();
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
    return std::nullopt;
  }
  return records;
}

std::vector<DirectoryRecord> CopyDefault(const Feedback& feedback) {
  std::vector<DirectoryRecord> records;
  platform::RandomFile def("TELODIR.DEF", kRecordBytes);
  const std::int64_t n = def.RecordCount();
  if (n > 0) {
    feedback.message("COPYING DEFAULT TELO DIRECTORY...");
    feedback.progress(0);
    for (std::int64_t k = 1; k <= n; ++k) {
      records.push_back(RecordFromBytes(def.Read(k)));
      // Dividing by n + 1 holds the last step back for the end: three records give 0.25, 0.5 and
      // 0.75, then 1 after the loop.
      feedback.progress(static_cast<float>(k) / static_cast<float>(n + 1));
    }
  }
  feedback.progress(1);
  return records;
}

}  // namespace

// Cuts a long value and pads a short one, so a field has exactly kFieldBytes bytes; the offsets in
// RecordFromBytes depend on that.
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

// The older record has the first eight fields in today's widths; the fields after them come out
// blank.
DirectoryRecord RecordFromTelodir2(std::string_view bytes) { return RecordFromBytes(Piece(bytes, 0, 8 * kFieldBytes)); }

DirectoryRecord RecordFromTelodir(std::string_view bytes) {
  // The widths add up to the 125 bytes that OpenDirectory passes for this format. The fields start
  // at 0, 10, 25, 50, 70, 85, 100 and 110.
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

// A last name such as "*X" is neither live nor free: IsLiveEntry looks at the first byte alone,
// while this wants nothing but the star.
bool IsFreeSlot(const DirectoryRecord& record) { return platform::TrimBlanks(record[kLastName]) == "*"; }

// "Reno", "NV" and "89501" give "Reno, NV 89501"; without a state the comma goes too, which leaves
// "Reno 89501".
std::string CityLine(const DirectoryRecord& record) {
  const std::string city = platform::TrimBlanks(record[kCity]), state = platform::TrimBlanks(record[kState]);
  return city + (!city.empty() && !state.empty() ? ", " : "") + state + " " + platform::TrimBlanks(record[kZip]);
}

void MarkDeleted(DirectoryRecord& record) { record[kLastName] = FieldBytes("*"); }

Feedback ScreenFeedback(ui::Kit& kit) {
  return {[&kit](std::string_view text) { ui::ShowMessage(kit, text, ui::MessageMode::kShow); },
          [&kit](float fraction) { ui::ShowProgress(kit, ui::ProgressStep::Set(fraction)); }};
}

DirectoryState::DirectoryState(platform::RecordStore file) : file_(std::move(file)), count_(file_.RecordCount()) {}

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

DirectoryState OpenDirectory(const Feedback& feedback) {
  DirectoryState state(platform::RecordStore(kDirectoryFile, kRecordBytes));
  if (state.RecordCount() > 0) return state;
  // The new file is built whole and then put in place, so that a stop half-way never
  // leaves a directory that holds only some of the old entries.
  std::optional<std::vector<DirectoryRecord>> converted =
      ConvertFile("TELODIR2.BIN", 8 * kFieldBytes, RecordFromTelodir2, feedback);
  // A source is tried only when the one before gave nothing, so entries of two sources are never
  // mixed.
  if (!converted) converted = ConvertFile("TELODIR.BIN", 125, RecordFromTelodir, feedback);
  if (!converted) converted = CopyDefault(feedback);
  if (!converted->empty()) state.ReplaceAll(*converted);
  return state;
}

void CloseDirectory(DirectoryState& state, const Feedback& feedback) {
  if (!state.Modified()) return;
  const std::int64_t n = state.RecordCount();
  // The two steps after the reading loop stay below 1: with seven records the bar stands at 0.7,
  // 0.8 and 0.9 before the file is replaced.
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
  // A scratch file left by an earlier program that stopped while compacting is never
  // read: the directory itself was still whole.
  platform::DeleteFile(kScratchFile);
  feedback.progress(of(n + 2));
  state.ReplaceAll(live);
  feedback.progress(1);
}

}  // namespace directory
