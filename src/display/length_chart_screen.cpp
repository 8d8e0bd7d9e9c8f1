/*
 * Prices every service for calls of 1 to 60 minutes and shows the result as a full-screen chart
 * until a key is pressed. ShowLengthChart gets the costs, writes the heading rows and leaves the
 * arrangement to LayOutLengthChart. DrawLine then writes each line whole and goes over its marks
 * again in colour, with MarkColour choosing from the service's index and the background.
 */
#include "display/length_chart_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "display/length_chart.h"
#include "display/screen_text.h"
#include "platform/text.h"
#include "quotes/length_costs.h"
#include "rates/comparison_text.h"
#include "ui/colours.h"
#include "ui/drawing.h"

namespace display {
namespace {

// The services the chart leaves out: those that cannot price the call.
std::vector<std::string> LeftOut(const std::vector<rates::ServiceTariff>& services, const quotes::LengthCosts& costs) {
  std::vector<std::string> out;
  for (const rates::ServiceTariff& s : services)
    if (std::find(costs.names.begin(), costs.names.end(), s.name) == costs.names.end()) out.push_back(s.name);
  return out;
}

// A setup without colours (its plain white on black) gets the marks alone, which tell the
// services apart as well; any other gets a colour for each service besides.
void DrawLine(ui::Kit& kit, int row, const ChartLine& line) {
  auto& con = kit.console;
  con.WriteAt(row, 1, line.text);
  const int fg = con.screen().Fg(), bg = con.screen().Bg();
  if (ui::PlainColours(fg, bg)) return;
  // Index i stands in column i + 1, so the first minute's mark, in column 10, is at index 9. The
  // text must be at least as long as the marks.
  for (std::size_t i = 0; i < line.marks.size(); ++i) {
    if (line.marks[i] < 0) continue;
    con.SetColours(MarkColour(static_cast<std::size_t>(line.marks[i]), bg), bg);
    con.WriteAt(row, static_cast<int>(i) + 1, std::string(1, line.text[i]));
  }
  // The next call reads the current colours as its plain ones, so the last mark's colour must not
  // stay set.
  con.SetColours(fg, bg);
}

}  // namespace

int MarkColour(std::size_t service, int background) {
  static constexpr int kColours[] = {platform::kLightGreen, platform::kLightCyan,    platform::kLightRed,
                                     platform::kLightYellow, platform::kLightMagenta, platform::kLightBlue,
                                     platform::kHighWhite,   platform::kGreen,        platform::kCyan,
                                     platform::kRed,         platform::kBrown,        platform::kMagenta};
  // A mark of the background's colour, bright or dark, would hardly show.
  std::vector<int> usable;
  // The low three bits are the hue: on blue (1), light blue (9) is dropped as well.
  for (int c : kColours)
    if ((c & 7) != (background & 7)) usable.push_back(c);
  // Past the end the colours repeat: with 10 usable, service 10 looks like service 0.
  return usable[service % usable.size()];
}

void ShowLengthChart(ui::Kit& kit, const rates::RateRequest& request, const Comparison& comparison) {
  auto& con = kit.console;
  const quotes::LengthCosts costs =
      quotes::CostsByLength(comparison.services, comparison.moment, 1, kChartMostMinutes, comparison.discountFactor);
  con.Clear();
  const std::string title = "What each service costs by the length of the call";
  ui::PrintHighlighted(kit, title, 1, CentredColumn(title));
  con.WriteAt(2, 3, request.toLine.substr(0, 76));
  con.WriteAt(3, 3, "Calls that start at " + platform::TrimBlanks(rates::MomentText(comparison.moment)));
  if (comparison.discountPercent > 0) {
    const std::string discount = DiscountText(comparison.discountPercent);
    ui::PrintHighlighted(kit, discount, 4, CentredColumn(discount));
  }
  int row = kChartFirstRow;
  // From row 5 this allows 24 - 5 + 1 = 20 lines, which leaves row 25 to the key line.
  const LengthChart chart = LayOutLengthChart(costs, LeftOut(comparison.services, costs), 24 - row + 1);
  for (const ChartLine& line : chart.lines) DrawLine(kit, row++, line);
  ui::PrintHighlighted(kit, "Any key=Return     ", 25, 1);
  con.WaitKey();
}

}  // namespace display
