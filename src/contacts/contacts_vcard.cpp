#include "contacts/contacts_vcard.h"

#include <algorithm>
#include <cstdint>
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

// N of an entry: the title that begins the first name and the suffix that ends the last
// name in components of their own, so that another program files the card under the
// family name; read back, they join the names again.
std::string NameValue(const DirectoryRecord& r) {
  const std::vector<std::string> first = NameWords(platform::Cp437ToUtf8(platform::TrimBlanks(r[kFirstName])));
  const std::vector<std::string> last = NameWords(platform::Cp437ToUtf8(platform::TrimBlanks(r[kLastName])));
  std::size_t titles = 0, family = last.size();
  // Only a name of single blanks between its words reads back the same once split.
  if (JoinWords(first, 0, first.size()) == FieldUtf8(r[kFirstName]))
    while (titles + 1 < first.size() && IsNameTitle(first[titles])) ++titles;
  if (JoinWords(last, 0, last.size()) == FieldUtf8(r[kLastName]))
    while (family > 1 && IsNameSuffix(last[family - 1])) --family;
  // A name without either is written as it stands, blanks and all.
  const std::string given = titles > 0 ? JoinWords(first, titles, first.size()) : FieldUtf8(r[kFirstName]);
  const std::string surname = family < last.size() ? JoinWords(last, 0, family) : FieldUtf8(r[kLastName]);
  return Escaped(surname) + ";" + Escaped(given) + ";;" + Escaped(JoinWords(first, 0, titles)) + ";" +
         Escaped(JoinWords(last, family, last.size()));
}

std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash) {
  for (unsigned char b : bytes) hash = (hash ^ b) * 0x100000001B3ull;
  return hash;
}

