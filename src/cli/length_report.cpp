/*
 * Writes call costs by length as a text table or as CSV rows, behind one interface whose
 * implementation is picked by a flag. `Begin` prints the heading, so it has to come once before
 * the first `Priced`, which then writes one place whole. Costs are indexed by service, then by
 * minutes above `costs.from`, so those lists must match `costs.names` and cover the whole range.
 * The stream is held by reference and must outlive the report.
 */
#include "cli/length_report.h"

#include <cstdio>

#include "platform/csv.h"
#include "platform/text.h"
#include "rates/comparison_text.h"

namespace cli {
namespace {

// The column letter of a service: A to Z, then A again.
char Letter(std::size_t service) { return static_cast<char>('A' + service % 26); }

class TextLengths : public LengthReport {
 public:
  explicit TextLengths(std::ostream& out) : out_(out) {}

  void Begin(const std::string& kindWord, rates::WeekTime start) override {
    out_ << kindWord << " services by the length of a call that starts at "
         << platform::TrimBlanks(rates::MomentText(start))
         << ";\na call that runs into another rate period is priced period by period\n";
  }

  void Priced(const Place& place, const quotes::LengthCosts& costs,
              const std::vector<quotes::CheapestRun>& runs) override {
    out_ << "\n" << platform::TrimBlanks(place.toLine) << "\n";
    if (costs.names.empty()) {
      out_ << "(no service prices it)\n";
      return;
    }
    out_ << "Cheapest: " << quotes::RunsText(runs) << "\n";
    for (std::size_t s = 0; s < costs.names.size(); ++s) {
      out_ << "  " << Letter(s) << " " << costs.names[s];
      // A value of 0 means that no length in the range reaches another rate period.
      if (costs.crossesFrom[s] > 0) out_ << " (from " << costs.crossesFrom[s] << " min into another rate period)";
      out_ << "\n";
    }
    out_ << "MIN";
    // Nine blanks and the letter make ten characters, the width of a cost cell below; "MIN" is as
    // wide as the minute column.
    for (std::size_t s = 0; s < costs.names.size(); ++s) out_ << "         " << Letter(s);
    out_ << "\n";
    for (int m = costs.from; m <= costs.to; ++m) {
      char cell[32];
      std::snprintf(cell, sizeof cell, "%3d", m);
      out_ << cell;
      for (std::size_t s = 0; s < costs.names.size(); ++s) {
        // The first cost belongs to `costs.from`: with a range from 5, minute 7 is at index 2.
        std::snprintf(cell, sizeof cell, " %9.2f",
                      static_cast<double>(costs.costs[s][static_cast<std::size_t>(m - costs.from)]));
        out_ << cell;
      }
      out_ << "\n";
    }
  }

 private:
  std::ostream& out_;
};

class CsvLengths : public LengthReport {
 public:
  explicit CsvLengths(std::ostream& out) : out_(out) {}

  // The kind and the starting time are ignored, so the rows do not carry them.
  void Begin(const std::string&, rates::WeekTime) override {
    out_ << "place,service,minutes,cost_usd,cheapest,crosses\n";
  }

  void Priced(const Place& place, const quotes::LengthCosts& costs,
              const std::vector<quotes::CheapestRun>& runs) override {
    // The name of the first run that holds the minute, both ends included; an empty name where no
    // run does.
    auto cheapestAt = [&](int m) {
      for (const quotes::CheapestRun& r : runs)
        if (m >= r.from && m <= r.to) return r.name;
      return std::string();
    };
    const std::string where = PlaceName(place.toLine);
    // One row for each service and minute, grouped by service: three services over 1 to 10 minutes
    // make 30 rows, and no services make none. With `crossesFrom` 4, minutes 1 to 3 have "0" in
    // the last column and the later ones "1".
    for (std::size_t s = 0; s < costs.names.size(); ++s)
      for (int m = costs.from; m <= costs.to; ++m)
        out_ << platform::CsvLine({where, costs.names[s], std::to_string(m),
                                   Dollars(costs.costs[s][static_cast<std::size_t>(m - costs.from)]),
                                   cheapestAt(m) == costs.names[s] ? "1" : "0",
                                   costs.crossesFrom[s] > 0 && m >= costs.crossesFrom[s] ? "1" : "0"});
  }

 private:
  std::ostream& out_;
};

}  // namespace

std::unique_ptr<LengthReport> MakeLengthReport(bool csv, std::ostream& out) {
  if (csv) return std::make_unique<CsvLengths>(out);
  return std::make_unique<TextLengths>(out);
}

}  // namespace cli
