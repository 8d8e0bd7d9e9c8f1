/*
 * Times a call on the monotonic clock and prices the elapsed seconds as if they were a sample
 * call. StartTiming fixes the zero point and clears the rows, RefreshTiming is then meant to run
 * once a second, and StopTiming leaves the last cost on row 16. The running flag is set before
 * each legend is drawn, because the legend depends on it.
 */
#include "display/call_timing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/console/keys.h"
#include "rates/cost_table.h"
#include "rates/dates.h"
#include "rates/quote.h"
#include "ui/drawing.h"

namespace display {
namespace {

// The timing row's cost: dollars with six blanks after them, or cents as on the screen.
std::string TimingCostText(float cost) {
  if (rates::InDollars(cost)) return rates::DollarPicture(cost) + std::string(6, ' ');
  return rates::CostText(cost);
}

}  // namespace

void DrawTimingBlock(DisplayContext& display) {
  ui::Kit& kit = display.kit;
  DrawSeparator(kit, 15);
  kit.console.WriteAt(16, 2, std::string(78, ' '));
  DrawSeparator(kit, 17);
  const std::string label = "Timing in Progress";
  ui::PrintHighlighted(kit, label, 15, 37 - static_cast<int>(label.size()));
}

void StartTiming(DisplayContext& display) {
  auto& con = display.kit.console;
  display.state.timing.running = true;
  DrawTimingBlock(display);
  double intoSecond = con.Now().secondsSinceMidnight;
  intoSecond -= std::floor(intoSecond);
  // The zero point is moved back to the start of the current clock second, so the count steps
  // together with the clock. Started at 10:00:00.4 with the monotonic clock at 500.4, it becomes
  // 500.0, and at 10:00:03 the count is 3.
  display.state.timing.startMonotonic = con.Monotonic() - intoSecond;
  display.state.lastRefreshedSecond = -1;
  DrawLegend(display);
}

void StopTiming(DisplayContext& display) {
  display.state.timing.running = false;
  DrawSeparator(display.kit, 15);
  const std::string label = "Timing Completed";
  ui::PrintHighlighted(display.kit, label, 17, 37 - static_cast<int>(label.size()));
  DrawLegend(display);
}

long ElapsedSeconds(DisplayContext& display) {
  // The refresh comes at a whole second of the time of day; the small allowance keeps a
  // wake-up a hair early from counting the second before.
  double seconds = display.kit.console.Monotonic() - display.state.timing.startMonotonic;
  return std::max(0L, static_cast<long>(std::floor(seconds + 0.001)));
}

void RefreshTiming(DisplayContext& display) {
  ui::Kit& kit = display.kit;
  const rates::RateRequest& request = display.request;
  long elapsed = ElapsedSeconds(display);
  float seconds = static_cast<float>(elapsed);

  std::string label = "This" + rates::FormatDuration(seconds) + " call:";
  // Padding to 31 covers columns 4 to 34 and wipes what a longer duration text left there.
  if (label.size() < 31) label.resize(31, ' ');
  kit.console.WriteAt(16, 4, label);

  // Zero also divides by 300, so the tone sounds at the start, then at 300, 600 and so on.
  if (elapsed % 300 == 0) kit.console.Tone(2000, 2);

  rates::QuoteQuery query;
  query.discountFactor = display.state.discountFactor;
  query.sampleSeconds = {seconds};
  for (const rates::PeriodQuote& p : rates::PriceService(request, query).periods)
    WriteInFrame(kit, 16, 15 * p.period + 35, TimingCostText(p.samples.front()));

  DrawLegendCell(display, platform::kF5, elapsed % 2 != 0);
}

}  // namespace display
