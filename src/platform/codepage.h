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
// The reverse for text typed in tests and tools; characters without a code become "?".
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace platform
