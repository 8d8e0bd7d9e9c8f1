#include "fastlookup/fast_lookup.h"

#include <algorithm>
#include <optional>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "display/answer_source.h"
#include "refdata/reference_files.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/status_line.h"

namespace fastlookup {
namespace {

std::string Padded(std::string_view text, int bytes) {
  std::string out(text.substr(0, static_cast<std::size_t>(bytes)));
  out.resize(static_cast<std::size_t>(bytes), ' ');
  return out;
}

int StoredCount(std::string_view fileBytes) {
  return static_cast<int>(std::min<std::size_t>(fileBytes.size() / kRecordBytes, kSequenceLimit));
}

// The records offered for playing back and deleting. Reading them needs no right to write:
// a missing file holds none.
std::string StoredBytes() {
  platform::RandomFile file(kFastFile, kRecordBytes);
  std::string bytes;
  const std::int64_t n = std::min<std::int64_t>(file.RecordCount(), kSequenceLimit);
  for (std::int64_t k = 1; k <= n; ++k) bytes += file.Read(k);
  return bytes;
}

// The stored names as a menu; the index chosen, or -1. A name typed with a leading "*" is
// shown after a blank, as the menu would otherwise refuse it and the lookup could be
// neither played back nor deleted.
int PickSequence(ui::Kit& kit, std::string_view title, std::vector<std::string> names) {
  for (std::string& name : names)
    if (name.rfind('*', 0) == 0) name.insert(0, " ");
  return ui::RunMenu(kit, title, names, static_cast<int>(names.size()));
}

// The stored lookups locked against other copies of the program, with what killed
// writers left removed; nothing, after saying so, while another copy holds them.
std::optional<platform::FileLock> LockStored(ui::Kit& kit) {
  std::optional<platform::FileLock> lock = platform::FileLock::TryLock(kFastFile);
  if (!lock) {
    ui::ShowMessage(kit, "The FAST TELO lookups are in use by another copy of TELO.||Please try again later.",
                    ui::MessageMode::kWaitKey);
    return lock;
  }
  lock->RemoveLeftovers(kScratchFile);
  return lock;
}

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// The fifth entry of a lookup that keeps what its positions were counted against: "L" for
// a caller on a local exchange or "N" for one who is not, the files the main menu was
// built from as four hexadecimal digits, then the front end's key ("L1FFFK3Z9Q"). Earlier
// versions read it as a number, 0, in the place of a fourth answer that no front end asks.
std::string CountedEntry(const display::CountedAgainst& counted) {
  std::string out(1, counted.localExchange ? 'L' : 'N');
  for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(counted.available >> shift) & 0xF];
  return Padded(out + counted.key, kEntryBytes);
}

bool IsCountedEntry(std::string_view entry) { return !entry.empty() && (entry[0] == 'L' || entry[0] == 'N'); }

// What a fifth entry of that form says; unreadable when its digits are no mask of the
// files or a blank stands before or inside its key.
display::CountedAgainst ReadCountedEntry(std::string_view entry) {
  display::CountedAgainst counted;
  counted.localExchange = entry[0] == 'L';
  int bits = 0;
  for (std::size_t k = 1; k <= 4; ++k) {
    const char c = k < entry.size() ? entry[k] : ' ';
    const std::size_t digit = kHexDigits.find(c);
    if (digit == std::string_view::npos) return display::CountedAgainst{.readable = false};
    bits = bits * 16 + static_cast<int>(digit);
  }
  if (bits > refdata::Availability::All().Bits()) return display::CountedAgainst{.readable = false};
  counted.available = bits;
  std::string_view key = entry.substr(std::min<std::size_t>(5, entry.size()));
  key = platform::TrimTrailing(key);
  if (key.find(' ') != std::string_view::npos) return display::CountedAgainst{.readable = false};
  counted.key = std::string(key);
  return counted;
}

}  // namespace

std::string FastRecord(std::string_view name, const display::StoredLookup& lookup) {
  // Written as the 4-byte reals the file has always held.
  auto entry = [](const std::optional<display::AnswerValue>& value) {
    return Padded(value ? platform::NumberText(static_cast<float>(*value)) : "", kEntryBytes);
  };
  std::string out = Padded(name, kNameBytes) + entry(lookup.choice);
  for (std::size_t k = 0; k + 1 < lookup.answers.size(); ++k) out += entry(lookup.answers[k]);
  out += lookup.countedAgainst ? CountedEntry(*lookup.countedAgainst) : entry(lookup.answers.back());
  return out;
}

std::vector<std::string> FastNames(std::string_view fileBytes) {
  std::vector<std::string> names;
  const int n = StoredCount(fileBytes);
  for (int k = 0; k < n; ++k) names.emplace_back(fileBytes.substr(static_cast<std::size_t>(k) * kRecordBytes, kNameBytes));
  return names;
}

