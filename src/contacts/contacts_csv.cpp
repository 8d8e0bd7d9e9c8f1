#include "contacts/contacts_csv.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/csv.h"
#include "platform/text.h"

namespace contacts {
namespace {

constexpr char kEndOfFile = '\x1A';  // what DOS editors put after the last line
// A quoted field that runs on over more lines than this is a quote left open: no
// contact's note is that long, and the rows it swallowed would be lost in silence.
constexpr int kLongestQuotedLines = 100;

// The directory's CSV: a comma between fields, quoted fields that may hold line ends.
constexpr platform::CsvDialect kContactsDialect{.separator = ',', .longestLine = kLongestContactLine + 3};

// What a column of a header holds.
enum class Part {
  kNone,      // no field of the directory: its values are named as ignored
  kQuiet,     // a label, a type or a copy of other columns: nothing of its own
  kFirst, kMiddle, kLast, kTitle, kSuffix, kFullName, kCompany,
  kStreet, kStreetMore, kPoBox, kCity, kState, kZip, kAddressLabel, kAddressWhole,
  kPhone, kPhoneLabel, kNote, kNotes,
};

struct Column {
  Part part = Part::kNone;
  std::string group;       // the address or phone it belongs to ("ADDRESS 1", "HOME", "PHONE 2")
  int note = 0;            // kNote: the note field, 0-4
  bool preferred = false;  // a phone column that is the preferred one by its name
  bool mobile = false;
};

bool Within(const std::string& key, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&key](const char* n) { return key == n; });
}

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "ADDRESS 1 - CITY" as its group "ADDRESS 1" and its part "CITY"; nothing without " - ".
bool Numbered(const std::string& key, std::string& group, std::string& part) {
  const std::size_t dash = key.find(" - ");
  if (dash == std::string::npos) return false;
  group = key.substr(0, dash);
  part = key.substr(dash + 3);
  return true;
}

// A column's part by its whole name, or by the end of a name that begins with its group.
struct PartName {
  Part part;
  std::vector<std::string_view> names;
};

// The columns of the two common address books' exports (a web mail service's "Address 1 -
// City", "Phone 1 - Value"; a desktop mail program's "Business City", "Mobile Phone"),
// their older and plainer variants, and the directory's own labels; the first that names a
// column is its part.
const std::vector<PartName> kPlainNames = {
    {Part::kFirst, {"FIRST NAME", "GIVEN NAME", "FIRSTNAME", "FORENAME"}},
    {Part::kMiddle, {"MIDDLE NAME", "ADDITIONAL NAME"}},
    {Part::kLast, {"LAST NAME", "FAMILY NAME", "SURNAME", "LASTNAME"}},
    {Part::kTitle, {"TITLE", "NAME PREFIX", "PREFIX"}},
    {Part::kSuffix, {"SUFFIX", "NAME SUFFIX"}},
    {Part::kFullName, {"NAME", "FULL NAME", "DISPLAY NAME"}},
    {Part::kCompany, {"COMPANY NAME", "COMPANY", "ORGANIZATION", "ORGANIZATION NAME", "ORGANIZATION 1 - NAME"}},
    {Part::kStreet, {"STREET OR PO BOX", "STREET", "ADDRESS"}},
    {Part::kCity, {"CITY"}},
    {Part::kState, {"STATE", "REGION", "PROVINCE"}},
    {Part::kZip, {"ZIP CODE", "ZIP", "POSTAL CODE", "ZIPCODE"}},
    {Part::kNotes, {"NOTES", "NOTE"}},
};
// "Address 1 - City": the part after the dash of an address group.
const std::vector<PartName> kAddressParts = {
    {Part::kStreet, {"STREET"}},
    {Part::kStreetMore, {"EXTENDED ADDRESS"}},
    {Part::kPoBox, {"PO BOX"}},
    {Part::kCity, {"CITY"}},
    {Part::kState, {"REGION"}},
    {Part::kZip, {"POSTAL CODE"}},
    {Part::kAddressLabel, {"LABEL", "TYPE"}},
    {Part::kAddressWhole, {"FORMATTED"}},
};
// "Phone 1 - Value".
const std::vector<PartName> kPhoneParts = {
    {Part::kPhone, {"VALUE"}},
    {Part::kPhoneLabel, {"LABEL", "TYPE"}},
};
// "Business City": what follows the place of an address.
const std::vector<PartName> kPlaceParts = {
    {Part::kStreet, {" STREET"}},
    {Part::kStreetMore, {" STREET 2", " STREET 3"}},
    {Part::kPoBox, {" ADDRESS PO BOX"}},
    {Part::kCity, {" CITY"}},
    {Part::kState, {" STATE"}},
    {Part::kZip, {" POSTAL CODE"}},
};

