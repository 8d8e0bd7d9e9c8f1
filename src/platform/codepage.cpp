/*
 * Translates between code page 437 bytes and Unicode through fixed tables. Towards Unicode a code
 * simply indexes kGlyphs; the way back uses a map built from that same table, so the two
 * directions agree, and falls back to tables of nearest letters, then typographic ranges, then
 * "?". UTF-8 input is first decoded into whole characters, with malformed bytes turned into
 * U+FFFD. For terminals without UTF-8 there are two further lookups by code, one for line-drawing
 * letters and one for ASCII look-alikes.
 */
#include "platform/codepage.h"

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstring>
#include <unordered_map>

namespace platform {
namespace {

// Indexed directly by the code, so the order of the entries is the code page itself: row 8, column
// 2 is 0x82, é.
constexpr std::array<const char*, 256> kGlyphs = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00a0",
};

// One ASCII stand-in per code, sixteen to a line as in the table above.
constexpr char kLookalikes[] =
    " oo+*+*o#o#mf#d*"
    "><|!PS-|^v><L-^v"
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?"
    "@ABCDEFGHIJKLMNO"
    "PQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmno"
    "pqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    ":%#|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#_[]^"
    "aBGpSsutFTOd8pen"
    "=+><()/~o..vn2o ";
// 256 codes and the closing NUL; a character dropped from or added to a row stops the build
// instead of shifting all later codes.
static_assert(sizeof kLookalikes == 257);

// The nearest plain letter of each Latin letter that code page 437 lacks (Ł L, ő o, Ș S),
// from U+00C0 and from U+1E00, 32 to a line; a blank where the letter has a code of its own.
constexpr char kLatinNearest[] =
    "AAAA    E EEIIIID OOOO ?OUUU YT "  // U+00C0
    "   a            d    o  o    yt "  // U+00E0
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"  // U+0100
    "GgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlL"  // U+0120
    "lLlNnNnNn?NnOoOoOoOoRrRrRrSsSsSs"  // U+0140
    "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"  // U+0160
    "b????????????????? ????I??l?????"  // U+0180
    "Oo?????????????Uu????Zz?????????"  // U+01A0
    "????DDdLLlNNnAaIiOoUuUuUuUuUu?Aa"  // U+01C0
    "Aa??GgGgKkOoOo??jDDdGg??NnAa????"  // U+01E0
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt??Hh"  // U+0200
    "??????AaEeOoOoOoOoYy??????ACcL?s"  // U+0220
    "z??B??EeJj??RrYy";                 // U+0240
// U+00C0 to U+024F is 0x190 = 400 letters, plus the closing NUL.
static_assert(sizeof kLatinNearest == 0x250 - 0xC0 + 1);
constexpr char kLatinAdditionalNearest[] =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFf"  // U+1E00
    "GgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"  // U+1E20
    "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRr"  // U+1E40
    "SsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"  // U+1E60
    "WwWwWwWwWwXxXxYyZzZzZzhtwyas????"  // U+1E80
    "AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"  // U+1EA0
    "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOo"  // U+1EC0
    "OoOoUuUuUuUuUuUuUuYyYyYyYy??????"; // U+1EE0
static_assert(sizeof kLatinAdditionalNearest == 0x100 + 1);

// Typographic dashes and quotes as the plain ones.
struct Typographic {
  // Both ends belong to the range; a single character has from equal to to.
  char32_t from, to;
  char code;
};
constexpr Typographic kTypographic[] = {
    {0x2010, 0x2015, '-'}, {0x2018, 0x201B, '\''}, {0x201C, 0x201F, '"'}, {0x2032, 0x2032, '\''},
    {0x2033, 0x2033, '"'}, {0x2039, 0x2039, '<'},  {0x203A, 0x203A, '>'},
};

// Has no entry in the tables below it in the search, so Cp437FromUnicode turns it into "?".
constexpr char32_t kNoCharacter = 0xFFFD;

// Several codes may share a letter (196 and 205 both give 'q'), but each code should be listed
// once, since the search stops at the first match.
struct AcsPair {
  std::uint8_t code;
  char letter;
};
// Box drawing (single and double lines alike), shades, the block, and the few symbols the
// VT100 set has; the arrows and the block are the extensions of the Linux console, screen
// and tmux, used only where terminfo's acsc lists them.
constexpr AcsPair kAcs[] = {
    {196, 'q'}, {205, 'q'}, {179, 'x'}, {186, 'x'}, {218, 'l'}, {201, 'l'}, {213, 'l'}, {214, 'l'},
    {191, 'k'}, {187, 'k'}, {184, 'k'}, {183, 'k'}, {192, 'm'}, {200, 'm'}, {212, 'm'}, {211, 'm'},
    {217, 'j'}, {188, 'j'}, {190, 'j'}, {189, 'j'}, {195, 't'}, {204, 't'}, {198, 't'}, {199, 't'},
    {180, 'u'}, {185, 'u'}, {181, 'u'}, {182, 'u'}, {194, 'w'}, {203, 'w'}, {209, 'w'}, {210, 'w'},
    {193, 'v'}, {202, 'v'}, {207, 'v'}, {208, 'v'}, {197, 'n'}, {206, 'n'}, {215, 'n'}, {216, 'n'},
    {176, 'a'}, {177, 'a'}, {178, 'a'}, {219, '0'}, {250, '~'}, {249, '~'}, {7, '~'},   {248, 'f'},
    {241, 'g'}, {243, 'y'}, {242, 'z'}, {227, '{'}, {156, '}'}, {4, '`'},   {24, '-'},   {25, '.'},
    {26, '+'},  {27, ','},  {30, '-'},  {31, '.'},  {16, '+'},  {17, ','},
};

}  // namespace

