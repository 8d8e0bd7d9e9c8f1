#pragma once
// Keys from the terminal, decoded by ncursesw through terminfo, become the program's key
// texts (keys.h): printable characters as themselves (other than ASCII, as their code
// page 437 code), Enter 13, Backspace 8 whichever code the terminal sends, ESC 27,
// F1-F12, Home, End, PgUp, PgDn, the arrows, Ins, Del and Shift-Tab as a zero character
// and the scan code, other control characters as their byte. Keys no screen has any use
// for (F13 and beyond, the mouse ...) are dropped.
//
// This header keeps <curses.h> out: its macros (clear, erase, move, timeout ...) would
// clash with the rest of the program.
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

// The key text for an ncurses key code (wget_wch gave KEY_CODE_YES); "" when dropped.
std::string KeyTextForCode(int keyCode);
// The key text for a character (a Unicode code point); "" when dropped.
std::string KeyTextForChar(unsigned codePoint);

// Byte sequences that terminals send for these keys although their terminfo entry may
// name others (rxvt's \E[11~, the Linux console's \E[[A, xterm's two cursor-key modes).
struct KeyAlias {
  const char* sequence;
  int keyCode;  // an ncurses KEY_ code
};
const std::vector<KeyAlias>& KeyAliases();

// Done when terminfo knows the terminal type `term` and it can place the cursor; else the
// reason, as one line. Reads terminfo only: nothing is sent, no mode changes.
Result<> CheckTerminalType(const char* term);

// One ncurses screen used only to read keys: it never draws (keys are read through a pad,
// which wgetch does not repaint), so the ANSI writer owns the display.
class KeyReader {
 public:
  KeyReader() = default;
  ~KeyReader() { Close(); }
  KeyReader(const KeyReader&) = delete;
  KeyReader& operator=(const KeyReader&) = delete;

  // Starts ncurses on terminal `fd` for `term` (nullptr: $TERM): raw mode (ISIG and IXON
  // off, so Ctrl-C and Ctrl-S are keys), no echo, CR kept as CR, keypad on, ESC told
  // apart from a sequence within 25 ms unless $ESCDELAY says otherwise, and the aliases.
  // Returns the reason when it cannot.
  Result<> Open(int fd, const char* term);
  // Frees ncurses without letting it write to the terminal (the restore is ours).
  void Close();
  bool IsOpen() const { return screen_ != nullptr; }

  // Reads every key that is there, without waiting (but an ESC waits for the rest of its
  // sequence), and appends their texts. Returns false when nothing at all could be read.
  bool ReadAvailable(std::deque<std::string>& keys);

  // From the terminal's terminfo entry: its number of colours (-1 when none), and the
  // sequences that switch its keypad to transmit mode and back ("" when it has none).
  int Colours() const;
  std::string KeypadTransmit() const;
  std::string KeypadLocal() const;
  // Any string capability of the entry by its terminfo name ("" when it has none).
  std::string Capability(const char* name) const;

 private:
  void* screen_ = nullptr;  // SCREEN*
  void* pad_ = nullptr;     // WINDOW*
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
};

}  // namespace platform
