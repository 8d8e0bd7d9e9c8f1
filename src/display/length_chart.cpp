#include "display/length_chart.h"

#include <algorithm>
#include <cmath>

#include "platform/codepage.h"

namespace display {
namespace {

constexpr std::size_t kLineWidth = 80;
constexpr std::size_t kTextColumn = 3;   // legend and sentences start here
constexpr std::size_t kTextWidth = kLineWidth - kTextColumn + 1;
constexpr int kAxisColumn = kChartFirstMinuteColumn - 1;  // money labels end just before it
constexpr int kLabelSteps = 4;           // money labels: nothing and four steps up
constexpr int kFewestPlotRows = kLabelSteps + 1;

constexpr char kMarks[] = {platform::kFullBlock,      platform::kLightShade,      platform::kSmallSquare,
                           platform::kLeftHalfBlock,  platform::kRightHalfBlock,  platform::kUpperHalfBlock,
                           platform::kLowerHalfBlock};
constexpr std::size_t kMarkCount = sizeof kMarks;

ChartLine Blank() { return ChartLine{std::string(kLineWidth, ' '), std::vector<int>(kLineWidth, -1)}; }

ChartLine TextLine(const std::string& text) {
  ChartLine line = Blank();
  line.text.replace(kTextColumn - 1, std::min(text.size(), kTextWidth), text.substr(0, kTextWidth));
  return line;
}

// `text` cut to the width of a line, ending in "..." when it had to be cut.
std::string Fitted(const std::string& text) {
  return text.size() <= kTextWidth ? text : text.substr(0, kTextWidth - 3) + "...";
}

// The step of the money labels, in cents: a quarter of the first round figure (one
// significant digit, four whole cents at least) at or above `mostCents`, so that the axis
// ends just above the dearest cost ($60 for $51, not $80).
long long MoneyStep(double mostCents) {
  for (long long power = 1;; power *= 10) {
    for (long long digit = 1; digit <= 9; ++digit) {
      const long long top = digit * power;
      if (top % kLabelSteps == 0 && (top >= mostCents || power > 1'000'000'000'000LL)) return top / kLabelSteps;
    }
  }
}

std::string MoneyLabel(long long cents, bool wholeDollars) {
  std::string text = "$" + std::to_string(cents / 100);
  if (!wholeDollars) {
    const long long c = cents % 100;
    text += (c < 10 ? ".0" : ".") + std::to_string(c);
  }
  return text;
}

// The plot: each service's mark at the row of its cost in each minute's column; where two
// fall in one cell the cheaper one shows (the first of equals), so the cheapest line is
// never hidden.
std::vector<ChartLine> Plot(const quotes::LengthCosts& costs, int minutes, int rows) {
  double most = 0;
  for (const std::vector<float>& c : costs.costs)
    for (int m = 0; m < minutes; ++m) most = std::max(most, static_cast<double>(c[static_cast<std::size_t>(m)]));
  // In cents to a hundredth: $6.00 held as 6.0000002 keeps the step that reaches $6.
  const long long step = MoneyStep(std::round(most * 10000) / 100);
  const double top = static_cast<double>(kLabelSteps * step) / 100;
  std::vector<ChartLine> plot(static_cast<std::size_t>(rows), Blank());
  std::vector<std::vector<float>> shown(static_cast<std::size_t>(rows), std::vector<float>(kLineWidth, 0));
  for (std::size_t s = 0; s < costs.names.size(); ++s) {
    for (int m = 0; m < minutes; ++m) {
      const float cost = costs.costs[s][static_cast<std::size_t>(m)];
      const long up = std::lround(static_cast<double>(cost) / top * (rows - 1));
      const auto row = static_cast<std::size_t>(rows - 1 - std::clamp<long>(up, 0, rows - 1));
      const auto column = static_cast<std::size_t>(kChartFirstMinuteColumn - 1 + m);
      ChartLine& line = plot[row];
      if (line.marks[column] >= 0 && shown[row][column] <= cost) continue;
      line.text[column] = ServiceMark(s);
      line.marks[column] = static_cast<int>(s);
      shown[row][column] = cost;
    }
  }
  const bool wholeDollars = step % 100 == 0;
  for (int row = 0; row < rows; ++row) {
    std::string& text = plot[static_cast<std::size_t>(row)].text;
    const int up = rows - 1 - row;
    const bool labelled = up % ((rows - 1) / kLabelSteps) == 0;
    text[kAxisColumn - 1] = labelled ? platform::kRuleTeeLeft : platform::kRuleVertical;
    if (!labelled) continue;
    const std::string label = MoneyLabel(up / ((rows - 1) / kLabelSteps) * step, wholeDollars);
    const std::size_t width = std::min<std::size_t>(label.size(), kAxisColumn - 1);
    text.replace(kAxisColumn - 1 - width, width, label.substr(label.size() - width));
  }
  return plot;
}

// The minute axis and, under it, the first and last minutes and every tenth one between.
std::vector<ChartLine> MinuteAxis(int from, int minutes) {
  ChartLine axis = Blank(), labels = Blank();
  axis.text[kAxisColumn - 1] = platform::kRuleBottomLeft;
  std::size_t free = 0;  // the first column a label may take
  std::size_t last = 0;
  for (int m = 0; m < minutes; ++m) {
    const auto column = static_cast<std::size_t>(kChartFirstMinuteColumn - 1 + m);
    axis.text[column] = platform::kRuleHorizontal;
    const int minute = from + m;
    if (m != 0 && m != minutes - 1 && minute % 10 != 0) continue;
    const std::string label = std::to_string(minute);
    if (column + 1 < free + label.size()) continue;  // would run into the label before
    axis.text[column] = platform::kRuleTeeDown;
    labels.text.replace(column + 1 - label.size(), label.size(), label);
    free = column + 2;
    last = column;
  }
  labels.text.replace(last + 2, 3, "min");
  return {axis, labels};
}

// "█ KESTREL   ░ PELICAN ...", as many to a line as fit. A service that costs what an
// earlier one costs at every length says so, since that one's mark hides its own.
std::vector<ChartLine> Legend(const quotes::LengthCosts& costs) {
  const std::vector<std::string>& names = costs.names;
  const std::vector<int> same = quotes::SameAsEarlier(costs);
  std::vector<ChartLine> lines{Blank()};
  std::size_t column = kTextColumn - 1;
  for (std::size_t s = 0; s < names.size(); ++s) {
    std::string words = names[s];
    if (same[s] >= 0) words += ": the same as " + names[static_cast<std::size_t>(same[s])];
    const std::string entry = std::string(1, ServiceMark(s)) + " " + words.substr(0, kTextWidth - 2);
    if (column > kTextColumn - 1 && column + entry.size() > kLineWidth) {
      lines.push_back(Blank());
      column = kTextColumn - 1;
    }
    ChartLine& line = lines.back();
    line.text.replace(column, entry.size(), entry);
    line.marks[column] = static_cast<int>(s);
    column += entry.size() + 3;
  }
  return lines;
}

// "Cheapest: ..." broken between its runs, the lines after the first under the first run.
std::vector<std::string> CheapestLines(const quotes::LengthCosts& costs) {
  const std::string prefix = "Cheapest: ";
  const std::string text = quotes::RunsText(quotes::CheapestRuns(costs));
  std::vector<std::string> lines{prefix};
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t comma = text.find(", ", start);
    const std::size_t end = comma == std::string::npos ? text.size() : comma + 1;
    const std::string run = text.substr(start, end - start);
    const bool first = lines.back().size() == prefix.size();
    if (!first && lines.back().size() + 1 + run.size() > kTextWidth) lines.push_back(std::string(prefix.size(), ' '));
    if (lines.back().size() > prefix.size()) lines.back() += " ";
    lines.back() += run;
    start = comma == std::string::npos ? text.size() : comma + 2;
  }
  for (std::string& line : lines) line = Fitted(line);
  return lines;
}

}  // namespace

