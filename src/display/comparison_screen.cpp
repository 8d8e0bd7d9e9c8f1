#include "display/comparison_screen.h"

#include "platform/codepage.h"
#include "platform/console/keys.h"
#include "platform/text.h"
#include "rates/comparison_text.h"
#include "rates/dates.h"
#include "ui/clock.h"
#include "ui/drawing.h"

namespace display {
namespace {

constexpr int kFirstRow = 8;
constexpr int kLastRow = 23;

// The rows on each page, whole rows only.
std::vector<std::vector<std::vector<std::string>>> Pages(const std::vector<rates::ComparisonRow>& rows) {
  std::vector<std::vector<std::vector<std::string>>> pages(1);
  int used = 0;
  for (const rates::ComparisonRow& row : rows) {
    std::vector<std::string> lines = rates::ComparisonRowLines(row);
    const int height = static_cast<int>(lines.size());
    if (used > 0 && used + height > kLastRow - kFirstRow + 1) {
      pages.emplace_back();
      used = 0;
    }
    pages.back().push_back(std::move(lines));
    used += height;
  }
  return pages;
}

int CentredColumn(const std::string& text) { return 40 - static_cast<int>(text.size()) / 2; }

void DrawPage(ui::Kit& kit, const rates::RateRequest& request, const std::vector<std::vector<std::string>>& page,
              const std::vector<rates::ComparisonRow>& rows, std::size_t firstRow, float minutes, float discountPercent,
              const rates::PlaceClock& otherClock, std::size_t pageIndex, std::size_t pageCount) {
  auto& con = kit.console;
  con.Clear();
  const std::string title = "Every service for this call, cheapest first";
  ui::PrintHighlighted(kit, title, 1, CentredColumn(title));
  con.WriteAt(2, 3, request.fromLine);
  con.WriteAt(3, 3, request.toLine.substr(0, 76));
  const ui::ClockTimes clocks = ui::GetClockTimes(kit, otherClock);
  con.WriteAt(2, 69, "  " + clocks.caller);
  if (clocks.offsetHours != 0) con.WriteAt(3, 69, "  " + clocks.other);
  con.WriteAt(4, 3, "Ordered by a" + rates::FormatDuration(minutes * 60.0f) +
                        " call made now; * marks the period that applies now");
  if (discountPercent > 0) {
    const std::string discount =
        "User-specified" + platform::NumberText(discountPercent) + " percent discount factor in effect";
    ui::PrintHighlighted(kit, discount, 5, CentredColumn(discount));
  }
  con.WriteAt(6, 1, rates::ComparisonHeadings(minutes));
  con.WriteAt(7, 1, std::string(79, platform::kRuleHorizontal));
  int line = kFirstRow;
  for (std::size_t i = 0; i < page.size(); ++i) {
    const std::vector<std::string>& lines = page[i];
    for (const std::string& text : lines) con.WriteAt(line++, 1, text);
    const rates::ComparisonRow& row = rows[firstRow + i];
    if (row.current) ui::PrintHighlighted(kit, row.name, line - static_cast<int>(lines.size()), 3);
  }
  if (pageCount > 1) {
    con.WriteAt(24, 3, "Page " + std::to_string(pageIndex + 1) + " of " + std::to_string(pageCount) +
                           ": PgDn=Next page  PgUp=Previous page");
  }
  ui::PrintHighlighted(kit, "Any key=Return     ", 25, 1);
}

}  // namespace

rates::WeekTime NowOnTheWeek(ui::Kit& kit) {
  const platform::DateTime now = kit.console.Now();
  rates::WeekTime t;
  t.day = rates::Weekday(now.year, now.month, now.day);
  t.second = now.seconds_since_midnight;
  return t;
}

std::vector<rates::ComparisonRow> CompareForDisplay(DisplayContext& display) {
  const rates::RateRequest& request = display.request;
  if (!request.services) return {};
  rates::ComparisonQuery query;
  query.minutes = display.session.sampleMinutes[0];
  query.start = NowOnTheWeek(display.kit);
  query.discountFactor = display.state.discountFactor;
  query.currentService = request.carrierName;
  return rates::CompareServices(request.services(), query);
}

void ShowComparison(ui::Kit& kit, const rates::RateRequest& request, const std::vector<rates::ComparisonRow>& rows,
                    float minutes, float discountPercent, const rates::PlaceClock& otherClock) {
  const auto pages = Pages(rows);
  std::size_t page = 0;
  for (;;) {
    std::size_t first = 0;
    for (std::size_t p = 0; p < page; ++p) first += pages[p].size();
    DrawPage(kit, request, pages[page], rows, first, minutes, discountPercent, otherClock, page, pages.size());
    const std::string key = kit.console.WaitKey();
    const bool paging = pages.size() > 1 && (key == platform::kPgDn || key == platform::kPgUp);
    if (!paging) return;
    if (key == platform::kPgDn && page + 1 < pages.size()) ++page;
    if (key == platform::kPgUp && page > 0) --page;
  }
}

}  // namespace display
