/*
 * Writes out a priced query as text for a reader or as CSV. Both writers expect a finished Report:
 * each place's rows must already be compared and in order, and its timeThere set, since nothing is
 * priced or sorted here. The text sends its column headings and rows through ReportLine to suit
 * the terminal, while the CSV takes its place column from PlaceName and its amounts from Dollars.
 */
#include "cli/price_report.h"

#include <cstdio>

#include "platform/codepage.h"
#include "platform/csv.h"
#include "platform/text.h"
#include "rates/comparison_text.h"
#include "rates/dates.h"

namespace cli {
// The terminal's locale decides between UTF-8 and ASCII look-alikes, as on the full screen.
std::string ReportLine(const std::string& cp437) {
  return std::string(platform::TrimTrailing(platform::Cp437ForLocale(cp437, platform::LocaleTakesUtf8()))) + "\n";
}

std::string PlaceName(const std::string& toLine) {
  const std::string prefix = "Calling to ";
  // Only a prefix at the very start is cut. "Calling to   212, NEW YORK" loses 11 characters and
  // the trim takes the two blanks left; a line without the prefix is kept whole.
  return platform::TrimBlanks(toLine.rfind(prefix, 0) == 0 ? toLine.substr(prefix.size()) : toLine);
}

std::string Dollars(double amount) {
  char text[32];
  // Rounds to four decimals, so 0.125 gives 0.1250; snprintf cuts a text longer than 31 characters
  // instead of overrunning the buffer.
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(amount));
  return text;
}

void WriteText(const Report& report, std::ostream& out) {
  out << report.kindWord << " services for a" << rates::FormatCallLength(report.minutes * 60.0f) << " call at "
      << platform::TrimBlanks(rates::MomentText(report.start)) << ", cheapest first\n";
  // The first place's from-line stands for all of them; front() needs the check, as it is
  // undefined on an empty list.
  if (!report.places.empty()) out << report.places.front().fromLine << "\n";
  out << "* marks the period in which the call starts. A call that runs into another\n"
         "period is priced period by period: each billing period at the rate of the\n"
         "period in which it starts.\n";
  for (const Place& place : report.places) {
    out << "\n" << place.toLine << "\n";
    if (!place.heading.empty()) out << place.heading << "\n";
    out << "Time there at the start of the call: " << rates::TimeThereText(place.timeThere) << "\n";
    out << ReportLine(rates::ComparisonHeadings(report.minutes)) << std::string(79, '-') << "\n";
    for (const rates::ComparisonRow& row : place.rows)
      for (const std::string& line : rates::ComparisonRowLines(row)) out << ReportLine(line);
  }
}

void WriteCsv(const Report& report, std::ostream& out) {
  out << "place,service,rank,available,period,applies,first_usd,additional_usd,call_usd,cost_usd,crosses,"
         "time_there\n";
  // Of a service that cannot price the place, the seven columns from period to crosses
  // are empty, so that time_there stays in its own column.
  const std::string noFigures(7, ',');
  for (const Place& place : report.places) {
    const std::string where = platform::CsvField(PlaceName(place.toLine));
    const std::string timeThere = rates::ClockText24(place.timeThere.wall);
    // Ranks start again at 1 for each place and count services that cannot price it too.
    int rank = 0;
    for (const rates::ComparisonRow& row : place.rows) {
      ++rank;
      const std::string head = where + "," + platform::CsvField(row.name) + "," + std::to_string(rank) + ",";
      if (!row.available) {
        out << head << "0," << noFigures << timeThere << "\n";
        continue;
      }
      // A service's rows share one rank; an available one without periods writes no row.
      for (const rates::PeriodFigures& p : row.periods) {
        out << head << "1," << platform::CsvField(p.name) << ",";
        // Which period applies, and so the call's cost, is not known: left empty.
        if (!row.periodUnknown) out << (p.period == row.applies ? 1 : 0);
        out << "," << Dollars(p.first) << "," << Dollars(p.additional) << "," << Dollars(p.call) << ",";
        // The lone comma of the else branch parts the empty cost_usd and crosses, so either way
        // the row keeps its twelve columns.
        if (!row.periodUnknown) out << Dollars(row.cost) << "," << (row.crosses ? 1 : 0);
        else out << ",";
        out << "," << timeThere << "\n";
      }
    }
  }
}

}  // namespace cli
