// SIGKILL at any moment of compacting or sorting the directory, or of adding or deleting
// a stored lookup, leaves the file as it was before, after the step that writes in place,
// or after the operation: never a part of one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "contacts/contacts_exchange.h"
#include "contacts/directory_file.h"
#include "directory/directory_print.h"
#include "fastlookup/fast_lookup.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/console/keys.h"
#include "support/kill_loop.h"
#include "support/kit_fixture.h"

namespace {

using testing_support::KilledWriter;
using testing_support::TempDir;

// Directory fields and stored lookups have fixed widths, so a longer text is cut and a shorter one
// filled with spaces.
std::string Pad(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

// "" when the file holds one of these contents, else what it holds.
std::string OneOf(const char* name, const std::vector<std::string>& allowed) {
  // Whole contents are compared, so a file of the right length that mixes bytes of two states is
  // still a fault.
  const std::string now = platform::ReadWholeFile(name);
  for (const std::string& whole : allowed)
    if (now == whole) return "";
  return std::string(name) + " of " + std::to_string(now.size()) + " bytes that was never written";
}

const contacts::Feedback kQuiet{[](std::string_view) {}, [](float) {}};

// The file put back as it was before each run, as a copy of the program would write it:
// under its lock, with what killed runs left removed.
void Reset(const char* name, const std::string& bytes) {
  // The lock is held to the end of the function, over both the cleaning and the write, and let go
  // before the operation under test starts.
  const platform::FileLock lock = platform::FileLock::Wait(name);
  lock.RemoveLeftovers();
  platform::ReplaceFile(name, bytes);
}

// 60 entries in reverse order of their names, so that sorting moves every one.
std::string Directory() {
  // An entry is 390 bytes: three fields of 30 and 300 blanks. Entry n of the file, counted from 1,
  // therefore starts at byte 390 * (n - 1).
  std::string out;
  for (int k = 60; k >= 1; --k) {
    out += Pad("F" + std::to_string(k), 30) + Pad("L" + std::to_string(k % 7), 30) + Pad("Co", 30) +
           std::string(300, ' ');
  }
  return out;
}

void CheckLoop(const KilledWriter& writer) {
  auto figures = testing_support::RunKillLoop(writer, testing_support::Kills(40), 0.05);
  EXPECT_EQ(figures.fault, "");
  EXPECT_EQ(figures.kills, testing_support::Kills(40));
  // At least one kill has to land inside a write, or the loop has shown nothing about torn files.
  // Leftovers stay at one or none because Reset removes those of the run before.
  EXPECT_GT(figures.midWrite, 0);
  EXPECT_LE(figures.maxLeftovers, 1);
  std::printf("%d kills, %d inside a write\n", figures.kills, figures.midWrite);
}

TEST(KilledWrites, CompactingTheDirectory) {
  TempDir dir;
  const std::string original = Directory();
  std::string deleted = original;
  // Entry 3 covers bytes 780 to 1169; its second field, at 810, gets the * that marks a deletion.
  // Compacting cuts those 390 bytes out.
  deleted.replace(390 * 2 + 30, 30, Pad("*", 30));
  const std::string compacted = deleted.substr(0, 390 * 2) + deleted.substr(390 * 3);
  // The file has to hold an allowed content before the first run, since a kill may come before
  // Reset has done its work.
  platform::ReplaceFile(contacts::kDirectoryFile, original);
  KilledWriter compaction{[&](int) {
                            Reset(contacts::kDirectoryFile, original);
                            contacts::DirectoryState state = *contacts::OpenDirectory(kQuiet);
                            contacts::DirectoryRecord record = state.Read(3);
                            // The mark is written in place first and the entry is removed when the
                            // modified directory is closed, so a kill between the two leaves
                            // deleted, the third allowed content.
                            contacts::MarkDeleted(record);
                            state.Write(3, record);
                            state.SetModified();
                            contacts::CloseDirectory(state, kQuiet);
                          },
                          [&] { return OneOf(contacts::kDirectoryFile, {original, deleted, compacted}); },
                          contacts::kDirectoryFile};
  CheckLoop(compaction);
}

TEST(KilledWrites, SortingTheDirectory) {
  TempDir dir;
  const std::string original = Directory();
  platform::ReplaceFile(contacts::kDirectoryFile, original);
  std::string sorted;
  {
    contacts::DirectoryState state = *contacts::OpenDirectory(kQuiet);
    for (const auto& record : directory::SortedRecords(state.ReadAll())) sorted += contacts::RecordBytes(record);
  }
  // If the entries were in order already, a sort that did nothing would pass.
  ASSERT_NE(sorted, original);
  KilledWriter sort{[&](int) {
                      Reset(contacts::kDirectoryFile, original);
                      contacts::DirectoryState state = *contacts::OpenDirectory(kQuiet);
                      state.ReplaceAll(directory::SortedRecords(state.ReadAll()));
                    },
                    [&] { return OneOf(contacts::kDirectoryFile, {original, sorted}); }, contacts::kDirectoryFile};
  CheckLoop(sort);
}

TEST(KilledWrites, ImportingContactsIntoTheDirectory) {
  TempDir dir;
  const std::string original = Directory();
  std::string contacts, added;
  for (int k = 1; k <= 30; ++k) {
    contacts += "BEGIN:VCARD\r\nN:Imported" + std::to_string(k) + ";Ann\r\nEND:VCARD\r\n";
    // The vCard gives the family name first, the directory entry the given name; 30 + 30 + 330
    // blanks make up the 390 bytes. Imported entries go after the old ones.
    added += Pad("Ann", 30) + Pad("Imported" + std::to_string(k), 30) + std::string(330, ' ');
  }
  platform::ReplaceFile("in.vcf", contacts);
  platform::ReplaceFile(contacts::kDirectoryFile, original);
  // The import counts as one step: the old entries followed by only some of the thirty new ones
  // would be a fault.
  KilledWriter import{[&](int) {
                        Reset(contacts::kDirectoryFile, original);
                        static_cast<void>(contacts::ImportDirectory("in.vcf"));
                      },
                      [&] { return OneOf(contacts::kDirectoryFile, {original, original + added}); },
                      contacts::kDirectoryFile};
  CheckLoop(import);
}

// 25 stored lookups and the third deleted; 24 and one more added.
TEST(KilledWrites, DeletingOrAddingAStoredLookup) {
  TempDir dir;
  // A stored lookup is 80 bytes, so the third one is bytes 160 to 239; the key c, the third
  // letter, chooses it for deletion.
  auto stored = [](int n) {
    std::string out;
    for (int k = 1; k <= n; ++k) out += Pad("Lookup " + std::to_string(k), 30) + Pad(" " + std::to_string(k), 50);
    return out;
  };
  const display::StoredLookup lookup{1, {4, 311, std::nullopt, std::nullopt},
                                   display::CountedAgainst{true, 8191, "FRMC0"}};
  struct Case {
    const char* what;
    std::string before, keys, after;
    std::function<void(ui::Kit&)> step;
  };
  const std::string full = stored(25), room = stored(24);
  const Case cases[] = {
      {"deleting", full, "c", full.substr(0, 2 * 80) + full.substr(3 * 80), fastlookup::FastDelete},
      {"adding", room, "Chicago" + platform::kEsc, room + fastlookup::FastRecord("CHICAGO", lookup),
       [&](ui::Kit& kit) { fastlookup::FastAdd(kit, lookup); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ReplaceFile(fastlookup::kFastFile, c.before);
    KilledWriter writer{[&](int) {
                          Reset(fastlookup::kFastFile, c.before);
                          // Each run has its own backend and queue of keys, so it does not depend
                          // on how far the run before it got.
                          platform::TestBackend backend;
                          platform::Console console(backend);
                          ui::Kit kit(console);
                          backend.Type(c.keys);
                          c.step(kit);
                        },
                        [&] { return OneOf(fastlookup::kFastFile, {c.before, c.after}); }, fastlookup::kFastFile};
    CheckLoop(writer);
  }
}

}  // namespace
