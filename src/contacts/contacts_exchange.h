#pragma once
// The directory to and from another program's contacts file (vCard or CSV), for the
// command line: files in, files out, nothing drawn.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contacts/contacts_text.h"
#include "platform/result.h"

namespace contacts {

enum class ContactFormat { kVcard, kCsv };
// The format a file name asks for: .vcf or .vcard, .csv, in any case; nothing for another.
std::optional<ContactFormat> FormatOfName(std::string_view name);

// A file to import larger than this is refused before it is read.
inline constexpr std::int64_t kLargestContactFile = std::int64_t{64} << 20;

struct Exported {
  int written = 0;   // entries
  std::string text;  // of DirectoryContacts: the file's bytes
};
// The live entries of TELODIR3.BIN as a file of the format, in `text`.
platform::Result<Exported> DirectoryContacts(ContactFormat format);
// Writes the live entries of TELODIR3.BIN to `path`, replacing that file whole.
platform::Result<Exported> ExportDirectory(const std::string& path, ContactFormat format);

// The contacts of a file: of the format given, else vCard when its first line opens one,
// else CSV.
platform::Result<ContactsRead> ReadContacts(std::string_view bytes,
                                            std::optional<ContactFormat> format = std::nullopt);

// Whether two entries are the same contact: the same names (whatever their case and
// blanks), or the same company for two without a name, and the same number as a dialled
// number is read (+1 (212) 555-1234 is 212-555-1234; a text that is no whole number by
// its digits and letters, whatever is written between them).
bool SameEntry(const DirectoryRecord& a, const DirectoryRecord& b);

// The directory after an import: its live entries, then as many contacts as fit in the
// limit of entries, each that is not the same as one already there; the contacts that
// did not fit, and how many were there already.
struct Merged {
  std::vector<DirectoryRecord> records;
  std::vector<DirectoryRecord> leftOut;
  int duplicates = 0;
  std::vector<std::size_t> added;  // which of the contacts, by their place
};
Merged MergeContacts(const std::vector<DirectoryRecord>& stored, const std::vector<DirectoryRecord>& contacts);

// What an import did: the contacts that did not fit are not a failure, as the others
// were added; the text of that is DidNotFit's.
struct Imported {
  int added = 0;                      // entries added
  int skipped = 0;                    // contacts with neither a name nor a company
  int duplicates = 0;                 // contacts already in the directory
  Losses losses;                      // what the entries added do not keep of the file
  std::vector<std::string> leftOut;   // the names of the contacts that did not fit
};
// The status of an import's Problem, which the command line turns into its exit status.
enum ImportProblem { kImportUnreadable = 1, kImportNotContacts = 2 };
// Adds the contacts of `path` to the directory, opened as a visit opens it (under its
// lock, an older directory converted; the default directory is not copied). The
// directory file is replaced whole, as compaction replaces it, when anything is added, and
// left as it was otherwise: always when the file cannot be read or is not contacts.
platform::Result<Imported> ImportDirectory(const std::string& path, std::optional<ContactFormat> format = std::nullopt);
// The same for the bytes of a file already read; `name` names it in errors.
platform::Result<Imported> ImportContacts(std::string_view bytes, const std::string& name,
                                          std::optional<ContactFormat> format = std::nullopt);
// One line that says how many contacts did not fit, for an import that left some out.
std::string DidNotFit(const Imported& done);

}  // namespace contacts