char ServiceMark(std::size_t service) {
  if (service < kMarkCount) return kMarks[service];
  return static_cast<char>('A' + (service - kMarkCount) % 26);
}

LengthChart LayOutLengthChart(const quotes::LengthCosts& costs, const std::vector<std::string>& leftOut, int rows) {
  LengthChart chart;
  std::vector<ChartLine> notes;
  if (!leftOut.empty()) {
    std::string names;
    for (const std::string& name : leftOut) names += (names.empty() ? "" : ", ") + name;
    notes.push_back(TextLine(Fitted("Left out, cannot price this call: " + names)));
  }
  if (costs.names.empty()) {
    chart.lines.push_back(TextLine("No service can price this call."));
    chart.lines.insert(chart.lines.end(), notes.begin(), notes.end());
    return chart;
  }
  const int minutes = std::clamp(costs.to - costs.from + 1, 1, kChartMostMinutes);
  if (const int crossing = quotes::FirstCrossing(costs); crossing > 0 && crossing < costs.from + minutes)
    notes.insert(notes.begin(), TextLine(Fitted("From " + std::to_string(crossing) +
                                                " min the call runs into another rate period: priced period by period")));
  std::vector<ChartLine> legend = Legend(costs);
  std::vector<std::string> cheapest = CheapestLines(costs);
  // The minute axis takes two lines, and a blank one parts it from the legend where there
  // is room. What would leave the plot fewer rows than its labels is cut: first the later
  // lines of the cheapest, then those of the legend.
  const auto room = [&] {
    return rows - 2 - static_cast<int>(legend.size() + cheapest.size() + notes.size());
  };
  while (room() < kFewestPlotRows && cheapest.size() > 1) cheapest.pop_back();
  while (room() < kFewestPlotRows && legend.size() > 1) legend.pop_back();
  const bool parted = room() > kFewestPlotRows;
  const int plotRows = std::max(kFewestPlotRows, (room() - (parted ? 2 : 1)) / kLabelSteps * kLabelSteps + 1);
  chart.plotRows = plotRows;
  chart.lines = Plot(costs, minutes, plotRows);
  for (ChartLine& line : MinuteAxis(costs.from, minutes)) chart.lines.push_back(std::move(line));
  if (parted) chart.lines.push_back(Blank());
  chart.lines.insert(chart.lines.end(), legend.begin(), legend.end());
  for (const std::string& line : cheapest) chart.lines.push_back(TextLine(line));
  chart.lines.insert(chart.lines.end(), notes.begin(), notes.end());
  return chart;
}

}  // namespace display
