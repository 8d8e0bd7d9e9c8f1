#include "display/length_chart.h"

#include <gtest/gtest.h>

#include <set>

#include "display/display_fixture.h"
#include "display/call_week_screen.h"
#include "display/length_chart_screen.h"
#include "platform/codepage.h"
#include "platform/console/keys.h"
#include "platform/text.h"
#include "rates/comparison.h"
#include "ui/colours.h"

namespace {

using platform::kEnter;
using platform::kF10;
using platform::kF2;
using platform::kF9;

constexpr char kKestrel = platform::kFullBlock;   // the first service's mark
constexpr char kPelican = platform::kLightShade;  // the second's

// KESTREL 30 cents and then 5 a minute, PELICAN 10 cents every minute: PELICAN is cheaper up
// to 4 minutes, at 5 both cost 50 cents and the first of them, KESTREL, is taken. Over 60
// minutes PELICAN reaches $6.00, so the money labels go up by $1.50 to $6.00 over 13 rows,
// 2 rows a dollar.
quotes::LengthCosts KestrelAndPelican() {
  quotes::LengthCosts c;
  c.names = {"KESTREL", "PELICAN"};
  c.costs.resize(2);
  for (int m = 1; m <= 60; ++m) {
    c.costs[0].push_back(static_cast<float>(30 + 5 * (m - 1)) / 100);
    c.costs[1].push_back(static_cast<float>(10 * m) / 100);
  }
  return c;
}

// The character at minute m, `up` rows above the nothing row of the plot.
char CellAt(const display::LengthChart& chart, int minute, int up) {
  return chart.lines[static_cast<std::size_t>(chart.plotRows - 1 - up)]
      .text[static_cast<std::size_t>(display::kChartFirstMinuteColumn + minute - 2)];
}

std::string Trimmed(const std::string& text) { return platform::TrimBlanks(text); }

TEST(LengthChart, EachMarkAtTheRowOfItsCostTheCheaperOnTopWhereTwoMeet) {
  const display::LengthChart chart = display::LayOutLengthChart(KestrelAndPelican(), {"GONE"}, 20);
  ASSERT_EQ(chart.plotRows, 13);
  struct Case {
    int minute, up;
    char mark;
  };
  for (const Case& c : {
           Case{1, 0, kPelican},   // 10 cents: 0.2 rows
           Case{1, 1, kKestrel},   // 30 cents: 0.6 rows
           Case{2, 0, kPelican},   // 20 cents
           Case{2, 1, kKestrel},   // 35 cents: 0.7 rows
           Case{4, 1, kPelican},   // 40 and 45 cents share a cell: the cheaper shows
           Case{4, 0, ' '},
           Case{31, 6, kPelican},  // $3.10: 6.2 rows
           Case{31, 4, kKestrel},  // $1.80: 3.6 rows
           Case{60, 12, kPelican}, // $6.00, the top of the axis
           Case{60, 7, kKestrel},  // $3.25: 6.5 rows
           Case{60, 11, ' '},
       })
    EXPECT_EQ(CellAt(chart, c.minute, c.up), c.mark) << "minute " << c.minute << ", " << c.up << " rows up";
  // The money labels against the axis, every third row.
  EXPECT_EQ(chart.lines[0].text.substr(0, 9), "   $6.00" + std::string(1, platform::kRuleTeeLeft));
  EXPECT_EQ(chart.lines[1].text.substr(0, 9), "        " + std::string(1, platform::kRuleVertical));
  EXPECT_EQ(Trimmed(chart.lines[3].text.substr(0, 8)), "$4.50");
  EXPECT_EQ(Trimmed(chart.lines[6].text.substr(0, 8)), "$3.00");
  EXPECT_EQ(Trimmed(chart.lines[12].text.substr(0, 8)), "$0.00");
  // Minutes 1, 10, 20 ... 60 under their columns.
  EXPECT_EQ(Trimmed(chart.lines[14].text), "1       10        20        30        40        50        60 min");
  EXPECT_EQ(chart.lines[14].text.find("60"), 67u);  // ends in minute 60's column, 69
  EXPECT_EQ(chart.lines[13].text[9], platform::kRuleTeeDown);
  EXPECT_EQ(Trimmed(chart.lines[16].text),
            std::string(1, kKestrel) + " KESTREL   " + std::string(1, kPelican) + " PELICAN");
  EXPECT_EQ(Trimmed(chart.lines[17].text), "Cheapest: PELICAN up to 4 min, KESTREL from 5 min");
  EXPECT_EQ(Trimmed(chart.lines[18].text), "Left out, cannot price this call: GONE");
  EXPECT_EQ(chart.lines.size(), 19u);
}

TEST(LengthChart, TheCheapestOfEachMinuteIsNeverHidden) {
  const quotes::LengthCosts costs = KestrelAndPelican();
  const display::LengthChart chart = display::LayOutLengthChart(costs, {}, 20);
  for (int m = 1; m <= 60; ++m) {
    const auto i = static_cast<std::size_t>(m - 1);
    const int cheapest = costs.costs[1][i] < costs.costs[0][i] ? 1 : 0;
    const auto column = static_cast<std::size_t>(display::kChartFirstMinuteColumn + m - 2);
    int found = 0;
    for (int row = 0; row < chart.plotRows; ++row)
      found += chart.lines[static_cast<std::size_t>(row)].marks[column] == cheapest;
    EXPECT_EQ(found, 1) << "minute " << m;
  }
}

// The axis ends at the first round figure (one significant digit, four whole cents at
// least) at or above the dearest cost, in four steps.
TEST(LengthChart, MoneyLabelsInRoundSteps) {
  struct Case {
    float dearest;
    const char* top;
    const char* middle;
  };
  for (const Case& c : {Case{0, "$0.04", "$0.02"}, Case{0.03f, "$0.04", "$0.02"}, Case{0.9f, "$1.00", "$0.50"},
                        Case{6, "$6.00", "$3.00"}, Case{10, "$10.00", "$5.00"}, Case{10.01f, "$20", "$10"},
                        Case{45, "$50.00", "$25.00"}, Case{51, "$60", "$30"}, Case{0.5f, "$0.60", "$0.30"}}) {
    quotes::LengthCosts costs;
    costs.from = costs.to = 1;
    costs.names = {"ONE"};
    costs.costs = {{c.dearest}};
    const display::LengthChart chart = display::LayOutLengthChart(costs, {}, 20);
    const auto middle = static_cast<std::size_t>(chart.plotRows / 2);
    EXPECT_EQ(Trimmed(chart.lines[0].text.substr(0, 8)), c.top) << c.dearest;
    EXPECT_EQ(Trimmed(chart.lines[middle].text.substr(0, 8)), c.middle) << c.dearest;
  }
}

// Many services, long names and many changes still fit the rows given, the plot keeping
// its labelled rows.
TEST(LengthChart, FitsTheRowsItIsGiven) {
  struct Case {
    int services;
    std::size_t nameLength;
    int rows;
  };
  for (const Case& c : {Case{2, 7, 10}, Case{6, 24, 20}, Case{12, 24, 20}, Case{12, 40, 19}, Case{30, 40, 20}}) {
    quotes::LengthCosts costs;
    for (int s = 0; s < c.services; ++s) {
      std::string name = "SERVICE " + std::to_string(s);
      name.resize(c.nameLength, 'X');
      costs.names.push_back(name);
      // Each service cheapest for two minutes in turn: a long line of changes.
      std::vector<float> row;
      for (int m = 1; m <= 60; ++m) row.push_back(((m - 1) / 2) % c.services == s ? 0.5f : 1.0f + 0.01f * m);
      costs.costs.push_back(row);
    }
    const display::LengthChart chart = display::LayOutLengthChart(costs, {"GONE"}, c.rows);
    const std::string what = std::to_string(c.services) + " services of " + std::to_string(c.nameLength);
    EXPECT_LE(chart.lines.size(), static_cast<std::size_t>(c.rows)) << what;
    EXPECT_GE(chart.plotRows, 5) << what;
    EXPECT_EQ((chart.plotRows - 1) % 4, 0) << what;
    for (const display::ChartLine& line : chart.lines) {
      EXPECT_EQ(line.text.size(), 80u) << what;
      EXPECT_EQ(line.marks.size(), 80u) << what;
    }
    EXPECT_EQ(Trimmed(chart.lines.back().text), "Left out, cannot price this call: GONE") << what;
  }
}

TEST(LengthChart, ChangesThatDoNotFitOneLineGoOnUnderTheFirst) {
  quotes::LengthCosts costs;
  for (const char* name : {"FIRST SERVICE WITH A LONG NAME", "SECOND SERVICE WITH A LONG NAME",
                           "THIRD SERVICE WITH A LONG NAME"}) {
    costs.names.push_back(name);
    costs.costs.emplace_back();
  }
  for (int m = 1; m <= 60; ++m) {
    const int cheapest = m <= 10 ? 0 : m <= 20 ? 1 : 2;
    for (int s = 0; s < 3; ++s) costs.costs[static_cast<std::size_t>(s)].push_back(s == cheapest ? 1.0f : 2.0f);
  }
  const display::LengthChart chart = display::LayOutLengthChart(costs, {}, 20);
  std::vector<std::string> lines;
  for (const display::ChartLine& line : chart.lines)
    if (!lines.empty() || line.text.find("Cheapest:") != std::string::npos) lines.push_back(line.text);
  // Each run whole on its line.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "  Cheapest: FIRST SERVICE WITH A LONG NAME up to 10 min,                        ",
                       "            SECOND SERVICE WITH A LONG NAME 11-20 min,                          ",
                       "            THIRD SERVICE WITH A LONG NAME from 21 min                          ",
                   }));
}

