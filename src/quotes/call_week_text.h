#pragma once
// The week of a call as the screen shows it and the command line prints it (code page 437
// texts): a grid of seven rows, Monday to Sunday, and 24 hours, each cell a shade of what
// the cheapest service charges for the call started then, the called place's night hours
// marked; a legend of the shades; and three lines that say what to do.
//
//   col 1 the day, then hour h at cols 6 + 3h and 7 + 3h (two shade characters), col 8 + 3h
//   a middle dot when that hour is night at the called place.
#include <string>
#include <vector>

#include "quotes/call_week.h"

namespace quotes {

inline constexpr int kGridFirstColumn = 6;  // of hour 0
inline constexpr int kGridCellWidth = 3;

// The shade of each hour (0 lightest, cheapest, ... up to 3; -1 no service prices it) and
// the money each shade stands for: each cost alone when there are four or fewer, else
// four equal ranges from the least to the most.
struct WeekShades {
  std::vector<int> level;  // one per hour of the week
  struct Band {
    float from = 0, to = 0;  // dollars; equal when the shade stands for one cost
  };
  std::vector<Band> bands;  // one per shade used
};
WeekShades ShadeWeek(const CallWeek& week);

// The character that draws shade `level` (two make a cell); a blank for -1.
char ShadeGlyph(int level);

// The heading of hours, then one line per day, Monday first.
std::vector<std::string> WeekGridLines(const CallWeek& week, const WeekShades& shades);
// Where the grid keeps an hour: the line after the heading (0 Monday ... 6 Sunday).
int GridLineOfDay(int day);

// "░ $0.40  ▒ $0.50  ▓ $1.50  · night there (10 pm to 8 am)"; one line, or two when it does
// not fit in 79 columns.
std::vector<std::string> ShadeLegend(const WeekShades& shades, int awakeFrom, int awakeTo);

// "Now, Mon 12:37 pm (3:37 pm there): KESTREL $0.90", then the cheapest hour of the week and
// the cheapest awake hour, each with what it saves over now ("saves $0.50").
std::vector<std::string> WeekAdvice(const CallWeek& week);

}  // namespace quotes
