/*
 * Draws the full-screen rate display and runs its function keys until ESC. RateDisplay sets up a
 * DisplayContext that the drawing and key functions share, draws the top, the table and the
 * legend, and enters KeyLoop. While KeyLoop waits for a key it refreshes the clocks and any
 * running timing; a key's action then reports whether to redraw, refuse, leave or do nothing.
 * DisplayKeys is the one table behind both the legend and the dispatch of keys.
 */
#include "display/rate_display.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "display/screen_text.h"
#include "platform/text.h"
#include "platform/codepage.h"
#include "platform/console/keys.h"
#include "display/call_timing.h"
#include "display/comparison_screen.h"
#include "rates/cost_table.h"
#include "rates/dates.h"
#include "display/display_actions.h"
#include "display/display_state.h"
#include "display/print_rates.h"
#include "rates/quote.h"
#include "dialogs/not_available.h"
#include "ui/function_keys.h"
#include "ui/input.h"
#include "ui/drawing.h"
#include "ui/clock.h"

namespace display {
namespace {

// Row 3: the to-line, which the request carries in the row's 76 characters. The other
// end's clock, when it shows, stands at column 69 of this row; a longer line would run
// under it, so on the screen the line then ends by column 68 (the printout, without
// clocks, keeps it whole).
void DrawToLine(DisplayContext& display, bool otherClockShown) {
  // From column 3, 66 characters end at column 68 and 76 at column 78. The padding fills up to
  // column 78 in both cases, so it also wipes a clock that stood at column 69.
  const std::string shown = platform::Shortened(display.request.toLine, otherClockShown ? 66 : 76);
  display.kit.console.WriteAt(3, 3, shown + std::string(76 - shown.size(), ' '));
}

// Rows 1-9: everything above the cost table.
void DrawTop(DisplayContext& display) {
  ui::Kit& kit = display.kit;
  auto& con = kit.console;
  const rates::RateRequest& request = display.request;
  // Everything else on the screen goes after this, so DrawTop has to come before the table and the
  // legend.
  con.Clear();
  ui::DrawBox(kit, 1, 1, 22, 80, "");
  std::string today = "Today is " + rates::TodayLongDate(con.Now());
  ui::PrintHighlighted(kit, today, 1, CentredColumn(today));
  WriteInFrame(kit, 2, 3, request.fromLine);
  // Only the difference between the clocks is used here, to choose the width of the line;
  // RefreshClock writes the times themselves.
  DrawToLine(display, ui::GetClockTimes(kit, display.state.otherClock).offsetHours != 0);
  DrawSeparator(kit, 4);
  con.WriteAt(5, 3, "Rates effective " + request.effectiveDate);
  con.WriteAt(6, 3, request.noteLine.substr(0, 76));
  DrawSeparator(kit, 7);
  // The discount shares row 7 with the separator and is written after it, or the rule would cover
  // it.
  if (display.state.discountPercent > 0) {
    const std::string discount = DiscountText(display.state.discountPercent);
    ui::PrintHighlighted(kit, discount, 7, CentredColumn(discount));
  }
  // The request must hold at least one rate period, as the heading names the first.
  rates::HeadingSentence heading = rates::BuildHeadingSentence(request.carrierName, request.periods.front().first);
  // A service name is at most 40 characters: the sentence ends by column 80 at the latest.
  if (heading.broken) {
    con.WriteAt(8, 3, heading.first);
    con.WriteAt(9, 3, heading.rest);
  } else {
    con.WriteAt(8, 3, heading.first + heading.rest);
  }
}

void DrawSampleRows(DisplayContext& display, const rates::Quote& quote) {
  ui::Kit& kit = display.kit;
  for (std::size_t s = 0; s < display.session.sampleMinutes.size(); ++s) {
    const int row = 15 + static_cast<int>(s);
    WriteInFrame(kit, row, 3, rates::SampleLabel(display.session.sampleMinutes[s]));
    // Periods 0, 1 and 2 put their costs at columns 35, 50 and 65, the same columns as the charges
    // in rows 12 and 13.
    for (const rates::PeriodQuote& p : quote.periods)
      WriteInFrame(kit, row, 15 * p.period + 35, rates::CostText(p.samples[s]));
  }
}

// Rows 10-21: the cost table, the samples (or the timing block) and the descriptions.
void DrawTable(DisplayContext& display) {
  ui::Kit& kit = display.kit;
  const rates::RateRequest& request = display.request;
  // The discount factor goes into the query, so a changed discount or changed samples show up once
  // the table is drawn again and priced anew.
  const rates::Quote quote =
      rates::PriceService(request, rates::SampleQuery(display.session.sampleMinutes, display.state.discountFactor));
  WriteInFrame(kit, 12, 3, "First" + rates::FormatDuration(request.firstPeriodSeconds) + ":");
  WriteInFrame(kit, 13, 3, "Each additional" + rates::FormatDuration(request.additionalPeriodSeconds) + ":");
  std::size_t maxLength = 0;
  for (const rates::PeriodQuote& p : quote.periods) {
    const int k = p.period;
    const std::string& name = request.periods[static_cast<std::size_t>(k)].name;
    maxLength = std::max(maxLength, name.size());
    // Centres the name in a field of 13 characters from column 15k + 37. A name of 8 leaves 2.5,
    // rounded to the even 2, and starts at column 39 for period 0. A name longer than 13 gets a
    // negative slack and moves left, but never onto the frame in column 1.
    int slack = ui::RoundHalfEven((13.0 - static_cast<double>(name.size())) / 2.0);
    WriteInFrame(kit, 10, std::max(2, 15 * k + 37 + slack), name);
    kit.console.WriteAt(11, 15 * k + 37, std::string(11, platform::kRuleHorizontal));
    WriteInFrame(kit, 12, 15 * k + 35, rates::CostText(p.first));
    WriteInFrame(kit, 13, 15 * k + 35, rates::CostText(p.additional));
  }
  // The timing block takes the place of the sample costs, so only one of the two is drawn.
  if (display.state.timing.running) {
    DrawTimingBlock(display);
  } else {
    DrawSampleRows(display, quote);
  }
  for (const rates::PeriodQuote& p : quote.periods) {
    const rates::RatePeriod& period = request.periods[static_cast<std::size_t>(p.period)];
    WriteInFrame(kit, 19 + p.period, 3, period.name + ":");
    // The descriptions line up behind the longest name: with 9 characters, names fill columns 3 to
    // 11, the colon follows in 12 at the furthest, and descriptions start in column 15. The limit
    // of 70 keeps that start at column 76 or before, inside the frame.
    WriteInFrame(kit, 19 + p.period, static_cast<int>(std::min<std::size_t>(maxLength, 70)) + 6, period.description);
  }
}

void RefreshClock(DisplayContext& display) {
  auto& con = display.kit.console;
  ui::ClockTimes clocks = ui::GetClockTimes(display.kit, display.state.otherClock);
  con.WriteAt(2, 69, "  " + clocks.caller);
  // The clocks there may come to agree, or part, while the display is shown (daylight time).
  DrawToLine(display, clocks.offsetHours != 0);
  // Written after DrawToLine, whose padding would otherwise blank this clock.
  if (clocks.offsetHours != 0) con.WriteAt(3, 69, "  " + clocks.other);
}

void Refuse(ui::Kit& kit) { kit.console.Tone(60, 3); }

using ui::KeyOutcome;
using Key = ui::FunctionKey<DisplayContext>;

bool NotTiming(const DisplayContext& display) { return !display.state.timing.running; }

// A key that hands over to another feature: refused while nothing is attached to it.
template <typename Handler, typename Call>
KeyOutcome HandOver(const Handler& handler, Call call) {
  // Tested before the call, so an empty hook leads to the refusal tone and leaves the screen as it
  // is. After a real call the display is redrawn, since the feature may have written over it.
  if (!handler) return KeyOutcome::kRefused;
  call();
  return KeyOutcome::kRedraw;
}

const ui::FunctionKeyTable<DisplayContext>& DisplayKeys() {
  using ui::FixedLabel;
  // Built at the first call and kept for all displays. The actions capture no display, so whatever
  // they need must come through the context passed to them.
  static const ui::FunctionKeyTable<DisplayContext> table{
      19,
      {
          Key{platform::kF1, 23, 1, FixedLabel<DisplayContext>("F1=Help"), nullptr,
              [](DisplayContext& d) {
                auto& help = d.session.hooks.help;
                return HandOver(help, [&] { help(d.kit); });
              }},
          Key{platform::kF2, 23, 21, FixedLabel<DisplayContext>("F2=Vol Discount"), nullptr,
              [](DisplayContext& d) {
                EditDiscount(d);
                return KeyOutcome::kRedraw;
              }},
          Key{platform::kF3, 23, 41, FixedLabel<DisplayContext>("F3=Change Samples"), NotTiming,
              [](DisplayContext& d) {
                EditSampleTimes(d);
                return KeyOutcome::kRedraw;
              }},
          Key{platform::kF4, 23, 61, FixedLabel<DisplayContext>("F4=Place Call"), NotTiming,
              [](DisplayContext& d) {
                auto& dial = d.session.hooks.dial;
                return HandOver(dial, [&] { dial(d.kit, d.session.environment.modemPort); });
              }},
          Key{platform::kF5, 24, 1,
              [](const DisplayContext& d) {
                return std::string(d.state.timing.running ? "F5=Stop Timing" : "F5=Start Timing");
              },
              nullptr,
              [](DisplayContext& d) {
                if (d.state.timing.running) {
                  StopTiming(d);
                } else {
                  StartTiming(d);
                }
                // No redraw follows from the key loop, so any change on the screen at this moment
                // has to come from StartTiming or StopTiming.
                return KeyOutcome::kNothing;
              }},
          Key{platform::kF6, 24, 21, FixedLabel<DisplayContext>("F6=Print"), nullptr,
              [](DisplayContext& d) {
                PrintRates(d);
                return KeyOutcome::kRedraw;
              }},
          // One lookup is stored once; a played-back lookup is stored already.
          Key{platform::kF7, 24, 41, FixedLabel<DisplayContext>("F7=Add to Fast Telo"), nullptr,
              [](DisplayContext& d) {
                const display::AnswerSource* answers = d.session.environment.answers;
                auto& fastAdd = d.session.hooks.fastAdd;
                // Refused without a source of answers, during a playback, and after an earlier use
                // on this display. The flag is part of DisplayState, which RateDisplay makes
                // afresh, so the next display accepts the key again.
                if (!answers || answers->Playback() || d.state.fastAddUsed) return KeyOutcome::kRefused;
                return HandOver(fastAdd, [&] {
                  fastAdd(d.kit, answers->Lookup());
                  d.state.fastAddUsed = true;
                });
              }},
          Key{platform::kF8, 24, 61, FixedLabel<DisplayContext>("F8=DOS Shell"), nullptr,
              [](DisplayContext& d) {
                RunDisplayShell(d);
                return KeyOutcome::kRedraw;
              }},
          // Off where there is only one tariff to show (local calls).
          Key{platform::kF9, 25, 21, FixedLabel<DisplayContext>("F9=Compare Services"),
              [](const DisplayContext& d) { return static_cast<bool>(d.request.services); },
              [](DisplayContext& d) {
                ShowComparison(d.kit, d.request, CompareForDisplay(d), d.state.otherClock);
                return KeyOutcome::kRedraw;
              }},
          Key{platform::kEsc, 25, 1, FixedLabel<DisplayContext>("ESC=Exit"), nullptr,
              [](DisplayContext&) { return KeyOutcome::kLeave; }},
      }};
  return table;
}

void KeyLoop(DisplayContext& display) {
  for (;;) {
    // The callback keeps the clocks and the timing block moving while no key comes; both write
    // straight to the screen without a full redraw.
    std::string key = ui::WaitKeyEachSecond(display.kit, display.state.lastRefreshedSecond, [&](std::int64_t) {
      RefreshClock(display);
      if (display.state.timing.running) RefreshTiming(display);
    });
    switch (ui::HandleFunctionKey(DisplayKeys(), display, key)) {
      case KeyOutcome::kLeave:
        return;
      case KeyOutcome::kRedraw:
        RedrawDisplay(display);
        break;
      case KeyOutcome::kRefused:
        Refuse(display.kit);
        break;
      case KeyOutcome::kNothing:
        break;
    }
  }
}

}  // namespace

// Cuts the text so that the frame in column 80 stays whole: from column 70 there is room for 79 -
// 70 + 1 = 10 characters. Without the early return, column 81 would give a count of -1, which as
// an unsigned size means no limit at all.
void WriteInFrame(ui::Kit& kit, int row, int column, const std::string& text) {
  constexpr int kLastInside = 79;
  if (column > kLastInside) return;
  kit.console.WriteAt(row, column, text.substr(0, static_cast<std::size_t>(kLastInside - column + 1)));
}

void DrawSeparator(ui::Kit& kit, int row) {
  kit.console.WriteAt(row, 1, platform::kRuleJoinLeft + std::string(78, platform::kRuleHorizontal) + platform::kRuleJoinRight);
}

void DrawLegend(DisplayContext& display) { ui::DrawKeyLegend(display.kit, DisplayKeys(), display); }

// Draws the cell of one key alone, so that a highlight or a label that depends on the state, such
// as that of F5, can change without redrawing the rest.
void DrawLegendCell(DisplayContext& display, const std::string& key, bool highlighted) {
  ui::DrawKeyCell(display.kit, DisplayKeys(), key, display, highlighted);
}

void RedrawDisplay(DisplayContext& display) {
  DrawTop(display);
  DrawTable(display);
  DrawLegend(display);
}

void RateDisplay(ui::Kit& kit, const rates::RateRequest& request, RatesSession& session) {
  kit.console.Tone(2600, 2);
  DisplayContext display{kit, request, session, DisplayState{}};
  // Loaded before DrawTop, which needs the other clock to decide how much of the to-line fits.
  display.state.otherClock = rates::LoadPlaceClock(request.zoneName, request.zoneOffsetHours);
  DrawTop(display);
  // A tariff the price function refuses is never shown.
  if (rates::TariffDamaged(request)) {
    // The check stands between the top and the table: the message comes up with the heading
    // already drawn, and DrawTable never prices a damaged tariff.
    dialogs::ShowNotAvailable(kit);
    return;
  }
  DrawTable(display);
  DrawLegend(display);
  KeyLoop(display);
}

}  // namespace display
