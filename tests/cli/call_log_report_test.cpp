#include "cli/call_log_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>

namespace {

quotes::LoggedCall Logged(const std::string& number, const std::string& start, float seconds) {
  quotes::LoggedCall call;
  call.number = number;
  call.startText = start;
  call.seconds = seconds;
  // Every start below is written for Tuesday 22 December 2026, 10:00, as it was read.
  call.date = {2026, 12, 22};
  call.start = {2, 10 * 3600};
  return call;
}

// The same three calls, told to either report: one priced, one to a place no service
// reaches (the place says why), one that the services reaching the place cannot price.
std::string Written(bool csv) {
  std::ostringstream out;
  const std::unique_ptr<cli::CallLogReport> report = cli::MakeCallLogReport(csv, true, out);
  const quotes::LoggedCall priced = Logged("(303) 555-1234", "2026-12-22T10:00", 90);
  const quotes::LoggedCall abroad = Logged("011 44, \"London\"", "2026-12-22 10:00", 60);
  const quotes::LoggedCall unpriced = Logged("720 555 0000", "2026-12-22 10:00", 3600);
  const std::optional<std::string> reached, unreached = std::string("no service reaches 44");
  std::vector<cli::KindTotals> kinds(1, {quotes::CallKind::kResidential, {}});
  kinds.push_back({quotes::CallKind::kInternational, {}});
  report->Begin();
  report->Call({2, priced, quotes::CallKind::kResidential, std::pair{std::string("PELICAN"), 0.15f}, reached});
  kinds[0].totals.Add({{"PELICAN", 0.15f}, {"KESTREL", 0.2f}});
  report->Call({3, abroad, quotes::CallKind::kInternational, std::nullopt, unreached});
  kinds[1].totals.Add({});
  report->Call({5, unpriced, quotes::CallKind::kResidential, std::nullopt, reached});
  kinds[0].totals.Add({{"PELICAN", std::nullopt}, {"KESTREL", std::nullopt}});
  report->End(kinds, {"log.csv", 4, 1});
  return out.str();
}

TEST(CallLogReport, TextForAReader) {
  EXPECT_EQ(Written(false),
            "LINE   NUMBER                START                    LENGTH                       CHEAPEST                  COST\n"
            "2      (303) 555-1234        2026-12-22T10:00         1 Min, 30 Sec                PELICAN                   $0.15\n"
            "3      011 44, \"London\"      2026-12-22 10:00         1 Min                        not priced: no service reaches 44\n"
            "5      720 555 0000          2026-12-22 10:00         1 Hr                         not priced: no service prices it\n"
            "\n"
            "RESIDENTIAL services for the 2 calls of log.csv, cheapest first\n"
            "SERVICE                    PRICED  NOT PRICED       TOTAL        MORE\n"
            "---------------------------------------------------------------------\n"
            "(no service prices every call)\n"
            "PELICAN                         1           1       $0.15  over the calls it priced\n"
            "KESTREL                         1           1       $0.20  over the calls it priced\n"
            "\n"
            "PELICAN                  ############################## $0.15 (1 of 2 calls)\n"
            "KESTREL                  ######################################## $0.20 (1 of 2 calls)\n"
            "\n"
            "INTERNATIONAL services for the 1 call of log.csv, cheapest first\n"
            "SERVICE                    PRICED  NOT PRICED       TOTAL        MORE\n"
            "---------------------------------------------------------------------\n"
            "(no service prices every call)\n"
            "\n"
            "4 rows read, 3 calls, 1 refused\n"
            "0 local, 0 toll-free (costing nothing), 2 long distance, 1 international, 0 not priced\n");
}

TEST(CallLogReport, CsvForASpreadsheet) {
  EXPECT_EQ(Written(true),
            "line,number,start,seconds,kind,cheapest,cost_usd,start_read\n"
            "2,(303) 555-1234,2026-12-22T10:00,90,RESIDENTIAL,PELICAN,0.1500,2026-12-22 10:00:00\n"
            "3,\"011 44, \"\"London\"\"\",2026-12-22 10:00,60,INTERNATIONAL,,,2026-12-22 10:00:00\n"
            "5,720 555 0000,2026-12-22 10:00,3600,RESIDENTIAL,,,2026-12-22 10:00:00\n"
            "\n"
            "kind,service,rank,calls,priced,not_priced,total_usd,more_usd\n"
            "RESIDENTIAL,PELICAN,1,2,1,1,0.1500,\n"
            "RESIDENTIAL,KESTREL,2,2,1,1,0.2000,\n"
            "\n"
            "rows,count\n"
            "read,4\ncalls,3\nrefused,1\nnot_calls,0\nnot_connected,0\nlocal,0\nlocal_not_priced,0\ntoll_free,0\nlong_distance,2\n"
            "international,1\nnot_priced,0\n");
}

// A total of millions of dollars and a name longer than any delivered one widen their
// columns: every row's cells end where their headings end, and no two columns run together.
TEST(CallLogReport, TheTotalsTableIsAsWideAsItsCells) {
  std::ostringstream out;
  const std::unique_ptr<cli::CallLogReport> report = cli::MakeCallLogReport(false, false, out, "PELICAN");
  std::vector<cli::KindTotals> kinds(1, {quotes::CallKind::kResidential, {}});
  kinds[0].totals.Add({{"A CUSTOMER'S OWN VERY LONG PLAN NAME", 12345678.0f}, {"PELICAN", 0.5f}});
  kinds[0].totals.Add({{"A CUSTOMER'S OWN VERY LONG PLAN NAME", 1.0f}, {"PELICAN", 0.5f}});
  report->Begin();
  report->End(kinds, {"log.csv", 2});
  std::istringstream in(out.str());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 7u) << out.str();
  EXPECT_EQ(lines[0], "With PELICAN the 2 calls of log.csv cost $1.00: no RESIDENTIAL service would have cost less.");
  EXPECT_EQ(lines[3],
            "SERVICE                                PRICED  NOT PRICED         TOTAL          SAVES           MORE");
  EXPECT_EQ(lines[4], std::string(lines[3].size(), '-'));
  EXPECT_EQ(lines[5],
            "PELICAN                                     2           0         $1.00          yours       cheapest");
  EXPECT_EQ(lines[6],
            "A CUSTOMER'S OWN VERY LONG PLAN NAME        2           0  $12345679.00  -$12345678.00  +$12345678.00");
}

