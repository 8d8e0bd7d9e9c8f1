#include "contacts/contacts_vcard.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/codepage.h"
#include "platform/text.h"

namespace contacts {
namespace {

constexpr std::size_t kFoldAfter = 75;  // bytes of a line before it goes on on the next

bool StartsUpper(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && platform::UpperCase(text.substr(0, prefix.size())) == prefix;
}

// ---- writing ----

std::string Escaped(std::string_view utf8) {
  std::string out;
  for (char c : utf8) {
    if (c == '\\' || c == ',' || c == ';') out += '\\';
    out += c;
  }
  return out;
}

// Appends the content line, folded: a line goes on after CR LF and a blank, never inside
// a UTF-8 sequence.
void AddLine(std::string& out, std::string_view line) {
  std::size_t room = kFoldAfter;
  while (line.size() > room) {
    std::size_t cut = room;
    while (cut > 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    room = kFoldAfter - 1;
  }
  out.append(line);
  out += "\r\n";
}

std::string Trimmed(const DirectoryRecord& record, Field f) { return platform::Cp437ToUtf8(platform::TrimBlanks(record[f])); }

void WriteCard(std::string& out, const DirectoryRecord& r) {
  const auto text = [&r](Field f) { return FieldUtf8(r[f]); };
  AddLine(out, "BEGIN:VCARD");
  AddLine(out, "VERSION:3.0");
  AddLine(out, "N:" + Escaped(text(kLastName)) + ";" + Escaped(text(kFirstName)) + ";;;");
  std::string full = Trimmed(r, kFirstName);
  const std::string last = Trimmed(r, kLastName);
  full += (!full.empty() && !last.empty() ? " " : "") + last;
  AddLine(out, "FN:" + Escaped(full.empty() ? Trimmed(r, kCompany) : full));
  if (!text(kCompany).empty()) AddLine(out, "ORG:" + Escaped(text(kCompany)));
  if (!(text(kStreet) + text(kCity) + text(kState) + text(kZip)).empty())
    AddLine(out, "ADR:;;" + Escaped(text(kStreet)) + ";" + Escaped(text(kCity)) + ";" + Escaped(text(kState)) + ";" +
                     Escaped(text(kZip)) + ";");
  if (!text(kPhone).empty()) AddLine(out, "TEL:" + Escaped(text(kPhone)));
  std::vector<std::string> notes;
  for (int f = kNote1; f < kFieldCount; ++f) notes.push_back(Escaped(text(static_cast<Field>(f))));
  while (!notes.empty() && notes.back().empty()) notes.pop_back();
  if (!notes.empty()) {
    std::string note = "NOTE:";
    for (std::size_t i = 0; i < notes.size(); ++i) note += (i ? "\\n" : "") + notes[i];
    AddLine(out, note);
  }
  AddLine(out, "END:VCARD");
}

// ---- reading ----

struct Logical {
  std::string text;
  int number;  // of its first physical line
};

// Whether a quoted-printable value goes on on the next line (it ends in a soft break).
bool SoftBreak(const std::string& line) {
  if (line.empty() || line.back() != '=') return false;
  const std::size_t colon = line.find(':');
  return colon != std::string::npos && platform::UpperTrimmed(line.substr(0, colon)).find("QUOTED-PRINTABLE") != std::string::npos;
}

std::vector<Logical> Unfold(const std::vector<ContactLine>& lines) {
  std::vector<Logical> out;
  for (const ContactLine& line : lines) {
    if (!out.empty() && SoftBreak(out.back().text)) {
      out.back().text.pop_back();
      out.back().text.append(line.text);
    } else if (!out.empty() && !line.text.empty() && (line.text[0] == ' ' || line.text[0] == '\t')) {
      out.back().text.append(line.text.substr(1));
    } else {
      out.push_back({std::string(line.text), line.number});
    }
  }
  return out;
}

struct Property {
  std::string name;                                         // upper case, without a group
  std::vector<std::pair<std::string, std::string>> params;  // key (upper, "" for a bare 2.1 value), value (upper)
  std::string value;

  std::string Param(std::string_view key) const {
    for (const auto& [k, v] : params)
      if (k == key) return v;
    return "";
  }
  bool Bare(std::string_view value_) const {
    for (const auto& [k, v] : params)
      if (k.empty() && v == value_) return true;
    return false;
  }
};

// Splits at `separator` outside double quotes.
std::vector<std::string_view> SplitOutsideQuotes(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (text[i] == separator && !quoted) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::optional<Property> ParseProperty(std::string_view line) {
  bool quoted = false;
  std::size_t colon = std::string_view::npos;
  for (std::size_t i = 0; i < line.size() && colon == std::string_view::npos; ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) colon = i;
  }
  if (colon == std::string_view::npos) return std::nullopt;
  Property p;
  const std::vector<std::string_view> head = SplitOutsideQuotes(line.substr(0, colon), ';');
  p.name = platform::UpperTrimmed(head[0]);
  if (const std::size_t dot = p.name.rfind('.'); dot != std::string::npos) p.name.erase(0, dot + 1);
  for (std::size_t i = 1; i < head.size(); ++i) {
    const std::size_t eq = head[i].find('=');
    if (eq == std::string_view::npos) {
      p.params.emplace_back("", platform::UpperTrimmed(head[i]));
    } else {
      std::string value = platform::UpperTrimmed(head[i].substr(eq + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      p.params.emplace_back(platform::UpperTrimmed(head[i].substr(0, eq)), value);
    }
  }
  p.value = std::string(line.substr(colon + 1));
  return p;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string QuotedPrintable(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int high = text[i] == '=' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
    if (low >= 0) {
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The components of a structured value (split at ";" that no backslash escapes), each
// with its escapes undone: \n a line end, \, \; \\ the character; any other backslash
// stays, as vCard 2.1 escapes nothing else.
std::vector<std::string> Components(std::string_view value) {
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == ';') {
      out.emplace_back();
    } else if (c == '\\' && i + 1 < value.size()) {
      const char next = value[++i];
      if (next == 'n' || next == 'N') {
        out.back() += '\n';
      } else if (next == ',' || next == ';' || next == '\\') {
        out.back() += next;
      } else {
        out.back() += c;
        out.back() += next;
      }
    } else {
      out.back() += c;
    }
  }
  return out;
}

struct Card {
  int number = 0;
  bool hasN = false, hasOrg = false, hasAdr = false, hasTel = false;
  std::string first, last, company, street, city, state, zip, phone, full;
  std::vector<std::string> notes;
};

// The texts of a property's value, decoded from its encoding and character set.
struct Decoded {
  std::vector<std::u32string> parts;
};

std::optional<Decoded> Decode(const Property& p, bool fileUtf8) {
  const std::string encoding = p.Param("ENCODING");
  if (encoding == "B" || encoding == "BASE64" || p.Bare("BASE64")) return std::nullopt;  // pictures, sounds
  const bool qp = encoding == "QUOTED-PRINTABLE" || p.Bare("QUOTED-PRINTABLE");
  const std::string bytes = qp ? QuotedPrintable(p.value) : p.value;
  const std::string charset = p.Param("CHARSET");
  bool utf8 = fileUtf8;
  if (charset == "UTF-8" || charset == "UTF8") utf8 = IsUtf8(bytes);
  if (charset.find("8859") != std::string::npos || charset.find("1252") != std::string::npos ||
      charset == "LATIN1")
    utf8 = false;
  Decoded d;
  for (const std::string& part : Components(bytes)) d.parts.push_back(DecodeText(part, utf8));
  return d;
}

std::string Text(const Decoded& d, std::size_t i) { return i < d.parts.size() ? Cp437Text(d.parts[i]) : ""; }

// A value that is one text, not a structure: its parts joined again at the ";" they were
// split at.
std::u32string Whole(const Decoded& d) {
  std::u32string whole;
  for (std::size_t i = 0; i < d.parts.size(); ++i) whole += (i ? U";" : U"") + d.parts[i];
  return whole;
}

void TakeProperty(Card& card, const Property& p, bool fileUtf8) {
  static const std::vector<std::string> kTaken = {"N", "FN", "ORG", "ADR", "TEL", "NOTE"};
  if (std::find(kTaken.begin(), kTaken.end(), p.name) == kTaken.end()) return;
  const std::optional<Decoded> d = Decode(p, fileUtf8);
  if (!d) return;
  if (p.name == "N" && !card.hasN) {
    card.hasN = true;
    card.last = Text(*d, 0);
    card.first = Text(*d, 1);
    const std::string middle = platform::TrimBlanks(Text(*d, 2));
    if (!middle.empty()) card.first += (card.first.empty() ? "" : " ") + middle;
  } else if (p.name == "FN" && card.full.empty()) {
    card.full = platform::TrimBlanks(Cp437Text(Whole(*d)));
  } else if (p.name == "ORG" && !card.hasOrg) {
    card.hasOrg = true;
    card.company = Text(*d, 0);
  } else if (p.name == "ADR" && !card.hasAdr) {
    card.hasAdr = true;
    const std::string street = Text(*d, 2);
    card.street = platform::TrimBlanks(street).empty() ? Text(*d, 0) : street;
    card.city = Text(*d, 3);
    card.state = Text(*d, 4);
    card.zip = Text(*d, 5);
  } else if (p.name == "TEL" && !card.hasTel) {
    card.hasTel = true;
    std::string phone = Text(*d, 0);
    for (std::size_t i = 1; i < d->parts.size(); ++i) phone += ";" + Text(*d, i);
    if (StartsUpper(phone, "TEL:")) phone.erase(0, 4);
    card.phone = phone;
  } else if (p.name == "NOTE") {
    const std::u32string note = Whole(*d);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= note.size(); ++i) {
      if (i < note.size() && note[i] != '\n' && note[i] != '\r') continue;
      card.notes.push_back(Cp437Text(std::u32string_view(note).substr(start, i - start)));
      if (i + 1 < note.size() && note[i] == '\r' && note[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
}

void FinishCard(Card& card, ContactsRead& read) {
  const bool named = !platform::TrimBlanks(card.first).empty() || !platform::TrimBlanks(card.last).empty();
  // A card without N, or with an empty one, may still carry the name in FN; a company's
  // card names the company there.
  if (!named && !card.full.empty() && card.full != platform::TrimBlanks(card.company)) {
    const std::size_t blank = card.full.rfind(' ');
    card.first = blank == std::string::npos ? "" : platform::TrimBlanks(card.full.substr(0, blank));
    card.last = blank == std::string::npos ? card.full : card.full.substr(blank + 1);
  }
  DirectoryRecord record =
      ContactEntry({card.first, card.last, card.company, card.street, card.city, card.state, card.zip, card.phone},
                   card.notes);
  if (HasNameOrCompany(record)) {
    read.entries.push_back(std::move(record));
  } else {
    ++read.skipped;
  }
}

ContactsRead Failed(std::string error) {
  ContactsRead read;
  read.error = std::move(error);
  return read;
}

}  // namespace

std::string WriteVcards(const std::vector<DirectoryRecord>& entries) {
  std::string out;
  for (const DirectoryRecord& record : entries) WriteCard(out, record);
  return out;
}

bool LooksLikeVcard(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && StartsUpper(text.substr(first), "BEGIN:VCARD");
}

ContactsRead ReadVcards(std::string_view text) {
  ContactLines lines = SplitContactLines(text);
  if (!lines.error.empty()) return Failed(lines.error);
  const bool fileUtf8 = IsUtf8(text);
  ContactsRead read;
  Card card;
  int depth = 0;  // cards open; a card inside a card (a 2.1 AGENT) is passed over
  for (const Logical& line : Unfold(lines.lines)) {
    if (platform::TrimBlanks(line.text).empty()) continue;
    const std::optional<Property> p = ParseProperty(line.text);
    const bool begin = p && p->name == "BEGIN" && platform::UpperTrimmed(p->value) == "VCARD";
    const bool end = p && p->name == "END" && platform::UpperTrimmed(p->value) == "VCARD";
    if (depth == 0 && !begin)
      return Failed("line " + std::to_string(line.number) + " is not inside BEGIN:VCARD ... END:VCARD");
    if (begin) {
      if (depth++ == 0) {
        card = Card{};
        card.number = line.number;
      }
    } else if (end) {
      if (--depth == 0) FinishCard(card, read);
    } else if (depth == 1 && p) {
      TakeProperty(card, *p, fileUtf8);
    }
  }
  if (depth > 0) return Failed("the vCard begun on line " + std::to_string(card.number) + " has no END:VCARD");
  return read;
}

}  // namespace contacts