TEST(LengthChart, NoServiceToChart) {
  const display::LengthChart chart = display::LayOutLengthChart(quotes::LengthCosts{}, {"GONE", "AWAY"}, 20);
  ASSERT_EQ(chart.lines.size(), 2u);
  EXPECT_EQ(Trimmed(chart.lines[0].text), "No service can price this call.");
  EXPECT_EQ(Trimmed(chart.lines[1].text), "Left out, cannot price this call: GONE, AWAY");
}

// Each mark stays itself where the terminal takes no UTF-8: through its line-drawing set
// (where it has the glyph) or as a one-column look-alike.
TEST(LengthChart, MarksDifferOnEveryTerminal) {
  std::set<char> marks, drawn, plain;
  const std::size_t blocks = 7;
  for (std::size_t s = 0; s < blocks + 26; ++s) marks.insert(display::ServiceMark(s));
  EXPECT_EQ(marks.size(), blocks + 26);
  for (std::size_t s = 0; s < blocks; ++s) {
    const auto code = static_cast<std::uint8_t>(display::ServiceMark(s));
    EXPECT_GE(code, 128) << s;  // a block character, not a letter
    const char acs = platform::Cp437AcsLetter(code);
    drawn.insert(acs ? acs : platform::Cp437Lookalike(code));
    plain.insert(platform::Cp437Lookalike(code));
  }
  EXPECT_EQ(drawn.size(), blocks);
  EXPECT_EQ(plain.size(), blocks);
}

