#pragma once
// The directory as comma-separated values, for a spreadsheet or another address book: a
// header row of the field labels ("First Name", "Last Name" ... "Note 5"), then a row for
// each live entry, in UTF-8 with CR LF line ends. A field is quoted when it holds a comma,
// a double quote or a leading blank.
//
// Read back from any such file: the columns are found by their labels in the header (in
// any order and case; other columns are passed over), quoted fields may hold commas,
// doubled quotes and line ends; UTF-8, or Windows-1252 when the file is not UTF-8.
#include <string>
#include <string_view>
#include <vector>

#include "contacts/contacts_text.h"

namespace contacts {

std::string WriteContactsCsv(const std::vector<DirectoryRecord>& entries);
// The contacts of a CSV file; a problem, with the line it is on, when its header names no
// field of the directory, a quoted field has no closing quote, or the file is binary or
// has an overlong line.
platform::Result<ContactsRead> ReadContactsCsv(std::string_view text);

}  // namespace contacts
