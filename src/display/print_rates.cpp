/*
 * Builds the printed rate sheet as a list of lines and joins them into one string, which goes to
 * the printer in a single call. PrintRates asks first, then gathers the discount, samples and
 * clock readings into PrintoutValues; RatePrintout works from those and the request alone and
 * reads no clock. Columns are made by padding each line with blanks, so charges must be appended
 * from left to right.
 */
#include "display/print_rates.h"

#include <vector>

#include "display/screen_text.h"
#include "rates/cost_table.h"
#include "rates/dates.h"
#include "rates/place_clock.h"
#include "rates/quote.h"
#include "ui/message.h"
#include "ui/input.h"

namespace display {
namespace {

// Continues the line with blanks so that the next character lands in `column` (from 1).
void PadTo(std::string& line, int column) {
  // Only ever lengthens: a line that already reaches the column stays as it is, and the next text
  // follows directly.
  if (static_cast<int>(line.size()) < column - 1) line.resize(static_cast<std::size_t>(column - 1), ' ');
}

void AppendCharge(std::string& line, int k, float cost) {
  // Dollar and cent amounts start at different columns of the same 15-wide slot: for period 1,
  // dollars at 48 and cents at 55.
  if (rates::InDollars(cost)) {
    PadTo(line, 15 * k + 33);
    line += rates::DollarPicture(cost) + "   ";
  } else {
    PadTo(line, 15 * k + 40);
    line += rates::CentsPicture(cost) + " Cents";
  }
}

std::string DashLine() {
  std::string line(30, '-');
  // The three runs cover columns 37 to 49, 52 to 64 and 67 to 79.
  for (int k = 0; k < 3; ++k) {
    PadTo(line, 15 * k + 37);
    line += std::string(13, '-');
  }
  return line + " ";
}

}  // namespace

// The request must hold an entry for each of the kPeriodCount periods, as they are read by index
// without a check; the heading takes its rate from the first.
std::string RatePrintout(const rates::RateRequest& request, const PrintoutValues& values) {
  const std::string separator(79, '=');
  std::vector<std::string> lines;
  lines.push_back(" ");
  lines.push_back("TELO(tm) 5.3 -- rate information printed on " + values.today + " at " + values.time);
  lines.push_back(separator);
  lines.push_back(request.fromLine);
  lines.push_back(request.toLine);
  if (!values.timeThere.empty())
    lines.push_back("Time at the called place: " + values.timeThere);
  lines.push_back(separator);
  lines.push_back("Rates effective " + request.effectiveDate);
  lines.push_back(request.noteLine);
  if (values.discountPercent > 0) {
    lines.push_back(DiscountText(values.discountPercent));
  }
  lines.push_back(separator);
  lines.push_back(" ");
  rates::HeadingSentence heading = rates::BuildHeadingSentence(request.carrierName, request.periods.front().first);
  if (heading.broken) {
    lines.push_back(heading.first);
    lines.push_back(heading.rest);
  } else {
    lines.push_back(heading.first + heading.rest);
  }
  lines.push_back(" ");

  std::string names;
  for (int k = 0; k < rates::kPeriodCount; ++k) {
    const std::string& name = request.periods[static_cast<std::size_t>(k)].name;
    // Column 43 is the middle of the first 13-wide dash run, so half the name goes to its left: a
    // name of 5 letters covers columns 41 to 45.
    PadTo(names, 15 * k + 43 - static_cast<int>(name.size()) / 2);
    names += name;
  }
  lines.push_back(names + " ");
  lines.push_back(DashLine());

  std::string first = "First" + rates::FormatDuration(request.firstPeriodSeconds) + ":";
  std::string additional = "Each additional" + rates::FormatDuration(request.additionalPeriodSeconds) + ":";
  const rates::Quote quote =
      rates::PriceService(request, rates::SampleQuery(values.sampleMinutes, values.discountFactor));
  // The period number, not the position in the quote, picks the column, so a period absent from
  // the quote leaves its column blank. The periods must come in rising order, because PadTo cannot
  // step back.
  for (const rates::PeriodQuote& p : quote.periods) {
    AppendCharge(first, p.period, p.first);
    AppendCharge(additional, p.period, p.additional);
  }
  lines.push_back(first);
  lines.push_back(additional + " ");
  lines.push_back(DashLine());

  // Sample s of each period is the cost for sampleMinutes[s], since the query was built from the
  // same array.
  for (std::size_t s = 0; s < values.sampleMinutes.size(); ++s) {
    std::string line = rates::SampleLabel(values.sampleMinutes[s]);
    for (const rates::PeriodQuote& p : quote.periods) AppendCharge(line, p.period, p.samples[s]);
    if (s + 1 == values.sampleMinutes.size()) line += " ";
    lines.push_back(line);
  }
  lines.push_back(" ");
  lines.push_back(separator);
  for (const rates::RatePeriod& period : request.periods) {
    std::string line = period.name + ":";
    // Descriptions line up at column 20; a name too long for that is followed by its description
    // at once.
    PadTo(line, 20);
    lines.push_back(line + period.description);
  }
  lines.push_back(separator);
  lines.push_back(" ");
  lines.push_back("Miscellaneous notes:");
  lines.push_back(" ");
  for (int i = 0; i < 25; ++i) lines.push_back(std::string(79, '_'));
  // The form feed is a line of its own, so that the next job starts on a fresh line.
  lines.push_back("\f");

  std::string job;
  for (const std::string& line : lines) job += line + "\n";
  return job;
}

void PrintRates(DisplayContext& display) {
  ui::Kit& kit = display.kit;
  // Any answer but yes ends here, before the clock is read or anything is sent.
  if (ui::ShowQuestion(kit, "Preparing to print.  Please align the paper now.||Ready to print?") != ui::Answer::kYes) return;
  ui::ShowMessage(kit, "Printing the rate data...", ui::MessageMode::kShow);
  PrintoutValues values;
  values.discountPercent = display.state.discountPercent;
  values.discountFactor = display.state.discountFactor;
  values.sampleMinutes = display.session.sampleMinutes;
  // Read once, so that the date, the time and the called place's clock all describe the same
  // moment.
  platform::DateTime now = kit.console.Now();
  values.today = rates::TodayLongDate(now);
  values.time = rates::ClockText24(now);
  const rates::ClockThere there = rates::ClockAt(display.state.otherClock, now);
  if (there.offsetHours != 0) values.timeThere = rates::TimeThereText(there);
  kit.console.Print(RatePrintout(display.request, values));
}

}  // namespace display
