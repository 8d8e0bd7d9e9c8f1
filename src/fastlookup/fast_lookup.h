#pragma once
// FAST TELO: the lookups stored under names of the user's own in FASTTELO.BIN (80-byte
// records: the name in 30 bytes, then the main-menu choice and the four answers of the
// front end in 10 bytes each), stored from the rate display, played back or deleted.
#include <string>
#include <string_view>
#include <vector>

#include "refdata/setup_values.h"
#include "ui/kit.h"

namespace fastlookup {

inline constexpr int kRecordBytes = 80;
inline constexpr int kNameBytes = 30;
inline constexpr int kEntryBytes = 10;
inline constexpr int kSequenceLimit = 25;
inline constexpr const char* kFastFile = "FASTTELO.BIN";
inline constexpr const char* kScratchFile = "FASTTELO.TMP";

// The record of a name and sequence entries 0-4, each cut or padded with blanks.
std::string FastRecord(std::string_view name, const refdata::FastSequence& sequence);
// The names of the first records of the file's bytes (at most 25 whole records), each as
// stored, 30 bytes.
std::vector<std::string> FastNames(std::string_view fileBytes);
// Entries 0-4 of record `index` (from 0) of the file's bytes, as stored (10 bytes each).
void FastEntries(std::string_view fileBytes, int index, refdata::FastSequence& sequence);

// F7 on a rate display: asks for a name and stores the sequence under it, unless the name
// is left empty. With 25 sequences stored it says so instead and asks for nothing.
void FastAdd(ui::Kit& kit, const refdata::FastSequence& sequence);

// The chosen stored sequence in entries 0-4, or empty entries when the user left the menu.
void FastPlayback(ui::Kit& kit, refdata::FastSequence& sequence);

// Lets the user pick a stored sequence and removes it from the file.
void FastDelete(ui::Kit& kit);

// The main menu's FAST action. When the user picked a sequence to play back, `sequence`
// holds it and `mode` is on, and the main menu replays it.
void RunFastMenu(ui::Kit& kit, refdata::FastSequence& sequence, refdata::PlaybackMode& mode);

}  // namespace fastlookup
