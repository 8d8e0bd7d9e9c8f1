/*
 * Prices a call for each hour of a week and writes the result to a stream as text or CSV.
 * WriteWeek prints one heading, then prices each place in turn and hands that week to WriteRows or
 * WriteGrid. Nothing is kept between places, so output follows the order of `places`.
 */
#include "cli/week_report.h"

#include <cstdio>

#include "platform/csv.h"
#include "platform/text.h"
#include "quotes/call_week_text.h"
#include "rates/dates.h"

namespace cli {
namespace {

std::string DateText(const platform::DateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
  return text;
}

void WriteGrid(const quotes::CallWeek& week, const quotes::WeekQuery& query, std::ostream& out) {
  // The grid and its legend take the same shades, so the legend explains the marks actually drawn.
  const quotes::WeekShades shades = quotes::ShadeWeek(week);
  for (const std::string& line : quotes::WeekGridLines(week, shades)) out << ReportLine(line);
  for (const std::string& line : quotes::ShadeLegend(shades, query.awakeFrom, query.awakeTo)) out << ReportLine(line);
  for (const std::string& line : quotes::WeekAdvice(week)) out << ReportLine(line);
}

void WriteRows(const Place& place, const quotes::CallWeek& week, std::ostream& out) {
  const std::string where = platform::CsvField(PlaceName(place.toLine));
  // `s` indexes `week.names`, each hour's `services` and `place.tariffs` alike, so the three must
  // stay in the same order.
  for (std::size_t s = 0; s < week.names.size(); ++s) {
    const std::string head = where + "," + platform::CsvField(week.names[s]) + ",";
    for (const quotes::WeekHour& h : week.hours) {
      const quotes::HourCost& c = h.services[s];
      out << head << DateText(h.caller) << "," << quotes::DayAbbreviation(h.day) << "," << h.caller.hour << ",";
      if (c.priced) {
        // `c.period` is used as an index only once `priced` is known to be true.
        const rates::RatePeriod& period =
            place.tariffs[s].tariff->periods[static_cast<std::size_t>(c.period)];
        out << Dollars(c.cost) << "," << platform::CsvField(period.name) << "," << (c.crosses ? 1 : 0);
      } else {
        // Leaves cost, period and crosses empty: with the commas around it, hour 9 gives "9,,,,"
        // and time_there stays in its column.
        out << ",,";
      }
      out << "," << rates::ClockText24(h.there.wall) << "," << (h.awake ? 1 : 0) << "\n";
    }
  }
}

}  // namespace

void WriteWeek(const std::string& kindWord, const quotes::WeekQuery& query, const platform::TimeZone& callerZone,
               const std::vector<Place>& places, bool csv, std::ostream& out) {
  if (csv) {
    out << "place,service,date,day,hour,cost_usd,period,crosses,time_there,awake\n";
  } else {
    out << "When to call: a" << rates::FormatCallLength(query.minutes * 60.0f) << " call by each " << kindWord
        << " service at each hour of the week from " << DateText(query.start) << " "
        << platform::TrimBlanks(rates::FormatClockTime(query.start.hour, query.start.minute, -1))
        << " on your clock\n";
    // `front()` needs a non-empty vector; the caller's line is printed once, from the first place.
    if (!places.empty()) out << places.front().fromLine << "\n";
  }
  for (const Place& place : places) {
    const quotes::CallWeek week = quotes::PriceWeek(place.tariffs, place.clock, &callerZone, query);
    if (csv) {
      WriteRows(place, week, out);
      continue;
    }
    out << "\n" << place.toLine << "\n";
    if (week.names.empty()) {
      out << "(no service prices it)\n";
      continue;
    }
    WriteGrid(week, query, out);
  }
}

}  // namespace cli