// The part of the first row of `table` that names `key`, or nothing.
std::optional<Part> PartOf(std::string_view key, const std::vector<PartName>& table) {
  for (const PartName& row : table)
    if (std::find(row.names.begin(), row.names.end(), key) != row.names.end()) return row.part;
  return std::nullopt;
}

Column Classify(const std::string& header) {
  const std::string key = platform::UpperTrimmed(header);
  Column c;
  const auto is = [&c](Part part, std::string group = "") {
    c.part = part;
    c.group = std::move(group);
    return c;
  };
  if (const std::optional<Part> part = PartOf(key, kPlainNames)) return is(*part);
  for (int n = 1; n <= 5; ++n)
    if (key == "NOTE " + std::to_string(n)) {
      c.note = n - 1;
      return is(Part::kNote);
    }
  std::string group, part;
  if (Numbered(key, group, part)) {
    const bool address = group.rfind("ADDRESS ", 0) == 0, phone = group.rfind("PHONE ", 0) == 0;
    if (address || phone) {
      if (const std::optional<Part> p = PartOf(part, address ? kAddressParts : kPhoneParts)) return is(*p, group);
    }
    // The kind of an e-mail address, a website, an event: nothing without its value.
    if (part == "LABEL" || part == "TYPE") return is(Part::kQuiet);
    return c;
  }
  for (const char* place : {"BUSINESS", "HOME", "OTHER"}) {
    const std::string p = place;
    if (key.rfind(p, 0) != 0) continue;
    if (const std::optional<Part> found = PartOf(std::string_view(key).substr(p.size()), kPlaceParts)) return is(*found, p);
  }
  if (Within(key, {"PHONE NUMBER", "PHONE", "TELEPHONE", "MOBILE", "CELL", "PAGER", "CALLBACK"}) ||
      EndsWith(key, " PHONE") || EndsWith(key, " PHONE 2")) {
    c.mobile = key.find("MOBILE") != std::string::npos || key.find("CELL") != std::string::npos;
    c.preferred = key == "PRIMARY PHONE";
    return is(Part::kPhone, key);
  }
  // Written for every contact from what other columns hold: the kind of an address, the
  // initials and the sorting form of the names.
  if (Within(key, {"E-MAIL TYPE", "E-MAIL 2 TYPE", "E-MAIL 3 TYPE", "E-MAIL DISPLAY NAME", "E-MAIL 2 DISPLAY NAME",
                   "E-MAIL 3 DISPLAY NAME", "INITIALS", "FILE AS"}))
    return is(Part::kQuiet);
  return c;
}

// What an address book writes in a column that holds nothing of this contact's own.
bool Placeholder(const std::string& header, const std::string& value) {
  static const std::map<std::string, std::string> kEmpty = {
      {"BIRTHDAY", "0/0/00"}, {"ANNIVERSARY", "0/0/00"}, {"GENDER", "UNSPECIFIED"},
      {"PRIORITY", "NORMAL"}, {"SENSITIVITY", "NORMAL"}, {"PRIVATE", "FALSE"},
      // The web mail service's group of every contact.
      {"LABELS", "* MYCONTACTS"}, {"GROUP MEMBERSHIP", "* MY CONTACTS"}};
  const auto it = kEmpty.find(platform::UpperTrimmed(header));
  return it != kEmpty.end() && platform::UpperTrimmed(value) == it->second;
}

// A label that marks the preferred one of several: "* Mobile", "Preferred", "pref".
bool PreferredLabel(const std::string& label) {
  const std::string key = platform::UpperTrimmed(label);
  return (!key.empty() && key[0] == '*') || key.find("PREF") != std::string::npos ||
         key.find("PRIMARY") != std::string::npos;
}

bool MobileLabel(const std::string& label) {
  const std::string key = platform::UpperTrimmed(label);
  return key.find("MOBILE") != std::string::npos || key.find("CELL") != std::string::npos;
}

