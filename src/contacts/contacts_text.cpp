#include "contacts/contacts_text.h"

#include "platform/codepage.h"
#include "platform/text.h"

namespace contacts {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kEndOfFile = '\x1A';  // what DOS editors put after the last line
constexpr char32_t kNoCharacter = 0xFFFD;
constexpr int kMainFields = kNote1;

// Windows-1252 0x80-0x9F; the rest of its upper half is Latin-1.
constexpr char32_t kWindows1252[32] = {
    0x20AC, kNoCharacter, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, kNoCharacter, 0x017D, kNoCharacter, kNoCharacter, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kNoCharacter, 0x017E, 0x0178,
};

bool IsControl(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F; }

std::string LineNumber(int n) { return "line " + std::to_string(n); }

}  // namespace

ContactLines SplitContactLines(std::string_view text) {
  ContactLines out;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  if (!text.empty() && text.back() == kEndOfFile) text.remove_suffix(1);
  int number = 1;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    const char c = end ? '\n' : text[i];
    if (!end && IsControl(static_cast<unsigned char>(c))) {
      out.lines.clear();
      out.error = "not a text file (a control byte on " + LineNumber(number) + ")";
      return out;
    }
    if (c != '\n' && c != '\r') continue;
    if (i - start > kLongestContactLine) {
      out.lines.clear();
      out.error = LineNumber(number) + " is longer than " + std::to_string(kLongestContactLine) + " bytes";
      return out;
    }
    if (!end || i > start) out.lines.push_back({text.substr(start, i - start), number});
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
  for (unsigned char b : bytes) out += b >= 0x80 && b < 0xA0 ? kWindows1252[b - 0x80] : char32_t{b};
  return out;
}

std::string Cp437Text(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) out += c == '\t' || c == '\n' || c == '\r' ? ' ' : platform::Cp437FromUnicode(c);
  return out;
}

std::string_view Unpadded(std::string_view field) {
  std::size_t end = field.size();
  while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
  return field.substr(0, end);
}

std::string FieldUtf8(std::string_view field) { return platform::Cp437ToUtf8(Unpadded(field)); }

DirectoryRecord ContactEntry(const std::vector<std::string>& fields, const std::vector<std::string>& notes) {
  std::vector<std::string> values(fields.begin(), fields.begin() + std::min<std::size_t>(fields.size(), kMainFields));
  values.resize(kMainFields);
  for (std::string line : notes) {
    // A long note goes on over the next notes, broken at a blank where there is one.
    do {
      if (values.size() == kFieldCount) break;
      std::size_t cut = line.size();
      if (line.size() > static_cast<std::size_t>(kFieldBytes)) {
        const std::size_t blank = line.rfind(' ', kFieldBytes);
        cut = blank != std::string::npos && blank > 0 ? blank : kFieldBytes;
      }
      values.push_back(line.substr(0, cut));
      line.erase(0, cut < line.size() && line[cut] == ' ' ? cut + 1 : cut);
    } while (!line.empty());
  }
  return RecordFromValues(values);
}

bool HasNameOrCompany(const DirectoryRecord& record) {
  for (Field f : {kFirstName, kLastName, kCompany})
    if (!platform::TrimBlanks(record[f]).empty()) return true;
  return false;
}

std::string ContactName(const DirectoryRecord& record) {
  const std::string first = platform::TrimBlanks(record[kFirstName]), last = platform::TrimBlanks(record[kLastName]);
  const std::string name = first + (!first.empty() && !last.empty() ? " " : "") + last;
  return platform::Cp437ToUtf8(name.empty() ? platform::TrimBlanks(record[kCompany]) : name);
}

}  // namespace contacts
