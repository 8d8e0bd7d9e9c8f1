/*
 * Lays out a service comparison as fixed-column text. Put places each piece at its screen column,
 * ComparisonHeadings and ComparisonRowLines share the same column edges, and ComparisonMoney gives
 * both kinds of charge one width so that they line up. A column changed in one of the two must
 * change in the other.
 */
#include "rates/comparison_text.h"

#include <array>
#include <cmath>

#include "platform/text.h"
#include "rates/cost_table.h"
#include "rates/dates.h"

namespace rates {
namespace {

constexpr char kCent = static_cast<char>(155);
constexpr int kPeriodColumn = 30;

// Writes `text` into `line` from column `column` (from 1), widening the line as needed.
void Put(std::string& line, int column, const std::string& text) {
  const std::size_t at = static_cast<std::size_t>(column - 1);
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
}

std::string BillingText(const ComparisonRow& row) {
  // The second duration is left untrimmed because its own leading blank separates it from "then".
  return platform::TrimBlanks(FormatDuration(row.firstPeriodSeconds)) + ", then" + FormatDuration(row.additionalPeriodSeconds);
}

std::string SharesText(const ComparisonRow& row) {
  std::string into;
  std::string counts;
  for (std::size_t i = 0; i < row.shares.size(); ++i) {
    const PeriodShare& s = row.shares[i];
    if (i > 0) {
      // The first share is the period the call starts in, so it is counted but not named as run
      // into. Shares Day 3 and Evening 2 give "runs into Evening: Day 3, Evening 2 billing
      // periods".
      into += (i > 1 ? ", " : "") + s.name;
      counts += ", ";
    }
    counts += s.name + " " + std::to_string(s.firstPeriods + s.additionalPeriods);
  }
  return "runs into " + into + ": " + counts + " billing periods = " + platform::TrimBlanks(ComparisonMoney(row.cost));
}

}  // namespace

std::string ComparisonMoney(float dollars) {
  if (InDollars(dollars)) return DollarPicture(dollars);
  // Three blanks, four characters of cents, a blank and the sign make nine, the width of
  // DollarPicture.
  return "   " + CentsPicture(dollars) + " " + kCent;
}

std::string ComparisonHeadings(float minutes) {
  std::string line;
  Put(line, 3, "Service");
  Put(line, kPeriodColumn, "Period");
  // Each heading ends where its column of charges ends.
  auto ending = [&](int lastColumn, const std::string& text) {
    Put(line, lastColumn - static_cast<int>(text.size()) + 1, text);
  };
  // Charges are nine wide, so those starting at 45, 56 and 67 end at 53, 64 and 75.
  ending(53, "First");
  ending(64, "Additional");
  const std::string length = platform::TrimBlanks(FormatDuration(minutes * 60.0f));
  const std::string call = length + " call";
  // Ten characters ending at 75 start at 66, which leaves column 65 blank after "Additional";
  // longer texts fall back to a shorter one.
  ending(75, call.size() <= 10 ? call : length.size() <= 10 ? length : "Call");
  return line;
}

std::vector<std::string> ComparisonRowLines(const ComparisonRow& row) {
  std::vector<std::string> lines;
  std::string first;
  Put(first, 1, row.current ? ">" : " ");
  Put(first, 3, row.name);
  if (!row.available) {
    Put(first, kPeriodColumn, "not available");
    lines.push_back(first);
    return lines;
  }
  lines.push_back(first);
  for (std::size_t i = 0; i < row.periods.size(); ++i) {
    // The first period shares the line of the service name; later ones add lines.
    if (i >= lines.size()) lines.emplace_back();
    std::string& line = lines[i];
    const PeriodFigures& p = row.periods[i];
    Put(line, kPeriodColumn, p.name);
    Put(line, 45, ComparisonMoney(p.first));
    Put(line, 56, ComparisonMoney(p.additional));
    Put(line, 67, ComparisonMoney(p.call));
    if (p.period == row.applies) Put(line, 77, "*");
  }
  // The billing text below is written to lines[1], which must exist even with one period or none.
  if (lines.size() < 2) lines.emplace_back();
  // A billing text too long for its place beside the period names (a first period of a
  // day and more) would write over them: it takes a line of its own below them.
  const std::string billing = BillingText(row);
  // A text of 25 characters ends at column 28 and fits; one of 26 would touch the period name.
  if (4 + billing.size() < static_cast<std::size_t>(kPeriodColumn)) {
    Put(lines[1], 4, billing);
  } else {
    std::string own;
    Put(own, 4, billing);
    lines.push_back(own);
  }
  if (row.periodUnknown) {
    std::string unknown;
    Put(unknown, 4, "period unknown: when each period applies cannot be read");
    lines.push_back(unknown);
  }
  if (row.crosses) {
    std::string shares;
    Put(shares, 4, SharesText(row));
    lines.push_back(shares);
  }
  return lines;
}

const std::string& DayName(int day) {
  static const std::array<std::string, 7> names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
  // The second remainder brings negative days into range: -1 gives 6, Saturday.
  return names[static_cast<std::size_t>(((day % 7) + 7) % 7)];
}

std::string MomentText(WeekTime moment) {
  // Seconds are dropped, not rounded: 29159 gives 485 minutes, which is 8:05.
  const int minutes = static_cast<int>(std::floor(moment.second / 60));
  return rates::FormatClockTime(minutes / 60, minutes % 60, -1) + " on " + DayName(moment.day);
}

}  // namespace rates
