#pragma once
// What the command-line price query prints: for each place, every service cheapest
// first, as text for a reader or as CSV for a spreadsheet or a script.
#include <ostream>
#include <string>
#include <vector>

#include "rates/comparison.h"
#include "rates/place_clock.h"

namespace cli {

struct Place {
  std::string fromLine, toLine;  // as the rate display words them
  std::vector<rates::ServiceTariff> tariffs;
  std::vector<rates::ComparisonRow> rows;  // the tariffs compared, cheapest first
  rates::PlaceClock clock;                 // the place's clock
  rates::ClockThere timeThere;             // on it, when the call starts
  std::string heading;                     // a local call's: the tariff and its zone, as the display words them
};

struct Report {
  std::string kindWord;  // RESIDENTIAL, BUSINESS, INTERNATIONAL
  float minutes = 3;
  rates::WeekTime start;
  std::vector<Place> places;
};

// An amount in dollars with four decimals, as the CSV carries it.
std::string Dollars(double amount);
// A line of the screens' code page 437 text as the command line prints it: UTF-8, or each
// character's ASCII look-alike where the locale takes no UTF-8; trailing blanks cut, and
// the line end.
std::string ReportLine(const std::string& cp437);
// The place of a to-line: "212, NEW YORK, NEW YORK" from "Calling to   212, NEW YORK,
// NEW YORK".
std::string PlaceName(const std::string& toLine);

// A title and the rule of pricing, then for each place its to-line and the rows of the
// comparison screen, in UTF-8.
void WriteText(const Report& report, std::ostream& out);

// A header row, then one row for each service and present period of each place (one row
// for a service that cannot price the place): place, service, rank, available, period,
// applies (1 for the period in which the call starts), first_usd, additional_usd,
// call_usd (the whole call at this period's rates), cost_usd (the call priced period by
// period), crosses (1 when the call runs into another period), time_there (the clock at
// the place when the call starts, HH:MM, 24-hour). Amounts in US dollars with four
// decimals. A service whose period cannot be read leaves applies, cost_usd and crosses
// empty.
void WriteCsv(const Report& report, std::ostream& out);

}  // namespace cli