// A cell that a spreadsheet would take for a formula, or one that looks like such a cell
// guarded already: written behind an apostrophe, which the reader takes off again.
bool NeedsGuard(std::string_view text) {
  if (text.empty()) return false;
  if (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@') return true;
  return text[0] == '\'' && NeedsGuard(text.substr(1));
}

std::string Unguarded(std::string text) {
  if (!text.empty() && text[0] == '\'' && NeedsGuard(std::string_view(text).substr(1))) text.erase(0, 1);
  return text;
}

// The parts that are not blank, as they are, `between` between them.
std::string Join(std::initializer_list<std::string> parts, const char* between) {
  std::string out;
  for (const std::string& p : parts)
    if (!platform::TrimBlanks(p).empty()) out += (out.empty() ? "" : between) + p;
  return out;
}

// One row as a contact, by the columns of the header.
class RowReader {
 public:
  RowReader(const std::vector<Column>& columns, const std::vector<std::string>& headers, bool utf8)
      : columns_(columns), headers_(headers), utf8_(utf8) {}

  void Read(const std::vector<std::string>& fields, ContactsRead& read) {
    // Each cell's text, and whether it was put in the entry.
    std::vector<std::string> cells(columns_.size());
    std::vector<bool> used(columns_.size(), false);
    for (std::size_t c = 0; c < columns_.size() && c < fields.size(); ++c)
      cells[c] = Unguarded(Cp437Text(DecodeText(fields[c], utf8_)));
    const auto has = [&cells](std::size_t c) { return !platform::TrimBlanks(cells[c]).empty(); };
    const auto take = [&](Part part) {
      std::string out;
      for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].part == part && has(c) && out.empty()) {
          out = cells[c];
          used[c] = true;
        }
      return out;
    };

    std::string first = Join({take(Part::kTitle), take(Part::kFirst), take(Part::kMiddle)}, " ");
    std::string last = Join({take(Part::kLast), take(Part::kSuffix)}, " ");
    const std::string company = take(Part::kCompany);
    const std::string full = take(Part::kFullName);
    if (first.empty() && last.empty() && platform::TrimBlanks(full) != platform::TrimBlanks(company)) {
      const SplitName split = SplitFullName(full);
      first = split.first;
      last = split.last;
    }
    const Address address = TakeAddress(cells, used);
    std::string otherNumbers;  // of the cell of the number kept
    const std::string phone = TakePhone(cells, used, otherNumbers);
    std::vector<std::string> ignored;  // told only for a contact that is kept
    if (!otherNumbers.empty()) ignored.push_back(otherNumbers);
    std::vector<std::string> notes;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (columns_[c].part != Part::kNote) continue;
      if (notes.size() <= static_cast<std::size_t>(columns_[c].note)) notes.resize(columns_[c].note + 1);
      notes[columns_[c].note] = cells[c];
      used[c] = true;
    }
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (columns_[c].part != Part::kNotes || !has(c)) continue;
      used[c] = true;
      for (const std::string& l : Lines(fields[c])) notes.push_back(l);
    }
    int unheld = 0;  // in the values kept
    for (std::size_t c = 0; c < columns_.size() && c < fields.size(); ++c)
      if (used[c]) Cp437Text(DecodeText(fields[c], utf8_), &unheld);
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const Part part = columns_[c].part;
      if (used[c] || !has(c) || part == Part::kQuiet || part == Part::kPhoneLabel || part == Part::kAddressLabel ||
          part == Part::kAddressWhole || part == Part::kFullName || Placeholder(headers_[c], cells[c]))
        continue;
      ignored.push_back(platform::TrimBlanks(headers_[c]));
    }
    Losses lost;
    DirectoryRecord record = ContactEntry(
        {first, last, company, address.street, address.city, address.state, address.zip, phone}, notes, unheld,
        lost);
    if (HasNameOrCompany(record)) {
      for (const std::string& name : ignored) lost.Ignore(name);
      read.Keep(std::move(record), lost);
    } else {
      ++read.skipped;
    }
  }

 private:
  struct Address {
    std::string street, city, state, zip;
  };

  // The lines of a cell that may hold several (the notes), each as directory text.
  std::vector<std::string> Lines(const std::string& bytes) const {
    std::vector<std::string> lines;
    const std::u32string text = DecodeText(bytes, utf8_);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
      lines.push_back(Cp437Text(std::u32string_view(text).substr(start, i - start)));
      if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
    if (!lines.empty()) lines.front() = Unguarded(lines.front());
    return lines;
  }

  // The one address the entry keeps: the one labelled preferred, else the first that holds
  // anything; its street with its further lines and PO box.
  Address TakeAddress(const std::vector<std::string>& cells, std::vector<bool>& used) const {
    std::vector<std::string> groups;
    std::string chosen;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const Part p = columns_[c].part;
      const bool data = p == Part::kStreet || p == Part::kStreetMore || p == Part::kPoBox || p == Part::kCity ||
                        p == Part::kState || p == Part::kZip || p == Part::kAddressWhole;
      if (data && !platform::TrimBlanks(cells[c]).empty() &&
          std::find(groups.begin(), groups.end(), columns_[c].group) == groups.end())
        groups.push_back(columns_[c].group);
      if (p == Part::kAddressLabel && chosen.empty() && PreferredLabel(cells[c])) chosen = columns_[c].group;
    }
    if (chosen.empty() || std::find(groups.begin(), groups.end(), chosen) == groups.end()) {
      if (groups.empty()) return {};
      chosen = groups.front();
    }
    std::string street, more, box, whole;
    Address a;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (columns_[c].group != chosen) continue;
      const std::string& cell = cells[c];
      switch (columns_[c].part) {
        case Part::kStreet: street = Join({street, cell}, ", "); break;
        case Part::kStreetMore: more = Join({more, cell}, ", "); break;
        case Part::kPoBox: box = cell; break;
        case Part::kCity: a.city = cell; break;
        case Part::kState: a.state = cell; break;
        case Part::kZip: a.zip = cell; break;
        case Part::kAddressWhole: whole = cell; break;
        default: continue;
      }
      used[c] = true;
    }
    a.street = Join({street, more, box}, ", ");
    // An address given only as its printed form keeps that form.
    if (a.street.empty() && a.city.empty() && a.state.empty() && a.zip.empty()) a.street = whole;
    return a;
  }

  // The one number the entry keeps: the one marked preferred, else a mobile one, else the
  // first. A cell may hold several, " ::: " between them.
  std::string TakePhone(const std::vector<std::string>& cells, std::vector<bool>& used, std::string& extra) const {
    struct Candidate {
      std::size_t column;
      std::string number;
      int rank;
    };
    std::vector<Candidate> candidates;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (columns_[c].part != Part::kPhone) continue;
      std::string label;
      for (std::size_t l = 0; l < columns_.size(); ++l)
        if (columns_[l].part == Part::kPhoneLabel && columns_[l].group == columns_[c].group) label = cells[l];
      const int rank = columns_[c].preferred || PreferredLabel(label) ? 0 : columns_[c].mobile || MobileLabel(label) ? 1 : 2;
      std::string rest = cells[c];
      for (std::size_t at; !rest.empty();) {
        at = rest.find(":::");
        const std::string number = platform::TrimBlanks(rest.substr(0, at));
        if (!number.empty()) candidates.push_back({c, number, rank});
        rest = at == std::string::npos ? "" : rest.substr(at + 3);
      }
    }
    if (candidates.empty()) return "";
    const Candidate* best = &candidates.front();
    for (const Candidate& k : candidates)
      if (k.rank < best->rank) best = &k;
    used[best->column] = true;
    for (const Candidate& k : candidates)
      if (&k != best && k.column == best->column) {
        extra = platform::TrimBlanks(headers_[k.column]) + " (its other numbers)";
        break;
      }
    return best->number;
  }

  const std::vector<Column>& columns_;
  const std::vector<std::string>& headers_;
  bool utf8_;
};

}  // namespace

