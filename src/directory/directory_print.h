#pragma once
// The two directory operations on the whole file: the printed listing and sorting by
// last name.
#include <functional>
#include <string>
#include <vector>

#include "contacts/directory_file.h"
#include "platform/console/backend.h"
#include "ui/kit.h"

namespace directory {

// The listing of the live entries as the printer gets it: lines ended by CR LF, pages of
// nine entries under a head line with the date and time, separated by form feeds.
// `progress` is told k / record count after each record.
std::string DirectoryListing(const std::vector<contacts::DirectoryRecord>& records, const platform::DateTime& now,
                             const std::function<void(float)>& progress = nullptr);

// Asks whether the paper is ready; on yes prints the listing.
void PrintDirectory(ui::Kit& kit, const contacts::DirectoryState& state);

// The records in sorted order: the entries (every slot but the free ones) ordered by the
// 30 bytes of their Last Name, byte by byte, equal names in their former order; then the
// free slots, each the record that stood at that place before, marked free.
std::vector<contacts::DirectoryRecord> SortedRecords(const std::vector<contacts::DirectoryRecord>& records);

// Sorts the file, replacing it whole so that a stop leaves it unsorted or sorted.
void SortDirectory(ui::Kit& kit, contacts::DirectoryState& state);

}  // namespace directory
