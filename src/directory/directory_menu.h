#pragma once
// The personal directory as the user meets it: the directory menu, adding, deleting,
// finding, listing and modifying entries, the name lists to pick from, and the text in
// which one entry is shown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contacts/directory_file.h"
#include "ui/kit.h"

namespace directory {

// Opening and closing the file with the message box and progress bar of the UI kit.
contacts::Feedback ScreenFeedback(ui::Kit& kit);

// The main menu's DIRECTORY action: one visit, from opening the file to closing it.
void RunDirectory(ui::Kit& kit);

// "DIRECTORY MENU (12 entries)", "DIRECTORY MENU (1 entry)".
std::string DirectoryTitle(std::int64_t recordCount);

struct NameItem {
  std::string name;     // trimmed First Name, a blank, trimmed Last Name (after a blank
                        // when it would begin with "*")
  std::int64_t record;  // its record number
};
using NameList = std::vector<NameItem>;

// The live entries whose 30-byte First or Last Name field holds `filter` (exactly, case
// and padding included; empty: every entry), at most 100, in record order. Shows the
// empty-directory or no-match message when it finds none. Returns the item count.
int BuildNameList(ui::Kit& kit, const contacts::DirectoryState& state, std::string_view filter, NameList& list);

// The entry as a message text: names, company, street, city line, phone, notes.
std::string EntryText(const contacts::DirectoryRecord& record);

}  // namespace directory