TEST(LengthChart, MarkColoursDifferAndNeverTheBackgrounds) {
  for (int background : {platform::kBlack, platform::kBlue, platform::kWhite, platform::kLightGreen}) {
    std::set<int> colours;
    for (std::size_t s = 0; s < 7; ++s) {
      const int colour = display::MarkColour(s, background);
      EXPECT_NE(colour & 7, background & 7) << s << " on " << background;
      colours.insert(colour);
    }
    EXPECT_EQ(colours.size(), 7u) << background;
  }
}

rates::RateRequest Tariff(const std::string& name, std::array<float, 6> cents) {
  return display_testing::LongDistanceRequest(name, cents, "Calling to   720, BOULDER, COLORADO");
}

// The rate display of KESTREL with PELICAN and GONE to compare: by day as above; in the
// evening KESTREL 20 cents and then 2.5, PELICAN 5 a minute, equal at 7 minutes.
class ChartScreen : public display_testing::DisplayTest {
 protected:
  ChartScreen() {
    request = Tariff("KESTREL", {30, 5, 20, 2.5f, 10, 2});
    request.services = [this] {
      return std::vector<rates::ServiceTariff>{
          {"KESTREL", request}, {"GONE", std::nullopt}, {"PELICAN", Tariff("PELICAN", {10, 10, 5, 5, 4, 4})}};
    };
  }
  void RunInto(const std::string& keys) {
    backend.Type(keys);
    EXPECT_THROW(display::RateDisplay(kit, request, session), platform::ScriptExhausted);
  }
  std::vector<std::string> Screen() {
    std::vector<std::string> rows;
    for (int r = 1; r <= 25; ++r) rows.push_back(Row(r));
    return rows;
  }
  // The screen row of the plot row `up` rows above nothing, and the column of a minute.
  static int RowUp(int up) { return display::kChartFirstRow + 12 - up; }
  static int ColumnOf(int minute) { return display::kChartFirstMinuteColumn + minute - 1; }
  int Fg(int row, int column) { return console.screen().At(row, column).fg; }
};