char Cp437AcsLetter(std::uint8_t code) {
  for (const AcsPair& pair : kAcs)
    if (pair.code == code) return pair.letter;
  return 0;
}

char Cp437Lookalike(std::uint8_t code) { return kLookalikes[code]; }

// Switches the whole process to the environment's LC_CTYPE for the question and then back, so it
// should not run while another thread depends on the locale.
bool LocaleTakesUtf8() {
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  // Copied, because the next setlocale may overwrite the string that the pointer refers to.
  const std::string restore = previous != nullptr ? previous : "C";
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::setlocale(LC_CTYPE, restore.c_str());
  return utf8;
}

// Without UTF-8 each code becomes exactly one ASCII byte, so lengths and columns stay as they
// were.
std::string Cp437ForLocale(std::string_view cp437, bool utf8) {
  if (utf8) return Cp437ToUtf8(cp437);
  std::string out(cp437);
  for (char& c : out) c = Cp437Lookalike(static_cast<std::uint8_t>(c));
  return out;
}

const char* Cp437Glyph(std::uint8_t code) { return kGlyphs[code]; }

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (unsigned char c : cp437) out += kGlyphs[c];
  return out;
}

// Decodes by the lead byte: its range gives the length and the first bits, and each continuation
// byte adds six more. For é, C3 A9, the lead leaves 3 and the next byte gives 3 << 6 | 0x29 =
// 0xE9.
std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 0;  // 0: a byte that begins no sequence
    char32_t c = 0;
    // C0 and C1 could only begin overlong forms and F5 upwards only values past U+10FFFF, so they
    // keep length 0, as do stray continuation bytes.
    if (lead < 0x80) {
      length = 1, c = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      length = 4, c = lead & 0x07;
    }
    // Counts the bytes that fit the sequence, the lead included; the first that does not is left
    // to be decoded on its own.
    std::size_t k = 1;
    for (; k < length && i + k < utf8.size(); ++k) {
      const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) break;
      c = c << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters either.
    const bool whole = length != 0 && k == length && !(length == 3 && c < 0x800) && !(length == 4 && c < 0x10000) &&
                       !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
    out += whole ? c : kNoCharacter;
    // A broken sequence gives one U+FFFD for the bytes that fitted: E2 82 41 stops at k = 2, and
    // the 41 still comes out as "A". At least one byte is consumed, so the loop ends.
    i += whole ? length : std::max<std::size_t>(k, 1);
  }
  return out;
}

char Cp437FromUnicode(char32_t c) {
  static const std::unordered_map<char32_t, char> own = [] {
    std::unordered_map<char32_t, char> m;
    // Downwards, so that the lower code would win if two shared a glyph. Code 0 is left out
    // because its blank belongs to code 32.
    for (int i = 255; i >= 1; --i)
      if (i < 0x20 || i >= 0x7F) m[DecodeUtf8(kGlyphs[i])[0]] = static_cast<char>(i);
    return m;
  }();
  if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
  if (auto it = own.find(c); it != own.end()) return it->second;
  // Gives NUL outside the table or at a blank, which lets the next step try. Ł is U+0141: index
  // 0x141 - 0xC0 = 129, the second letter of the U+0140 row, "L".
  const auto nearest = [c](const char* table, char32_t first, std::size_t size) {
    return c >= first && c < first + size && table[c - first] != ' ' ? table[c - first] : '\0';
  };
  if (char n = nearest(kLatinNearest, 0xC0, sizeof kLatinNearest - 1)) return n;
  if (char n = nearest(kLatinAdditionalNearest, 0x1E00, sizeof kLatinAdditionalNearest - 1)) return n;
  for (const Typographic& t : kTypographic)
    if (t.from <= c && c <= t.to) return t.code;
  return '?';
}

// One byte per decoded character, so the result can be shorter than the input: the two bytes of é
// become 0x82.
std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  for (char32_t c : DecodeUtf8(utf8)) out += Cp437FromUnicode(c);
  return out;
}

}  // namespace platform
