#include "contacts/contacts_exchange.h"

#include <algorithm>

#include "contacts/contacts_csv.h"
#include "contacts/contacts_vcard.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/text.h"
#include "refdata/phone_number.h"

namespace contacts {
namespace {


// The live entries of TELODIR3.BIN, read without taking the directory from a visit.
std::vector<DirectoryRecord> LiveEntries() {
  platform::RandomFile file(kDirectoryFile, kRecordBytes);
  if (file.RecordCount() > kRecordLimit)
    throw platform::RuntimeFailure(platform::FailureCode::kPathFileAccessError, std::string(kDirectoryFile) + " is damaged: it holds more than " +
                                                 std::to_string(kRecordLimit) + " records");
  std::vector<DirectoryRecord> live;
  for (std::int64_t k = 1; k <= file.RecordCount(); ++k) {
    DirectoryRecord record = RecordFromBytes(file.Read(k));
    if (IsLiveEntry(record)) live.push_back(std::move(record));
  }
  return live;
}

// A message of the directory's own, one line of text.
std::string OneLine(std::string_view message) {
  std::string out;
  for (char c : message) {
    if (c != '|') {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  return out;
}

bool EndsWith(std::string_view name, std::string_view suffix) {
  return name.size() >= suffix.size() && platform::UpperCase(name.substr(name.size() - suffix.size())) == suffix;
}

}  // namespace

std::optional<ContactFormat> FormatOfName(std::string_view name) {
  if (EndsWith(name, ".VCF") || EndsWith(name, ".VCARD")) return ContactFormat::kVcard;
  if (EndsWith(name, ".CSV")) return ContactFormat::kCsv;
  return std::nullopt;
}

platform::Result<Exported> DirectoryContacts(ContactFormat format) {
  try {
    const std::vector<DirectoryRecord> live = LiveEntries();
    return Exported{static_cast<int>(live.size()),
                    format == ContactFormat::kVcard ? WriteVcards(live) : WriteContactsCsv(live)};
  } catch (const platform::RuntimeFailure& f) {
    return platform::Problem{0, f.what()};
  }
}

platform::Result<Exported> ExportDirectory(const std::string& path, ContactFormat format) {
  platform::Result<Exported> result = DirectoryContacts(format);
  if (!result) return result;
  try {
    platform::ReplaceFile(path, result->text);
  } catch (const platform::RuntimeFailure& f) {
    return platform::Problem{0, f.what()};
  }
  result->text.clear();
  return result;
}

platform::Result<ContactsRead> ReadContacts(std::string_view bytes, std::optional<ContactFormat> format) {
  if (!format) format = LooksLikeVcard(bytes) ? ContactFormat::kVcard : ContactFormat::kCsv;
  return *format == ContactFormat::kVcard ? ReadVcards(bytes) : ReadContactsCsv(bytes);
}

namespace {

std::string NameKey(const std::string& field) { return platform::UpperCase(platform::TrimBlanks(field)); }

// A number as the one parser of a dialled number reads it, so that the ways people write
// one number are one number: +1 (212) 555-1234 and 1-212-555-1234, 011 52 844 ... and
// +52 844 ..., x5 and ext. 5. A text it reads as no whole number (a name, a short code) is
// compared by its letters and digits.
std::string NumberKey(const std::string& field) {
  const refdata::PhoneNumber number = refdata::ParsePhoneNumber(field);
  std::string key;
  if (number.Abroad()) {
    key = "+" + number.abroad;
  } else if (!number.prefix.empty() && !number.lineNumber.empty()) {
    key = number.areaCode + "-" + number.prefix + "-" + number.lineNumber;
  }
  if (!key.empty()) return number.extension.empty() ? key : key + " x" + number.extension;
  for (char c : field)
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
      key += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return key;
}

// What SameEntry compares of an entry, made once per entry: a merge compares each contact
// with every entry kept, and reading a number is the dear part.
struct EntryKey {
  std::string first, last, company, number;
};

EntryKey KeyOf(const DirectoryRecord& r) {
  return {NameKey(r[kFirstName]), NameKey(r[kLastName]), NameKey(r[kCompany]), NumberKey(r[kPhone])};
}

bool SameKey(const EntryKey& a, const EntryKey& b) {
  const bool named = !a.first.empty() || !a.last.empty();
  return a.first == b.first && a.last == b.last && (named || a.company == b.company) && a.number == b.number;
}

}  // namespace

bool SameEntry(const DirectoryRecord& a, const DirectoryRecord& b) { return SameKey(KeyOf(a), KeyOf(b)); }

Merged MergeContacts(const std::vector<DirectoryRecord>& stored, const std::vector<DirectoryRecord>& contacts) {
  Merged merged;
  std::vector<EntryKey> keys;  // of merged.records, place for place
  for (const DirectoryRecord& record : stored)
    if (IsLiveEntry(record)) {
      merged.records.push_back(record);
      keys.push_back(KeyOf(record));
    }
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    const DirectoryRecord& contact = contacts[i];
    const EntryKey key = KeyOf(contact);
    // The same file imported again, or a contact that stands twice in it, adds nothing twice.
    if (std::any_of(keys.begin(), keys.end(), [&key](const EntryKey& k) { return SameKey(k, key); })) {
      ++merged.duplicates;
    } else if (merged.records.size() < static_cast<std::size_t>(kEntryLimit)) {
      merged.records.push_back(contact);
      keys.push_back(key);
      merged.added.push_back(i);
    } else {
      merged.leftOut.push_back(contact);
    }
  }
  return merged;
}

platform::Result<Imported> ImportDirectory(const std::string& path, std::optional<ContactFormat> format) {
  std::string bytes;
  try {
    if (platform::FileLength(path) > kLargestContactFile)
      return platform::Problem{kImportNotContacts,
                               path + ": larger than " + std::to_string(kLargestContactFile >> 20) + " MB"};
    bytes = platform::ReadWholeFile(path);
  } catch (const platform::RuntimeFailure& f) {
    return platform::Problem{kImportUnreadable, f.what()};
  }
  return ImportContacts(bytes, path, format);
}

platform::Result<Imported> ImportContacts(std::string_view bytes, const std::string& name,
                                          std::optional<ContactFormat> format) {
  const platform::Result<ContactsRead> found = ReadContacts(bytes, format);
  if (!found) {
    platform::Problem problem = found.Problem();
    problem.status = kImportNotContacts;
    problem.text = name + ": " + problem.text;
    return problem;
  }
  const ContactsRead& read = *found;
  Imported result;
  result.skipped = read.skipped;

  try {
    const Feedback quiet{[](std::string_view) {}, [](float) {}};
    // Opened as a visit opens it, under the same lock: an older directory is converted
    // first, another copy of the program in the directory keeps it.
    platform::Result<DirectoryState> state = OpenDirectory(quiet, DefaultDirectory::kLeave);
    if (!state) return platform::Problem{kImportUnreadable, OneLine(state.Problem().text)};
    const Merged merged = MergeContacts(state->ReadAll(), read.entries);
    for (const DirectoryRecord& record : merged.leftOut) result.leftOut.push_back(ContactName(record));
    result.duplicates = merged.duplicates;
    // Only what the entries added lost is told: a contact not added keeps all it has.
    for (std::size_t i : merged.added) result.losses.Add(read.entryLosses[i]);
    result.added = static_cast<int>(read.entries.size() - merged.leftOut.size()) - merged.duplicates;
    if (result.added > 0) state->ReplaceAll(merged.records);
  } catch (const platform::RuntimeFailure& f) {
    return platform::Problem{kImportUnreadable, f.what()};
  }
  return result;
}

std::string DidNotFit(const Imported& done) {
  return std::to_string(done.leftOut.size()) + " contact" + (done.leftOut.size() == 1 ? "" : "s") +
         " did not fit, the directory holds " + std::to_string(kEntryLimit) + " entries at most";
}

}  // namespace contacts