TEST_F(ChartScreen, F9OnTheComparisonChartsTheServicesByLength) {
  RunInto(kF9);
  EXPECT_EQ(At(25, 21, 19), "F9=Chart by Length ");
  EXPECT_TRUE(Highlighted(25, 21));
  RunInto(kF9 + kF9);
  EXPECT_NE(Line(1).find("What each service costs by the length of the call"), std::string::npos);
  EXPECT_EQ(Line(2), "  Calling to   720, BOULDER, COLORADO");
  EXPECT_EQ(Line(3), "  Calls that start at 10:30 am on Tuesday");
  EXPECT_EQ(At(RowUp(12), ColumnOf(60), 1), "░");  // PELICAN's $6.00
  EXPECT_EQ(At(RowUp(7), ColumnOf(60), 1), "█");   // KESTREL's $3.25
  EXPECT_EQ(At(RowUp(0), ColumnOf(1), 1), "░");
  EXPECT_EQ(At(RowUp(12), 1, 9), "   $6.00┤");
  EXPECT_EQ(Line(RowUp(0) + 4), "  █ KESTREL   ░ PELICAN");
  EXPECT_EQ(Line(RowUp(0) + 5), "  Cheapest: PELICAN up to 4 min, KESTREL from 5 min");
  EXPECT_EQ(Line(RowUp(0) + 6), "  Left out, cannot price this call: GONE");
  EXPECT_EQ(Line(25), "Any key=Return");
}

// The chart follows the setup's colour choice: on a colour setup each service has its own
// colour, its legend mark's, and not the other's; without colours (the plain white on
// black of "no colour monitor") every cell is in the screen's colours, the marks alone
// telling the services apart.
TEST_F(ChartScreen, ColoursFollowTheSetupsChoice) {
  console.screen().SetColours(platform::kLightYellow, platform::kBlue);
  RunInto(kF9 + kF9);
  const int kestrel = Fg(RowUp(0) + 4, 3), pelican = Fg(RowUp(0) + 4, 15);
  EXPECT_NE(kestrel, pelican);
  EXPECT_NE(kestrel, platform::kLightYellow);
  EXPECT_EQ(Fg(RowUp(7), ColumnOf(60)), kestrel);
  EXPECT_EQ(Fg(RowUp(12), ColumnOf(60)), pelican);
  EXPECT_EQ(Fg(RowUp(0) + 4, 5), platform::kLightYellow);  // the names in the screen's colours

  display_testing::Rig plain;
  plain.console.screen().SetColours(ui::kPlainForeground, ui::kPlainBackground);
  plain.backend.Type(kF9 + kF9);
  EXPECT_THROW(display::RateDisplay(plain.kit, request, session), platform::ScriptExhausted);
  ASSERT_EQ(plain.console.screen().At(RowUp(7), ColumnOf(60)).ch, 0xDB);  // KESTREL's mark is there
  // Highlights included: nothing but white, bright white and black.
  const std::set<int> plainOnes = {platform::kWhite, platform::kHighWhite, platform::kBlack};
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const auto& cell = plain.console.screen().At(row, column);
      EXPECT_TRUE(plainOnes.count(cell.fg) && plainOnes.count(cell.bg))
          << row << "," << column << ": " << int(cell.fg) << " on " << int(cell.bg);
    }
}