// Of seven places, the five whose calls cost the most at their cheapest, dearest first:
// two calls to one place add up, a call no service prices adds nothing.
TEST(CallLogReport, TheFivePlacesThatCostTheMost) {
  std::ostringstream out;
  const std::unique_ptr<cli::CallLogReport> report = cli::MakeCallLogReport(true, false, out);
  const quotes::LoggedCall call = Logged("303 555 1234", "2026-12-22 10:00", 60);
  const std::optional<std::string> reached;
  const std::pair<const char*, float> calls[] = {{"A", 0.10f}, {"B", 0.70f}, {"C", 0.30f}, {"D", 0.20f},
                                                 {"E", 0.50f}, {"F", 0.05f}, {"A", 0.50f}, {"G", 0.40f}};
  report->Begin();
  for (const auto& [place, cost] : calls)
    report->Call({2, call, quotes::CallKind::kResidential, std::pair{std::string("PELICAN"), cost}, reached, false,
                  false, place});
  report->Call({3, call, quotes::CallKind::kResidential, std::nullopt, reached, false, false, "H"});
  report->End({}, {"log.csv", 9});
  EXPECT_EQ(out.str(),
            "kind,service,rank,calls,priced,not_priced,total_usd,more_usd\n"
            "\n"
            "rank,place,calls,cheapest_usd\n"
            "1,B,1,0.7000\n"
            "2,A,2,0.6000\n"
            "3,E,1,0.5000\n"
            "4,G,1,0.4000\n"
            "5,C,1,0.3000\n"
            "\n"
            "rows,count\n"
            "read,9\ncalls,9\nrefused,0\nnot_calls,0\nnot_connected,0\nlocal,0\nlocal_not_priced,0\ntoll_free,0\nlong_distance,0\n"
            "international,0\nnot_priced,0\n");
}

// Each total's bar beside the largest: 40 blocks for $0.80, 12 and a half for $0.25, half
// a block for the least above nothing; in UTF-8 the blocks themselves.
TEST(CallLogReport, ABarForEachServicesTotal) {
  std::ostringstream out;
  const std::unique_ptr<cli::CallLogReport> report = cli::MakeCallLogReport(false, false, out, std::nullopt, true);
  std::vector<cli::KindTotals> kinds(1, {quotes::CallKind::kResidential, {}});
  kinds[0].totals.Add({{"PELICAN", 0.25f}, {"KESTREL", 0.8f}, {"WREN", 0.001f}, {"OWL", std::nullopt}});
  report->Begin();
  report->End(kinds, {"log.csv", 1});
  std::string full, half = "\u258C";
  for (int i = 0; i < 12; ++i) full += "\u2588";
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "\u2588";
  EXPECT_NE(out.str().find("\nWREN                     " + half + " $0.00\n"
                           "PELICAN                  " + full + half + " $0.25\n"
                           "KESTREL                  " + forty + " $0.80\n\n"),
            std::string::npos)
      << out.str();
}

}  // namespace

