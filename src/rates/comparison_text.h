#pragma once
// The lines of a comparison of services, as the comparison screen shows them and the
// command-line price query prints them (code page 437 texts; the cent sign is 155).
//
//   col 1 ">" on the current service, col 3 the service (and its billing periods below),
//   col 30 the period, cols 45, 56, 67 the first and additional charges and the call in
//   that period, col 77 "*" on the period that applies when the call is made.
#include <string>
#include <vector>

#include "rates/comparison.h"

namespace rates {

// A charge in nine characters: "    $1.50" above 0.999 dollars, else "   12.5 " + cent sign.
std::string ComparisonMoney(float dollars);

// The column headings for a call of `minutes`.
std::string ComparisonHeadings(float minutes);

// The lines of one row: one per present period, at least two (the second names the
// billing periods), or one line for a service that cannot price the place. A call that
// runs into another period gets a line of its own saying how many billing periods each
// period took and what the call costs in all.
std::vector<std::string> ComparisonRowLines(const ComparisonRow& row);

// " 8:05 am on Monday": a moment of the week on the caller's clock.
std::string MomentText(WeekTime moment);
// "Sunday" ... "Saturday".
const std::string& DayName(int day);

}  // namespace rates