// The chart prices calls that start at the moment at which the comparison opened, whatever
// the time when F9 is pressed on it; a call from 4:59 pm runs into the evening after its
// first minute and is priced as the rate display prices it: KESTREL 30 cents and then 2.5
// a minute, PELICAN 10 and then 5, equal at 9 minutes.
TEST_F(ChartScreen, CallsThatStartWhenTheComparisonOpened) {
  struct Case {
    double from1030;  // seconds after the test clock's Tuesday 10:30
    double onTheComparison;
    const char* moment;
    const char* cheapest;
  };
  for (const Case& c : {Case{6 * 3600 + 35 * 60, 0, "Calls that start at 5:05 pm on Tuesday",
                             "PELICAN up to 6 min, KESTREL from 7 min"},
                        Case{6 * 3600 + 29 * 60 + 30, 90, "Calls that start at 4:59 pm on Tuesday",
                             "PELICAN up to 8 min, KESTREL from 9 min"}}) {
    display_testing::Rig rig;
    rig.backend.Advance(c.from1030);
    rig.backend.Type(kF9);
    rig.backend.Pause(c.onTheComparison);
    rig.backend.Type(kF9);
    EXPECT_THROW(display::RateDisplay(rig.kit, request, session), platform::ScriptExhausted);
    EXPECT_EQ(rig.At(3, 3, 76).find(c.moment), 0u) << rig.At(3, 3, 76);
    EXPECT_EQ(rig.At(RowUp(0) + 5, 3, 76).find(std::string("Cheapest: ") + c.cheapest), 0u) << c.moment;
    const bool crosses = std::string(c.moment).find("4:59") != std::string::npos;
    EXPECT_EQ(rig.At(RowUp(0) + 6, 3, 76).find("From 2 min the call runs into another rate period: priced period "
                                                "by period") == 0,
              crosses)
        << rig.At(RowUp(0) + 6, 3, 76);
  }
}

// F10 on the comparison: the week of its call, Boulder an hour ahead. PELICAN is the cheaper
// in every period for 3 minutes: $0.30 by day, $0.15 in the evening, $0.12 at night.
TEST_F(ChartScreen, F10OnTheComparisonShowsTheWeekAndAnyKeyReturns) {
  request.zoneOffsetHours = 1;
  RunInto(kF9);
  EXPECT_EQ(At(25, 41, 19), "F10=When to Call   ");
  EXPECT_TRUE(Highlighted(25, 41));

  RunInto(kF9 + kF10);
  EXPECT_NE(Line(1).find("When to call: the cheapest service at each hour of the week"), std::string::npos);
  EXPECT_EQ(Line(2), "  Calling to   720, BOULDER, COLORADO");
  EXPECT_EQ(Line(3), "  A 3 Min call started on the hour in the coming week (from 10:30 am on Tuesday)");
  const int grid = display::kWeekGridRow;
  EXPECT_EQ(At(grid, 1, 12), "      0  1  ");
  EXPECT_EQ(At(grid + 1, 1, 3), "Mon");
  EXPECT_EQ(At(grid + 7, 1, 3), "Sun");
  // Tuesday: night before 8 am, day to 5 pm, evening to 11 pm; the dot marks the night in
  // Boulder, an hour ahead (9 pm to 7 am here).
  EXPECT_EQ(At(grid + 2, 6 + 3 * 6, 3), "░░·");  // 6 am here, 7 am there
  EXPECT_EQ(At(grid + 2, 6 + 3 * 7, 3), "░░ ");  // 7 am, 8 am there
  EXPECT_EQ(At(grid + 2, 6 + 3 * 12, 3), "▓▓ ");
  EXPECT_EQ(At(grid + 2, 6 + 3 * 20, 3), "▒▒ ");
  EXPECT_EQ(At(grid + 2, 6 + 3 * 21, 3), "▒▒·");  // 9 pm, 10 pm there
  EXPECT_EQ(Line(grid + 9), "░░ $0.12  ▒▒ $0.15  ▓▓ $0.30  · night there (10 pm to 8 am)");
  EXPECT_EQ(Line(17), "Now, Tue 10:30 am (11:30 am there): PELICAN $0.30");
  EXPECT_EQ(Line(18), "Cheapest hour, Tue 11:00 pm (12:00 am there): PELICAN $0.12, saves $0.18");
  EXPECT_EQ(Line(19), "Cheapest awake hour, Wed 7:00 am (8:00 am there): PELICAN $0.12, saves $0.18");
  EXPECT_EQ(Line(25), "Any key=Return");

  RunInto(kF9 + kF10 + "x");
  EXPECT_NE(Line(1).find("Every service for this call, cheapest first"), std::string::npos);
}