void WriteCard(std::string& out, const DirectoryRecord& r, int occurrence) {
  const auto text = [&r](Field f) { return FieldUtf8(r[f]); };
  AddLine(out, "BEGIN:VCARD");
  AddLine(out, "VERSION:3.0");
  AddLine(out, "UID:" + EntryUid(r, occurrence));
  AddLine(out, "N:" + NameValue(r));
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

std::string Text(const Decoded& d, std::size_t i, int* unheld) {
  return i < d.parts.size() ? Cp437Text(d.parts[i], unheld) : "";
}

// A value that is one text, not a structure: its parts joined again at the ";" they were
// split at.
std::u32string Whole(const Decoded& d) {
  std::u32string whole;
  for (std::size_t i = 0; i < d.parts.size(); ++i) whole += (i ? U";" : U"") + d.parts[i];
  return whole;
}

// Of several numbers or addresses the one kept: the most preferred (PREF=1 before
// PREF=2, TYPE=PREF as 1), else a mobile one, else the first.
constexpr int kMobile = 101, kPlain = 102;
int Rank(const Property& p) {
  int rank = kPlain;
  for (const auto& [key, value] : p.params) {
    if (key == "PREF") {
      const int n = std::atoi(value.c_str());
      rank = std::min(rank, n >= 1 && n <= 100 ? n : 1);
    }
    if (key == "TYPE" || key.empty())
      for (std::string_view type : SplitOutsideQuotes(value, ',')) {
        const std::string t = platform::UpperTrimmed(type);
        if (t == "PREF") rank = std::min(rank, 1);
        if (t == "CELL" || t == "MOBILE" || t == "IPHONE") rank = std::min(rank, kMobile);
      }
  }
  return rank;
}

// The one number or address of a card, from the property of the best rank so far.
struct Chosen {
  int rank = kPlain + 1;
  int count = 0;  // properties of this name on the card
  std::vector<std::string> parts;
  int unheld = 0;
};

struct Card {
  int number = 0;
  std::string version;
  bool hasN = false, hasOrg = false, company = false;  // company: KIND:org, or Apple's "show as company"
  std::string first, last, organization, full, uid;
  int unheld = 0;  // of the names and the organization
  int fullUnheld = 0;
  Chosen tel, adr;
  std::vector<std::string> notes;
  int notesUnheld = 0;
  std::vector<std::string> ignored;  // properties of no directory field, once each
};

void Choose(Chosen& chosen, const Property& p, const Decoded& d) {
  ++chosen.count;
  const int rank = Rank(p);
  if (rank >= chosen.rank) return;
  chosen.rank = rank;
  chosen.parts.clear();
  chosen.unheld = 0;
  for (std::size_t i = 0; i < d.parts.size(); ++i) chosen.parts.push_back(Text(d, i, &chosen.unheld));
}

void Ignore(Card& card, const std::string& name) {
  if (std::find(card.ignored.begin(), card.ignored.end(), name) == card.ignored.end()) card.ignored.push_back(name);
}

void TakeProperty(Card& card, const Property& p, bool fileUtf8) {
  // What says how the card is written, or names it for programs alone.
  static const std::vector<std::string> kQuiet = {"VERSION", "PRODID", "REV", "X-ABUID", "X-ABLABEL", "X-ABADR",
                                                  "LABEL", "CLIENTPIDMAP", "SORT-STRING", "SOURCE", "NAME"};
  if (std::find(kQuiet.begin(), kQuiet.end(), p.name) != kQuiet.end()) {
    if (p.name == "VERSION") card.version = platform::UpperTrimmed(p.value);
    return;
  }
  const std::optional<Decoded> d = Decode(p, fileUtf8);
  if (!d) {
    Ignore(card, p.name);  // a picture, a sound, a key
    return;
  }
  if (p.name == "KIND" || p.name == "X-ABSHOWAS") {
    const std::string kind = platform::UpperTrimmed(Cp437Text(Whole(*d)));
    card.company = card.company || kind == "ORG" || kind == "ORGANIZATION" || kind == "COMPANY";
  } else if (p.name == "UID") {
    card.uid = platform::TrimBlanks(Cp437Text(Whole(*d)));
  } else if (p.name == "N" && !card.hasN) {
    card.hasN = true;
    // family; given; additional; title; suffix
    const auto part = [&](std::size_t i) { return Text(*d, i, &card.unheld); };
    const std::string family = part(0), given = part(1), middle = part(2), title = part(3), suffix = part(4);
    for (const std::string& w : {title, given, middle})
      if (!platform::TrimBlanks(w).empty()) card.first += (card.first.empty() ? "" : " ") + w;
    for (const std::string& w : {family, suffix})
      if (!platform::TrimBlanks(w).empty()) card.last += (card.last.empty() ? "" : " ") + w;
  } else if (p.name == "FN" && card.full.empty()) {
    card.full = platform::TrimBlanks(Cp437Text(Whole(*d), &card.fullUnheld));
  } else if (p.name == "ORG" && !card.hasOrg) {
    card.hasOrg = true;
    card.organization = Text(*d, 0, &card.unheld);
    for (std::size_t i = 1; i < d->parts.size(); ++i)
      if (!platform::TrimBlanks(Text(*d, i, nullptr)).empty()) Ignore(card, "ORG unit");
  } else if (p.name == "ADR") {
    Choose(card.adr, p, *d);
  } else if (p.name == "TEL") {
    Decoded whole{{Whole(*d)}};
    std::string phone = Cp437Text(whole.parts[0]);
    // A number written as a URI, as vCard 4.0 writes it; in 3.0 "tel:" may be the text.
    if (StartsUpper(phone, "TEL:") && (platform::UpperCase(p.Param("VALUE")) == "URI" || card.version == "4.0"))
      whole.parts[0].erase(0, 4);
    Choose(card.tel, p, whole);
  } else if (p.name == "NOTE") {
    const std::u32string note = Whole(*d);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= note.size(); ++i) {
      if (i < note.size() && note[i] != '\n' && note[i] != '\r') continue;
      card.notes.push_back(Cp437Text(std::u32string_view(note).substr(start, i - start), &card.notesUnheld));
      if (i + 1 < note.size() && note[i] == '\r' && note[i + 1] == '\n') ++i;
      start = i + 1;
    }
  } else if (p.name != "N" && p.name != "FN" && p.name != "ORG") {
    Ignore(card, p.name);
  }
}

