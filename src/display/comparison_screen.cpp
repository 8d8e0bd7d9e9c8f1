/*
 * Builds the price list of services and runs the key loop that pages through it. CompareForDisplay
 * reads the display's state and the clock once into a Comparison; ShowComparison splits its rows
 * into pages, then draws, waits and acts on a key until one leaves. The chart and the week screen
 * are given that same Comparison, so they price the same call, and the page number outlives them,
 * so the user comes back to the page left.
 */
#include "display/comparison_screen.h"

#include "display/call_week_screen.h"
#include "display/length_chart_screen.h"
#include "display/screen_text.h"
#include "platform/codepage.h"
#include "platform/console/keys.h"
#include "rates/comparison_text.h"
#include "rates/dates.h"
#include "ui/clock.h"
#include "ui/drawing.h"
#include "ui/function_keys.h"

namespace display {
namespace {

// Rows 8 to 23 give a page 16 lines, between the headings and the page line on row 24.
constexpr int kFirstRow = 8;
constexpr int kLastRow = 23;

using Page = std::vector<std::vector<std::string>>;

// The rows on each page, whole rows only.
std::vector<Page> Pages(const std::vector<rates::ComparisonRow>& rows) {
  // Starting with one empty page means DrawPage has a page to index even when there are no
  // services.
  std::vector<Page> pages(1);
  int used = 0;
  for (const rates::ComparisonRow& row : rows) {
    std::vector<std::string> lines = rates::ComparisonRowLines(row);
    const int height = static_cast<int>(lines.size());
    // A service's lines are kept together: with 14 lines used, one of 2 lines still fits, while
    // one of 3 would make 17 and opens a new page. The test for used lines keeps a row taller than
    // a page from leaving an empty page before it.
    if (used > 0 && used + height > kLastRow - kFirstRow + 1) {
      pages.emplace_back();
      used = 0;
    }
    pages.back().push_back(std::move(lines));
    used += height;
  }
  return pages;
}

// Holds references to the arguments of ShowComparison, so it must not outlive that call. The page
// number has to stay below the number of pages, which the paging keys see to.
struct ComparisonScreen {
  ui::Kit& kit;
  const rates::RateRequest& request;
  const Comparison& comparison;
  const rates::PlaceClock& otherClock;
  std::vector<Page> pages;
  std::size_t page = 0;
};

using ui::KeyOutcome;
using Key = ui::FunctionKey<ComparisonScreen>;

bool Paged(const ComparisonScreen& s) { return s.pages.size() > 1; }

// Every key that the table does not hold returns: "Any key" owns the first cell.
const ui::FunctionKeyTable<ComparisonScreen>& ComparisonKeys() {
  using ui::FixedLabel;
  // Built once, on first use; the handlers capture nothing and reach the screen through their
  // argument, so one table serves each opening.
  static const ui::FunctionKeyTable<ComparisonScreen> table{
      19,
      {
          Key{"", 25, 1, FixedLabel<ComparisonScreen>("Any key=Return"), nullptr,
              [](ComparisonScreen&) { return KeyOutcome::kLeave; }},
          Key{platform::kF9, 25, 21, FixedLabel<ComparisonScreen>("F9=Chart by Length"), nullptr,
              [](ComparisonScreen& s) {
                ShowLengthChart(s.kit, s.request, s.comparison);
                // The chart has drawn over the list, so the page must be drawn again.
                return KeyOutcome::kRedraw;
              }},
          Key{platform::kF10, 25, 41, FixedLabel<ComparisonScreen>("F10=When to Call"), nullptr,
              [](ComparisonScreen& s) {
                ShowCallWeek(s.kit, s.request, s.comparison, s.otherClock);
                return KeyOutcome::kRedraw;
              }},
          Key{platform::kPgDn, 0, 0, FixedLabel<ComparisonScreen>(""), Paged,
              [](ComparisonScreen& s) {
                // On the last page the number stays put and the same page is drawn again.
                if (s.page + 1 < s.pages.size()) ++s.page;
                return KeyOutcome::kRedraw;
              }},
          Key{platform::kPgUp, 0, 0, FixedLabel<ComparisonScreen>(""), Paged,
              [](ComparisonScreen& s) {
                // The page number is unsigned, so going below 0 would wrap to a huge index.
                if (s.page > 0) --s.page;
                return KeyOutcome::kRedraw;
              }},
      }};
  return table;
}

void DrawPage(ComparisonScreen& s) {
  ui::Kit& kit = s.kit;
  auto& con = kit.console;
  const Comparison& comparison = s.comparison;
  con.Clear();
  const std::string title = "Every service for this call, cheapest first";
  ui::PrintHighlighted(kit, title, 1, CentredColumn(title));
  con.WriteAt(2, 3, s.request.fromLine);
  con.WriteAt(3, 3, s.request.toLine.substr(0, 76));
  const ui::ClockTimes clocks = ui::GetClockTimes(kit, s.otherClock);
  // Written after the two place lines, since the called place's line can run to column 78 and the
  // clock at column 69 must end up on top.
  con.WriteAt(2, 69, "  " + clocks.caller);
  // The called place's time is left out when both ends share the same time.
  if (clocks.offsetHours != 0) con.WriteAt(3, 69, "  " + clocks.other);
  con.WriteAt(4, 3, "Ordered by a" + rates::FormatCallLength(comparison.minutes * 60.0f) +
                        " call made now; * marks the period that applies now");
  if (comparison.discountPercent > 0) {
    const std::string discount = DiscountText(comparison.discountPercent);
    ui::PrintHighlighted(kit, discount, 5, CentredColumn(discount));
  }
  con.WriteAt(6, 1, rates::ComparisonHeadings(comparison.minutes));
  con.WriteAt(7, 1, std::string(79, platform::kRuleHorizontal));
  std::size_t first = 0;
  // Counts the rows on the pages before this one, to get from a place on the page to its entry in
  // the comparison. After pages of 6 and 5 rows, the third page starts at entry 11. This relies on
  // Pages keeping the order and dropping nothing.
  for (std::size_t p = 0; p < s.page; ++p) first += s.pages[p].size();
  const Page& page = s.pages[s.page];
  int line = kFirstRow;
  for (std::size_t i = 0; i < page.size(); ++i) {
    const std::vector<std::string>& lines = page[i];
    for (const std::string& text : lines) con.WriteAt(line++, 1, text);
    const rates::ComparisonRow& row = comparison.rows[first + i];
    // By now the line counter is past this service, so its height is taken off again: a service of
    // 3 lines written from row 10 leaves the counter at 13, and the name is highlighted on row 10.
    if (row.current) ui::PrintHighlighted(kit, row.name, line - static_cast<int>(lines.size()), 3);
  }
  if (Paged(s)) {
    con.WriteAt(24, 3, "Page " + std::to_string(s.page + 1) + " of " + std::to_string(s.pages.size()) +
                           ": PgDn=Next page  PgUp=Previous page");
  }
  ui::DrawKeyLegend(kit, ComparisonKeys(), s);
}

}  // namespace

rates::WeekTime NowOnTheWeek(ui::Kit& kit) {
  // One reading gives both day and second, so they cannot fall on different sides of midnight.
  const platform::DateTime now = kit.console.Now();
  rates::WeekTime t;
  t.day = rates::Weekday(now.year, now.month, now.day);
  t.second = now.secondsSinceMidnight;
  return t;
}

Comparison CompareForDisplay(DisplayContext& display) {
  Comparison c;
  const rates::RateRequest& request = display.request;
  c.minutes = display.session.sampleMinutes[0];
  c.discountPercent = display.state.discountPercent;
  c.discountFactor = display.state.discountFactor;
  // Without a source of services the result keeps the sample length and discount but has no rows,
  // and its moment stays at the default.
  if (!request.services) return c;
  c.services = request.services();
  c.opened = display.kit.console.Now();
  c.moment = NowOnTheWeek(display.kit);
  rates::ComparisonQuery query;
  query.minutes = c.minutes;
  query.start = c.moment;
  query.discountFactor = c.discountFactor;
  // The name is what lets the comparison mark the service the display was showing.
  query.currentService = request.carrierName;
  c.rows = rates::CompareServices(c.services, query);
  return c;
}

void ShowComparison(ui::Kit& kit, const rates::RateRequest& request, const Comparison& comparison,
                    const rates::PlaceClock& otherClock) {
  ComparisonScreen screen{kit, request, comparison, otherClock, Pages(comparison.rows)};
  for (;;) {
    DrawPage(screen);
    const std::string key = kit.console.WaitKey();
    const KeyOutcome outcome = ui::HandleFunctionKey(ComparisonKeys(), screen, key);
    // Leaving and a refused key both close the screen; any other outcome goes round to a full
    // redraw.
    if (outcome == KeyOutcome::kLeave || outcome == KeyOutcome::kRefused) return;
  }
}

}  // namespace display