// On a colour setup each shade of the week has its own colour; without colours the cells
// keep the screen's.
TEST_F(ChartScreen, TheWeeksColoursFollowTheSetupsChoice) {
  const int tuesday = display::kWeekGridRow + 2;
  console.screen().SetColours(platform::kLightYellow, platform::kBlue);
  RunInto(kF9 + kF10);
  const int night = Fg(tuesday, 6 + 3 * 6), day = Fg(tuesday, 6 + 3 * 12), evening = Fg(tuesday, 6 + 3 * 20);
  EXPECT_NE(night, day);
  EXPECT_NE(day, evening);
  EXPECT_NE(night, evening);
  EXPECT_EQ(Fg(tuesday, 1), platform::kLightYellow);  // the day's name in the screen's colours

  display_testing::Rig plain;
  plain.console.screen().SetColours(ui::kPlainForeground, ui::kPlainBackground);
  plain.backend.Type(kF9 + kF10);
  EXPECT_THROW(display::RateDisplay(plain.kit, request, session), platform::ScriptExhausted);
  for (int column = 6; column < 6 + 3 * 24; ++column)
    EXPECT_EQ(plain.console.screen().At(tuesday, column).fg, ui::kPlainForeground) << column;
}

// A service that costs what an earlier one does at every length is hidden under its mark:
// the legend says so.
TEST(LengthChart, TheLegendNamesAServiceThatCostsTheSameAsAnother) {
  quotes::LengthCosts costs = KestrelAndPelican();
  costs.names = {"SEAWARD INTERNATIONAL", "PELICAN", "GLOBAL GULL"};
  costs.costs.push_back(costs.costs[0]);
  const display::LengthChart chart = display::LayOutLengthChart(costs, {}, 20);
  std::string legend;
  for (const display::ChartLine& line : chart.lines)
    if (line.text.find("Cheapest") == std::string::npos) legend += Trimmed(line.text) + "|";
  EXPECT_NE(legend.find(std::string(1, display::ServiceMark(2)) + " GLOBAL GULL: the same as SEAWARD INTERNATIONAL"),
            std::string::npos)
      << legend;
  EXPECT_EQ(legend.find("PELICAN: the same"), std::string::npos) << legend;
}

TEST_F(ChartScreen, DiscountOfTheDisplay) {
  RunInto(kF2 + "50" + kEnter + kF9 + kF9);
  EXPECT_NE(Row(4).find("User-specified 50 percent discount factor in effect"), std::string::npos);
  EXPECT_EQ(At(RowUp(12), 1, 9), "   $3.00┤");  // PELICAN's hour costs $3.00
  EXPECT_EQ(At(RowUp(12), ColumnOf(60), 1), "░");
}

TEST_F(ChartScreen, AnyKeyReturnsToTheComparisonAsItWas) {
  RunInto(kF9);
  const std::vector<std::string> comparison = Screen();
  RunInto(kF9 + kF9 + "x");
  EXPECT_EQ(Screen(), comparison);
  RunInto(kF9 + kF9 + kF9);
  EXPECT_EQ(Screen(), comparison);
  EXPECT_EQ(Refusals(), 0);
}

}  // namespace
