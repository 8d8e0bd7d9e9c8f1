#include "contacts/contacts_csv.h"

#include <algorithm>

#include "platform/text.h"

namespace contacts {
namespace {

std::string CsvField(const std::string& utf8) {
  if (utf8.find_first_of(",\"") == std::string::npos && (utf8.empty() || utf8[0] != ' ')) return utf8;
  std::string out = "\"";
  for (char c : utf8) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

void AddRow(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + CsvField(fields[i]);
  out += "\r\n";
}

struct Row {
  std::vector<std::string> fields;  // as bytes of the file
  int number;                       // its first line
};

struct Rows {
  std::vector<Row> rows;
  std::string error;
};

// The rows of the file: fields at commas outside double quotes, a doubled quote inside
// quotes standing for one; a line end inside quotes belongs to the field. Blank lines
// hold no row.
Rows SplitRows(const std::vector<ContactLine>& lines) {
  Rows out;
  Row row{{}, 0};
  std::string field;
  bool quoted = false;
  int opened = 0;  // the line of the quote still open
  for (const ContactLine& line : lines) {
    if (!quoted) {
      if (line.text.empty()) continue;
      row = Row{{}, line.number};
    }
    const std::string_view t = line.text;
    for (std::size_t i = 0; i < t.size(); ++i) {
      const char c = t[i];
      if (quoted) {
        if (c != '"') {
          field += c;
        } else if (i + 1 < t.size() && t[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else if (c == ',') {
        row.fields.push_back(std::move(field));
        field.clear();
      } else if (c == '"' && field.empty()) {
        quoted = true;
        opened = line.number;
      } else {
        field += c;
      }
    }
    if (quoted) {
      field += '\n';
      continue;
    }
    row.fields.push_back(std::move(field));
    field.clear();
    out.rows.push_back(std::move(row));
  }
  if (quoted) out.error = "the quoted field begun on line " + std::to_string(opened) + " has no closing quote";
  return out;
}

}  // namespace

std::string WriteContactsCsv(const std::vector<DirectoryRecord>& entries) {
  std::string out;
  AddRow(out, FieldLabels());
  for (const DirectoryRecord& record : entries) {
    std::vector<std::string> fields;
    for (const std::string& field : record) fields.push_back(FieldUtf8(field));
    AddRow(out, fields);
  }
  return out;
}

ContactsRead ReadContactsCsv(std::string_view text) {
  ContactsRead read;
  ContactLines lines = SplitContactLines(text);
  Rows rows = SplitRows(lines.lines);
  read.error = !lines.error.empty() ? lines.error : rows.error;
  if (!read.error.empty()) return read;
  const bool utf8 = IsUtf8(text);
  const auto cell = [utf8](const std::string& bytes) { return Cp437Text(DecodeText(bytes, utf8)); };

  std::vector<int> columnField;  // for each column the field it holds, -1 for none
  bool any = false;
  if (!rows.rows.empty()) {
    for (const std::string& label : rows.rows[0].fields) {
      int field = -1;
      for (std::size_t f = 0; f < FieldLabels().size() && field < 0; ++f) {
        const bool taken = std::find(columnField.begin(), columnField.end(), static_cast<int>(f)) != columnField.end();
        if (!taken && platform::UpperCase(platform::TrimBlanks(cell(label))) == platform::UpperCase(FieldLabels()[f]))
          field = static_cast<int>(f);
      }
      columnField.push_back(field);
      any = any || field >= 0;
    }
  }
  if (!any) {
    read.error =
        "neither vCard nor CSV with a header of the directory's field labels (First Name, Last Name, Company Name ...)";
    return read;
  }
  for (std::size_t r = 1; r < rows.rows.size(); ++r) {
    std::vector<std::string> values(kFieldCount);
    const std::vector<std::string>& fields = rows.rows[r].fields;
    for (std::size_t c = 0; c < fields.size() && c < columnField.size(); ++c)
      if (columnField[c] >= 0) values[static_cast<std::size_t>(columnField[c])] = cell(fields[c]);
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
