/*
 * Represents each key as a string, so that ordinary characters and extended keys travel and
 * compare alike; the helpers build and take apart the two-character form, and the constants name
 * the keys.
 */
#pragma once
// Key texts: one character, or a zero character followed by the scan code of an
// extended key.
#include <string>

namespace platform {

// The zero needs the count constructor: a string made from the literal "\0" would be empty.
inline std::string ExtendedKey(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }
inline bool IsExtended(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }
// Without the unsigned cast, F11's 133 would come back as -123 where char is signed. -1 cannot
// clash with a scan code.
inline int ScanCode(const std::string& key) { return IsExtended(key) ? static_cast<unsigned char>(key[1]) : -1; }

inline const std::string kEsc = "\x1b";
inline const std::string kEnter = "\r";
inline const std::string kBackspace = "\b";
// F1 to F10 must stay consecutive from 59, because KeyTextForCode computes them by offset.
inline const std::string kF1 = ExtendedKey(59);
inline const std::string kF2 = ExtendedKey(60);
inline const std::string kF3 = ExtendedKey(61);
inline const std::string kF4 = ExtendedKey(62);
inline const std::string kF5 = ExtendedKey(63);
inline const std::string kF6 = ExtendedKey(64);
inline const std::string kF7 = ExtendedKey(65);
inline const std::string kF8 = ExtendedKey(66);
inline const std::string kF9 = ExtendedKey(67);
inline const std::string kF10 = ExtendedKey(68);
// F11 and F12 do not continue from 68, so they need their own cases there.
inline const std::string kF11 = ExtendedKey(133);
inline const std::string kF12 = ExtendedKey(134);
inline const std::string kShiftTab = ExtendedKey(15);
inline const std::string kIns = ExtendedKey(82);
inline const std::string kDel = ExtendedKey(83);
inline const std::string kHome = ExtendedKey(71);
inline const std::string kUp = ExtendedKey(72);
inline const std::string kPgUp = ExtendedKey(73);
inline const std::string kLeft = ExtendedKey(75);
inline const std::string kRight = ExtendedKey(77);
inline const std::string kEnd = ExtendedKey(79);
inline const std::string kDown = ExtendedKey(80);
inline const std::string kPgDn = ExtendedKey(81);

}  // namespace platform
