#pragma once
// FAST TELO: the lookups stored under names of the user's own in FASTTELO.BIN (80-byte
// records: the name in 30 bytes, then the main-menu choice and the answers of the front
// end in 10 bytes each, as number text, blank for none, and last what the positions were
// counted against), stored from the rate display, played back or deleted. The one place
// that knows how a lookup is written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/answer_source.h"
#include "ui/kit.h"

namespace fastlookup {

inline constexpr int kRecordBytes = 80;
inline constexpr int kNameBytes = 30;
inline constexpr int kEntryBytes = 10;
inline constexpr int kSequenceLimit = 25;
inline constexpr const char* kFastFile = "FASTTELO.BIN";
inline constexpr const char* kScratchFile = "FASTTELO.TMP";

// The record of a name and a lookup, each text cut or padded with blanks.
std::string FastRecord(std::string_view name, const display::StoredLookup& lookup);
// The names of the first records of the file's bytes (at most 25 whole records), each as
// stored, 30 bytes.
std::vector<std::string> FastNames(std::string_view fileBytes);
// The lookup of record `index` (from 0) of the file's bytes: each 10-byte text that is not
// blank gives the number at its start (0 when there is none, no answer when that number is
// not whole), except a fifth one that begins with "L" or "N", which says what the positions
// were counted against.
display::StoredLookup FastEntries(std::string_view fileBytes, int index);

// F7 on a rate display: asks for a name and stores the sequence under it, unless the name
// is left empty. With 25 sequences stored it says so instead and asks for nothing.
void FastAdd(ui::Kit& kit, const display::StoredLookup& lookup);

// A stored lookup with its name as stored (30 bytes).
struct NamedLookup {
  std::string name;
  display::StoredLookup lookup;
};
// The chosen stored lookup; nothing when the user left the menu.
std::optional<NamedLookup> FastPlayback(ui::Kit& kit);

// Lets the user pick a stored sequence and removes it from the file.
void FastDelete(ui::Kit& kit);

// The main menu's FAST action. When the user picked a lookup with a main-menu choice, the
// answer source plays it back from the main menu on.
void RunFastMenu(ui::Kit& kit, display::AnswerSource& answers);

}  // namespace fastlookup
