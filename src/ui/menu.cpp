/*
 * Runs a lettered menu of up to 26 items a page and hands back an index into the caller's whole
 * list. RunMenu draws a page, then loops on WaitKeyEachSecond, whose callback refreshes the clock
 * and blinks the prompt while no key comes. The index of the page's first item is the only paging
 * state; a page key moves it and redraws everything. Choosing an item or leaving ends the loop;
 * any other key beeps.
 */
#include "ui/menu.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/codepage.h"
#include "platform/console/keys.h"
#include "ui/input.h"
#include "ui/drawing.h"
#include "ui/clock.h"

namespace ui {
namespace {

constexpr std::string_view kPrompt = "Please enter your choice, or press ESC to exit this menu:";

// Date as MM-DD-YY, two blanks and the caller's clock, from row 2, column 61.
void DrawClock(Kit& kit) {
  platform::DateTime now = kit.console.Now();
  char date[16];
  std::snprintf(date, sizeof date, "%02d-%02d-%02d", now.month, now.day, now.year % 100);
  kit.console.WriteAt(2, 61, std::string(date) + "  " + GetClockTimes(kit, 0).caller);
}

void DrawPage(Kit& kit, std::string_view title, const std::vector<std::string>& items, int count,
              int first, int last) {
  auto& con = kit.console;
  DrawScreenFrame(kit);
  const std::string teeDown(1, platform::kBoxTeeDown), teeUp(1, platform::kBoxTeeUp);
  const std::string bar(1, platform::kBoxVertical);
  con.WriteAt(1, 59, teeDown);
  con.WriteAt(1, 16, teeDown);
  con.WriteAt(2, 3, "TELO(tm) 5.3");
  con.WriteAt(2, 16, bar);
  con.WriteAt(2, 59, bar);
  // The rule goes down before the upward tees, which overwrite two of its cells; the other order
  // would erase them.
  std::string rule = platform::kBoxTeeRight + std::string(78, platform::kBoxHorizontal) + platform::kBoxTeeLeft;
  con.WriteAt(3, 1, rule);
  con.WriteAt(3, 16, teeUp);
  con.WriteAt(3, 59, teeUp);
  con.WriteAt(22, 1, rule);
  std::string_view shown = title.substr(0, kMenuTitleWidth);
  int tl = static_cast<int>(shown.size());
  // Centres the title between the bars at 16 and 59: 42 characters start at column 17 and end at
  // 58, 5 start at 35.
  con.WriteAt(2, 38 - (tl + 1) / 2, shown);
  DrawClock(kit);
  int n = last - first + 1;
  // Up to 13 items stand in one column; more are split with the left column taking the odd one, so
  // 15 give 8 and 7. With no items rows is 0, but the loop that divides by it never runs.
  int rows = n <= 13 ? n : (n + 1) / 2;
  for (int i = 0; i < n; ++i) {
    int row = i % rows + 5;
    int column = i / rows * 40 + 3;
    // Each item stays in its cell: a long one cut where the next column begins (with a
    // blank before it) or before the frame, so that it never runs over a neighbour, the
    // frame or the rows below, and each letter still says which item it picks.
    const bool leftOfAnother = rows < n && i < rows;
    const std::size_t width = static_cast<std::size_t>(leftOfAnother ? 39 : 80 - column);
    std::string line = std::string(1, static_cast<char>('A' + i)) + " - " + items[static_cast<std::size_t>(first + i)];
    if (line.size() > width) line.resize(width);
    con.WriteAt(row, column, line);
    con.NewLine();
  }
  bool earlier = first > 0, later = last < count - 1;
  if (earlier || later) {
    std::string line = "There are other choices.  Press";
    if (earlier) line += " - to see last menu";
    if (earlier && later) line += " or";
    if (later) line += " + to see next menu";
    con.WriteAt(21, 3, line + ".");
    con.NewLine();
  }
  con.WriteAt(23, 3, kPrompt);
}

}  // namespace

int RunMenu(Kit& kit, std::string_view title, const std::vector<std::string>& items, int count) {
  auto& con = kit.console;
  // Keeps every index inside the list, whatever count the caller passes.
  count = std::max(0, std::min(count, static_cast<int>(items.size())));
  int first = 0;
  // Captures first by reference, so each call follows the current page.
  auto lastOf = [&] { return std::min(first + 25, count - 1); };
  DrawPage(kit, title, items, count, first, lastOf());
  // The page has just drawn the clock of this second.
  auto shownSecond = static_cast<std::int64_t>(std::floor(con.Now().secondsSinceMidnight));
  for (;;) {
    std::string key = WaitKeyEachSecond(kit, shownSecond, [&](std::int64_t second) {
      DrawClock(kit);
      // The prompt is blank for one second in every four.
      con.WriteAt(23, 3, second % 4 != 0 ? std::string(kPrompt) : std::string(kPrompt.size(), ' '));
    });
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
    int position = static_cast<unsigned char>(key[0]) - 65;
    if (key == platform::kPgDn) key = "+";
    if (key == platform::kPgUp) key = "-";
    int last = lastOf();
    int n = last - first + 1;
    if (key == "/" || key == platform::kEsc) {
      con.Locate(25, 1);
      return -1;
    }
    if ((key == "+" || key == "=") && last < count - 1) {
      // Steps of 26 keep first a multiple of 26, so stepping back ends exactly at 0.
      first += 26;
      DrawPage(kit, title, items, count, first, lastOf());
      continue;
    }
    if ((key == "-" || key == "_") && first > 0) {
      first -= 26;
      DrawPage(kit, title, items, count, first, lastOf());
      continue;
    }
    // A note keeps its letter, so the items after it are not relettered, but choosing it falls
    // through to the beep.
    if (key.size() == 1 && position >= 0 && position < n &&
        items[static_cast<std::size_t>(first + position)].rfind('*', 0) != 0) {
      // Written whole again, since the key may come while the prompt is blanked.
      con.WriteAt(23, 3, std::string(kPrompt) + " " + key);
      con.Locate(25, 1);
      // C on the second page gives 26 + 2 = 28.
      return first + position;
    }
    ErrorBeep(kit);
  }
}

}  // namespace ui