namespace {

// The row of each call is written as the call is priced, so every column holds the widest
// value it can have: a line number as high as the log's length allows, a start in the
// longest form a log may write it, a call of a week less a second; a name past 25 letters
// and a number past 21 are cut with a mark (a UTF-8 one between its characters), so that
// each row's cells begin where their headings do.
TEST(CallLogReport, NoValueOfACallPushesTheNextColumn) {
  std::ostringstream out;
  const std::unique_ptr<cli::CallLogReport> report =
      cli::MakeCallLogReport(false, true, out, std::nullopt, false, 99999999);
  const quotes::LoggedCall week = Logged("+1 (212) 555-1234", "12/22/2026 10:00:30 p.m.", 7 * 24 * 3600 - 1);
  const quotes::LoggedCall abroad = Logged("+44 (0) 20 7946 0000 ext. 205", "2026-12-22 10:00", 79.8f);
  const quotes::LoggedCall named = Logged("+1 212 555 1234 (Zo\u00eb\u2019s caf\u00e9)", "2026-12-22 10:00", 60);
  const std::optional<std::string> reached;
  report->Begin();
  report->Call({2, week, quotes::CallKind::kResidential,
                std::pair{std::string_view("A CUSTOMER'S OWN VERY LONG PLAN NAME"), 9999.99f}, reached});
  report->Call({12345678, abroad, quotes::CallKind::kResidential,
                std::pair{std::string_view("PACIFIC BELL OF SAN DIEGO"), 0.15f}, reached});
  report->Call({99999999, named, quotes::CallKind::kResidential, std::pair{std::string_view("WREN"), 0.01f}, reached});
  report->End({}, {"log.csv", 99999999});
  std::istringstream in(out.str());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 4u) << out.str();
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{
                "LINE     NUMBER                START                    LENGTH                       "
                "CHEAPEST                  COST",
                "2        +1 (212) 555-1234     12/22/2026 10:00:30 p.m. 6 Day, 23 Hr, 59 Min, 59 Sec "
                "A CUSTOMER'S OWN VERY LO~ $9999.99",
                "12345678 +44 (0) 20 7946 0000~ 2026-12-22 10:00         1 Min, 20 Sec                "
                "PACIFIC BELL OF SAN DIEGO $0.15",
                "99999999 +1 212 555 1234 (Zo\u00eb~ 2026-12-22 10:00         1 Min                        "
                "WREN                      $0.01",
            }))
      << out.str();
}

}  // namespace

namespace {

// Each service's shares of its total by rate period add up to 100: the percents that
// rounding each share alone would lose or add go to the largest remainders.
TEST(CallLogReport, TheSharesOfATotalAddUpToAHundred) {
  struct Case {
    std::array<float, 3> dollars;
    const char* text;  // the service's row of shares
    std::vector<std::string> csv;
  };
  const Case cases[] = {
      {{0.293f, 0.594f, 0.113f}, "DRIFTWOOD                DAY 29%, EVENING 60%, NIGHT 11%",
       {"RESIDENTIAL,DRIFTWOOD,DAY,0.2930,29", "RESIDENTIAL,DRIFTWOOD,EVENING,0.5940,60",
        "RESIDENTIAL,DRIFTWOOD,NIGHT,0.1130,11"}},
      // Each alone rounds up: 33.5 + 33.5 + 33 would be 101.
      {{0.335f, 0.335f, 0.33f}, "DRIFTWOOD                DAY 34%, EVENING 33%, NIGHT 33%",
       {"RESIDENTIAL,DRIFTWOOD,DAY,0.3350,34", "RESIDENTIAL,DRIFTWOOD,EVENING,0.3350,33",
        "RESIDENTIAL,DRIFTWOOD,NIGHT,0.3300,33"}},
      {{0.5f, 0.5f, 0}, "DRIFTWOOD                DAY 50%, EVENING 50%, NIGHT 0%",
       {"RESIDENTIAL,DRIFTWOOD,DAY,0.5000,50", "RESIDENTIAL,DRIFTWOOD,EVENING,0.5000,50",
        "RESIDENTIAL,DRIFTWOOD,NIGHT,0.0000,0"}},
  };
  rates::RatePeriods periods;
  periods[0].name = "DAY";
  periods[1].name = "EVENING";
  periods[2].name = "NIGHT";
  for (const Case& c : cases) {
    for (bool csv : {false, true}) {
      std::vector<cli::KindTotals> kinds(1, {quotes::CallKind::kResidential, {}});
      const std::vector<quotes::PeriodSplit> splits = {{{c.dollars[0], c.dollars[1], c.dollars[2]}, &periods}};
      kinds[0].totals.Add({{"DRIFTWOOD", c.dollars[0] + c.dollars[1] + c.dollars[2]}}, &splits);
      std::ostringstream out;
      const std::unique_ptr<cli::CallLogReport> report = cli::MakeCallLogReport(csv, false, out);
      report->Begin();
      report->End(kinds, {"log.csv", 1});
      std::istringstream in(out.str());
      std::vector<std::string> lines;
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (!csv) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.text), lines.end()) << out.str();
        continue;
      }
      auto at = std::find(lines.begin(), lines.end(), "kind,service,period,cost_usd,share_percent");
      ASSERT_LE(at + 4, lines.end()) << out.str();
      EXPECT_EQ(std::vector<std::string>(at + 1, at + 4), c.csv) << out.str();
    }
  }
}

}  // namespace
