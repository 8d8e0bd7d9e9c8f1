/*
 * Prices one call at each hour of the coming week and draws the result as a grid of shades, with a
 * legend and advice under it, until a key is pressed. The pricing and the wording come from the
 * quotes functions; what is done here is placing their lines. The grid goes down first as plain
 * text, then ColourCells writes its shade cells again in colour, so the two must agree on rows and
 * columns.
 */
#include "display/call_week_screen.h"

#include "display/screen_text.h"
#include "platform/text.h"
#include "quotes/call_week.h"
#include "quotes/call_week_text.h"
#include "rates/comparison_text.h"
#include "rates/dates.h"
#include "platform/colours.h"
#include "ui/colours.h"
#include "ui/drawing.h"

namespace display {
namespace {

// Fixed, so the advice starts here whatever the legend's length; rows 17 to 24 lie above the key
// line on row 25.
constexpr int kAdviceRow = 17;

// A line of more than 79 characters goes on at column 5 of the next row, parted at a
// blank; the rows it took.
int WriteWrapped(ui::Kit& kit, int row, const std::string& text) {
  std::string rest = text;
  int indent = 1;
  int rows = 0;
  while (!rest.empty()) {
    // Both indents end at column 79: 79 characters fit from column 1, 75 from column 5.
    const std::size_t room = static_cast<std::size_t>(80 - indent);
    std::size_t cut = rest.size();
    if (cut > room) {
      // The search includes the position just past the room, so a word ending exactly at column 79
      // stays on its row. With no blank to part at, the text is cut hard at the room, which keeps
      // each pass taking something off.
      cut = rest.rfind(' ', room);
      if (cut == std::string::npos || cut == 0) cut = room;
    }
    kit.console.WriteAt(row + rows, indent, rest.substr(0, cut));
    rest = platform::TrimBlanks(rest.substr(cut));
    indent = 5;
    ++rows;
  }
  return rows;
}

// On a colour setup each shade has a colour besides, from green for the cheapest to red
// for the dearest; the plain white on black of "no colour monitor" keeps the shades alone.
void ColourCells(ui::Kit& kit, const quotes::CallWeek& week, const quotes::WeekShades& shades) {
  auto& con = kit.console;
  const int fg = con.screen().Fg(), bg = con.screen().Bg();
  if (ui::PlainColours(fg, bg)) return;
  static constexpr int kByShade[] = {platform::kLightGreen, platform::kLightCyan, platform::kLightYellow,
                                     platform::kLightRed};
  for (std::size_t k = 0; k < week.hours.size(); ++k) {
    const int level = shades.level[k];
    // A negative level is an hour without a shade; it must be skipped before it indexes the colour
    // table.
    if (level < 0) continue;
    const int colour = kByShade[level];
    // The low three bits leave out brightness: a light colour on its own dark shade would be hard
    // to see, so that cell keeps the normal foreground.
    con.SetColours((colour & 7) == (bg & 7) ? fg : colour, bg);
    const quotes::WeekHour& h = week.hours[k];
    const int column = quotes::kGridFirstColumn + h.caller.hour * quotes::kGridCellWidth;
    // The 1 steps over the heading of hours. The same glyph is written for two characters, leaving
    // the rest of the line as it was.
    con.WriteAt(kWeekGridRow + 1 + quotes::GridLineOfDay(h.day), column, std::string(2, quotes::ShadeGlyph(level)));
  }
  con.SetColours(fg, bg);
}

}  // namespace

void ShowCallWeek(ui::Kit& kit, const rates::RateRequest& request, const Comparison& comparison,
                  const rates::PlaceClock& otherClock) {
  auto& con = kit.console;
  quotes::WeekQuery query;
  query.minutes = comparison.minutes;
  // The week starts at the moment the comparison opened, not at a new reading of the clock, so it
  // matches the list it was opened from.
  query.start = comparison.opened;
  query.discountFactor = comparison.discountFactor;
  const platform::TimeZone* zone = con.ClockZone() ? &*con.ClockZone() : nullptr;
  const quotes::CallWeek week = quotes::PriceWeek(comparison.services, otherClock, zone, query);
  const quotes::WeekShades shades = quotes::ShadeWeek(week);

  con.Clear();
  const std::string title = "When to call: the cheapest service at each hour of the week";
  ui::PrintHighlighted(kit, title, 1, CentredColumn(title));
  con.WriteAt(2, 3, request.toLine.substr(0, 76));
  con.WriteAt(3, 3, "A" + rates::FormatCallLength(comparison.minutes * 60.0f) + " call started on the hour in the coming week (from " +
                        platform::TrimBlanks(rates::MomentText(comparison.moment)) + ")");
  if (comparison.discountPercent > 0) {
    const std::string discount = DiscountText(comparison.discountPercent);
    ui::PrintHighlighted(kit, discount, 4, CentredColumn(discount));
  }
  int row = kWeekGridRow;
  for (const std::string& line : quotes::WeekGridLines(week, shades)) con.WriteAt(row++, 1, line);
  ColourCells(kit, week, shades);
  row += 1;
  for (const std::string& line : quotes::ShadeLegend(shades, query.awakeFrom, query.awakeTo)) con.WriteAt(row++, 1, line);
  row = kAdviceRow;
  for (const std::string& line : quotes::WeekAdvice(week)) row += WriteWrapped(kit, row, line);
  ui::PrintHighlighted(kit, "Any key=Return     ", 25, 1);
  con.WaitKey();
}

}  // namespace display
