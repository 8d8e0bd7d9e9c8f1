#include "cli/call_log_query.h"

#include <gtest/gtest.h>

#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "cli/command_line_fixture.h"
#include "cli/command_line.h"
#include "platform/csv.h"
#include "support/kit_fixture.h"
#include "support/reference_records.h"

namespace {

using testing_support::RateService;

// Three services: KESTREL dear in its first minute and cheap after it, PELICAN the same
// every minute, WREN cheapest of all but reaching only Denver (column D), not Boulder (E).
class CallLogTest : public CommandLineTest {
 protected:
  CallLogTest() {
    dir.Write("ABBREV.DAT", "2\nCA,CALIFORNIA\nCO,COLORADO\n");
    dir.Write("HOUR.DAT",
              "** DAY,NIGHT\nLDR,\"8 AM to 5 PM, Monday through Friday\",other times\n"
              "L,\"8 AM to 5 PM, Monday through Friday\",other times\n** END\n");
    dir.Write("AREACODE.BIN", testing_support::AreaFile({
                                  {"303", "D", "D", "DENVER", "CO", "10499", " 3974", " -7"},
                                  {"720", "D", "E", "BOULDER", "CO", "10527", " 4001", " -7"},
                              }));
    dir.Write("INTERRTS.BIN",
              testing_support::RateFile({
                  {"KESTREL,*", "890701, 1, 60, 60,LDR", "",
                   {"D, 0, 3000, 500, 1500, 250, 0, 0", "E, 0, 3000, 500, 1500, 250, 0, 0"}},
                  {"PELICAN,*", "890701, 1, 60, 60,LDR", "",
                   {"D, 0, 1000, 1000, 500, 500, 0, 0", "E, 0, 1000, 1000, 500, 500, 0, 0"}},
                  {"WREN,*", "890701, 1, 60, 60,LDR", "", {"D, 0, 100, 100, 100, 100, 0, 0"}},
              }));
  }
  std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// Worked by hand, in cents (day 8-17 on weekdays, night otherwise):
//   line 2  Tue 10:00, 1 min day       KESTREL 30       PELICAN 10       WREN 1
//   line 3  Tue 10:00, 10 min day      KESTREL 30+9*5   PELICAN 100      WREN 10
//   line 4  Sat 12:00, 4 min night     KESTREL 15+3*2.5 PELICAN 20       WREN 4
//   line 5  Tue 16:58, 4 min: 2 day, 2 night
//                                      KESTREL 30+5+2.5+2.5 PELICAN 10+10+5+5 WREN 4
//   line 6  Boulder Tue 10:00, 2:00    KESTREL 35       PELICAN 20       WREN cannot
// KESTREL 202.5, PELICAN 180, WREN 19 over the five calls it priced, one not priced.
// By rate period: PELICAN day 10+100+20+20 = 150, night 20+10 = 30 (83 % and 17 %).
const char kLog[] =
    "account,number,start,duration,note\n"
    "A1,303-555-1234,2026-12-22 10:00,1:00,first\n"
    "A1,\"(303) 555-1234\",2026-12-22T10:00:00,10:00,\"long, this one\"\n"
    "\n"
    "A1,3035551234,2026-12-26 12:00,0:04:00,saturday\r\n"
    "A1,13035550000,2026-12-22 16:58:00,4:00,into the night\n"
    "A1,720 555 0000,2026-12-22 10:00,2:00,boulder\n";

// The CSV totals of kLog, worked by hand above.
const std::vector<std::string> kLogTotals = {
    "kind,service,rank,calls,priced,not_priced,total_usd,more_usd",
    "RESIDENTIAL,PELICAN,1,5,5,0,1.8000,0.0000",
    "RESIDENTIAL,KESTREL,2,5,5,0,2.0250,0.2250",
    "RESIDENTIAL,WREN,3,5,4,1,0.1900,",
    "",
    "kind,service,period,cost_usd,share_percent",
    "RESIDENTIAL,PELICAN,DAY,1.5000,83",
    "RESIDENTIAL,PELICAN,NIGHT,0.3000,17",
    "RESIDENTIAL,KESTREL,DAY,1.7500,86",
    "RESIDENTIAL,KESTREL,NIGHT,0.2750,14",
    "RESIDENTIAL,WREN,DAY,0.1300,68",
    "RESIDENTIAL,WREN,NIGHT,0.0600,32",
    // The places that cost the most, each call by its cheapest service: Boulder PELICAN
    // 20, Denver WREN 1+10+4+4.
    "",
    "rank,place,calls,cheapest_usd",
    "1,\"720, BOULDER, COLORADO\",1,0.2000",
    "2,\"303, DENVER, COLORADO\",4,0.1900",
};

// The last table of a summary CSV: what the rows of the log were.
struct RowCounts {
  int read = 0, calls = 0, refused = 0, notCalls = 0, notConnected = 0, local = 0, localNotPriced = 0, tollFree = 0,
      longDistance = 0, international = 0, notPriced = 0;
};
std::vector<std::string> WithCounts(std::vector<std::string> lines, const RowCounts& c) {
  const std::vector<std::string> table = {"",
                                          "rows,count",
                                          "read," + std::to_string(c.read),
                                          "calls," + std::to_string(c.calls),
                                          "refused," + std::to_string(c.refused),
                                          "not_calls," + std::to_string(c.notCalls),
                                          "not_connected," + std::to_string(c.notConnected),
                                          "local," + std::to_string(c.local),
                                          "local_not_priced," + std::to_string(c.localNotPriced),
                                          "toll_free," + std::to_string(c.tollFree),
                                          "long_distance," + std::to_string(c.longDistance),
                                          "international," + std::to_string(c.international),
                                          "not_priced," + std::to_string(c.notPriced)};
  lines.insert(lines.end(), table.begin(), table.end());
  return lines;
}
// kLog's five calls, all long distance.
const RowCounts kLogCounts{.read = 5, .calls = 5, .longDistance = 5};

TEST_F(CallLogTest, TotalsOfALogWorkedByHand) {
  dir.Write("log.csv", kLog);
  ASSERT_EQ(Run({"--calls", std::string("log.csv"), "--csv"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(Lines(out.str()), WithCounts(kLogTotals, kLogCounts));
}

// A service whose period descriptions cannot be read cannot say which rate a call runs
// at: it prices no call of the log, however little its rates, and is never the cheapest.
TEST_F(CallLogTest, AServiceWhosePeriodsCannotBeReadPricesNoCall) {
  dir.Write("HOUR.DAT",
            "** DAY,NIGHT\nLDR,\"8 AM to 5 PM, Monday through Friday\",other times\n"
            "L,\"8 AM to 5 PM, Monday through Friday\",other times\n"
            "FOG,whenever the sun shines,other times\n** END\n");
  dir.Write("INTERRTS.BIN",
            testing_support::RateFile({
                {"PELICAN,*", "890701, 1, 60, 60,LDR", "",
                 {"D, 0, 1000, 1000, 500, 500, 0, 0", "E, 0, 1000, 1000, 500, 500, 0, 0"}},
                {"OWL,*", "890701, 1, 60, 60,FOG", "",
                 {"D, 0, 1, 1, 1, 1, 0, 0", "E, 0, 1, 1, 1, 1, 0, 0"}},
            }));
  dir.Write("log.csv", kLog);
  ASSERT_EQ(Run({"--calls", std::string("log.csv"), "--csv"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(Lines(out.str()), WithCounts({
                                  "kind,service,rank,calls,priced,not_priced,total_usd,more_usd",
                                  "RESIDENTIAL,PELICAN,1,5,5,0,1.8000,0.0000",
                                  "RESIDENTIAL,OWL,2,5,0,5,0.0000,",
                                  "",
                                  "kind,service,period,cost_usd,share_percent",
                                  "RESIDENTIAL,PELICAN,DAY,1.5000,83",
                                  "RESIDENTIAL,PELICAN,NIGHT,0.3000,17",
                                  "",
                                  "rank,place,calls,cheapest_usd",
                                  "1,\"303, DENVER, COLORADO\",4,1.6000",
                                  "2,\"720, BOULDER, COLORADO\",1,0.2000",
                              }, kLogCounts));
  ASSERT_EQ(Run({"--calls", std::string("log.csv"), "--detail"}), cli::kQueryDone) << err.str();
  EXPECT_NE(out.str().find("2      303-555-1234          2026-12-22 10:00         1 Min                        PELICAN                   $0.10"),
            std::string::npos)
      << out.str();
  EXPECT_EQ(out.str().find("Min     OWL"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("OWL                             0           5           -  priced no call"),
            std::string::npos)
      << out.str();
}

// The log reads ZONES.DAT once for all its places: one that cannot be read is named in one
// line, whatever the number of calls, and the calls are priced as they are without it.
TEST_F(CallLogTest, AZoneFileThatIsNotReadIsNamedOnce) {
  dir.Write("log.csv", kLog);
  ASSERT_EQ(Run({"--calls", std::string("log.csv"), "--csv"}), cli::kQueryDone) << err.str();
  const std::string priced = out.str();
  dir.Write("ZONES.DAT", std::string(4096, '\0'));
  ASSERT_EQ(Run({"--calls", std::string("log.csv"), "--csv"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(out.str(), priced);
  EXPECT_EQ(err.str(), "telo: ZONES.DAT: holds no zone of any record; the clocks there are those of the record "
                       "files' offsets\n");
}

TEST_F(CallLogTest, TextAndDetailNameTheCheapestOfEachCall) {
  dir.Write("log.csv", kLog);
  ASSERT_EQ(Run({"--calls", std::string("log.csv"), "--detail"}), cli::kQueryDone) << err.str();
  const std::string text = out.str();
  // Each call's cheapest among the services that price it: WREN where it reaches.
  EXPECT_NE(text.find("2      303-555-1234          2026-12-22 10:00         1 Min                        WREN                      $0.01"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("7      720 555 0000          2026-12-22 10:00         2 Min                        PELICAN                   $0.20"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("PELICAN                         5           0       $1.80    cheapest"), std::string::npos) << text;
  // $2.025 shown as $2.03: MORE is what the two TOTALs shown differ by.
  EXPECT_NE(text.find("KESTREL                         5           0       $2.03      +$0.23"), std::string::npos) << text;
  EXPECT_NE(text.find("WREN                            4           1       $0.19  over the calls it priced"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("5 rows read, 5 calls, 0 refused"), std::string::npos) << text;
  // The bars beside the largest total: WREN's, over the calls it priced, says so.
  for (const char* end : {" $1.80\nKESTREL  ", " $2.03\nWREN  ", " $0.19 (4 of 5 calls)\n\nPELICAN, the cheapest"})
    EXPECT_NE(text.find(end), std::string::npos) << end << "\n" << text;
  // Where the money went, as worked by hand above.
  EXPECT_NE(text.find("\nPELICAN, the cheapest, by rate period: DAY $1.50, NIGHT $0.30\n"
                      "Share of each service's total by rate period:\n"
                      "PELICAN                  DAY 83%, NIGHT 17%\n"
                      "KESTREL                  DAY 86%, NIGHT 14%\n"
                      "WREN                     DAY 68%, NIGHT 32%\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nThe 2 places that cost the most, each call by its cheapest service:\n"
                      "720, BOULDER, COLORADO  1 call             $0.20\n"
                      "303, DENVER, COLORADO   4 calls            $0.19\n"),
            std::string::npos)
      << text;
}

// The service the user has, named in any case: the summary begins with what the
// cheapest other service would have saved over it, in the amounts shown ($2.03 - $1.80 =
// $0.23, 11 % of $2.03), and each service's saving stands in SAVES; a service that left a
// call unpriced has no saving to count, and a name that no service has is an error.
TEST_F(CallLogTest, WhatEachServiceWouldHaveSavedOverTheCurrentOne) {
  dir.Write("log.csv", kLog);
  struct Case {
    const char* current;
    int status;
    const char* first;   // the summary's first line
    const char* saves;   // KESTREL's row of the totals, or "" where SAVES is not shown
    const char* why = "";  // where it is not: the line that ends the run
  };
  const Case cases[] = {
      {"kestrel", cli::kQueryDone,
       "With KESTREL the 5 calls of log.csv cost $2.03; PELICAN would have saved $0.23 (11%), the most of any service.",
       "KESTREL                         5           0       $2.03       yours      +$0.23"},
      {"PELICAN", cli::kQueryDone,
       "With PELICAN the 5 calls of log.csv cost $1.80: no RESIDENTIAL service would have cost less.",
       "KESTREL                         5           0       $2.03      -$0.23      +$0.23"},
      {"Wren", cli::kQueryDone, "WREN left 1 of the 5 calls of log.csv unpriced: no saving over it is counted.",
       "KESTREL                         5           0       $2.03           -      +$0.23"},
      {"ROBIN", cli::kQueryNotTariff, "No service named ROBIN prices the calls of log.csv.", "",
       "no service named ROBIN prices the calls of log.csv"},
      // A part of a name is named back, never taken for the service.
      {"pel", cli::kQueryNotTariff,
       "No service named pel prices the calls of log.csv; give --current PELICAN, the one whose name holds it.", "",
       "no service named pel prices the calls of log.csv; give --current PELICAN, the one whose name holds it"},
      {" e ", cli::kQueryNotTariff,
       "No service named e prices the calls of log.csv; give --current one of the services whose names hold it: "
       "PELICAN, KESTREL, WREN.",
       "",
       "no service named e prices the calls of log.csv; give --current one of the services whose names hold it: "
       "PELICAN, KESTREL, WREN"},
      // The local carrier is no choice to save on, not a name the log lacks.
      {"Pacific Bell of San Diego", cli::kQueryNotTariff,
       "PACIFIC BELL OF SAN DIEGO carries the local calls, which have no choice of carrier: no saving over it is "
       "counted; give the long-distance or international service you have.",
       "",
       "PACIFIC BELL OF SAN DIEGO carries the local calls, which have no choice of carrier: no saving over it is "
       "counted; give the long-distance or international service you have"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run({"--calls", "log.csv", "--current", c.current}), c.status) << c.current << err.str();
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), 5u) << out.str();
    EXPECT_EQ(lines[0], c.first);
    if (*c.saves) {
      EXPECT_EQ(lines[3], "SERVICE                    PRICED  NOT PRICED       TOTAL       SAVES        MORE");
      EXPECT_NE(std::find(lines.begin(), lines.end(), c.saves), lines.end()) << out.str();
    } else {
      EXPECT_EQ(err.str(), std::string("telo: ") + c.why + "\n") << c.current;
    }
  }
  ASSERT_EQ(Run({"--calls", "log.csv", "--csv", "--current", "KESTREL"}), cli::kQueryDone) << err.str();
  const std::vector<std::string> lines = Lines(out.str());
  const std::vector<std::string> totals = WithCounts(kLogTotals, kLogCounts);
  ASSERT_EQ(lines.size(), totals.size()) << out.str();
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{
                "kind,service,rank,calls,priced,not_priced,total_usd,more_usd,saved_usd",
                "RESIDENTIAL,PELICAN,1,5,5,0,1.8000,0.0000,0.2250",
                "RESIDENTIAL,KESTREL,2,5,5,0,2.0250,0.2250,0.0000",
                "RESIDENTIAL,WREN,3,5,4,1,0.1900,,",
            }));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()),
            std::vector<std::string>(totals.begin() + 4, totals.end()));
  EXPECT_EQ(Run({"--calls", "log.csv", "--current", " "}), cli::kQueryUsage);
  EXPECT_EQ(Run({"--price", "303", "--current", "KESTREL"}), cli::kQueryUsage);
}

TEST_F(CallLogTest, TotalsKeepTheirColumnsForLongNamesAndShowNoTotalForAServiceThatPricedNoCall) {
  dir.Write("INTERRTS.BIN",
            testing_support::RateFile({
                {"TWIN PINES 48 STATE PLAN,*", "890701, 1, 60, 60,LDR", "",
                 {"D, 0, 3000, 500, 1500, 250, 0, 0", "E, 0, 3000, 500, 1500, 250, 0, 0"}},
                {"A CUSTOMER'S OWN VERY LONG PLAN NAME,*", "890701, 1, 60, 60,LDR", "",
                 {"D, 0, 1000, 1000, 500, 500, 0, 0", "E, 0, 1000, 1000, 500, 500, 0, 0"}},
                {"WREN,*", "890701, 1, 60, 60,LDR", "", {"D, 0, 100, 100, 100, 100, 0, 0"}},
            }));
  dir.Write("boulder.csv", "number,start,minutes\n720 555 0000,2026-12-22 10:00,2\n");
  ASSERT_EQ(Run({"--calls", std::string("boulder.csv")}), cli::kQueryDone) << err.str();
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_GE(lines.size(), 7u) << out.str();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 7),
            (std::vector<std::string>{
                "SERVICE                                PRICED  NOT PRICED       TOTAL        MORE",
                std::string(81, '-'),
                "A CUSTOMER'S OWN VERY LONG PLAN NAME        1           0       $0.20    cheapest",
                "TWIN PINES 48 STATE PLAN                    1           0       $0.35      +$0.15",
                "WREN                                        0           1           -  priced no call",
            }));
}

// With --kind international a log's numbers written without 011 are read as numbers
// abroad, but a North American one never is: (303) 555-0142 is Denver, priced by the
// residential services, not Greece's 30; a trunk "(0)" after the country code is dropped.
TEST_F(CallLogTest, ANorthAmericanNumberIsNoCallAbroadWhateverTheKind) {
  dir.Write("INTLCODE.BIN", testing_support::CountryFile("2", {{"30", "A", "3 (LARISA)", "5", "L", "GREECE"},
                                                               {"44", "A", "20 (LONDON)", "5", "L", "UNITED KINGDOM"}}));
  dir.Write("INTLRTS.BIN", testing_support::RateFile({{"WIDE,*", "890701, 1, 60, 60,L", "",
                                                       {"A, 0, 1000, 1000, 1000, 1000, 0, 0"}}}));
  dir.Write("log.csv",
            "number,start,minutes\n"
            "(303) 555-0142,2026-12-22 10:00,1\n"
            "+1 303 555 1234,2026-12-22 10:00,1\n"
            "44 20 7946 0000,2026-12-22 10:00,1\n"
            "44 (0) 20 7946 0000,2026-12-22 10:00,1\n");
  ASSERT_EQ(Run({"--calls", "log.csv", "--kind", "international", "--detail", "--csv"}), cli::kQueryDone) << err.str();
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_GE(lines.size(), 5u) << out.str();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 5),
            (std::vector<std::string>{"2,(303) 555-0142,2026-12-22 10:00,60,RESIDENTIAL,WREN,0.0100,2026-12-22 10:00:00",
                                      "3,+1 303 555 1234,2026-12-22 10:00,60,RESIDENTIAL,WREN,0.0100,2026-12-22 10:00:00",
                                      "4,44 20 7946 0000,2026-12-22 10:00,60,INTERNATIONAL,WIDE,0.1000,2026-12-22 10:00:00",
                                      "5,44 (0) 20 7946 0000,2026-12-22 10:00,60,INTERNATIONAL,WIDE,0.1000,2026-12-22 10:00:00"}))
      << out.str();
}

// A number abroad is priced at the city its city code dials, whichever city of the country
// the log reached before: Manchester and Birmingham share the digits "441" after 011 but
// are priced by rows of their own. A row without a city or city code prices the country's
// first city, as the city menu starts; so does a domestic row without a city.
TEST_F(CallLogTest, EachCallIsPricedAtThePlaceItsNumberDials) {
  dir.Write("INTLCODE.BIN", testing_support::CountryFile("3", {{"44", "A", "121 (BIRMINGHAM)", "5", "L", "UNITED KINGDOM"},
                                                               {"44", "B", "161 (MANCHESTER)", "5", "L", "UNITED KINGDOM"},
                                                               {"44", "C", "20 (LONDON)", "5", "L", "UNITED KINGDOM"}}));
  dir.Write("INTLRTS.BIN", testing_support::RateFile({{"WIDE,*", "890701, 1, 60, 60,L", "",
                                                         {"A, 0, 1000, 1000, 1000, 1000, 0, 0",
                                                          "B, 0, 2000, 2000, 2000, 2000, 0, 0",
                                                          "C, 0, 4000, 4000, 4000, 4000, 0, 0"}}}));
  dir.Write("abroad.csv",
            "number,city,start,minutes\n"
            "011 44 121 496 0000,,2026-12-22 10:00,1\n"  // Birmingham: 10 cents
            "011 44 161 496 0000,,2026-12-22 10:00,1\n"  // Manchester: 20 cents
            "+44 20 7946 0000,,2026-12-22 10:00,1\n"     // London: 40 cents
            "+44,,2026-12-22 10:00,1\n"                  // the first city: 10 cents
            "+44,MANCH,2026-12-22 10:00,1\n"             // the city named: 20 cents
            "720 555 0000,,2026-12-22 10:00,1\n"         // Boulder, the one city of 720
            "303 555 0000,,2026-12-22 10:00,1\n"         // Denver, the first of 303
            "303 555 0000,boulder,2026-12-22 10:00,1\n"); // no such city under 303
  EXPECT_EQ(Run({"--calls", std::string("abroad.csv"), "--detail", "--csv"}), cli::kQueryRowsRefused);
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_GE(lines.size(), 8u) << out.str();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 8),
            (std::vector<std::string>{
                "2,011 44 121 496 0000,2026-12-22 10:00,60,INTERNATIONAL,WIDE,0.1000,2026-12-22 10:00:00",
                "3,011 44 161 496 0000,2026-12-22 10:00,60,INTERNATIONAL,WIDE,0.2000,2026-12-22 10:00:00",
                "4,+44 20 7946 0000,2026-12-22 10:00,60,INTERNATIONAL,WIDE,0.4000,2026-12-22 10:00:00",
                "5,+44,2026-12-22 10:00,60,INTERNATIONAL,WIDE,0.1000,2026-12-22 10:00:00",
                "6,+44,2026-12-22 10:00,60,INTERNATIONAL,WIDE,0.2000,2026-12-22 10:00:00",
                "7,720 555 0000,2026-12-22 10:00,60,RESIDENTIAL,PELICAN,0.1000,2026-12-22 10:00:00",
                "8,303 555 0000,2026-12-22 10:00,60,RESIDENTIAL,WREN,0.0100,2026-12-22 10:00:00",
            }));
  EXPECT_EQ(err.str().find("abroad.csv line 9: no city BOULDER under area code 303 (cities: DENVER)"), 6u)
      << err.str();
}

// A row's whole number is priced at its own town where PFIXNANP.DAT names one: Golden
// (record 2), which WREN does not reach, is PELICAN's; a prefix the file does not list,
// and the town of a file made for another AREACODE.BIN (record 3 is Boulder, of 720),
// price 303's first city, Denver, as before; a city named in the row wins.
TEST_F(CallLogTest, AWholeNumberIsPricedAtTheTownOfItsPrefix) {
  dir.Write("AREACODE.BIN", testing_support::AreaFile({
                                {"303", "D", "D", "DENVER", "CO", "10499", " 3974", " -7"},
                                {"303", "D", "E", "GOLDEN", "CO", "10522", " 3976", " -7"},
                                {"720", "D", "E", "BOULDER", "CO", "10527", " 4001", " -7"},
                            }));
  dir.Write("PFIXNANP.DAT", "303,279,2\n303,555,3\n");
  dir.Write("towns.csv",
            "number,city,start,minutes\n"
            "303-279-1234,,2026-12-22 10:00,1\n"     // Golden: PELICAN 10 cents
            "+1 303 279 0000,,2026-12-22 10:00,1\n"  // Golden again
            "303-278-1234,,2026-12-22 10:00,1\n"     // not listed: Denver, WREN 1 cent
            "303-555-1234,,2026-12-22 10:00,1\n"     // record 3 is not 303's: Denver
            "303-279-1234,DENVER,2026-12-22 10:00,1\n"
            "303,,2026-12-22 10:00,1\n");            // the code alone: its first city
  ASSERT_EQ(Run({"--calls", std::string("towns.csv"), "--detail", "--csv"}), cli::kQueryDone) << err.str();
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_GE(lines.size(), 7u) << out.str();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 7),
            (std::vector<std::string>{
                "2,303-279-1234,2026-12-22 10:00,60,RESIDENTIAL,PELICAN,0.1000,2026-12-22 10:00:00",
                "3,+1 303 279 0000,2026-12-22 10:00,60,RESIDENTIAL,PELICAN,0.1000,2026-12-22 10:00:00",
                "4,303-278-1234,2026-12-22 10:00,60,RESIDENTIAL,WREN,0.0100,2026-12-22 10:00:00",
                "5,303-555-1234,2026-12-22 10:00,60,RESIDENTIAL,WREN,0.0100,2026-12-22 10:00:00",
                "6,303-279-1234,2026-12-22 10:00,60,RESIDENTIAL,WREN,0.0100,2026-12-22 10:00:00",
                "7,303,2026-12-22 10:00,60,RESIDENTIAL,WREN,0.0100,2026-12-22 10:00:00",
            }))
      << out.str();
  EXPECT_EQ(err.str(), "");
  // A damaged file is named once, however many rows it would have served, and every row
  // is priced as its area code's first city.
  dir.Write("PFIXNANP.DAT", "303,279,2\n303,27");
  ASSERT_EQ(Run({"--calls", std::string("towns.csv"), "--detail", "--csv"}), cli::kQueryDone) << err.str();
  const std::vector<std::string> fallen = Lines(out.str());
  ASSERT_GE(fallen.size(), 3u) << out.str();
  EXPECT_EQ(fallen[1], "2,303-279-1234,2026-12-22 10:00,60,RESIDENTIAL,WREN,0.0100,2026-12-22 10:00:00");
  EXPECT_EQ(err.str(), "telo: PFIXNANP.DAT line 2: not an area code, prefix and city record after the line before; "
                       "whole numbers are priced as their area codes' cities\n");
}

TEST_F(CallLogTest, EveryKindOfBadRowIsReportedAndTheRestPriced) {
  dir.Write("bad.csv",
            "number,start,minutes\n"
            "3035551234,2026-12-22 10:00,1\n"          // 2: priced
            "3035551234,2026-12-22 10:00\n"            // 3: no minutes column in the row
            "3035551234,2026-02-30 10:00,1\n"          // 4: no such date
            "3035551234,2026-12-22 24:00,1\n"          // 5: no such hour
            "3035551234,22-Dez-2026 10:00,1\n"        // 6: not the form (no English month)
            "3035551234,2026-12-22 10:00,0.01\n"       // 7: below a second
            "3035551234,2026-12-22 10:00,-2\n"         // 8: below 0
            "3035551234,2026-12-22 10:00,10081\n"      // 9: past a week
            "9995551234,2026-12-22 10:00,1\n"          // 10: an area code no file holds
            ",2026-12-22 10:00,1\n"                    // 11: no number
            "\"3035551234,2026-12-22 10:00,1\n"        // 12: a quote left open
            "HELLO,2026-12-22 10:00,1\n"               // 13: no area code in it
            "3035551234,2026-12-22 16:59,2\n");        // 14: priced
  EXPECT_EQ(Run({"--calls", std::string("bad.csv"), "--csv"}), cli::kQueryRowsRefused);
  const std::vector<std::string> errors = Lines(err.str());
  ASSERT_EQ(errors.size(), 12u) << err.str();
  const std::string file = std::string("bad.csv");
  const std::vector<std::pair<int, std::string>> expected = {
      {3, "no minutes column in this row"},
      {4, "no such start 2026-02-30 10:00"},
      {5, "no such start 2026-12-22 24:00"},
      {6, "no such start 22-Dez-2026 10:00"},
      {7, "a length of 0.01 minutes"},
      {8, "a length of -2 minutes"},
      {9, "a length of 10081 minutes"},
      {10, "area code 999 is not in AREACODE.BIN"},
      {11, "no number"},
      {12, "a quote left open"},
      {13, "no area code in HELLO"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(errors[i].rfind("telo: " + file + " line " + std::to_string(expected[i].first) + ": " +
                                  expected[i].second,
                              0),
              0u)
        << errors[i];
  EXPECT_EQ(errors.back(), "telo: 11 of the 13 rows of " + file + " refused, the rest priced");
  // Two calls priced: WREN 1 + 2, PELICAN 10 + (10+5), KESTREL 30 + (30+2.5).
  EXPECT_EQ(Lines(out.str()), WithCounts({
                                  "kind,service,rank,calls,priced,not_priced,total_usd,more_usd",
                                  "RESIDENTIAL,WREN,1,2,2,0,0.0300,0.0000",
                                  "RESIDENTIAL,PELICAN,2,2,2,0,0.2500,0.2200",
                                  "RESIDENTIAL,KESTREL,3,2,2,0,0.6250,0.5950",
                                  "",
                                  "kind,service,period,cost_usd,share_percent",
                                  "RESIDENTIAL,WREN,DAY,0.0200,67",
                                  "RESIDENTIAL,WREN,NIGHT,0.0100,33",
                                  "RESIDENTIAL,PELICAN,DAY,0.2000,80",
                                  "RESIDENTIAL,PELICAN,NIGHT,0.0500,20",
                                  "RESIDENTIAL,KESTREL,DAY,0.6000,96",
                                  "RESIDENTIAL,KESTREL,NIGHT,0.0250,4",
                                  "",
                                  "rank,place,calls,cheapest_usd",
                                  "1,\"303, DENVER, COLORADO\",2,0.0300",
                              }, {.read = 13, .calls = 2, .refused = 11, .longDistance = 2}));
}

TEST_F(CallLogTest, ALogThatIsNoCallLog) {
  struct Case {
    std::string header;
    std::vector<std::string> options;
    std::string said;  // after "telo: log.csv: "
  };
  const std::string columns = " (--columns names them)";
  const std::vector<Case> cases = {
      {"", {}, "no header row"},
      {"number,when,minutes\n", {}, "the header row has no column named start (or date and time)" + columns},
      {"phone,start\n", {}, "the header row has no column named minutes (or duration, or seconds)" + columns},
      {"caller,start,minutes\n", {}, "the header row has no column named number" + columns},
      {"number,time,minutes\n", {}, "the header row has no column named date" + columns},
      // A spreadsheet's Unicode text: its names are no names until it is saved as CSV.
      {std::string("\xFF\xFEn\0u\0m\0b\0e\0r\0\t\0s\0t\0a\0r\0t\0\r\0\n\0", 26), {},
       "written in UTF-16, as a spreadsheet saves Unicode text: save it as CSV (UTF-8)"},
      {"Datum;Uhrzeit;Rufnummer;Dauer\n", {},
       "the header row has no column named number, start (or date and time), minutes (or duration, or seconds)" +
           columns},
      // A column the user names must stand, even where another would do: minutes stands
      // here, and the user said the lengths are in Nope.
      {"Called,Day,Hour,Minutes\n", {"--columns", "number=Called,date=Day,time=Hour,seconds=Nope"},
       "the header row has no column named Nope (--columns seconds=Nope)"},
      {"number,start,minutes\n", {"--columns", "city=Town"},
       "the header row has no column named Town (--columns city=Town)"},
      // Two columns that may each be the number called.
      {"Phone,Number,Date,Time,Minutes\n", {},
       "the header row has more than one column that may hold the number called (Phone, Number): name it with "
       "--columns number=NAME"},
      {"To,Called Number,Start,Minutes\n", {},
       "the header row has more than one column that may hold the number called (To, Called Number): name it with "
       "--columns number=NAME"},
  };
  for (const Case& c : cases) {
    dir.Write("log.csv", c.header);
    std::vector<std::string> args = {"--calls", "log.csv"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(Run(args), cli::kQueryFailed) << c.header;
    EXPECT_EQ(err.str(), "telo: log.csv: " + c.said + "\n") << c.header;
    EXPECT_EQ(out.str(), "") << c.header;
  }
  EXPECT_EQ(Run({"--calls", std::string("none.csv")}), cli::kQueryFailed);
  EXPECT_EQ(Run({"--calls", std::string("log.csv"), "--price", "303"}), cli::kQueryUsage);
  EXPECT_EQ(Run({"--price", "303", "--detail"}), cli::kQueryUsage);
}

// To Boulder: KESTREL 30 + 5 a minute after the first, PELICAN 10 a minute; equal at 5
// minutes, where the first of the two in the rate file stays the cheapest.
TEST_F(CallLogTest, WhereTheCheapestChangesWithTheLength) {
  ASSERT_EQ(Run({"--price", "720", "--lengths", "1-10", "--at", "10:00", "--day", "tue"}), cli::kQueryDone)
      << err.str();
  EXPECT_NE(out.str().find("Cheapest: PELICAN up to 4 min, KESTREL from 5 min"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  4      0.45      0.40\n  5      0.50      0.50\n"), std::string::npos) << out.str();
  // Denver: WREN's cent a minute is cheapest at every length.
  ASSERT_EQ(Run({"--price", "303", "--lengths", "--at", "20:00", "--day", "tue"}), cli::kQueryDone);
  EXPECT_NE(out.str().find("Cheapest: WREN at every length"), std::string::npos) << out.str();
  ASSERT_EQ(Run({"--price", "720", "--lengths=1-60", "--at", "20:00", "--csv"}), cli::kQueryDone);
  EXPECT_EQ(Lines(out.str()).size(), 1u + 2 * 60);
  // At night KESTREL 15 + 2.5 a minute after the first, PELICAN 5 a minute: equal at 5 again.
  EXPECT_NE(out.str().find(",PELICAN,4,0.2000,1,0\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(",KESTREL,4,0.2250,0,0\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(",KESTREL,5,0.2500,1,0\n"), std::string::npos) << out.str();
  for (const char* bad : {"0-5", "5-1", "1-601", "x"})
    EXPECT_EQ(Run({"--price", "720", std::string("--lengths=") + bad}), cli::kQueryUsage) << bad;
}

// The table's columns hold whatever the names' lengths: the names stand in the legend,
// the letters over the columns of costs, each cost ending under its letter.
TEST_F(CallLogTest, LengthTableKeepsItsColumnsForNamesOfAnyLength) {
  for (const std::string name : {"W", "TWIN PINES 48 STATE PLAN", "A SERVICE NAME OF THIRTY-TWO CHR"}) {
    dir.Write("INTERRTS.BIN", testing_support::RateFile({
                                  {name + ",*", "890701, 1, 60, 60,LDR", "", {"D, 0, 1000, 1000, 500, 500, 0, 0"}},
                                  {"KESTREL,*", "890701, 1, 60, 60,LDR", "", {"D, 0, 3000, 500, 1500, 250, 0, 0"}},
                              }));
    ASSERT_EQ(Run({"--price", "303", "--lengths", "9-10", "--at", "10:00", "--day", "tue"}), cli::kQueryDone)
        << err.str();
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 10u) << out.str();
    EXPECT_EQ(lines[5], "  A " + name) << name;
    EXPECT_EQ(lines[6], "  B KESTREL") << name;
    EXPECT_EQ(lines[7], "MIN         A         B") << name;
    EXPECT_EQ(lines[8], "  9      0.90      0.70") << name;
    EXPECT_EQ(lines[9], " 10      1.00      0.75") << name;
  }
}

// One call, one price: a 10-minute call at 4:55 pm on a Tuesday runs five minutes into
// the night. --lengths prices each length as --minutes does, and says from which length
// the call runs into the night: PELICAN 5 x 10 + 5 x 5 = 75 cents, KESTREL 30 + 4 x 5 +
// 5 x 2.5 = 62.5 cents.
TEST_F(CallLogTest, LengthsPriceEachCallAsTheMinutesDo) {
  std::map<std::string, std::string> priced;
  ASSERT_EQ(Run({"--price", "720", "--minutes", "10", "--at", "16:55", "--day", "tue", "--csv"}), cli::kQueryDone);
  const std::string written = out.str();
  platform::TextBuffer buffer(written);
  platform::CsvReader reader(buffer);
  for (platform::CsvRow row; reader.Next(row);)
    if (row.line > 1 && row.fields.size() == 12 && row.fields[5] == "1") priced[row.fields[1]] = row.fields[9];
  EXPECT_EQ(priced, (std::map<std::string, std::string>{{"PELICAN", "0.7500"}, {"KESTREL", "0.6250"}}));
  ASSERT_EQ(Run({"--price", "720", "--lengths", "1-10", "--at", "16:55", "--day", "tue", "--csv"}), cli::kQueryDone);
  for (const auto& [name, cost] : priced)
    EXPECT_NE(out.str().find("," + name + ",10," + cost + ","), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(",PELICAN,5,0.5000,0,0\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(",PELICAN,6,0.5500,0,1\n"), std::string::npos) << out.str();
  ASSERT_EQ(Run({"--price", "720", "--lengths", "1-10", "--at", "16:55", "--day", "tue"}), cli::kQueryDone);
  EXPECT_NE(out.str().find("  A KESTREL (from 6 min into another rate period)\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(" 10      0.62      0.75\n"), std::string::npos) << out.str();
}

// Every CSV the command line writes, read back by a CSV reader: each row has the columns
// of its table's header (a blank line parts two tables), and the place is a place, not the
// screen's words. WREN cannot price Boulder: its rows carry the same columns.
TEST_F(CallLogTest, EveryCsvRowHasItsHeadersColumns) {
  dir.Write("log.csv", kLog);
  const std::vector<std::vector<std::string>> lines = {
      {"--price", "720", "--csv", "--at", "16:58", "--day", "tue"},
      {"--price", "720", "--csv", "--at", "16:58", "--day", "tue", "--minutes", "5"},
      {"--price", "720", "--lengths", "1-5", "--csv", "--at", "10:00"},
      {"--price", "720", "--when", "--csv", "--date", "2026-12-22", "--at", "10:00"},
      {"--calls", "log.csv", "--csv"},
      {"--calls", "log.csv", "--csv", "--detail"},
      {"--calls", "log.csv", "--csv", "--detail", "--current", "KESTREL"},
  };
  for (const std::vector<std::string>& args : lines) {
    ASSERT_EQ(Run(args), cli::kQueryDone) << args[0] << " " << args[1] << " " << err.str();
    std::optional<std::size_t> columns;
    int rows = 0, placeColumn = -1;
    const std::string written = out.str();
    platform::TextBuffer buffer(written);
    platform::CsvReader reader(buffer);
    for (platform::CsvRow row; reader.Next(row);) {
      if (row.empty) {
        columns.reset();
        continue;
      }
      ASSERT_EQ(row.problem, platform::CsvRow::kNone) << row.line;
      const std::vector<std::string>& fields = row.fields;
      if (!columns) {
        columns = fields.size();
        placeColumn = fields[0] == "place" ? 0 : -1;
        continue;
      }
      ++rows;
      EXPECT_EQ(fields.size(), *columns) << written;
      if (placeColumn == 0) {
        EXPECT_EQ(fields[0], "720, BOULDER, COLORADO") << row.line;
      }
    }
    EXPECT_GT(rows, 1) << out.str();
  }
  ASSERT_EQ(Run({"--price", "720", "--csv", "--at", "10:00"}), cli::kQueryDone);
  EXPECT_NE(out.str().find("WREN,3,0,,,,,,,,11:00\n"), std::string::npos) << out.str();
}

// What stands under the log's name is looked at before a byte is read: a folder, a device
// and a file that cannot be opened each end the query with one line naming it, and a
// text without line ends (a device on standard input) ends at its first over-long line.
TEST_F(CallLogTest, WhatIsNoFileEndsWithOneLineNamingIt) {
  ASSERT_EQ(::mkdir("adir", 0755), 0);
  ASSERT_EQ(::mkfifo("fifo", 0644), 0);  // no writer: read as empty, never waited on
  dir.Write("locked.csv", kLog);
  ASSERT_EQ(::chmod("locked.csv", 0), 0);
  const bool bound = ::access("locked.csv", R_OK) != 0;  // root reads it all the same
  dir.Write("endless.csv", "number,start,minutes\n303-555-1234,2026-12-22 10:00,1\n" + std::string(200000, '0'));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"adir", "telo: cannot read the call log adir: a folder, not a file\n"},
      {"/dev/zero", "telo: cannot read the call log /dev/zero: a device, not a file\n"},
      {"fifo", "telo: fifo: no header row\n"},
      {"endless.csv", "telo: endless.csv line 3: a line longer than 64 KB, where the reading ends; the rows before it "
                      "are priced\n"},
  };
  for (const auto& [name, said] : cases) {
    EXPECT_EQ(Run({"--calls", name}), cli::kQueryFailed) << name;
    EXPECT_EQ(err.str(), said) << name;
  }
  // The rows before the long line are priced, and the summary says where the log ends.
  EXPECT_EQ(Run({"--calls", "endless.csv"}), cli::kQueryFailed);
  EXPECT_NE(out.str().find("\n1 row read, 1 call, 0 refused\nThe log was cut short at line 3, a line longer than 64 "
                           "KB: nothing from there on was read.\n"),
            std::string::npos)
      << out.str();
  EXPECT_EQ(Run({"--calls", "endless.csv", "--csv"}), cli::kQueryFailed);
  EXPECT_NE(out.str().find("\nread,1\ncalls,1\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\nnot_priced,0\ncut_at_line,3\n"), std::string::npos) << out.str();
  if (bound) {
    EXPECT_EQ(Run({"--calls", "locked.csv"}), cli::kQueryFailed);
    EXPECT_EQ(err.str(), "telo: cannot read the call log locked.csv: Permission denied\n");
  }
  // Standard input from a device never ends, with line ends (/dev/urandom) or without
  // (/dev/zero): refused before a byte is read. A pipe of a text without line ends ends
  // at its first over-long line.
  auto fromStdin = [&](const char* path) {
    const int saved = ::dup(STDIN_FILENO);
    const int device = ::open(path, O_RDONLY);
    EXPECT_GE(device, 0) << path;
    ::dup2(device, STDIN_FILENO);
    ::close(device);
    const int status = Run({"--calls", "-"});
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    return status;
  };
  for (const char* device : {"/dev/zero", "/dev/urandom"}) {
    EXPECT_EQ(fromStdin(device), cli::kQueryFailed) << device;
    EXPECT_EQ(err.str(), "telo: cannot read the call log standard input: a device, not a file\n") << device;
  }
  ASSERT_EQ(::mkfifo("endless-pipe", 0644), 0);
  std::thread writer([] {
    const int w = ::open("endless-pipe", O_WRONLY);
    const std::string zeros(70000, '0');  // past 64 KB, and what is left unread fits in the pipe
    (void)!::write(w, zeros.data(), zeros.size());
    ::close(w);
  });
  const int status = fromStdin("endless-pipe");
  writer.join();
  EXPECT_EQ(status, cli::kQueryFailed);
  EXPECT_EQ(err.str(), "telo: standard input: no header row: the first line is longer than 64 KB\n");
}

}  // namespace

namespace {

// A bill writes numbers as people do: +1, 011 1, dots, an extension; its toll-free calls
// cost nothing and are counted apart, never refused as an area code the files lack.
TEST_F(CallLogTest, NumbersAsBillsWriteThemAndTollFreeCalls) {
  dir.Write("log.csv",
            "number,start,minutes\n"
            "+1 303 555 1234,2026-12-22 10:00,1\n"
            "011 1 303 555 1234,2026-12-22 10:00,1\n"
            "303.555.1234 x12,2026-12-22 10:00,1\n"
            "1-800-FLOWERS,2026-12-22 10:00,5\n"
            "+1 (866) 555-0100,2026-12-22 10:00,5\n"
            // As phones write a number: 00 for abroad, a pause or # before an extension.
            "001 303 555 1234,2026-12-22 10:00,1\n"
            "(303) 555-1234 #5,2026-12-22 10:00,1\n"
            "\"303-555-1234,,5\",2026-12-22 10:00,1\n");
  ASSERT_EQ(Run({"--calls", "log.csv", "--detail"}), cli::kQueryDone) << err.str();
  const std::string text = out.str();
  EXPECT_EQ(err.str(),
            "telo: log.csv line 4: extension 12 left out of the number\n"
            "telo: log.csv line 8: extension 5 left out of the number\n"
            "telo: log.csv line 9: extension 5 left out of the number\n");
  for (const char* number : {"+1 303 555 1234", "011 1 303 555 1234", "303.555.1234 x12", "001 303 555 1234",
                             "(303) 555-1234 #5", "303-555-1234,,5"})
    EXPECT_NE(text.find(std::string(number) + std::string(22 - std::string(number).size(), ' ') +
                        "2026-12-22 10:00         1 Min                        WREN                      $0.01"),
              std::string::npos)
        << number << "\n" << text;
  EXPECT_NE(text.find("toll-free: costs nothing"), std::string::npos) << text;
  EXPECT_NE(text.find("PELICAN                         6           0       $0.60"), std::string::npos) << text;
  EXPECT_NE(text.find("8 rows read, 8 calls, 0 refused\n0 local, 2 toll-free (costing nothing), 6 long distance, 0 international, "
                      "0 not priced\n"), std::string::npos)
      << text;
}

// A log's bytes never reach the terminal as commands: the title sequence of a refused
// row on standard error and the colour sequence of a number in the detail rows are shown
// as escapes.
TEST_F(CallLogTest, NoByteOfALogReachesTheTerminalAsAControlSequence) {
  dir.Write("log.csv",
            "number,start,minutes\n"
            "303\x1b[31m555-1234,2026-12-22 10:00,1\n"
            "303-555-1234,\x1b]0;PWNED\x07\x1b[2J,1\n");
  Run({"--calls", "log.csv", "--detail"});
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos) << out.str();
  EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find('\x07'), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("\\x1b]0;PWNED\\x07\\x1b[2J"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("303\\x1b[31m555-1234"), std::string::npos) << err.str();
}

}  // namespace

namespace {

// The same five calls (worked by hand above: PELICAN $1.80 over them, KESTREL $2.025, WREN
// $0.19 over four) as a carrier's bill, a phone's call history and a European spreadsheet
// write them: each gives the totals of the plain log.
TEST_F(CallLogTest, TheFormatsBillsAndPhonesExport) {
  const std::vector<std::string>& totals = kLogTotals;
  struct Case {
    const char* name;
    std::string log;
    std::vector<std::string> options;
    int notCalls = 0;  // incoming and missed rows
  };
  const std::vector<Case> cases = {
      {"carrier bill, US dates, 12-hour times",
       "Date,Time,Number,Minutes\n"
       "12/22/2026,10:00 AM,303-555-1234,1\n"
       "12/22/2026,10:00 AM,(303) 555-1234,10\n"
       "12/26/26,12:00 PM,303.555.1234,4\n"
       "12/22/2026,4:58 PM,+1 303 555 0000,4\n"
       "12/22/2026,10:00 a.m.,720 555 0000,2\n",
       {}},
      {"phone call history, seconds, incoming and missed rows",
       "Number,Name,Date,Duration(seconds),Type\n"
       "3035551234,Ann,2026-12-22 10:00:00,60,Outgoing\n"
       "3035551234,Ann,2026-12-22 10:00:00,600,outgoing\n"
       "6195550000,Bob,2026-12-22 11:00:00,300,Incoming\n"
       "3035551234,Ann,2026-12-26 12:00:00,240,Outgoing\n"
       "6195550000,Bob,2026-12-23 11:00:00,0,Missed\n"
       "13035550000,,2026-12-22 16:58:00,240,Outgoing\n"
       "720 555 0000,,2026-12-22 10:00:00,120,Outgoing\n",
       {}, 2},
      {"Android's call log, its types numbered",
       "number,date,duration,type,name\n"
       "3035551234,2026-12-22 10:00:00,0:01:00,2,Ann\n"
       "3035551234,2026-12-22 10:00:00,0:10:00,2,Ann\n"
       "6195550000,2026-12-22 11:00:00,0:05:00,1,Bob\n"
       "3035551234,2026-12-26 12:00:00,0:04:00,2,Ann\n"
       "6195550000,2026-12-23 11:00:00,0:00,3,Bob\n"
       "6195550000,2026-12-23 11:00:00,0:01:00,4,Bob\n"
       "6195550000,2026-12-23 11:00:00,0:00,5,Bob\n"
       "6195550000,2026-12-23 11:00:00,0:00,6,Bob\n"
       "6195550000,2026-12-23 11:00:00,0:02:00,7,Bob\n"
       "13035550000,2026-12-22 16:58:00,0:04:00,2,\n"
       "720 555 0000,2026-12-22 10:00:00,0:02:00,2,\n",
       {}, 6},
      // A number is a type of Android's alone: a carrier's own codes are calls made.
      {"a call type column of numbers",
       "Number,Date,Minutes,Call Type\n"
       "303-555-1234,12/22/2026 10:00,1,1\n"
       "303-555-1234,12/22/2026 10:00,10,3\n"
       "303-555-1234,12/26/2026 12:00,4,1\n"
       "303-555-0000,12/22/2026 16:58,4,5\n"
       "720-555-0000,12/22/2026 10:00,2,2\n",
       {}},
      {"European spreadsheet, semicolons, day first",
       "Datum;Uhrzeit;Rufnummer;Dauer\n"
       "22.12.2026;10:00;303-555-1234;0:01:00\n"
       "22.12.2026;10:00;303 555 1234;0:10:00\n"
       "26.12.2026;12:00;3035551234;0:04:00\n"
       "22.12.2026;16:58;13035550000;0:04:00\n"
       "22.12.2026;10:00;720 555 0000;0:02:00\n",
       {"--date-order", "dmy", "--columns", "date=Datum,time=Uhrzeit,number=Rufnummer,duration=Dauer"}},
      {"tab between fields, user's column names",
       "Called\tDay\tHour\tDur\n"
       "303-555-1234\t2026-12-22\t10:00\t60\n"
       "303-555-1234\t2026-12-22\t10:00\t600\n"
       "303-555-1234\t2026-12-26\t12:00\t240\n"
       "303-555-0000\t2026-12-22\t16:58\t240\n"
       "720-555-0000\t2026-12-22\t10:00\t120\n",
       {"--columns", "number=Called,date=Day,time=Hour,seconds=Dur"}},
      {"a description of two lines in quotes",
       "Date,Time,Number,Minutes,Description\r\n"
       "12/22/2026,10:00 AM,303-555-1234,1,\"DENVER\r\nCO\"\r\n"
       "12/22/2026,10:00 AM,(303) 555-1234,10,\"DENVER,\r\n\r\nCO\"\r\n"
       "12/26/26,12:00 PM,303.555.1234,4,\r\n"
       "12/22/2026,4:58 PM,+1 303 555 0000,4,\"\"\"DENVER\"\"\r\nCO\"\r\n"
       "12/22/2026,10:00 a.m.,720 555 0000,2,\"BOULDER\nCO\"\n",
       {}},
      {"months by name, read alike in either date order",
       "Date,Time,Number,Minutes\n"
       "\"Dec 22, 2026\",10:00 AM,303-555-1234,1\n"
       "22 Dec 2026,10:00,(303) 555-1234,10\n"
       "26-Dec-26,12:00 PM,303.555.1234,4\n"
       "\"December 22, 2026\",4:58 PM,+1 303 555 0000,4\n"
       "22-DEC-2026,10:00,720 555 0000,2\n",
       {"--date-order", "dmy"}},
      {"a whole start with a month's name",
       "Start,Number,Minutes\n"
       "\"Dec 22, 2026 10:00 AM\",303-555-1234,1\n"
       "22 Dec 2026 10:00,(303) 555-1234,10\n"
       "26-Dec-2026 12:00,303.555.1234,4\n"
       "\"December 22, 2026 4:58 PM\",+1 303 555 0000,4\n"
       "22-Dec-2026T10:00,720 555 0000,2\n",
       {}},
      {"Excel's first line naming the separator",
       "sep=;\r\n"
       "Date;Time;Number;Minutes\r\n"
       "12/22/2026;10:00 AM;303-555-1234;1\r\n"
       "12/22/2026;10:00 AM;(303) 555-1234;10,0\r\n"
       "12/26/26;12:00 PM;303.555.1234;4\r\n"
       "12/22/2026;4:58 PM;+1 303 555 0000;4\r\n"
       "12/22/2026;10:00 a.m.;720 555 0000;2\r\n",
       {}},
      {"rows a spreadsheet kept empty",
       "Date,Time,Number,Minutes\n"
       ",,,\n"
       "12/22/2026,10:00 AM,303-555-1234,1\n"
       "12/22/2026,10:00 AM,(303) 555-1234,10\n"
       " , ,\t,\"\"\r\n"
       "12/26/26,12:00 PM,303.555.1234,4\n"
       "12/22/2026,4:58 PM,+1 303 555 0000,4\n"
       ",,\n"
       "12/22/2026,10:00 a.m.,720 555 0000,2\n"
       ",,,,,,\n",
       {}},
  };
  for (const Case& c : cases) {
    dir.Write("bill.csv", c.log);
    std::vector<std::string> args = {"--calls", "bill.csv", "--csv"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Run(args), cli::kQueryDone) << c.name << ": " << err.str();
    EXPECT_EQ(err.str(), "") << c.name;
    RowCounts counts = kLogCounts;
    counts.read += c.notCalls;
    counts.notCalls = c.notCalls;
    EXPECT_EQ(Lines(out.str()), WithCounts(totals, counts)) << c.name;
  }
  // The text summary counts the rows that were no calls made apart.
  dir.Write("bill.csv", cases[1].log);
  ASSERT_EQ(Run({"--calls", "bill.csv"}), cli::kQueryDone) << err.str();
  EXPECT_NE(out.str().find("7 rows read, 5 calls, 0 refused\n2 rows of incoming or missed calls, not priced\n"),
            std::string::npos)
      << out.str();
}

// A date written in the other order than the log is read in says that every date of the
// log is: those before it were read the wrong way round where both orders gave a date
// (04/01/2027 read US is 1 April), so the log is refused at that row, with no totals of
// misread calls, and the option that reads it named; a date that exists in neither order
// is a row's refusal, and a log read in its own order prices every date.
TEST_F(CallLogTest, ALogWhoseDatesAreWrittenInTheOtherOrderIsRefusedWhole) {
  const std::string head = "date,time,number,minutes\n04/01/2027,10:00,303-555-1234,1\n";
  struct Case {
    const char* what;
    std::string log;
    std::vector<std::string> options;
    std::string said;  // the one line on standard error
  };
  const std::vector<Case> cases = {
      {"a day above 12, read month first", head + "13/01/2027,10:00,303-555-1234,1\n2027-01-13,10:00,303-555-1234,1\n",
       {},
       "telo: eu.csv line 3: 13/01/2027 is a day-first date, so the log's dates are day first and cannot be read "
       "month first: give --date-order dmy\n"},
      {"dots, read month first", "date,time,number,minutes\n04.01.2027,10:00,303-555-1234,1\n", {},
       "telo: eu.csv line 2: 04.01.2027 is a day-first date, so the log's dates are day first and cannot be read "
       "month first: give --date-order dmy\n"},
      {"a whole start", "number,start,minutes\n303-555-1234,04/01/2027 10:00,1\n303-555-1234,25/01/2027 10:00,1\n",
       {},
       "telo: eu.csv line 3: 25/01/2027 is a day-first date, so the log's dates are day first and cannot be read "
       "month first: give --date-order dmy\n"},
      {"a month above 12, read day first", head + "01/13/2027,10:00,303-555-1234,1\n", {"--date-order", "dmy"},
       "telo: eu.csv line 3: 01/13/2027 is a month-first date, so the log's dates are month first and cannot be read "
       "day first: give --date-order mdy\n"},
  };
  for (const Case& c : cases) {
    dir.Write("eu.csv", c.log);
    std::vector<std::string> args = {"--calls", "eu.csv"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    for (const char* form : {"--detail", "--csv"}) {
      args.push_back(form);
      EXPECT_EQ(Run(args), cli::kQueryFailed) << c.what;
      EXPECT_EQ(err.str(), c.said) << c.what;
      EXPECT_EQ(out.str().find("services for the"), std::string::npos) << c.what << "\n" << out.str();
      EXPECT_EQ(out.str().find("kind,service"), std::string::npos) << c.what << "\n" << out.str();
      EXPECT_EQ(out.str().find("rows read"), std::string::npos) << c.what << "\n" << out.str();
      args.pop_back();
    }
  }
  // Read in its own order: 4 January, a Monday, and 13 January priced; 31 February is no
  // date either way, a row refused with the forms that are read.
  dir.Write("eu.csv", cases[0].log + "31/02/2027,10:00,303-555-1234,1\n");
  ASSERT_EQ(Run({"--calls", "eu.csv", "--date-order", "dmy", "--detail", "--csv"}), cli::kQueryRowsRefused);
  EXPECT_EQ(err.str(), "telo: eu.csv line 5: no such date 31/02/2027 (YYYY-MM-DD or DD/MM/YYYY, then HH:MM)\n"
                       "telo: 1 of the 4 rows of eu.csv refused, the rest priced\n");
  EXPECT_NE(out.str().find("2,303-555-1234,04/01/2027 10:00,60,RESIDENTIAL,WREN,0.0100,2027-01-04 10:00:00\n"
                           "3,303-555-1234,13/01/2027 10:00,60,RESIDENTIAL,WREN,0.0100,2027-01-13 10:00:00\n"
                           "4,303-555-1234,2027-01-13 10:00,60,RESIDENTIAL,WREN,0.0100,2027-01-13 10:00:00\n"),
            std::string::npos)
      << out.str();
  dir.Write("us.csv", "date,time,number,minutes\n02/30/2027,10:00,303-555-1234,1\n01/13/2027,10:00,303-555-1234,1\n");
  ASSERT_EQ(Run({"--calls", "us.csv"}), cli::kQueryRowsRefused);
  EXPECT_EQ(err.str(), "telo: us.csv line 2: no such date 02/30/2027 (YYYY-MM-DD or MM/DD/YYYY, then HH:MM)\n"
                       "telo: 1 of the 2 rows of us.csv refused, the rest priced\n");
  // Options that make no log format are refused before anything is read.
  EXPECT_EQ(Run({"--calls", "eu.csv", "--date-order", "ymd"}), cli::kQueryUsage);
  EXPECT_EQ(Run({"--calls", "eu.csv", "--columns", "phone=Called"}), cli::kQueryUsage);
  EXPECT_EQ(Run({"--calls", "eu.csv", "--columns", "number=A,number=B"}), cli::kQueryUsage);
  EXPECT_EQ(Run({"--calls", "eu.csv", "--columns", "number="}), cli::kQueryUsage);
}

}  // namespace

namespace {

// A bill's local calls are priced by the local tariff from the caller's prefix (232, San
// Diego) and totalled on a line of their own: they leave the ranking of the long-distance
// services as it is, and a county number the local files lack is no local call.
TEST_F(CallLogTest, LocalCallsArePricedApartFromTheRanking) {
  dir.Write("PFIX619.DAT", "232,SD,SAN DIEGO\n420,CV,CHULA VISTA\n999,X,END\n");
  dir.Write("PFIXAREA.DAT", "619,232,SD,\"SAN DIEGO\"\n619,420,CV,\"CHULA VISTA\"\n999,999,\"\",\"\"\n");
  dir.Write("MTRX619.DAT", "2\nCV,SD\nCV,4\nSD,8,4\n");
  dir.Write("RATES619.DAT", "** PACIFIC BELL OF SAN DIEGO,\"January 1, 1990\",L\n2\n4,1\n8,2\n** END\n");
  dir.Write("log.csv",
            "number,start,minutes\n"
            "303-555-1234,2026-12-22 10:00,1\n"
            "619-420-1234,2026-12-22 10:00,3\n"  // 8 + 2 + 2 cents by day
            "420-1234,2026-12-26 12:00,1\n"      // night: 8 x 0.7 cents
            "1-800-555-0100,2026-12-22 10:00,9\n"
            "555-1234,2026-12-22 10:00,2\n");    // a prefix the local files lack: not priced
  ASSERT_EQ(Run({"--calls", "log.csv", "--csv"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(Lines(out.str()), WithCounts({
                                  "kind,service,rank,calls,priced,not_priced,total_usd,more_usd",
                                  "RESIDENTIAL,WREN,1,1,1,0,0.0100,0.0000",
                                  "RESIDENTIAL,PELICAN,2,1,1,0,0.1000,0.0900",
                                  "RESIDENTIAL,KESTREL,3,1,1,0,0.3000,0.2900",
                                  "LOCAL,PACIFIC BELL OF SAN DIEGO,1,2,2,0,0.1760,0.0000",
                                  "TOLL-FREE,,,1,1,0,0.0000,",
                                  "",
                                  "kind,service,period,cost_usd,share_percent",
                                  "RESIDENTIAL,WREN,DAY,0.0100,100",
                                  "RESIDENTIAL,WREN,NIGHT,0.0000,0",
                                  "RESIDENTIAL,PELICAN,DAY,0.1000,100",
                                  "RESIDENTIAL,PELICAN,NIGHT,0.0000,0",
                                  "RESIDENTIAL,KESTREL,DAY,0.3000,100",
                                  "RESIDENTIAL,KESTREL,NIGHT,0.0000,0",
                                  "LOCAL,PACIFIC BELL OF SAN DIEGO,DAY,0.1200,68",
                                  "LOCAL,PACIFIC BELL OF SAN DIEGO,NIGHT,0.0560,32",
                                  "",
                                  "rank,place,calls,cheapest_usd",
                                  "1,420 (CHULA VISTA),2,0.1760",
                                  "2,\"303, DENVER, COLORADO\",1,0.0100",
                              }, {.read = 5, .calls = 5, .local = 3, .localNotPriced = 1, .tollFree = 1,
                                  .longDistance = 1}));
  ASSERT_EQ(Run({"--calls", "log.csv"}), cli::kQueryDone) << err.str();
  // One carrier, no choice: no "cheapest", no bar beside itself, its periods in one line.
  EXPECT_NE(out.str().find("\nLOCAL tariff for the 2 calls of log.csv, by the one carrier of local calls\n"
                           "SERVICE                     PRICED  NOT PRICED       TOTAL\n"
                           "----------------------------------------------------------\n"
                           "PACIFIC BELL OF SAN DIEGO        2           0       $0.18\n"
                           "\n"
                           "PACIFIC BELL OF SAN DIEGO by rate period: DAY $0.12 (68%), NIGHT $0.06 (32%)\n"
                           "\n"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("3 local (1 of them not priced: the reference files hold no local tariff for them), 1 "
                           "toll-free (costing nothing), 1 long distance, 0 international, 0 not priced"),
            std::string::npos)
      << out.str();
  ASSERT_EQ(Run({"--calls", "log.csv", "--detail", "--csv"}), cli::kQueryDone) << err.str();
  EXPECT_NE(out.str().find("\n6,555-1234,2026-12-22 10:00,120,LOCAL,,,2026-12-22 10:00:00\n"), std::string::npos) << out.str();
}

}  // namespace

namespace {

// A log's county number is its code and prefix: where the county's list lacks the pair,
// PFIX619.DAT's prefix alone (202, San Diego) is not it. Under 760, which reaches beyond
// the county, it is the town PFIXNANP.DAT names, a long-distance call; under 619 and 858,
// whose every city is in the caller's own LATA, or where the row names a county town, a
// local call the files cannot price, said as such. Seven digits are a prefix dialled alone,
// any of the county's.
TEST_F(CallLogTest, ACountyCodeAndPrefixAreOneExchange) {
  dir.Write("PFIX619.DAT", "232,SD,SAN DIEGO\n202,SD,SAN DIEGO\n999,X,END\n");
  dir.Write("PFIXAREA.DAT", "619,232,SD,\"SAN DIEGO\"\n760,435,OC,\"OCEANSIDE\"\n999,999,\"\",\"\"\n");
  dir.Write("MTRX619.DAT", "2\nOC,SD\nOC,4\nSD,12,4\n");
  dir.Write("RATES619.DAT", "** PACIFIC BELL OF SAN DIEGO,\"January 1, 1990\",L\n2\n4,1\n12,4\n** END\n");
  dir.Write("AREACODE.BIN", testing_support::CountyCodesAreaFile());
  dir.Write("CARTS.BIN", testing_support::RateFile({{"WREN,*", "890701, 1, 60, 60,LDR", "",
                                                     {"D, 0, 1200, 1000, 600, 500, 0, 0"}}}));
  dir.Write("PFIXNANP.DAT", "760,202,4\n");
  dir.Write("log.csv",
            "number,city,start,minutes\n"
            "760-202-1234,,2026-12-22 10:00,1\n"           // Cathedral City: WREN in the state, 12 cents
            "619-202-1234,,2026-12-22 10:00,1\n"           // no exchange of 619
            "858-202-1234,,2026-12-22 10:00,1\n"           // nor of 858
            "202-1234,,2026-12-22 10:00,1\n"               // San Diego's 202: zone 1, 4 cents
            "760-435-1234,,2026-12-22 10:00,1\n"           // Oceanside: toll, 12 cents
            "760-999-1234,,2026-12-22 10:00,1\n"           // no town listed: 760's first city reached
            "760-999-1234,Oceanside,2026-12-22 10:00,1\n"); // a county town the files lack
  ASSERT_EQ(Run({"--calls", "log.csv", "--detail", "--csv"}), cli::kQueryDone) << err.str();
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_GE(lines.size(), 8u) << out.str();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 8),
            (std::vector<std::string>{"2,760-202-1234,2026-12-22 10:00,60,RESIDENTIAL,WREN,0.1200,2026-12-22 10:00:00",
                                      "3,619-202-1234,2026-12-22 10:00,60,LOCAL,,,2026-12-22 10:00:00",
                                      "4,858-202-1234,2026-12-22 10:00,60,LOCAL,,,2026-12-22 10:00:00",
                                      "5,202-1234,2026-12-22 10:00,60,LOCAL,PACIFIC BELL OF SAN DIEGO,0.0400,2026-12-22 10:00:00",
                                      "6,760-435-1234,2026-12-22 10:00,60,LOCAL,PACIFIC BELL OF SAN DIEGO,0.1200,2026-12-22 10:00:00",
                                      "7,760-999-1234,2026-12-22 10:00,60,RESIDENTIAL,WREN,0.1200,2026-12-22 10:00:00",
                                      "8,760-999-1234,2026-12-22 10:00,60,LOCAL,,,2026-12-22 10:00:00"}))
      << out.str();
  ASSERT_EQ(Run({"--calls", "log.csv", "--detail"}), cli::kQueryDone) << err.str();
  for (const char* said : {"not priced: a local call, but prefix 202 of area code 619 is not in the local files",
                           "not priced: a local call, but prefix 202 of area code 858 is not in the local files",
                           "not priced: a local call, but prefix 999 of area code 760 is not in the local files"})
    EXPECT_NE(out.str().find(said), std::string::npos) << said << "\n" << out.str();
  EXPECT_EQ(out.str().find("LATA"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("5 local (3 of them not priced"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("2 long distance"), std::string::npos) << out.str();
}

}  // namespace

namespace {

// A call to Mexico is a call abroad that long-distance services reach too (Mexico's cities
// stand under 52 in AREACODE.BIN): KESTREL, at 2 cents a minute to Saltillo, prices it
// beside the international WIDE (10 cents a minute) and joins the ranking of the calls
// abroad, where London, which it does not reach, leaves it a call short; PELICAN and WREN,
// which reach no Mexican city, are no part of it, and the long-distance ranking keeps its
// one call.
TEST_F(CallLogTest, AMexicanCityIsPricedByTheLongDistanceServicesThatReachItToo) {
  dir.Write("ABBREV.DAT", "3\nCA,CALIFORNIA\nCO,COLORADO\nMX,MEXICO\n");
  dir.Write("AREACODE.BIN", testing_support::AreaFile({
                                {" 52", "B", "M", "844 (SALTILLO)", "MX", "10100", " 2542", " -6", "MX"},
                                {"303", "D", "D", "DENVER", "CO", "10499", " 3974", " -7"},
                                {"720", "D", "E", "BOULDER", "CO", "10527", " 4001", " -7"},
                            }));
  dir.Write("INTERRTS.BIN",
            testing_support::RateFile({
                {"KESTREL,*", "890701, 1, 60, 60,LDR", "",
                 {"D, 0, 3000, 500, 1500, 250, 0, 0", "E, 0, 3000, 500, 1500, 250, 0, 0",
                  "M, 0, 200, 200, 200, 200, 0, 0"}},
                {"PELICAN,*", "890701, 1, 60, 60,LDR", "",
                 {"D, 0, 1000, 1000, 500, 500, 0, 0", "E, 0, 1000, 1000, 500, 500, 0, 0"}},
                {"WREN,*", "890701, 1, 60, 60,LDR", "", {"D, 0, 100, 100, 100, 100, 0, 0"}},
            }));
  dir.Write("INTLCODE.BIN", testing_support::CountryFile("2", {{"44", "A", "20 (LONDON)", "5", "L", "UNITED KINGDOM"},
                                                               {"52", "A", "844 (SALTILLO)", "5", "L", "MEXICO"}}));
  dir.Write("INTLRTS.BIN", testing_support::RateFile({{"WIDE,*", "890701, 1, 60, 60,L", "",
                                                       {"A, 0, 1000, 1000, 1000, 1000, 0, 0"}}}));
  const std::string head = "number,start,minutes\n303-555-1234,2026-12-22 10:00,1\n";
  const std::string mexico = "+52 844 123 4567,2026-12-22 10:00,1\n011 52 844 123 4567,2026-12-22 10:00,2\n";
  const std::string london = "+44 20 7946 0000,2026-12-22 10:00,1\n";
  const std::vector<std::string> residential = {
      "kind,service,rank,calls,priced,not_priced,total_usd,more_usd",
      "RESIDENTIAL,WREN,1,1,1,0,0.0100,0.0000",
      "RESIDENTIAL,PELICAN,2,1,1,0,0.1000,0.0900",
      "RESIDENTIAL,KESTREL,3,1,1,0,0.3000,0.2900",
  };
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {mexico, {"INTERNATIONAL,KESTREL,1,2,2,0,0.0600,0.0000", "INTERNATIONAL,WIDE,2,2,2,0,0.3000,0.2400"}},
      {mexico + london, {"INTERNATIONAL,WIDE,1,3,3,0,0.4000,0.0000", "INTERNATIONAL,KESTREL,2,3,2,1,0.0600,"}},
  };
  for (const auto& [rows, abroad] : cases) {
    dir.Write("log.csv", head + rows);
    ASSERT_EQ(Run({"--calls", "log.csv", "--csv"}), cli::kQueryDone) << err.str();
    std::vector<std::string> expected = residential;
    expected.insert(expected.end(), abroad.begin(), abroad.end());
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), expected.size()) << out.str();
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected)
        << out.str();
  }
  ASSERT_EQ(Run({"--calls", "log.csv", "--detail", "--csv"}), cli::kQueryDone) << err.str();
  EXPECT_NE(out.str().find("3,+52 844 123 4567,2026-12-22 10:00,60,INTERNATIONAL,KESTREL,0.0200,2026-12-22 10:00:00\n"), std::string::npos)
      << out.str();
  ASSERT_EQ(Run({"--calls", "log.csv"}), cli::kQueryDone) << err.str();
  EXPECT_NE(out.str().find("0 local, 0 toll-free (costing nothing), 1 long distance, 3 international, 0 not priced"),
            std::string::npos)
      << out.str();
  // A business log's call to Mexico is priced by the business services that reach it.
  dir.Write("INTERWTS.BIN", testing_support::RateFile({{"HERON,*", "890701, 1, 60, 60,LDR", "",
                                                        {"D, 0, 100, 100, 100, 100, 0, 0",
                                                         "M, 0, 300, 300, 300, 300, 0, 0"}}}));
  dir.Write("log.csv", head + mexico);
  ASSERT_EQ(Run({"--calls", "log.csv", "--csv", "--kind", "business"}), cli::kQueryDone) << err.str();
  EXPECT_NE(out.str().find("INTERNATIONAL,HERON,1,2,2,0,0.0900,0.0000\n"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("INTERNATIONAL,KESTREL"), std::string::npos) << out.str();
  // Without the international files the long-distance services price Mexico alone.
  ASSERT_EQ(unlink("INTLRTS.BIN"), 0);
  dir.Write("log.csv", head + mexico);
  ASSERT_EQ(Run({"--calls", "log.csv", "--csv"}), cli::kQueryDone) << err.str();
  EXPECT_NE(out.str().find("INTERNATIONAL,KESTREL,1,2,2,0,0.0600,0.0000\n"), std::string::npos) << out.str();
}

}  // namespace

namespace {

// A caller in Denver: the reference files hold no local tariff there. The bill's local
// calls (seven digits, or a town of the caller's own LATA, D) are counted as local and not
// priced, apart from the ranking, which keeps its one long-distance call to New York; a
// place that no service reaches is what "not priced" counts, and a number no file holds
// is still refused.
TEST_F(CallLogTest, LocalCallsOfACallerOutsideTheCountyAreCountedAndNotPriced) {
  dir.Write("TLSETUP.BIN", testing_support::DenverSetup());
  dir.Write("ABBREV.DAT", "3\nCA,CALIFORNIA\nCO,COLORADO\nNY,NEW YORK\n");
  dir.Write("AREACODE.BIN", testing_support::AreaFile({
                                {"212", "N", "D", "NEW YORK", "NY", "07400", " 4071", " -5"},
                                {"303", "D", "D", "DENVER", "CO", "10499", " 3974", " -7"},
                                {"718", "N", "X", "BROOKLYN", "NY", "07395", " 4065", " -5"},
                                {"720", "D", "E", "BOULDER", "CO", "10527", " 4001", " -7"},
                            }));
  dir.Write("log.csv",
            "number,start,minutes\n"
            "555-1234,2026-12-22 10:00,3\n"        // seven digits: local
            "303-555-1234,2026-12-22 10:00,3\n"    // Denver, the caller's own LATA: local
            "+1 720 555 0000,2026-12-22 10:00,3\n" // Boulder, the same LATA: local
            "212-555-1234,2026-12-22 10:00,1\n"    // New York: WREN 1, PELICAN 10, KESTREL 30 cents
            "718-555-1234,2026-12-22 10:00,1\n"    // Brooklyn, which no service reaches
            "1-800-555-0100,2026-12-22 10:00,9\n"  // toll-free
            "999-555-1234,2026-12-22 10:00,1\n");  // no such area code: refused
  EXPECT_EQ(Run({"--calls", "log.csv", "--csv", "--detail"}), cli::kQueryRowsRefused) << err.str();
  EXPECT_EQ(err.str(), "telo: log.csv line 8: area code 999 is not in AREACODE.BIN\n"
                       "telo: 1 of the 7 rows of log.csv refused, the rest priced\n");
  // The calls, the ranking of the one long-distance call, and the counts that end it.
  const std::vector<std::string> lines = Lines(out.str());
  const std::vector<std::string> calls = {"line,number,start,seconds,kind,cheapest,cost_usd,start_read",
                                          "2,555-1234,2026-12-22 10:00,180,LOCAL,,,2026-12-22 10:00:00",
                                          "3,303-555-1234,2026-12-22 10:00,180,LOCAL,,,2026-12-22 10:00:00",
                                          "4,+1 720 555 0000,2026-12-22 10:00,180,LOCAL,,,2026-12-22 10:00:00",
                                          "5,212-555-1234,2026-12-22 10:00,60,RESIDENTIAL,WREN,0.0100,2026-12-22 10:00:00",
                                          "6,718-555-1234,2026-12-22 10:00,60,RESIDENTIAL,,,2026-12-22 10:00:00",
                                          "7,1-800-555-0100,2026-12-22 10:00,540,TOLL-FREE,,,2026-12-22 10:00:00",
                                          "",
                                          "kind,service,rank,calls,priced,not_priced,total_usd,more_usd",
                                          "RESIDENTIAL,WREN,1,1,1,0,0.0100,0.0000",
                                          "RESIDENTIAL,PELICAN,2,1,1,0,0.1000,0.0900",
                                          "RESIDENTIAL,KESTREL,3,1,1,0,0.3000,0.2900",
                                          "TOLL-FREE,,,1,1,0,0.0000,",
                                          ""};
  const std::vector<std::string> counts =
      WithCounts({}, {.read = 7, .calls = 6, .refused = 1, .local = 3, .localNotPriced = 3, .tollFree = 1,
                      .longDistance = 1, .notPriced = 1});
  ASSERT_GE(lines.size(), calls.size() + counts.size()) << out.str();
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(calls.size())), calls);
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(counts.size()), lines.end()), counts);
  ASSERT_EQ(Run({"--calls", "log.csv", "--detail"}), cli::kQueryRowsRefused) << err.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("555-1234              2026-12-22 10:00         3 Min                        not priced: a local call: the reference files "
                      "hold the local tariff of San Diego County only\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("303-555-1234          2026-12-22 10:00         3 Min                        not priced: calls to area code 303 stay inside "
                      "your own LATA (D)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("RESIDENTIAL services for the 1 call of log.csv, cheapest first\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("(no service prices every call)"), std::string::npos) << text;
  EXPECT_NE(text.find("7 rows read, 6 calls, 1 refused\n3 local (none of them priced: the reference files hold no local "
                      "tariff for them), 1 toll-free (costing nothing), 1 long distance, 0 international, 1 not priced\n"),
            std::string::npos)
      << text;
}

}  // namespace

namespace {

// The column of line numbers holds the highest line the file's length allows: a call on
// line 1000002 of a file of a million blank lines keeps the columns of the header.
TEST_F(CallLogTest, ALineNumberOfALongLogKeepsItsColumn) {
  dir.Write("log.csv", "number,start,minutes\n" + std::string(1000000, '\n') + "303-555-1234,2026-12-22 10:00,1\n");
  ASSERT_EQ(Run({"--calls", "log.csv", "--detail"}), cli::kQueryDone) << err.str();
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_GE(lines.size(), 2u) << out.str();
  EXPECT_EQ(lines[0].find("NUMBER"), 8u) << lines[0];
  EXPECT_EQ(lines[1].find("303-555-1234"), 8u) << lines[1];
  EXPECT_EQ(lines[1].find("WREN"), lines[0].find("CHEAPEST")) << lines[0] << "\n" << lines[1];
}

// A bill may list the user's own line beside the number called: the column whose name
// says it holds the number called is read, whichever stands first; a column of any number
// is read only where none says so; the user's --columns wins over both.
TEST_F(CallLogTest, TheNumberCalledIsTheColumnThatSaysSo) {
  struct Case {
    const char* header;
    std::vector<std::string> options;
  };
  const std::vector<Case> cases = {
      {"Phone,Date,Time,Called Number,Minutes", {}},
      {"Phone Number,Date,Time,Called Number,Minutes", {}},
      {"Phone,Date,Time,To,Minutes", {}},
      {"Number,Date,Time,Dialled Number,Minutes", {}},
      {"Wireless Number,Date,Time,Number Called,Minutes", {}},
      {"Account,Date,Time,Destination,Minutes", {}},
      {"Phone,Date,Time,Number,Minutes", {"--columns", "number=number"}},
  };
  for (const Case& c : cases) {
    dir.Write("two.csv", std::string(c.header) + "\n6195550142,12/22/2026,10:00,303-555-1234,1\n");
    std::vector<std::string> args = {"--calls", "two.csv", "--detail", "--csv"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Run(args), cli::kQueryDone) << c.header << ": " << err.str();
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), 2u) << out.str();
    EXPECT_EQ(lines[1], "2,303-555-1234,12/22/2026 10:00,60,RESIDENTIAL,WREN,0.0100,2026-12-22 10:00:00") << c.header;
  }
  // Where no column says so, the one number column there is; a bill that lists the place
  // called as its Destination beside the Number is read by the number.
  dir.Write("one.csv", "Phone,Date,Time,Minutes\n303-555-1234,12/22/2026,10:00,1\n");
  ASSERT_EQ(Run({"--calls", "one.csv", "--detail", "--csv"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(Lines(out.str())[1], "2,303-555-1234,12/22/2026 10:00,60,RESIDENTIAL,WREN,0.0100,2026-12-22 10:00:00");
  dir.Write("bill.csv", "Date,Time,Number,Origination,Destination,Min,Total Charges\n"
                        "12/22/2026,10:00 AM,303-555-1234,San Diego CA,Denver CO,1,$0.00\n");
  ASSERT_EQ(Run({"--calls", "bill.csv", "--detail", "--csv"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(Lines(out.str())[1], "2,303-555-1234,12/22/2026 10:00 AM,60,RESIDENTIAL,WREN,0.0100,2026-12-22 10:00:00");
}

// A call of 0 seconds was dialled and never answered, as every phone's history and a
// bill's "Minutes 0" show: a call that costs nothing, counted as not connected, neither
// refused nor priced; below a second and above nothing it is still no length.
TEST_F(CallLogTest, CallsOfNoLengthAreNotConnectedAndCostNothing) {
  struct Case {
    const char* what;
    std::string log;
  };
  const std::vector<Case> cases = {
      {"phone history, seconds",
       "Number,Name,Date,Duration(seconds),Type\n"
       "3035551234,Ann,2026-12-22 10:00:00,0,Outgoing\n"
       "3035551234,Ann,2026-12-22 10:05:00,60,Outgoing\n"
       "3035551234,Ann,2026-12-22 11:00:00,0,Missed\n"},
      {"carrier bill, minutes", "Date,Time,Number,Minutes\n12/22/2026,10:00 AM,303-555-1234,0\n"
                                "12/22/2026,10:05 AM,303-555-1234,1\n12/22/2026,11:00 AM,303-555-1234,0.0\n"},
      {"durations", "number,start,duration\n303-555-1234,2026-12-22 10:00,0:00:00\n"
                    "303-555-1234,2026-12-22 10:05,1:00\n303-555-1234,2026-12-22 11:00,0\n"},
  };
  for (const Case& c : cases) {
    dir.Write("log.csv", c.log);
    ASSERT_EQ(Run({"--calls", "log.csv", "--csv"}), cli::kQueryDone) << c.what << ": " << err.str();
    EXPECT_EQ(err.str(), "") << c.what;
    const bool missed = c.log.find("Missed") != std::string::npos;
    const std::vector<std::string> lines = Lines(out.str());
    const std::vector<std::string> counts =
        WithCounts({}, {.read = 3, .calls = missed ? 2 : 3, .notCalls = missed ? 1 : 0,
                        .notConnected = missed ? 1 : 2, .longDistance = 1});
    ASSERT_GE(lines.size(), counts.size()) << out.str();
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(counts.size()), lines.end()), counts) << c.what;
    EXPECT_NE(out.str().find("RESIDENTIAL,WREN,1,1,1,0,0.0100,0.0000\n"), std::string::npos) << out.str();
  }
  ASSERT_EQ(Run({"--calls", "log.csv"}), cli::kQueryDone) << err.str();
  EXPECT_NE(out.str().find("\n3 rows read, 3 calls, 0 refused\n2 calls of 0 seconds, not connected: costing nothing\n"),
            std::string::npos)
      << out.str();
  dir.Write("log.csv", "number,start,seconds\n303-555-1234,2026-12-22 10:00,0.5\n303-555-1234,2026-12-22 10:00,-0\n");
  ASSERT_EQ(Run({"--calls", "log.csv"}), cli::kQueryRowsRefused);
  EXPECT_EQ(err.str(), "telo: log.csv line 2: a length of 0.5 seconds (from one second up to a week)\n"
                       "telo: log.csv line 3: a length of -0 seconds (from one second up to a week)\n"
                       "telo: all 2 rows of log.csv refused, no call priced\n");
}

// Where two columns give a call's length, its own length (seconds, or a duration) is read
// before the minutes a bill charged, and standard error says which is left aside; the
// column the user names is read whatever else stands.
TEST_F(CallLogTest, WhichLengthIsReadAndHow) {
  struct Case {
    const char* header;
    std::vector<std::string> options;
    const char* seconds;  // of each call, in the detail's column
    std::string said;
  };
  const std::string rows = "303-555-1234,2026-12-22 10:00,2,1:10\n303-555-1234,2026-12-22 10:05,3,0:40\n";
  const std::vector<Case> cases = {
      {"number,start,minutes,duration", {}, "70 40",
       "telo: log.csv: the lengths are read from duration; minutes left aside (--columns names the one to read)\n"},
      {"number,start,Minutes,Duration(seconds)", {"--columns", "minutes=Minutes"}, "120 180", ""},
      {"number,start,Billed,Dur", {"--columns", "duration=Dur"}, "70 40", ""},
  };
  for (const Case& c : cases) {
    dir.Write("log.csv", std::string(c.header) + "\n" + rows);
    std::vector<std::string> args = {"--calls", "log.csv", "--detail", "--csv"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Run(args), cli::kQueryDone) << c.header << ": " << err.str();
    EXPECT_EQ(err.str(), c.said) << c.header;
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), 3u) << out.str();
    std::vector<std::string> cells[2];
    for (int i = 0; i < 2; ++i) {
      platform::TextBuffer buffer(lines[static_cast<std::size_t>(i) + 1]);
      platform::CsvReader reader(buffer);
      platform::CsvRow row;
      ASSERT_TRUE(reader.Next(row));
      cells[i] = row.fields;
    }
    EXPECT_EQ(cells[0][3] + " " + cells[1][3], c.seconds) << c.header;
  }
}

// The closing lines count in words that fit the count.
TEST_F(CallLogTest, TheLastLinesSayOneCallOfTwoRows) {
  dir.Write("log.csv", "number,start,minutes\n303-555-1234,2026-12-22 10:00,1\nHELLO,2026-12-22 10:00,1\n");
  ASSERT_EQ(Run({"--calls", "log.csv"}), cli::kQueryRowsRefused);
  EXPECT_NE(out.str().find("\n2 rows read, 1 call, 1 refused\n"), std::string::npos) << out.str();
  EXPECT_EQ(Lines(err.str()).back(), "telo: 1 of the 2 rows of log.csv refused, the rest priced");
}

}  // namespace

namespace {

// A spreadsheet that writes semicolons between its fields writes its decimals with a comma:
// 2,5 minutes there is two and a half; in a comma-separated bill a quoted 2,5 is no length.
// A number alone in a duration column (seconds in one phone's export, minutes in another
// bill) is refused with the way to say which it is.
TEST_F(CallLogTest, DecimalCommasOfASemicolonSpreadsheetAndANumberAloneAsADuration) {
  struct Case {
    const char* log;
    std::vector<std::string> options;
    int status;
    const char* found;  // in the text, or on standard error for a refused row
  };
  const Case cases[] = {
      {"number;start;minutes\n303-555-1234;2026-12-22 10:00;2,5\n", {}, cli::kQueryDone,
       "303-555-1234          2026-12-22 10:00         2 Min, 30 Sec"},
      {"number;start;seconds\n303-555-1234;2026-12-22 10:00;90,0\n", {}, cli::kQueryDone,
       "303-555-1234          2026-12-22 10:00         1 Min, 30 Sec"},
      {"number;start;minutes\n303-555-1234;2026-12-22 10:00;2.5\n", {}, cli::kQueryDone,
       "303-555-1234          2026-12-22 10:00         2 Min, 30 Sec"},
      {"number,start,minutes\n303-555-1234,2026-12-22 10:00,\"2,5\"\n", {}, cli::kQueryRowsRefused,
       "line 2: a length of 2,5 minutes"},
      {"number,start,Duration\n303-555-1234,2026-12-22 10:00,125\n", {}, cli::kQueryRowsRefused,
       "line 2: a duration of 125 (H:MM:SS or M:SS, from one second up to a week; a number alone: give --columns "
       "seconds=Duration or minutes=Duration)"},
      {"number,start,Duration\n303-555-1234,2026-12-22 10:00,125\n", {"--columns", "seconds=Duration"},
       cli::kQueryDone, "303-555-1234          2026-12-22 10:00         2 Min, 5 Sec"},
  };
  for (const Case& c : cases) {
    dir.Write("log.csv", c.log);
    std::vector<std::string> args = {"--calls", "log.csv", "--detail"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(Run(args), c.status) << c.log << err.str();
    const std::string& where = c.status == cli::kQueryDone ? out.str() : err.str();
    EXPECT_NE(where.find(c.found), std::string::npos) << c.log << where;
  }
  // One row: one row read, one call.
  dir.Write("log.csv", "number,start,minutes\n303-555-1234,2026-12-22 10:00,1\n");
  ASSERT_EQ(Run({"--calls", "log.csv"}), cli::kQueryDone) << err.str();
  EXPECT_NE(out.str().find("\n1 row read, 1 call, 0 refused\n"), std::string::npos) << out.str();
}

}  // namespace

namespace {

// The detail CSV keeps each start as the log wrote it and gives, in its last column, the
// date and time the program read from it: an ambiguous date shows the way it was taken.
TEST_F(CallLogTest, TheStartAsReadStandsBesideTheStartAsWritten) {
  struct Case {
    std::string date, time;
    const char* order;
    const char* start;  // the start column, as written
    const char* read;
  };
  const Case cases[] = {
      {"1/4/27", "4:55 PM", "mdy", "1/4/27 4:55 PM", "2027-01-04 16:55:00"},
      {"1/4/27", "4:55 PM", "dmy", "1/4/27 4:55 PM", "2027-04-01 16:55:00"},
      {"04.01.2027", "12:30 am", "dmy", "04.01.2027 12:30 am", "2027-01-04 00:30:00"},
      {"2026-12-22", "10:00:30", "mdy", "2026-12-22 10:00:30", "2026-12-22 10:00:30"},
      {"12/22/2026", "12:00 PM", "mdy", "12/22/2026 12:00 PM", "2026-12-22 12:00:00"},
  };
  for (const Case& c : cases) {
    dir.Write("log.csv", "Number,Date,Time,Minutes\n303-555-1234," + c.date + "," + c.time + ",1\n");
    ASSERT_EQ(Run({"--calls", "log.csv", "--detail", "--csv", "--date-order", c.order}), cli::kQueryDone) << err.str();
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), 2u) << out.str();
    EXPECT_EQ(lines[0], "line,number,start,seconds,kind,cheapest,cost_usd,start_read");
    const std::string row = lines[1];
    EXPECT_EQ(row.substr(0, row.find(",60,")), std::string("2,303-555-1234,") + c.start) << row;
    EXPECT_EQ(row.substr(row.rfind(',') + 1), c.read) << row;
  }
  // A whole start column is kept byte for byte too.
  dir.Write("log.csv", "number,start,minutes\n303-555-1234,2026-12-22T10:00,1\n");
  ASSERT_EQ(Run({"--calls", "log.csv", "--detail", "--csv"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(Lines(out.str())[1], "2,303-555-1234,2026-12-22T10:00,60,RESIDENTIAL,WREN,0.0100,2026-12-22 10:00:00");
}

}  // namespace
