#pragma once
// What the readers and writers of other programs' contact files (vCard, CSV) share: the
// limits a file to import must keep, its lines, its characters, and how a contact's
// texts become the 30-byte fields of a directory entry and back.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contacts/directory_file.h"
#include "platform/result.h"

namespace contacts {

// What a file held that its entries do not keep, for the import to say once at its end.
struct Losses {
  // Columns (or vCard properties) of no directory field, each with the number of
  // contacts that had a value there, in the order first met.
  std::vector<std::pair<std::string, int>> ignored;
  std::vector<std::string> cut;       // values cut to the field's 30 characters: "Address of Ann Lee"
  std::vector<std::string> unheld;    // contacts with characters outside the code page
  int unheldCharacters = 0;           // those characters, each its nearest letter or "?"
  std::vector<std::string> unmarked;  // contacts whose last name began with "*", kept without it
  // One contact more with a value in `name`.
  void Ignore(std::string_view name, int contacts = 1);
  // Those of another contact (or contacts) as well.
  void Add(const Losses& other);
  bool Empty() const { return ignored.empty() && cut.empty() && unheld.empty() && unmarked.empty(); }
};

// Contacts read from a file, each already an entry of the directory. A file that is not
// contacts is no ContactsRead but the Problem of the reader's Result.
struct ContactsRead {
  std::vector<DirectoryRecord> entries;  // in the order of the file
  int skipped = 0;                       // contacts with neither a name nor a company
  Losses losses;                         // of all the entries
  std::vector<Losses> entryLosses;       // of each entry
  // Adds an entry with what it lost.
  void Keep(DirectoryRecord entry, const Losses& lost);
};

// A physical line longer than this many bytes is refused: no contact needs one.
inline constexpr std::size_t kLongestContactLine = 1 << 20;

// One line of a file, without its line end, with its number from 1.
struct ContactLine {
  std::string_view text;
  int number;
};
// The lines of a file (ends LF, CR LF or CR; a UTF-8 byte order mark at the start is
// dropped), or an error when it holds a control byte other than a tab or a line end (not
// a text file) or a line longer than kLongestContactLine.
platform::Result<std::vector<ContactLine>> SplitContactLines(std::string_view text);

// Whether the bytes are UTF-8 throughout; a file that is not is read as Windows-1252,
// as spreadsheets and older address books write it.
bool IsUtf8(std::string_view bytes);
// The bytes as Unicode: UTF-8, or Windows-1252 when `utf8` is false.
std::u32string DecodeText(std::string_view bytes, bool utf8);

// A Unicode text as directory text: tabs and line ends as blanks, each character as its
// code page 437 code or its nearest letter or "?" (counted in `unheld`). Not cut.
std::string Cp437Text(std::u32string_view text, int* unheld = nullptr);
// A field's text without the blanks that pad it, as UTF-8.
std::string FieldUtf8(std::string_view field);
// The field's text without its padding (trailing blanks, and the NUL that shows as one).
std::string_view Unpadded(std::string_view field);

// An entry from the texts of a contact (code page 437, each cut to 30 bytes); the notes
// come from `notes`, one line each, a line longer than a field wrapped at a blank onto
// the next note, as many as there are note fields. A last name that begins with "*", the
// directory's mark of a deleted entry, loses the mark. Each value cut, the mark taken off
// and the `unheld` characters of the contact are told to `losses`.
DirectoryRecord ContactEntry(const std::vector<std::string>& fields, const std::vector<std::string>& notes,
                             int unheld, Losses& losses);

// A name written whole ("Dr. Jane Q. Public Jr.", "Public, Jane", "Ludwig van Beethoven")
// as first and last name: the title stays before the first name, the suffix after the
// last name, a particle (van, de, von ...) with it.
struct SplitName {
  std::string first, last;
};
SplitName SplitFullName(std::string_view full);
// The words of a text (blanks and tabs between them), and some of them joined again by
// single blanks, words [from, to).
std::vector<std::string> NameWords(std::string_view text);
std::string JoinWords(const std::vector<std::string>& words, std::size_t from, std::size_t to);
// A title of courtesy (Dr., Mrs. ...) or a suffix of a name (Jr., III, PhD ...), in any case.
bool IsNameTitle(std::string_view word);
bool IsNameSuffix(std::string_view word);
// True when the entry has a first or last name or a company.
bool HasNameOrCompany(const DirectoryRecord& record);
// How an entry is named in messages: its names, else its company.
std::string ContactName(const DirectoryRecord& record);

}  // namespace contacts
