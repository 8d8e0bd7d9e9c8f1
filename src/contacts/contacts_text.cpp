/*
 * Turns the bytes of a contact file into lines, Unicode and then code page 437 text, and builds
 * directory entries from the texts of a contact. A reader splits the file first, decodes each
 * value and hands the converted texts to ContactEntry. Characters the code page lacks are counted
 * during conversion, before the entry exists, so ContactEntry takes that count and ties it to the
 * contact's name. ContactsRead::Keep then stores the entry beside its losses. The name functions
 * split a name written whole into the two parts an entry needs.
 */
#include "contacts/contacts_text.h"

#include <initializer_list>

#include "platform/codepage.h"
#include "platform/text.h"

namespace contacts {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kEndOfFile = '\x1A';  // what DOS editors put after the last line
constexpr char32_t kNoCharacter = 0xFFFD;
// The fields before the first note. ContactEntry pushes notes from this index on, so the notes
// must stay the last fields of the record.
constexpr int kMainFields = kNote1;

// Windows-1252 0x80-0x9F; the rest of its upper half is Latin-1.
constexpr char32_t kWindows1252[32] = {
    0x20AC, kNoCharacter, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, kNoCharacter, 0x017D, kNoCharacter, kNoCharacter, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kNoCharacter, 0x017E, 0x0178,
};

// Bytes from 0x80 up pass, as their meaning depends on an encoding settled later; a NUL does not.
bool IsControl(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F; }

std::string LineNumber(int n) { return "line " + std::to_string(n); }

}  // namespace

// The lines are views into the caller's bytes, which must outlive the result.
platform::Result<std::vector<ContactLine>> SplitContactLines(std::string_view text) {
  std::vector<ContactLine> out;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  // Itself a control byte, it would have the whole file refused if left in place.
  if (!text.empty() && text.back() == kEndOfFile) text.remove_suffix(1);
  int number = 1;
  std::size_t start = 0;
  // Runs one step past the last byte and treats that as a line end, so a last line without one is
  // closed by the same code.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    const char c = end ? '\n' : text[i];
    if (!end && IsControl(static_cast<unsigned char>(c)))
      return platform::Problem{0, "not a text file (a control byte on " + LineNumber(number) + ")", number};
    if (c != '\n' && c != '\r') continue;
    if (i - start > kLongestContactLine)
      return platform::Problem{0, LineNumber(number) + " is longer than " + std::to_string(kLongestContactLine) + " bytes",
                               number};
    // Blank lines are kept, but not the empty rest after a final line end: "a\n" gives one line,
    // "a\n\n" two.
    if (!end || i > start) out.push_back({text.substr(start, i - start), number});
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
    ++number;
  }
  return out;
}

bool IsUtf8(std::string_view bytes) {
  for (char32_t c : platform::DecodeUtf8(bytes))
    if (c == kNoCharacter) return false;
  return true;
}

std::u32string DecodeText(std::string_view bytes, bool utf8) {
  if (utf8) return platform::DecodeUtf8(bytes);
  std::u32string out;
  out.reserve(bytes.size());
  // Byte 0x93 takes entry 19, U+201C; bytes outside 0x80-0x9F are their own code point.
  for (unsigned char b : bytes) out += b >= 0x80 && b < 0xA0 ? kWindows1252[b - 0x80] : char32_t{b};
  return out;
}

// Each character gives exactly one byte, so a later cut by bytes never splits one. The count is
// added to `unheld`, not reset, so one counter can serve several texts.
std::string Cp437Text(std::u32string_view text, int* unheld) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c == '\t' || c == '\n' || c == '\r') {
      out += ' ';
      continue;
    }
    const char code = platform::Cp437FromUnicode(c);
    // Held when the code stands for this very character.
    if (unheld && platform::DecodeUtf8(platform::Cp437Glyph(static_cast<std::uint8_t>(code))) != std::u32string(1, c))
      ++*unheld;
    out += code;
  }
  return out;
}

std::string_view Unpadded(std::string_view field) {
  std::size_t end = field.size();
  while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
  return field.substr(0, end);
}

