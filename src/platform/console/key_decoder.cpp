#include "platform/console/key_decoder.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/console/keys.h"

namespace platform {
namespace {

// ncurses decodes typed UTF-8 only in a UTF-8 locale; our output is UTF-8 whatever the
// locale says, so the input is taken the same way. Only LC_CTYPE: number formatting stays C.
void UseUtf8Input() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

SCREEN* AsScreen(void* p) { return static_cast<SCREEN*>(p); }
WINDOW* AsWindow(void* p) { return static_cast<WINDOW*>(p); }

}  // namespace

std::string KeyTextForCode(int keyCode) {
  if (keyCode >= KEY_F(1) && keyCode <= KEY_F(10)) return ExtendedKey(59 + keyCode - KEY_F(1));
  // Keys that no screen takes still come through, so that each screen can refuse them
  // with its tone instead of dropping them in silence.
  switch (keyCode) {
    case KEY_F(11):
      return kF11;
    case KEY_F(12):
      return kF12;
    case KEY_BTAB:
      return kShiftTab;
    case KEY_IC:
      return kIns;
    case KEY_DC:
      return kDel;
    case KEY_HOME:
    case KEY_A1:
      return kHome;
    case KEY_UP:
      return kUp;
    case KEY_PPAGE:
    case KEY_A3:
      return kPgUp;
    case KEY_LEFT:
      return kLeft;
    case KEY_RIGHT:
      return kRight;
    case KEY_END:
    case KEY_C1:
      return kEnd;
    case KEY_DOWN:
      return kDown;
    case KEY_NPAGE:
    case KEY_C3:
      return kPgDn;
    case KEY_BACKSPACE:
      return kBackspace;
    case KEY_ENTER:
      return kEnter;
    default:
      return "";
  }
}

std::string KeyTextForChar(unsigned codePoint) {
  if (codePoint == 127 || codePoint == 8) return kBackspace;
  // A lone zero would read as the start of an extended key.
  if (codePoint == 0) return "";
  if (codePoint < 127) return std::string(1, static_cast<char>(codePoint));
  static const std::unordered_map<unsigned, char> cp437 = [] {
    std::unordered_map<unsigned, char> m;
    for (int code = 128; code < 256; ++code)
      m.emplace(DecodeUtf8(Cp437Glyph(static_cast<std::uint8_t>(code)))[0], static_cast<char>(code));
    return m;
  }();
  auto it = cp437.find(codePoint);
  return it == cp437.end() ? "" : std::string(1, it->second);
}

const std::vector<KeyAlias>& KeyAliases() {
  static const std::vector<KeyAlias> aliases = {
      {"\x1bOP", KEY_F(1)},    {"\x1bOQ", KEY_F(2)},    {"\x1bOR", KEY_F(3)},    {"\x1bOS", KEY_F(4)},
      {"\x1b[11~", KEY_F(1)},  {"\x1b[12~", KEY_F(2)},  {"\x1b[13~", KEY_F(3)},  {"\x1b[14~", KEY_F(4)},
      {"\x1b[15~", KEY_F(5)},  {"\x1b[17~", KEY_F(6)},  {"\x1b[18~", KEY_F(7)},  {"\x1b[19~", KEY_F(8)},
      {"\x1b[20~", KEY_F(9)},  {"\x1b[21~", KEY_F(10)}, {"\x1b[23~", KEY_F(11)}, {"\x1b[24~", KEY_F(12)},
      {"\x1b[2~", KEY_IC},     {"\x1b[3~", KEY_DC},     {"\x1b[Z", KEY_BTAB},
      {"\x1b[[A", KEY_F(1)},   {"\x1b[[B", KEY_F(2)},   {"\x1b[[C", KEY_F(3)},   {"\x1b[[D", KEY_F(4)},
      {"\x1b[[E", KEY_F(5)},   {"\x1b[1~", KEY_HOME},   {"\x1b[7~", KEY_HOME},   {"\x1b[H", KEY_HOME},
      {"\x1bOH", KEY_HOME},    {"\x1b[4~", KEY_END},    {"\x1b[8~", KEY_END},    {"\x1b[F", KEY_END},
      {"\x1bOF", KEY_END},     {"\x1b[5~", KEY_PPAGE},  {"\x1b[6~", KEY_NPAGE},  {"\x1b[A", KEY_UP},
      {"\x1b[B", KEY_DOWN},    {"\x1b[C", KEY_RIGHT},   {"\x1b[D", KEY_LEFT},    {"\x1bOA", KEY_UP},
      {"\x1bOB", KEY_DOWN},    {"\x1bOC", KEY_RIGHT},   {"\x1bOD", KEY_LEFT},    {"\x1bOM", KEY_ENTER},
  };
  return aliases;
}

Result<> KeyReader::Open(int fd, const char* term) {
  Close();
  UseUtf8Input();
  const char* type = term != nullptr ? term : std::getenv("TERM");
  if (type == nullptr || *type == '\0') return Problem{0, "TELO needs the terminal type in TERM"};
  int inFd = dup(fd), outFd = dup(fd);
  in_ = inFd >= 0 ? fdopen(inFd, "r") : nullptr;
  out_ = outFd >= 0 ? fdopen(outFd, "w") : nullptr;
  if (in_ == nullptr || out_ == nullptr) {
    if (in_ == nullptr && inFd >= 0) close(inFd);
    if (out_ == nullptr && outFd >= 0) close(outFd);
    Close();
    return Problem{0, "TELO cannot open the terminal"};
  }
  SCREEN* screen = newterm(type, out_, in_);
  if (screen == nullptr) {
    Close();
    return Problem{0, std::string("TELO does not know the terminal type ") + type};
  }
  screen_ = screen;
  raw();
  noecho();
  nonl();
  WINDOW* pad = newpad(1, 1);
  pad_ = pad;
  keypad(pad, TRUE);
  nodelay(pad, TRUE);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
  for (const KeyAlias& alias : KeyAliases()) define_key(alias.sequence, alias.keyCode);
  // ncurses keeps part of its start-up output queued (on some terminals until it is
  // freed); showing the cursor is the public call that sends it now, before our own
  // start-up bytes, which hide the cursor again.
  curs_set(1);
  return Done();
}

void KeyReader::Close() {
  if (screen_ != nullptr) {
    // No endwin: it would move the cursor and rewrite modes behind our restore.
    if (pad_ != nullptr) delwin(AsWindow(pad_));
    delscreen(AsScreen(screen_));
  }
  screen_ = nullptr;
  pad_ = nullptr;
  if (in_ != nullptr) std::fclose(in_);
  if (out_ != nullptr) std::fclose(out_);
  in_ = out_ = nullptr;
}

bool KeyReader::ReadAvailable(std::deque<std::string>& keys) {
  if (pad_ == nullptr) return false;
  bool any = false;
  for (;;) {
    wint_t ch = 0;
    int result = wget_wch(AsWindow(pad_), &ch);
    if (result == ERR) break;
    any = true;
    std::string key = result == KEY_CODE_YES ? KeyTextForCode(static_cast<int>(ch)) : KeyTextForChar(static_cast<unsigned>(ch));
    if (!key.empty()) keys.push_back(std::move(key));
  }
  return any;
}

int KeyReader::Colours() const {
  if (screen_ == nullptr) return -1;
  return tigetnum(const_cast<char*>("colors"));
}

namespace {
std::string StringCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return value;
}
}  // namespace

std::string KeyReader::Capability(const char* name) const { return screen_ != nullptr ? StringCapability(name) : ""; }
std::string KeyReader::KeypadTransmit() const { return Capability("smkx"); }
std::string KeyReader::KeypadLocal() const { return Capability("rmkx"); }

Result<> CheckTerminalType(const char* term) {
  if (term == nullptr || *term == '\0') return Problem{0, "TELO needs the terminal type in TERM"};
  int error = 0;
  // An fd of -1: no window size is asked for, nothing touches the terminal.
  if (setupterm(term, -1, &error) != OK) return Problem{0, std::string("TELO does not know the terminal type ") + term};
  TERMINAL* entry = cur_term;
  bool addressable = !StringCapability("cup").empty();
  set_curterm(nullptr);
  del_curterm(entry);
  if (!addressable) return Problem{0, std::string("TELO needs a terminal that can place its cursor, which ") + term + " cannot"};
  return Done();
}

}  // namespace platform
