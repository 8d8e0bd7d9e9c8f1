/*
 * Turns a priced CallWeek into the lines of text that show it. ShadeWeek reduces each hour's least
 * cost to a shade level and lists the money each level stands for; WeekGridLines and ShadeLegend
 * draw from that result through the same ShadeGlyph, so both need the WeekShades made from the
 * week being shown. WeekAdvice works from the week alone and puts its chosen calls into words.
 * Costs are compared as whole cents, not as floats.
 */
#include "quotes/call_week_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/codepage.h"
#include "platform/text.h"
#include "rates/dates.h"

namespace quotes {
namespace {

// ShadeGlyph has one character for each level below this count; a higher count would need more
// cases there, or the extra levels would draw as blanks.
constexpr int kShades = 4;

std::string Money(float dollars) {
  char text[32];
  std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(dollars));
  return text;
}

// Whole cents, so that costs that print alike shade alike.
long Cents(float dollars) { return std::lround(static_cast<double>(dollars) * 100.0); }

// "10 pm": an hour of the clock.
std::string HourText(int hour) {
  // An awake span may end at 24, which wraps to 0 and reads "12 am"; 12 reads "12 pm" and 22 reads
  // "10 pm".
  hour %= 24;
  return std::to_string(hour % 12 == 0 ? 12 : hour % 12) + (hour < 12 ? " am" : " pm");
}

// "Mon 11:00 pm (2:00 am there)".
std::string WhenText(const platform::DateTime& caller, int day, const rates::ClockThere& there) {
  return std::string(DayAbbreviation(day)) + " " +
         platform::TrimBlanks(rates::FormatClockTime(caller.hour, caller.minute, -1)) + " (" +
         platform::TrimBlanks(rates::FormatClockTime(there.wall.hour, there.wall.minute, -1)) + " there)";
}

// The choice must name a real service: its index is used unchecked, and the default -1 would reach
// far outside the names.
std::string ChoiceText(const CallWeek& week, const WeekChoice& c) {
  return week.names[static_cast<std::size_t>(c.service)] + " " + Money(c.cost);
}

// What a choice saves over the call made now.
std::string Saving(const CallWeek& week, const WeekChoice& c) {
  if (!week.now) return "";
  // Each cost is rounded before the subtraction, so $0.90 now against $0.40 gives 90 - 40 = 50,
  // "saves $0.50", while $0.904 against $0.901 gives 0, "no saving".
  const long saved = Cents(week.now->cost) - Cents(c.cost);
  if (saved <= 0) return ", no saving";
  return ", saves " + Money(static_cast<float>(saved) / 100.0f);
}

}  // namespace

// Level gets one entry for every hour, unpriced ones included, because the grid looks up an hour's
// shade by its position in the week.
WeekShades ShadeWeek(const CallWeek& week) {
  WeekShades shades;
  std::vector<long> costs;
  for (const WeekHour& h : week.hours)
    if (h.cheapest >= 0) costs.push_back(Cents(h.cost));
  // The sort must come first, as unique drops only neighbouring equals; the sorted list also gives
  // the least and greatest cost and the search below.
  std::sort(costs.begin(), costs.end());
  costs.erase(std::unique(costs.begin(), costs.end()), costs.end());
  // A week without a priced hour leaves costs empty and also takes this branch, so front and back
  // are never asked of an empty list.
  const bool each = costs.size() <= static_cast<std::size_t>(kShades);
  if (each) {
    for (long c : costs) shades.bands.push_back({c / 100.0f, c / 100.0f});
  } else {
    // Five or more different costs share four equal ranges: 40, 50, 60, 90 and 120 cents give
    // bands of 40-60, 60-80, 80-100 and 100-120.
    const double low = static_cast<double>(costs.front()), high = static_cast<double>(costs.back());
    for (int k = 0; k < kShades; ++k)
      shades.bands.push_back({static_cast<float>((low + (high - low) * k / kShades) / 100.0),
                              static_cast<float>((low + (high - low) * (k + 1) / kShades) / 100.0)});
  }
  for (const WeekHour& h : week.hours) {
    if (h.cheapest < 0) {
      shades.level.push_back(-1);
      continue;
    }
    const long c = Cents(h.cost);
    if (each) {
      // The cost is certain to be in the list, so the search finds its exact place, which is also
      // the index of its band.
      shades.level.push_back(static_cast<int>(std::lower_bound(costs.begin(), costs.end(), c) - costs.begin()));
    } else {
      // The divisor cannot be zero, since this branch has at least five different costs. From 40
      // to 120 cents, 90 gives 0.625, times 4 is 2.5, level 2; the dearest gives exactly 4 and is
      // held to 3.
      const double share = static_cast<double>(c - costs.front()) / static_cast<double>(costs.back() - costs.front());
      shades.level.push_back(std::min(kShades - 1, static_cast<int>(share * kShades)));
    }
  }
  return shades;
}