std::string FieldUtf8(std::string_view field) { return platform::Cp437ToUtf8(Unpadded(field)); }

void Losses::Ignore(std::string_view name, int contacts) {
  for (auto& [column, count] : ignored)
    if (column == name) {
      count += contacts;
      return;
    }
  ignored.emplace_back(std::string(name), contacts);
}

// Going through Ignore sums a column both sides have, 3 and 2 to 5, instead of listing it twice.
void Losses::Add(const Losses& other) {
  for (const auto& [column, count] : other.ignored) Ignore(column, count);
  cut.insert(cut.end(), other.cut.begin(), other.cut.end());
  unheld.insert(unheld.end(), other.unheld.begin(), other.unheld.end());
  unheldCharacters += other.unheldCharacters;
  unmarked.insert(unmarked.end(), other.unmarked.begin(), other.unmarked.end());
}

// Keeps entries and entryLosses the same length, so one index serves both.
void ContactsRead::Keep(DirectoryRecord entry, const Losses& lost) {
  entries.push_back(std::move(entry));
  entryLosses.push_back(lost);
  losses.Add(lost);
}

DirectoryRecord ContactEntry(const std::vector<std::string>& fields, const std::vector<std::string>& notes,
                             int unheld, Losses& losses) {
  std::vector<std::string> values(fields.begin(), fields.begin() + std::min<std::size_t>(fields.size(), kMainFields));
  // Missing fields become empty ones here; without them the notes pushed below would land in the
  // wrong fields.
  values.resize(kMainFields);
  bool unmarked = false;
  // This reference is good only until the notes are pushed, which may move the strings.
  std::string& last = values[kLastName];
  if (!last.empty() && last[0] == '*') {
    // Kept as a deleted slot it would vanish at the next compaction.
    const std::size_t kept = last.find_first_not_of('*');
    last = platform::TrimBlanks(kept == std::string::npos ? "" : last.substr(kept));
    unmarked = true;
  }
  // Only noted here: the messages need the contact's name, which is taken from the finished
  // record.
  std::vector<Field> cut;
  for (int f = 0; f < kMainFields; ++f)
    if (values[static_cast<std::size_t>(f)].size() > static_cast<std::size_t>(kFieldBytes)) cut.push_back(Field(f));
  bool notesCut = false;
  for (std::string line : notes) {
    // A long note goes on over the next notes, broken at a blank where there is one.
    do {
      // With every field used, what is left counts as a loss only if it is more than blanks.
      if (values.size() == kFieldCount) {
        notesCut = notesCut || !platform::TrimBlanks(line).empty();
        break;
      }
      std::size_t cut = line.size();
      if (line.size() > static_cast<std::size_t>(kFieldBytes)) {
        // The search includes index 30, so a blank right after 30 full bytes still lets them all
        // stay. A blank at index 0 is passed over, as it would give an empty note.
        const std::size_t blank = line.rfind(' ', kFieldBytes);
        cut = blank != std::string::npos && blank > 0 ? blank : kFieldBytes;
      }
      values.push_back(line.substr(0, cut));
      // The blank at the break is dropped, as the change of field stands for it. Of 40 bytes with
      // the last usable blank at 30, 30 go into this note and 9 into the next.
      line.erase(0, cut < line.size() && line[cut] == ' ' ? cut + 1 : cut);
    } while (!line.empty());
  }
  const DirectoryRecord record = RecordFromValues(values);
  const std::string name = ContactName(record);
  // Indexed by Field, so the order must match, and a main field added without a name here would
  // leave a null pointer.
  static const char* const kShort[kMainFields] = {"First Name", "Last Name", "Company", "Address",
                                                  "City",       "State",     "Zip Code", "Phone"};
  for (Field f : cut) losses.cut.push_back(std::string(kShort[f]) + " of " + name);
  if (notesCut) losses.cut.push_back("Notes of " + name);
  if (unmarked) losses.unmarked.push_back(name);
  if (unheld > 0) {
    losses.unheld.push_back(name);
    losses.unheldCharacters += unheld;
  }
  return record;
}

