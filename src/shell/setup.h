#pragma once
// The caller's setup: TLSETUP.BIN, or the setup dialog when it holds no valid setup.
#include <array>
#include <optional>
#include <string>

#include "shell/session.h"
#include "ui/kit.h"

namespace shell {

inline constexpr const char* kSetupFile = "TLSETUP.BIN";

// The 16 stored records, trimmed text as read (numbers are read with NumericValue).
using SetupRecords = std::array<std::string, 16>;

// The stored setup when the file holds exactly 16 whole records (480-509 bytes).
std::optional<SetupRecords> ReadSetupFile();
// Writes the 16 records of 30 bytes each (a longer value is cut) through a temporary file
// renamed over the old one.
void WriteSetupFile(const SetupRecords& records);

// Fills session.setup from TLSETUP.BIN or the dialog; an empty entry 0 means declined.
void RunSetup(ui::Kit& kit, Session& session);

}  // namespace shell