void FinishCard(Card& card, ContactsRead& read) {
  std::string first, last, company = card.organization;
  int unheld = card.unheld + card.tel.unheld + card.adr.unheld + card.notesUnheld;
  const bool named = !platform::TrimBlanks(card.first).empty() || !platform::TrimBlanks(card.last).empty();
  if (card.company || (!named && card.hasOrg)) {
    // A company's card: its name is the company's, wherever the card put it.
    if (platform::TrimBlanks(company).empty()) company = !card.full.empty() ? card.full : card.last;
  } else if (named) {
    first = card.first;
    last = card.last;
  } else if (!card.full.empty()) {
    // A card without N, or with an empty one, may still carry the name in FN.
    const SplitName split = SplitFullName(card.full);
    first = split.first;
    last = split.last;
    unheld += card.fullUnheld;
  }
  const auto part = [](const Chosen& c, std::size_t i) { return i < c.parts.size() ? c.parts[i] : std::string(); };
  // ADR: PO box; extended; street; city; region; code; country.
  std::string street = platform::TrimBlanks(part(card.adr, 2));
  for (std::size_t i : {std::size_t{1}, std::size_t{0}}) {
    const std::string more = platform::TrimBlanks(part(card.adr, i));
    if (!more.empty()) street += (street.empty() ? "" : ", ") + more;
  }
  if (!platform::TrimBlanks(part(card.adr, 6)).empty()) Ignore(card, "ADR country");
  std::string phone = part(card.tel, 0);
  Losses lost;
  DirectoryRecord record = ContactEntry({first, last, company, street, part(card.adr, 3), part(card.adr, 4),
                                         part(card.adr, 5), phone},
                                        card.notes, unheld, lost);
  if (card.tel.count > 1) Ignore(card, "other TEL");
  if (card.adr.count > 1) Ignore(card, "other ADR");
  // The card's own UID is kept only in the one the entry gives again on export.
  if (!card.uid.empty() && card.uid != EntryUid(record, 0)) Ignore(card, "UID");
  if (HasNameOrCompany(record)) {
    for (const std::string& name : card.ignored) lost.Ignore(name);
    read.Keep(std::move(record), lost);
  } else {
    ++read.skipped;
  }
}

}  // namespace

std::string EntryUid(const DirectoryRecord& record, int occurrence) {
  std::string key = platform::TrimBlanks(record[kFirstName]) + "\n" + platform::TrimBlanks(record[kLastName]) + "\n" +
                    platform::TrimBlanks(record[kPhone]);
  if (occurrence > 0) key += "\n" + std::to_string(occurrence);
  const std::uint64_t high = Fnv1a(key, 0xCBF29CE484222325ull), low = Fnv1a(key, 0x84222325CBF29CE4ull);
  std::uint8_t b[16];
  for (int i = 0; i < 8; ++i) {
    b[i] = static_cast<std::uint8_t>(high >> (56 - 8 * i));
    b[8 + i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
  }
  // A UUID of version 8 (built by its maker's own rule) and the RFC's variant.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x80);
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
  static const char kHex[] = "0123456789abcdef";
  std::string uid = "urn:uuid:";
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) uid += '-';
    uid += kHex[b[i] >> 4];
    uid += kHex[b[i] & 15];
  }
  return uid;
}

std::string WriteVcards(const std::vector<DirectoryRecord>& entries) {
  std::string out;
  std::vector<std::string> seen;  // the UIDs written, so that two equal entries differ
  for (const DirectoryRecord& record : entries) {
    int occurrence = 0;
    while (std::find(seen.begin(), seen.end(), EntryUid(record, occurrence)) != seen.end()) ++occurrence;
    seen.push_back(EntryUid(record, occurrence));
    WriteCard(out, record, occurrence);
  }
  return out;
}

bool LooksLikeVcard(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && StartsUpper(text.substr(first), "BEGIN:VCARD");
}

platform::Result<ContactsRead> ReadVcards(std::string_view text) {
  const platform::Result<std::vector<ContactLine>> lines = SplitContactLines(text);
  if (!lines) return lines.Problem();
  const bool fileUtf8 = IsUtf8(text);
  ContactsRead read;
  Card card;
  int depth = 0;  // cards open; a card inside a card (a 2.1 AGENT) is passed over
  for (const Logical& line : Unfold(*lines)) {
    if (platform::TrimBlanks(line.text).empty()) continue;
    const std::optional<Property> p = ParseProperty(line.text);
    const bool begin = p && p->name == "BEGIN" && platform::UpperTrimmed(p->value) == "VCARD";
    const bool end = p && p->name == "END" && platform::UpperTrimmed(p->value) == "VCARD";
    if (depth == 0 && !begin)
      return platform::Problem{0, "line " + std::to_string(line.number) + " is not inside BEGIN:VCARD ... END:VCARD",
                               line.number};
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
  if (depth > 0)
    return platform::Problem{0, "the vCard begun on line " + std::to_string(card.number) + " has no END:VCARD",
                             card.number};
  return read;
}

}  // namespace contacts