namespace {

// Only dots and commas at the end are taken off, so the lists hold upper case words without them,
// and "Ph.D." needs its own "PH.D" beside "PHD".
bool OneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  std::string key = platform::UpperCase(word);
  while (!key.empty() && (key.back() == '.' || key.back() == ',')) key.pop_back();
  for (std::string_view w : words)
    if (key == w) return true;
  return false;
}

}  // namespace

std::vector<std::string> NameWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has no specified content, so it is emptied before the next word.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::string JoinWords(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += (i > from ? " " : "") + words[i];
  return out;
}

bool IsNameTitle(std::string_view word) {
  return OneOf(word, {"MR", "MRS", "MS", "MISS", "MX", "DR", "PROF", "REV", "FR", "SIR", "DAME", "HON", "CAPT",
                      "COL", "GEN", "LT", "SGT", "JUDGE", "RABBI", "DON", "DONA"});
}

bool IsNameSuffix(std::string_view word) {
  return OneOf(word, {"JR", "SR", "II", "III", "IV", "V", "PHD", "PH.D", "MD", "M.D", "DDS", "DVM", "ESQ", "CPA",
                      "RN", "JD", "MBA", "OBE", "MBE", "CBE", "KC", "QC"});
}

SplitName SplitFullName(std::string_view full) {
  const std::string text = platform::TrimBlanks(std::string(full));
  // "Public, Jane Q." puts the last name first, unless what follows the comma is a suffix.
  if (const std::size_t comma = text.find(','); comma != std::string::npos) {
    const std::vector<std::string> after = NameWords(text.substr(comma + 1));
    // Nothing after the comma is no suffix either, so "Smith," gives the last name Smith alone.
    bool suffixes = !after.empty();
    for (const std::string& w : after) suffixes = suffixes && IsNameSuffix(w);
    if (!suffixes) {
      // For "Public, Jane Q." the rest splits into "Jane" and "Q.", which are joined again as the
      // first name. The recursion ends because the text shrinks past each comma.
      const SplitName rest = SplitFullName(text.substr(comma + 1));
      const std::string first = platform::TrimBlanks(rest.first + (rest.first.empty() ? "" : " ") + rest.last);
      return {first, platform::TrimBlanks(text.substr(0, comma))};
    }
  }
  std::vector<std::string> words = NameWords(text);
  for (std::string& w : words)
    if (!w.empty() && w.back() == ',') w.pop_back();
  // One word is always left as the name, even if it looks like a suffix, such as a lone "V".
  std::size_t end = words.size();
  while (end > 1 && IsNameSuffix(words[end - 1])) --end;
  std::size_t begin = 0;
  while (begin + 1 < end && IsNameTitle(words[begin])) ++begin;
  // Must come before the subtraction below, which would wrap around for an empty name.
  if (end == 0) return {};
  // The last name is the last word before the suffixes, with the particles before it.
  std::size_t last = end - 1;
  // Stops while a word other than a title remains for the first name: "Ludwig van Beethoven" gives
  // "van Beethoven", but "Van Morrison" keeps Van as the first name.
  while (last > begin + 1 && OneOf(words[last - 1], {"VAN", "VON", "DE", "DER", "DEN", "DA", "DI", "DEL", "DELLA",
                                                     "DOS", "DU", "LA", "LE", "ST", "TER", "TEN", "BIN", "IBN"}))
    --last;
  return {JoinWords(words, 0, last), JoinWords(words, last, words.size())};
}

bool HasNameOrCompany(const DirectoryRecord& record) {
  for (Field f : {kFirstName, kLastName, kCompany})
    if (!platform::TrimBlanks(record[f]).empty()) return true;
  return false;
}

// The result is UTF-8, not directory text, and is empty when the names and the company are all
// blank.
std::string ContactName(const DirectoryRecord& record) {
  const std::string first = platform::TrimBlanks(record[kFirstName]), last = platform::TrimBlanks(record[kLastName]);
  const std::string name = first + (!first.empty() && !last.empty() ? " " : "") + last;
  return platform::Cp437ToUtf8(name.empty() ? platform::TrimBlanks(record[kCompany]) : name);
}

}  // namespace contacts