char ShadeGlyph(int level) {
  switch (level) {
    case 0: return platform::kLightShade;
    case 1: return platform::kMediumShade;
    case 2: return platform::kDarkShade;
    case 3: return platform::kFullBlock;
    default: return ' ';
  }
}

// Moves the week's start from Sunday to Monday: Monday 1 gives 7 % 7 = 0 and Sunday 0 gives 6.
int GridLineOfDay(int day) { return (day + 6) % 7; }

std::vector<std::string> WeekGridLines(const CallWeek& week, const WeekShades& shades) {
  // Every line starts at full width, 5 + 24 * 3 = 77 characters, so that the writes by position
  // below stay inside it; hour 23 begins at index 74 and its dot falls on 76, the last.
  std::vector<std::string> lines(8, std::string(kGridFirstColumn - 1 + 24 * kGridCellWidth, ' '));
  for (int h = 0; h < 24; ++h) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d", h);
    lines[0].replace(static_cast<std::size_t>(kGridFirstColumn - 1 + h * kGridCellWidth), 2, label);
  }
  for (int day = 0; day < 7; ++day)
    lines[static_cast<std::size_t>(1 + GridLineOfDay(day))].replace(0, 3, DayAbbreviation(day));
  // The cell follows from the weekday and hour, not from k, so a week begun on Wednesday at 14:00
  // fills the rest of that row first and its earlier hours last, with the following Wednesday's.
  for (std::size_t k = 0; k < week.hours.size(); ++k) {
    const WeekHour& h = week.hours[k];
    std::string& line = lines[static_cast<std::size_t>(1 + GridLineOfDay(h.day))];
    const std::size_t at = static_cast<std::size_t>(kGridFirstColumn - 1 + h.caller.hour * kGridCellWidth);
    const char glyph = ShadeGlyph(shades.level[k]);
    line[at] = line[at + 1] = glyph;
    if (!h.awake) line[at + 2] = platform::kMiddleDot;
  }
  for (std::string& line : lines) line = std::string(platform::TrimTrailing(line));
  return lines;
}

std::vector<std::string> ShadeLegend(const WeekShades& shades, int awakeFrom, int awakeTo) {
  std::vector<std::string> parts;
  for (std::size_t k = 0; k < shades.bands.size(); ++k) {
    const WeekShades::Band& b = shades.bands[k];
    // The band's index is its shade level, so the sample is drawn with the same glyph as the
    // grid's cells.
    std::string part(2, ShadeGlyph(static_cast<int>(k)));
    part += " " + Money(b.from);
    if (Cents(b.to) != Cents(b.from)) part += " to " + Money(b.to);
    parts.push_back(part);
  }
  // Night is what the awake hours leave over, hence the end is named first: awake from 8 to 22
  // reads "10 pm to 8 am".
  parts.push_back(std::string(1, platform::kMiddleDot) + " night there (" + HourText(awakeTo) + " to " +
                  HourText(awakeFrom) + ")");
  std::vector<std::string> lines(1);
  for (const std::string& part : parts) {
    // The 2 counts the blanks that join two parts. A part moves whole to the next line, and the
    // empty check keeps a long first part from leaving a blank line above it.
    if (!lines.back().empty() && lines.back().size() + 2 + part.size() > 79) lines.emplace_back();
    lines.back() += (lines.back().empty() ? "" : "  ") + part;
  }
  return lines;
}

// Gives exactly three lines whatever is missing, as each absent choice has a sentence of its own.
std::vector<std::string> WeekAdvice(const CallWeek& week) {
  std::vector<std::string> lines;
  if (!week.now) {
    lines.push_back("No service prices a call started now.");
  } else {
    const WeekChoice& n = *week.now;
    lines.push_back("Now, " + WhenText(n.caller, rates::Weekday(n.caller.year, n.caller.month, n.caller.day), n.there) +
                    ": " + ChoiceText(week, n));
  }
  // A WeekChoice carries no weekday, unlike a WeekHour, so it is worked out from the caller's
  // date.
  auto dayOf = [&](const WeekChoice& c) { return rates::Weekday(c.caller.year, c.caller.month, c.caller.day); };
  if (week.cheapest)
    lines.push_back("Cheapest hour, " + WhenText(week.cheapest->caller, dayOf(*week.cheapest), week.cheapest->there) +
                    ": " + ChoiceText(week, *week.cheapest) + Saving(week, *week.cheapest));
  else
    lines.push_back("Cheapest hour: no service prices the call at any hour of the week.");
  if (week.cheapestAwake)
    lines.push_back("Cheapest awake hour, " +
                    WhenText(week.cheapestAwake->caller, dayOf(*week.cheapestAwake), week.cheapestAwake->there) +
                    ": " + ChoiceText(week, *week.cheapestAwake) + Saving(week, *week.cheapestAwake));
  else
    lines.push_back("Cheapest awake hour: none of the week's priced hours is awake there.");
  return lines;
}

}  // namespace quotes
