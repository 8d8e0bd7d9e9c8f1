#pragma once
// The chart of what each service costs by the length of a call, laid out as lines of code
// page 437 text: cost upwards with a few money labels, minutes across with a few minute
// labels, one mark per service, the legend of the marks, where the cheapest service
// changes and which services are left out. It decides where everything goes and draws
// nothing: the chart's screen writes the lines.
#include <cstddef>
#include <string>
#include <vector>

#include "quotes/length_costs.h"

namespace display {

// One line of the chart from column 1, and for each of its characters the service whose
// mark it is (an index into the costs' names), or -1.
struct ChartLine {
  std::string text;
  std::vector<int> marks;
};

struct LengthChart {
  // The first lines plot the costs, from the highest money label down to nothing; then
  // come the minute axis, its labels, the legend, the cheapest and the services left out.
  int plotRows = 0;
  std::vector<ChartLine> lines;
};

// The column of the first minute charted; each further minute one column to the right.
inline constexpr int kChartFirstMinuteColumn = 10;
// The most minutes that fit across; a longer range is charted from its first minute.
inline constexpr int kChartMostMinutes = 60;

// The mark of the n-th service: a block character while they last, each with its own
// stand-in on a terminal without them, then a letter.
char ServiceMark(std::size_t service);

// The chart of `costs` in at most `rows` lines (at least 10). `leftOut` are the services
// that cannot price the call; one line names them.
LengthChart LayOutLengthChart(const quotes::LengthCosts& costs, const std::vector<std::string>& leftOut, int rows);

}  // namespace display
