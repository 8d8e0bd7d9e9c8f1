#pragma once
// Code page 437 to Unicode, for the terminal and for reading a screen back in tests.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The UTF-8 form of one code page 437 code (0-255). Codes 0-31 and 127 are the
// graphic glyphs the PC screen shows for them (☺ ☻ ♥ ... ⌂), 0 a blank.
const char* Cp437Glyph(std::uint8_t code);
std::string Cp437ToUtf8(std::string_view cp437);
// UTF-8 as Unicode characters; bytes that are not a well-formed sequence give U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
// The code page 437 code of a Unicode character: its own code, else the nearest plain
// letter (Ł L, ő o), a plain dash or quote for a typographic one, else "?". The blank and
// the other printable ASCII characters are themselves; control characters are "?".
char Cp437FromUnicode(char32_t c);
// The reverse of Cp437ToUtf8, character by character as Cp437FromUnicode.
std::string Utf8ToCp437(std::string_view utf8);

// The code page 437 characters the screens draw with.
// Double-line boxes.
inline constexpr char kBoxHorizontal = '\xCD';    // ═ 205
inline constexpr char kBoxVertical = '\xBA';      // ║ 186
inline constexpr char kBoxTopLeft = '\xC9';       // ╔ 201
inline constexpr char kBoxTopRight = '\xBB';      // ╗ 187
inline constexpr char kBoxBottomLeft = '\xC8';    // ╚ 200
inline constexpr char kBoxBottomRight = '\xBC';   // ╝ 188
inline constexpr char kBoxTeeDown = '\xCB';       // ╦ 203
inline constexpr char kBoxTeeUp = '\xCA';         // ╩ 202
inline constexpr char kBoxTeeRight = '\xCC';      // ╠ 204
inline constexpr char kBoxTeeLeft = '\xB9';       // ╣ 185
inline constexpr char kBoxCross = '\xCE';         // ╬ 206
// Single-line rules, and their joints with a double-line frame.
inline constexpr char kRuleHorizontal = '\xC4';   // ─ 196
inline constexpr char kRuleJoinLeft = '\xC7';     // ╟ 199
inline constexpr char kRuleJoinRight = '\xB6';    // ╢ 182
inline constexpr char kRuleVertical = '\xB3';     // │ 179
inline constexpr char kRuleTeeLeft = '\xB4';      // ┤ 180
inline constexpr char kRuleBottomLeft = '\xC0';   // └ 192
inline constexpr char kRuleTeeDown = '\xC2';      // ┬ 194
// Shades and blocks.
inline constexpr char kLightShade = '\xB0';       // ░ 176
inline constexpr char kMediumShade = '\xB1';      // ▒ 177
inline constexpr char kDarkShade = '\xB2';        // ▓ 178
inline constexpr char kFullBlock = '\xDB';        // █ 219
inline constexpr char kLowerHalfBlock = '\xDC';   // ▄ 220
inline constexpr char kUpperHalfBlock = '\xDF';   // ▀ 223
inline constexpr char kLeftHalfBlock = '\xDD';    // ▌ 221
inline constexpr char kRightHalfBlock = '\xDE';   // ▐ 222
inline constexpr char kMiddleDot = '\xFA';        // · 250
inline constexpr char kSmallSquare = '\xFE';      // ■ 254
// Money.
inline constexpr char kCentSign = '\x9B';         // ¢ 155

// For a terminal that takes no UTF-8 (a locale that is not UTF-8):
// - the letter of the VT100 alternate character set that draws a line, corner, shade or
//   block glyph ('q' for ─ and ═, 'l' for ┌ and ╔ ...; double lines become single ones), or
//   0 when the set has none for it;
// - an ASCII character of one column that stands in for any code (code 32-126 itself,
//   '+' for a corner, '-' and '|' for lines, 'e' for é ...), so the layout stays.
char Cp437AcsLetter(std::uint8_t code);
char Cp437Lookalike(std::uint8_t code);

// Whether the user's locale (LC_ALL, LC_CTYPE, LANG) takes UTF-8.
bool LocaleTakesUtf8();
// Code page 437 text as a terminal of that locale shows it: UTF-8, or else each code's
// ASCII look-alike ("c" for the cent sign).
std::string Cp437ForLocale(std::string_view cp437, bool utf8);

}  // namespace platform
