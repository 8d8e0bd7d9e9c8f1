#include "contacts/contacts_csv.h"

#include <algorithm>

#include "platform/csv.h"

namespace contacts {
namespace {

constexpr char kEndOfFile = '\x1A';  // what DOS editors put after the last line

// The directory's CSV: a comma between fields, quoted fields that may hold line ends.
constexpr platform::CsvDialect kContactsDialect{.separator = ',', .longestLine = kLongestContactLine + 3};

}  // namespace

std::string WriteContactsCsv(const std::vector<DirectoryRecord>& entries) {
  std::string out = platform::CsvLine(FieldLabels(), ',', "\r\n");
  for (const DirectoryRecord& record : entries) {
    std::vector<std::string> fields;
    for (const std::string& field : record) fields.push_back(FieldUtf8(field));
    out += platform::CsvLine(fields, ',', "\r\n");
  }
  return out;
}

ContactsRead ReadContactsCsv(std::string_view text) {
  ContactsRead read;
  read.error = SplitContactLines(text).error;  // a text file, without overlong lines
  if (!read.error.empty()) return read;
  if (!text.empty() && text.back() == kEndOfFile) text.remove_suffix(1);
  // Blank lines hold no row.
  std::vector<std::vector<std::string>> rows;
  platform::TextBuffer buffer(text);
  platform::CsvReader reader(buffer, kContactsDialect);
  for (platform::CsvRow row; reader.Next(row);) {
    if (row.problem == platform::CsvRow::kQuoteOpen) {
      read.error = "the quoted field begun on line " + std::to_string(row.quoteLine) + " has no closing quote";
      return read;
    }
    if (!row.empty) rows.push_back(std::move(row.fields));
  }
  const bool utf8 = IsUtf8(text);
  const auto cell = [utf8](const std::string& bytes) { return Cp437Text(DecodeText(bytes, utf8)); };

  // For each field of an entry the column that holds it, -1 for none.
  std::vector<int> fieldColumn(FieldLabels().size(), -1);
  if (!rows.empty()) {
    std::vector<std::string> labels;
    for (const std::string& label : rows[0]) labels.push_back(cell(label));
    std::vector<std::vector<std::string_view>> wanted;
    for (const std::string& label : FieldLabels()) wanted.push_back({label});
    fieldColumn = platform::FindColumns(labels, wanted);
  }
  if (std::all_of(fieldColumn.begin(), fieldColumn.end(), [](int c) { return c < 0; })) {
    read.error =
        "neither vCard nor CSV with a header of the directory's field labels (First Name, Last Name, Company Name ...)";
    return read;
  }
  for (std::size_t r = 1; r < rows.size(); ++r) {
    std::vector<std::string> values(kFieldCount);
    const std::vector<std::string>& fields = rows[r];
    for (std::size_t f = 0; f < fieldColumn.size(); ++f) {
      const int c = fieldColumn[f];
      if (c >= 0 && static_cast<std::size_t>(c) < fields.size()) values[f] = cell(fields[static_cast<std::size_t>(c)]);
    }
    DirectoryRecord record = RecordFromValues(values);
    if (HasNameOrCompany(record)) {
      read.entries.push_back(std::move(record));
    } else {
      ++read.skipped;
    }
  }
  return read;
}

}  // namespace contacts