std::string WriteContactsCsv(const std::vector<DirectoryRecord>& entries) {
  std::string out = platform::CsvLine(FieldLabels(), ',', "\r\n");
  for (const DirectoryRecord& record : entries) {
    std::vector<std::string> fields;
    for (const std::string& field : record) {
      const std::string text = FieldUtf8(field);
      fields.push_back(NeedsGuard(text) ? "'" + text : text);
    }
    out += platform::CsvLine(fields, ',', "\r\n");
  }
  return out;
}

platform::Result<ContactsRead> ReadContactsCsv(std::string_view text) {
  // A text file, without overlong lines.
  if (const platform::Result<std::vector<ContactLine>> lines = SplitContactLines(text); !lines) return lines.Problem();
  if (!text.empty() && text.back() == kEndOfFile) text.remove_suffix(1);
  // Blank lines hold no row.
  std::vector<std::vector<std::string>> rows;
  platform::TextBuffer buffer(text);
  platform::CsvReader reader(buffer, kContactsDialect);
  for (platform::CsvRow row; reader.Next(row);) {
    if (row.problem == platform::CsvRow::kQuoteOpen)
      return platform::Problem{
          0, "the quoted field begun on line " + std::to_string(row.quoteLine) + " has no closing quote", row.quoteLine};
    for (const std::string& field : row.fields)
      if (std::count(field.begin(), field.end(), '\n') >= kLongestQuotedLines)
        return platform::Problem{0,
                                 "a quoted field of the row on line " + std::to_string(row.line) +
                                     " runs on over more than " + std::to_string(kLongestQuotedLines) +
                                     " lines (a quote left open?)",
                                 row.line};
    if (!row.empty) rows.push_back(std::move(row.fields));
  }
  const bool utf8 = IsUtf8(text);

  std::vector<std::string> headers;
  std::vector<Column> columns;
  if (!rows.empty())
    for (const std::string& label : rows[0]) {
      headers.push_back(Cp437Text(DecodeText(label, utf8)));
      columns.push_back(Classify(headers.back()));
    }
  const bool known = std::any_of(columns.begin(), columns.end(),
                                 [](const Column& c) { return c.part != Part::kNone && c.part != Part::kQuiet; });
  if (!known)
    return platform::Problem{
        0, "neither vCard nor CSV with a header of the directory's field labels (First Name, Last Name, Company Name ...)"};
  ContactsRead read;
  RowReader row(columns, headers, utf8);
  for (std::size_t r = 1; r < rows.size(); ++r) row.Read(rows[r], read);
  return read;
}

}  // namespace contacts
