#pragma once
// Abbreviations (state and province codes) and their expansions from ABBREV.DAT: a plain
// data file whose first item is the number of pairs, followed by that many pairs of items
// (abbreviation, expansion).
#include <string>
#include <string_view>
#include <vector>

#include "refdata/reference_files.h"

namespace refdata {

inline constexpr const char* kAbbreviationFile = FileName(ReferenceFile::kAbbreviations);

// Filled from ABBREV.DAT at its first use and kept for the run; owned by the shell and
// passed in, so a test starts from a fresh one. Empty means not read yet (or the file
// held no pairs, and then it is read again at the next use).
struct AbbreviationTable {
  std::vector<std::string> abbreviations;
  std::vector<std::string> expansions;
  int count() const { return static_cast<int>(abbreviations.size()); }
};

// The expansion of the first entry whose abbreviation equals `abbreviation` exactly
// (letter case counts), or "". Reads ABBREV.DAT into the table while it holds no pairs;
// a file that cannot be opened is a run-time failure (kFileNotFound when it is missing).
std::string ExpandAbbreviation(AbbreviationTable& table, std::string_view abbreviation);

}  // namespace refdata
