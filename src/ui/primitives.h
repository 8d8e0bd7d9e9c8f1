#pragma once
// Screen primitives: message box, boxes, banners, progress bar, status line, key waits,
// centred and highlighted printing, the error sound, colours.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/screen.h"
#include "ui/kit.h"

namespace ui {

// The modes of ShowMessage; a negative mode shows the message for -mode seconds.
inline constexpr int kMessageShow = 0;     // returns 0 at once
inline constexpr int kMessageWaitKey = 1;  // returns 1 after any key
inline constexpr int kMessageYesNo = 2;    // returns kAnswerYes or kAnswerNo
inline constexpr int kAnswerYes = 1;
inline constexpr int kAnswerNo = 2;

// Framed message, "|" breaking lines, shown as `mode` says.
int ShowMessage(Kit& kit, std::string_view text, int mode);

struct LineMeasure {
  int count = 0;  // separators in the text
  int width = 0;  // widest piece that ends at a separator (or the whole text)
};
LineMeasure MeasureLines(std::string_view text, char separator);

// Cleared screen with the double frame around rows 1-24.
void DrawScreenFrame(Kit& kit);
// Double-line box; an empty fill leaves the inside as it was.
void DrawBox(Kit& kit, int top, int left, int height, int width, std::string_view fill);
// Up to three centred lines with a rule, at the top (screen cleared) or the bottom.
void ShowBanner(Kit& kit, bool at_bottom, std::string_view line1, std::string_view line2 = "",
                std::string_view line3 = "");
// The bar on row 25: 0 empty, -1 removed, other negatives grow it, 0-1 sets it.
void ShowProgress(Kit& kit, float fraction);
void ShowStatusLine(Kit& kit, std::string_view text);
void WaitAnyKey(Kit& kit);
// 2 when the key was ESC, else 1.
int WaitKeyOrEscape(Kit& kit);
// Pages through the open text file, 20 lines to a page, until its end or a "** " line.
void ShowTextPages(Kit& kit, std::string_view title, platform::TextReader& file);
void PrintCentred(Kit& kit, std::string_view text, int row, int left, int width);
void PrintHighlighted(Kit& kit, std::string_view text, int row, int column);
// 80 horizontal rule characters at the cursor.
void DrawRule(Kit& kit);
// One key; "a"-"z" come back as "A"-"Z".
std::string ReadKeyUpper(Kit& kit);
// Writes " (Y or N)? ", takes Y or N (beeping at anything else), echoes it; "Y" or "N".
std::string AskYesNo(Kit& kit);
// The five-tone error sound.
void ErrorBeep(Kit& kit);
void DelaySeconds(Kit& kit, double seconds);
// The wait of every screen that keeps a clock: calls `tick` with the whole second of the
// time of day whenever it is not `shownSecond` (at once when that is -1, then each time
// the time of day passes to a new whole second), records it there, and sleeps until the
// next whole second or a key. Returns the key.
std::string WaitKeyEachSecond(Kit& kit, std::int64_t& shownSecond, const std::function<void(std::int64_t)>& tick);

// Nearest whole number, a half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
int RoundHalfEven(double x);

struct Colours {
  int fg = platform::kWhite;
  int bg = platform::kBlack;
  std::string fg_name;
  std::string bg_name;
};
// The modes of SetColours.
inline constexpr int kColoursSet = 0;   // to fg and bg
inline constexpr int kColoursAsk = 1;   // through two colour menus
inline constexpr int kColoursRead = 2;  // as they are
inline constexpr int kColoursSwap = 3;  // foreground and background exchanged
// Returns the colours in force afterwards with their names.
Colours SetColours(Kit& kit, int mode, int fg = platform::kWhite, int bg = platform::kBlack);
// "Black", "Blue" ... "HiWhite" for 0-15.
const std::string& ColourName(int colour);

// Replaces each character found in `from` by the character at the same place in `to`.
void TranslateChars(std::string& text, std::string_view from, std::string_view to);

// 12-hour clock text such as " 9:05 am"; a negative second leaves the seconds out.
std::string FormatClockTime(int hour, int minute, int second);
struct ClockTimes {
  std::string caller;
  std::string other;  // the clock `offset` hours ahead
};
ClockTimes GetClockTimes(Kit& kit, float offset);

// The single tone (2000 Hz, one tick) with which the form editor refuses a key.
void RefusalTone(Kit& kit);
// The console bell: the short tone the machine gives for character 7, with which a typed
// telephone number that cannot be used is refused before the form is shown again.
void ConsoleBell(Kit& kit);

}  // namespace ui
