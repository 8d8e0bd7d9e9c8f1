/*
 * Checks the decoding of keyboard input into key texts at two levels. KeyTextForCode and
 * KeyTextForChar are tested directly with tables of single values. KeyReader is then opened on the
 * slave side of a pseudo-terminal, once for each terminal type in kTerminalTypes: bytes go in
 * through the pty, ReadKeys polls and collects the decoded keys, and the result is compared whole.
 * Open has to succeed before anything is typed, and before terminfo or the terminal's modes are
 * looked at.
 */
#include "platform/console/key_decoder.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/console/keys.h"
#include "support/pseudo_terminal.h"

// After the platform headers: curses.h defines macros that would clash with them.
#include <curses.h>
#include <term.h>

namespace platform {
namespace {

using testing_support::PseudoTerminal;

// An empty text means that the key is dropped. The keypad corners KEY_A1, KEY_A3, KEY_C1 and
// KEY_C3 count as Home, PgUp, End and PgDn, while the centre key KEY_B2 gives nothing.
TEST(KeyDecoder, NcursesKeyCodesBecomeKeyTexts) {
  struct Case {
    int code;
    std::string text;
  };
  const Case cases[] = {
      {KEY_F(1), kF1},         {KEY_F(2), kF2},   {KEY_F(3), kF3},      {KEY_F(4), kF4},
      {KEY_F(5), kF5},         {KEY_F(6), kF6},   {KEY_F(7), kF7},      {KEY_F(8), kF8},
      {KEY_F(9), kF9},         {KEY_F(10), kF10},
      {KEY_HOME, kHome},       {KEY_UP, kUp},     {KEY_PPAGE, kPgUp},   {KEY_LEFT, kLeft},
      {KEY_RIGHT, kRight},     {KEY_END, kEnd},   {KEY_DOWN, kDown},    {KEY_NPAGE, kPgDn},
      {KEY_A1, kHome},         {KEY_A3, kPgUp},   {KEY_C1, kEnd},       {KEY_C3, kPgDn},
      {KEY_BACKSPACE, "\b"},   {KEY_ENTER, "\r"},
      // Keys that screens refuse with their tone.
      {KEY_F(11), kF11},       {KEY_F(12), kF12}, {KEY_BTAB, kShiftTab}, {KEY_DC, kDel},
      {KEY_IC, kIns},
      // Keys no screen has any use for are dropped.
      {KEY_F(13), ""},         {KEY_RESIZE, ""},  {KEY_B2, ""},         {KEY_MOUSE, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyTextForCode(c.code), c.text) << "key code " << c.code;
  // Ties the key texts to the PC keyboard scan codes, 59 for F1 and 81 for PgDn, since comparing
  // with kF1 alone would not notice a wrong constant.
  EXPECT_EQ(ScanCode(KeyTextForCode(KEY_F(1))), 59);
  EXPECT_EQ(ScanCode(KeyTextForCode(KEY_NPAGE)), 81);
}

// Codes 8 and 127 both become backspace, because terminals differ in which one that key sends,
// whereas 13 and 10 stay distinct. U+263A and U+2302 are the pictures code page 437 gives to codes
// 1 and 127; they are dropped, so neither can pass for Ctrl-A or backspace.
TEST(KeyDecoder, CharactersBecomeKeyTexts) {
  struct Case {
    unsigned codePoint;
    std::string text;
  };
  const Case cases[] = {
      {'a', "a"},       {'Z', "Z"},     {' ', " "},       {'~', "~"},   {13, "\r"},    {10, "\n"},
      {27, "\x1b"},     {8, "\b"},      {127, "\b"},      {3, "\x03"},  {19, "\x13"},  {26, "\x1a"},
      {1, "\x01"},      {0, ""},
      // Other than ASCII: the code page 437 code, or dropped when there is none.
      {0xe9, "\x82"},   {0xc7, "\x80"}, {0xa3, "\x9c"},   {0x2591, "\xb0"}, {0x2588, "\xdb"}, {0xa0, "\xff"},
      {0x263a, ""},     {0x2302, ""},   {0x4e2d, ""},     {0x20ac, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyTextForChar(c.codePoint), c.text) << "code point " << c.codePoint;
}

// Reads keys from the reader until `count` have come or a second has passed.
std::vector<std::string> ReadKeys(KeyReader& reader, PseudoTerminal& pty, std::size_t count) {
  // ReadAvailable may add several keys in one call, so this can end up with more than `count`.
  std::deque<std::string> keys;
  for (int round = 0; round < 100 && keys.size() < count; ++round) {
    pollfd p{pty.slave(), POLLIN, 0};
    // Waits at most 10 ms per round, so 100 idle rounds make up the second. The reader is called
    // only when poll reports something on the slave.
    if (poll(&p, 1, 10) > 0) reader.ReadAvailable(keys);
    pty.Drain();
  }
  // Surplus keys are returned too, so a sequence wrongly split into extra keys in the same read
  // fails the comparison.
  return {keys.begin(), keys.end()};
}

// Bytes written to the terminal in one go, and the key texts expected from them, in order.
struct Typed {
  const char* bytes;
  std::vector<std::string> keys;
};

// What terminals send, terminfo or not; each line is typed on its own.
const std::vector<Typed>& TypedCases() {
  static const std::vector<Typed> cases = {
      {"a", {"a"}},
      {"\r", {"\r"}},
      {"\x7f", {"\b"}},
      {"\x08", {"\b"}},
      {"\x03", {"\x03"}},
      {"\x13", {"\x13"}},
      {"\x1b", {"\x1b"}},
      {"\xc3\xa9", {"\x82"}},
      {"\xe2\x96\x91", {"\xb0"}},
      {"ab\x1b[Ac", {"a", "b", kUp, "c"}},
      {"\x1bOP", {kF1}},
      {"\x1bOS", {kF4}},
      {"\x1b[11~", {kF1}},
      {"\x1b[14~", {kF4}},
      {"\x1b[[A", {kF1}},
      {"\x1b[[E", {kF5}},
      {"\x1b[15~", {kF5}},
      {"\x1b[17~", {kF6}},
      {"\x1b[18~", {kF7}},
      {"\x1b[19~", {kF8}},
      {"\x1b[20~", {kF9}},
      {"\x1b[21~", {kF10}},
      {"\x1b[1~", {kHome}},
      {"\x1b[7~", {kHome}},
      {"\x1b[H", {kHome}},
      {"\x1bOH", {kHome}},
      {"\x1b[4~", {kEnd}},
      {"\x1b[8~", {kEnd}},
      {"\x1b[F", {kEnd}},
      {"\x1bOF", {kEnd}},
      {"\x1b[5~", {kPgUp}},
      {"\x1b[6~", {kPgDn}},
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {kUp, kDown, kRight, kLeft}},
      {"\x1bOA\x1bOB\x1bOC\x1bOD", {kUp, kDown, kRight, kLeft}},
      {"\x1b[20~x", {kF9, "x"}},
      {"\x1b[23~\x1b[24~y", {kF11, kF12, "y"}},
      {"\x1b[2~\x1b[3~\x1b[Z", {kIns, kDel, kShiftTab}},
  };
  return cases;
}

class KeyDecoderOnTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(KeyDecoderOnTerminal, TypedBytesBecomeKeyTexts) {
  PseudoTerminal pty;
  KeyReader reader;
  const Result<> opened = reader.Open(pty.slave(), GetParam());
  ASSERT_TRUE(opened) << opened.Problem().text;
  // One reader serves all the cases, so bytes left undecoded by one would spoil the next.
  for (const Typed& typed : TypedCases()) {
    pty.Type(typed.bytes);
    EXPECT_EQ(ReadKeys(reader, pty, typed.keys.size()), typed.keys) << "typed " << ::testing::PrintToString(std::string(typed.bytes));
  }
}

TEST_P(KeyDecoderOnTerminal, TheTerminfoSequencesOfTheTerminalAreKnown) {
  PseudoTerminal pty;
  KeyReader reader;
  ASSERT_TRUE(reader.Open(pty.slave(), GetParam()));
  struct Capability {
    const char* name;
    std::string key;
  };
  const Capability capabilities[] = {
      {"kf1", kF1},   {"kf2", kF2},     {"kf3", kF3},    {"kf4", kF4},   {"kf5", kF5},    {"kf6", kF6},
      {"kf7", kF7},   {"kf8", kF8},     {"kf9", kF9},    {"kf10", kF10}, {"khome", kHome}, {"kend", kEnd}, {"kpp", kPgUp},  {"knp", kPgDn},
      {"kcuu1", kUp}, {"kcud1", kDown}, {"kcub1", kLeft}, {"kcuf1", kRight}, {"kbs", "\b"},
  };
  int known = 0;
  for (const Capability& capability : capabilities) {
    // tigetstr answers for the terminal curses currently has selected, so it must come after Open.
    char* sequence = tigetstr(const_cast<char*>(capability.name));
    // Null means the terminal lacks the capability, and -1 that the name is not a string
    // capability.
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
    ++known;
    pty.Type(sequence);
    EXPECT_EQ(ReadKeys(reader, pty, 1), std::vector<std::string>{capability.key}) << capability.name;
  }
  // Every one of these terminals knows at least the F-keys and the arrows.
  EXPECT_GE(known, 12);
}

TEST_P(KeyDecoderOnTerminal, RawModeLetsInterruptAndStopCharactersThrough) {
  PseudoTerminal pty;
  KeyReader reader;
  ASSERT_TRUE(reader.Open(pty.slave(), GetParam()));
  termios modes = pty.SlaveModes();
  // With ISIG on, Ctrl-C would raise a signal instead of arriving as byte 3.
  EXPECT_FALSE(modes.c_lflag & ISIG);
  // ICANON would hold keys back until a line is complete.
  EXPECT_FALSE(modes.c_lflag & ICANON);
  EXPECT_FALSE(modes.c_lflag & ECHO);
  // IXON would take Ctrl-S, byte 19, as a request to stop output.
  EXPECT_FALSE(modes.c_iflag & IXON);
  // ICRNL would turn Enter's 13 into 10, which decodes to a different key text.
  EXPECT_FALSE(modes.c_iflag & ICRNL);
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyDecoderOnTerminal, ::testing::ValuesIn(testing_support::kTerminalTypes),
                         [](const auto& info) { return testing_support::TerminalTestName(info.param); });

TEST(KeyDecoder, AnUnknownTerminalTypeIsRefused) {
  PseudoTerminal pty;
  KeyReader reader;
  const Result<> opened = reader.Open(pty.slave(), "no-such-terminal-type");
  ASSERT_FALSE(opened);
  // The message has to name the rejected type, so that the user can see which TERM value was
  // wrong.
  EXPECT_NE(opened.Problem().text.find("no-such-terminal-type"), std::string::npos);
  EXPECT_FALSE(reader.IsOpen());
}

}  // namespace
}  // namespace platform
