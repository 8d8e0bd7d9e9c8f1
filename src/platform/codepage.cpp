#include "platform/codepage.h"

#include <array>
#include <unordered_map>

namespace platform {
namespace {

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
static_assert(sizeof kLookalikes == 257);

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

const char* Cp437Glyph(std::uint8_t code) { return kGlyphs[code]; }

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (unsigned char c : cp437) out += kGlyphs[c];
  return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
  static const std::unordered_map<std::string, char> reverse = [] {
    std::unordered_map<std::string, char> m;
    for (int i = 255; i >= 0; --i) m[kGlyphs[i]] = static_cast<char>(i);
    m[" "] = ' ';
    return m;
  }();
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char lead = utf8[i];
    std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    auto it = reverse.find(std::string(utf8.substr(i, len)));
    out += it == reverse.end() ? '?' : it->second;
    i += len;
  }
  return out;
}

}  // namespace platform