display::StoredLookup FastEntries(std::string_view fileBytes, int index) {
  const std::string_view record = fileBytes.substr(static_cast<std::size_t>(index) * kRecordBytes, kRecordBytes);
  std::size_t at = kNameBytes;
  auto text = [&]() {
    const std::string_view piece = record.substr(std::min(at, record.size()), kEntryBytes);
    at += kEntryBytes;
    return piece;
  };
  // A number that is no whole one (2.5, 1E+30) was never written here and answers nothing.
  auto number = [](std::string_view piece) -> std::optional<display::AnswerValue> {
    if (platform::TrimBlanks(piece).empty()) return std::nullopt;
    const float value = platform::NumericValue(piece);
    if (!platform::WholeNumberIn(value, -1e15f, 1e15f)) return std::nullopt;
    return static_cast<display::AnswerValue>(value);
  };
  display::StoredLookup lookup;
  lookup.choice = number(text());
  for (std::size_t k = 0; k + 1 < lookup.answers.size(); ++k) lookup.answers[k] = number(text());
  const std::string_view last = text();
  if (IsCountedEntry(last)) {
    lookup.countedAgainst = ReadCountedEntry(last);
  } else {
    lookup.answers.back() = number(last);
  }
  return lookup;
}

void FastAdd(ui::Kit& kit, const display::StoredLookup& lookup) {
  // Said before the name is asked for: a full file would otherwise take the name and keep
  // nothing, and the user would believe the lookup stored.
  if (platform::RandomFile(kFastFile, kRecordBytes).RecordCount() >= kSequenceLimit) {
    ui::ShowMessage(kit, "FAST TELO holds 25 lookups.|One must be deleted before another can be stored.",
                    ui::MessageMode::kWaitKey);
    return;
  }
  const std::string name =
      ui::AskField(kit, "FAST TELO ADD", "Please assign a name to this FAST TELO lookup sequence", "Lookup by this name");
  if (name.empty()) return;
  const std::optional<platform::FileLock> lock = LockStored(kit);
  if (!lock) return;
  // The lookups with the new one replace the file in one step, as a deletion does: a stop
  // halfway leaves them as they were or with the new one, never a part of a record.
  const std::string bytes = StoredBytes();
  if (bytes.size() < static_cast<std::size_t>(kSequenceLimit) * kRecordBytes)
    platform::ReplaceFile(kFastFile, bytes + FastRecord(name, lookup));
}

std::optional<NamedLookup> FastPlayback(ui::Kit& kit) {
  const std::string bytes = StoredBytes();
  const std::vector<std::string> names = FastNames(bytes);
  const int choice = PickSequence(kit, "FAST TELO PLAYBACK MENU", names);
  if (choice < 0) return std::nullopt;
  return NamedLookup{names[static_cast<std::size_t>(choice)], FastEntries(bytes, choice)};
}

void FastDelete(ui::Kit& kit) {
  kit.console.Clear();
  // Held from reading the names to putting the new file in place, so that a lookup that
  // another copy stores meanwhile is never dropped.
  const std::optional<platform::FileLock> lock = LockStored(kit);
  if (!lock) return;
  const std::string bytes = StoredBytes();
  const std::vector<std::string> names = FastNames(bytes);
  const int choice = PickSequence(kit, "FAST-TELO DELETE", names);
  if (choice < 0) return;
  ui::ShowMessage(kit, "Deleting " + ui::Verbatim(names[static_cast<std::size_t>(choice)]) + "...", ui::MessageMode::kShow);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  const int n = static_cast<int>(names.size());
  std::string kept;
  for (int k = 0; k < n; ++k) {
    if (k != choice) kept += bytes.substr(static_cast<std::size_t>(k) * kRecordBytes, kRecordBytes);
    ui::ShowProgress(kit, ui::ProgressStep::Set(static_cast<float>(k + 1) / static_cast<float>(n)));
  }
  // The whole new file replaces the old one in one step; a scratch file that an earlier
  // program left behind went with the lock and is never read.
  platform::ReplaceFile(kFastFile, kept);
}

void RunFastMenu(ui::Kit& kit, display::AnswerSource& answers) {
  const std::vector<std::string> items = {"PLAY BACK a FAST TELO entry", "DELETE a FAST TELO entry"};
  int choice = 0;
  while (choice >= 0) {
    choice = ui::RunMenu(kit, "FAST TELO MENU", items, 2);
    if (choice == 0) {
      const std::optional<NamedLookup> picked = FastPlayback(kit);
      if (picked && picked->lookup.choice) {
        answers.StartPlayback(picked->lookup, platform::TrimBlanks(picked->name));
        choice = -1;
      }
    } else if (choice == 1) {
      FastDelete(kit);
    }
  }
}

}  // namespace fastlookup
