#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <sstream>

#include "cli/command_line_fixture.h"
#include "platform/data_folder.h"
#include "platform/files.h"
#include "refdata/zones.h"
#include "support/kit_fixture.h"
#include "support/reference_records.h"
#include "support/scoped_env.h"

namespace {

using testing_support::AreaCity;
using testing_support::CountryCity;
using testing_support::RateService;

// The first field is the key a tariff asks for: LDR stands in the header of the domestic rate
// files here, L in the country records, whose rate files name no key. The day text is quoted
// because it holds a comma, which would otherwise split it into two fields.
const char kHours[] =
    "** DAY,NIGHT\n"
    "LDR,\"8 AM to 5 PM, Monday through Friday\",other times\n"
    "L,\"8 AM to 5 PM, Monday through Friday\",other times\n"
    "** END\n";

// GoogleTest builds a new fixture for each test, so a file that one test overwrites is back to the
// contents below in the next.
class PriceQueryTest : public CommandLineTest {
 protected:
  // The base constructor has already written TLSETUP.BIN. INTERWTS.BIN, INTLRTS.BIN and CARTS.BIN
  // are left out on purpose: some tests expect the message about a missing file, and others write
  // the file themselves.
  PriceQueryTest() {
    dir.Write("ABBREV.DAT", "2\nCA,CALIFORNIA\nCO,COLORADO\n");
    dir.Write("HOUR.DAT", kHours);
    // Denver is reached by the one service; Aspen by none.
    dir.Write("AREACODE.BIN", testing_support::AreaFile({
                                  {"303", "D", "D", "DENVER", "CO", "10499", " 3974", " -7"},
                                  {"303", "D", "-", "ASPEN", "CO", "10682", " 3919", " -7"},
                                  {"303", "D", "D", "DENVER WEST", "CO", "10510", " 3975", " -7"},
                              }));
    // The header gives column 1 of a city's service marks, a first and an additional billing
    // period of 60 seconds, and the period key LDR. The row answers mark D with pairs of first and
    // additional charges in hundredths of a cent: 1200 and 1000 are 12 and 10 cents by day, 600
    // and 500 are 6 and 5 cents at night. The last pair has no period in LDR.
    dir.Write("INTERRTS.BIN", testing_support::RateFile({{"PLAIN,*", "890701, 1, 60, 60,LDR", "",
                                                          {"D, 0, 1200, 1000, 600, 500, 0, 0"}}}));
  }
  // Hides the base's Run so that a line which would start the full-screen program fails the test
  // here, instead of passing on as a bare -1.
  int Run(const std::vector<std::string>& args) {
    std::optional<int> status = RunLine(args);
    EXPECT_TRUE(status.has_value());
    return status.value_or(-1);
  }
  // Counts in `out`, not in `err`. The search is for plain text, so "303, DENVER" also counts the
  // heading of DENVER WEST.
  int Count(const std::string& text) {
    int n = 0;
    for (std::size_t at = out.str().find(text); at != std::string::npos; at = out.str().find(text, at + 1)) ++n;
    return n;
  }
};

TEST_F(PriceQueryTest, OptionsThatDoNotMakeAQuery) {
  const std::vector<std::vector<std::string>> cases = {
      {"--price"},
      {"--minutes", "3"},
      {"--price", "303", "--kind", "cheap"},
      {"--price", "303", "--minutes", "10081"},
      {"--price", "303", "--minutes", "-1"},
      {"--price", "303", "--minutes", "3x"},
      {"--price", "303", "--minutes", "0x10"},   // decimal numbers only
      {"--price", "303", "--minutes", "1e-45"},  // ... and at least a second
      {"--price", "303", "--minutes", "1e1"},
      {"--price", "303", "--minutes", "0.0166"},
      {"--price", "303", "--minutes", "+3"},
      {"--price", "303", "--minutes", " 3"},
      {"--price", "303", "--minutes", "."},
      {"--price", "303", "--minutes", "1.2.3"},
      {"--price", "303", "--minutes", "inf"},
      {"--price", "303", "--minutes", "nan"},
      {"--price", "303", "--at", "7:5"},
      {"--price", "303", "--at", "24:00"},
      {"--price", "303", "--day", "mo"},
      {"--price", "303", "--date", "2027-02-29"},
      {"--price", "303", "--date", "2027-3-20"},
      {"--price", "303", "--date", "20.03.2027"},
      {"--price", "303", "--date", "2027-03-20", "--day", "SAT"},
      {"--price", "303", "--colour"},
      {"--price", "PQRSTUV", "--kind", "residential"},  // seven digits, no area code, not local
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), cli::kQueryUsage) << args.back();
    EXPECT_EQ(out.str(), "") << args.back();
    EXPECT_EQ(err.str().find("telo: "), 0u) << args.back();
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << args.back();
  }
  EXPECT_FALSE(cli::RunCommandLine({}, now, out, err).has_value());  // the full screen starts
}

// An option beside a command that does not take it names what it goes with; a command
// that stands alone says so; whatever their order.
TEST_F(PriceQueryTest, OptionsBesideTheirCommand) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--price", "303", "--state", "CA"}, "--state goes with --tariff-export"},
      {{"--tariff-export", "PLAIN", "--csv"}, "--csv goes with --price or --calls"},
      {{"--price", "303", "--detail"}, "--detail goes with --calls"},
      {{"--calls", "log.csv", "--lengths"}, "--lengths goes with --price"},
      {{"--calls", "log.csv", "--price", "303"}, "--calls and --price ask for different things; give one"},
      {{"--csv", "--export-directory", "a.vcf"}, "--export-directory takes its FILE and --format, no other option"},
      {{"--price", "303", "--format", "csv"}, "--format goes with --export-directory or --import-directory"},
      {{"--tariff-import", "a.tariff", "--kind", "business"}, "--tariff-import takes one FILE"},
      {{"--tariff-import"}, "--tariff-import needs a FILE"},
      {{"--version", "--csv"}, "--version takes no other option"},
      {{"--price", "303", "--csv", "extra"}, "unknown option extra"},
      // A range that is no range of lengths says what it must be, not that it is unknown.
      {{"--price", "303", "--lengths", "0-70"},
       "--lengths takes a range of whole minutes A-B, A from 1, B up to 600 and not below A, not 0-70"},
      {{"--price", "303", "--lengths", "8-5", "--csv"},
       "--lengths takes a range of whole minutes A-B, A from 1, B up to 600 and not below A, not 8-5"},
      {{"--price", "303", "--lengths", "3-"}, "unknown option 3-"},
  };
  for (const auto& [args, says] : cases) {
    EXPECT_EQ(Run(args), cli::kQueryUsage) << says;
    EXPECT_EQ(err.str(), "telo: " + says + " (telo --help lists the options)\n");
  }
  // The tariff options read as the others, in any order and with "=".
  EXPECT_EQ(Run({"--kind=business", "--tariff-export", "PLAIN"}), cli::kQueryMissingFile);
  EXPECT_EQ(err.str(), "telo: INTERWTS.BIN is missing from " + platform::CurrentFolderName() + " and from " + platform::DataFolder() + "\n");
  EXPECT_EQ(Run({"--tariff-export=PLAIN"}), cli::kQueryDone) << err.str();
  EXPECT_NE(out.str().find("PLAIN"), std::string::npos) << out.str();
}

TEST_F(PriceQueryTest, MinutesAsAPersonWritesThem) {
  // The accepted side of the limits: 0.0167 minutes is 1.002 seconds, just over the least length,
  // and 10080 is exactly a week. A digit may be missing on one side of the point, though not on
  // both.
  for (const char* minutes : {".5", "3.", "0.0167", "10080"}) {
    EXPECT_EQ(Run({"--price", "303", "--minutes", minutes}), cli::kQueryDone) << minutes << ": " << err.str();
  }
}

TEST_F(PriceQueryTest, EveryCityThatAServiceReachesOrTheOneAskedFor) {
  ASSERT_EQ(Run({"--price=303", "--minutes=2"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(Count("Calling to   303, DENVER"), 2);  // Denver and Denver West; not Aspen
  EXPECT_EQ(Count("ASPEN"), 0);
  // By day: 12 cents, then 10; the cent sign as the locale takes it.
  const struct {
    const char* locale;
    const char* row;
  } locales[] = {
      {"C.UTF-8", "  PLAIN                      DAY               12.0 ¢     10.0 ¢     22.0 ¢ *"},
      {"C", "  PLAIN                      DAY               12.0 c     10.0 c     22.0 c *"},
      {"POSIX", "  PLAIN                      DAY               12.0 c     10.0 c     22.0 c *"},
  };
  for (const auto& l : locales) {
    testing_support::ScopedEnv locale("LC_ALL", l.locale);
    ASSERT_EQ(Run({"--price=303", "--minutes=2"}), cli::kQueryDone) << err.str();
    EXPECT_NE(out.str().find(l.row), std::string::npos) << l.locale << "\n" << out.str();
    if (std::string(l.locale) != "C.UTF-8") {
      const std::string text = out.str();
      EXPECT_EQ(std::count_if(text.begin(), text.end(), [](unsigned char c) { return c >= 0x80; }), 0) << l.locale;
    }
  }
  ASSERT_EQ(Run({"--price", "303", "--city", "denver w"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(Count("Calling to"), 1);
  EXPECT_EQ(Count("DENVER WEST"), 1);
  EXPECT_EQ(Run({"--price", "303", "--city", "ASPEN"}), cli::kQueryNotPriced);
  EXPECT_EQ(Run({"--price", "303", "--city", "BOULDER"}), cli::kQueryUnknownPlace);
  EXPECT_NE(err.str().find("(cities: DENVER, ASPEN, DENVER WEST)"), std::string::npos) << err.str();
}

// Rate files that no tariff could mean: billing periods of a thousandth of a second or
// less, a negative rate, $20,000 a minute. Each such service is not available, never
// ranked above a sound one and never priced as inf or a negative sum; and a week's call
// is priced at once, not one billing period after another.
TEST_F(PriceQueryTest, DamagedServicesAreNotAvailableAndCostNoTime) {
  // The services share column 1 and row key D, so each would be offered for DENVER WEST if its
  // figures were sound. PLAIN is the control: it must still be priced and ranked first.
  dir.Write("INTERRTS.BIN",
            testing_support::RateFile({{"TINY,*", "890701, 1, 60, 0.001,LDR", "", {"D, 0, 1200, 1000, 600, 500"}},
                                       {"NOUGHT,*", "890701, 1, 60, 1e-30,LDR", "", {"D, 0, 1200, 1000, 600, 500"}},
                                       {"MINUS,*", "890701, 1, 60, 60,LDR", "", {"D, 0, 1200, -1000, 600, 500"}},
                                       {"DEAR,*", "890701, 1, 60, 60,LDR", "", {"D, 0, 1200, 200000000, 600, 5"}},
                                       {"PLAIN,*", "890701, 1, 60, 60,LDR", "", {"D, 0, 1200, 1000, 600, 500"}}}));
  // A week is 604,800 seconds, or 604,800,000 billing periods of 0.001 second, and for 1e-30 a
  // loop would not end in practice. The steady clock keeps a change of the system time out of the
  // measurement.
  const auto begun = std::chrono::steady_clock::now();
  ASSERT_EQ(Run({"--price", "303", "--city", "DENVER WEST", "--minutes", "10080", "--csv"}), cli::kQueryDone)
      << err.str();
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(2));
  const std::string csv = out.str();
  EXPECT_NE(csv.find("\"303, DENVER WEST, COLORADO\",PLAIN,1,1,"), std::string::npos) << csv;
  // The damaged services are still listed by name; they are marked, not dropped.
  for (const char* name : {"TINY", "NOUGHT", "MINUS", "DEAR"})
    EXPECT_NE(csv.find(std::string(",") + name + ",") , std::string::npos) << name;
  // A 0 under "available", then six empty fields from period to cost_usd. One city was asked for,
  // so four services give four such rows.
  EXPECT_EQ(Count(",0,,,,,,,"), 4) << csv;  // the four damaged: not available
  EXPECT_EQ(csv.find("inf"), std::string::npos) << csv;
  // A negative amount would follow a comma at once, which is what this looks for.
  EXPECT_EQ(csv.find(",-"), std::string::npos) << csv;
}

TEST_F(PriceQueryTest, CsvRowsForASpreadsheet) {
  // call_usd prices the whole call in the row's own period: 12 + 2 x 10 = 32 cents for DAY, 6 + 2
  // x 5 = 16 for NIGHT. cost_usd is the real call, 12 + 5 + 5 = 22 cents, the same on both rows,
  // and "crosses" is 1 because the call runs past 5 PM.
  ASSERT_EQ(Run({"--price", "303", "--city", "DENVER W", "--csv", "--at", "16:59", "--day", "FRI", "--minutes", "3"}),
            cli::kQueryDone)
      << err.str();
  // 12 cents at 4:59 PM, then two minutes at the night rate of 5 cents.
  EXPECT_EQ(out.str(),
            "place,service,rank,available,period,applies,first_usd,additional_usd,call_usd,cost_usd,crosses,time_there\n"
            "\"303, DENVER WEST, COLORADO\",PLAIN,1,1,DAY,1,0.1200,0.1000,0.3200,0.2200,1,17:59\n"
            "\"303, DENVER WEST, COLORADO\",PLAIN,1,1,NIGHT,0,0.0600,0.0500,0.1600,0.2200,1,17:59\n");
}

// The caller's clock is the setup's place's, San Diego's; here the machine is kept on it too.
TEST_F(PriceQueryTest, TheTimeThereWhenTheCallStarts) {
  testing_support::ScopedEnv tz("TZ", "America/Los_Angeles");
  // Each line holds a record number, code, city and zone. Country records start at 2, since the
  // first record of INTLCODE.BIN holds the count. DENVER, record 1, is left out so that the
  // fallback to the offset in AREACODE.BIN can be tested below.
  dir.Write("ZONES.DAT",
            "** AREACODE.BIN\n3,303,\"DENVER WEST\",America/Denver\n"
            "** INTLCODE.BIN\n2,44,\"20 (LONDON)\",Europe/London\n** END\n");
  dir.Write("INTLCODE.BIN", testing_support::CountryFile("1", {{"44", "A", "20 (LONDON)", "5", "L", "UNITED KINGDOM"}}));
  dir.Write("INTLRTS.BIN", testing_support::RateFile({{"WIDE,*", "890701, 1, 60, 60", "",
                                                         {"A, 0, 9000, 6000, 5000, 4000, 0, 0"}}}));
  struct Case {
    std::vector<std::string> args;
    const char* line;
  };
  // In March 2027 the United States moves its clocks on the 14th and Britain on the 28th, so on
  // the 20th London is 7 hours ahead instead of 8. The 20:30 case passes midnight: 28:30 is shown
  // as 04:30. On the 14th, 01:30 in San Diego is 09:30 UTC, half an hour after Denver's change.
  const Case cases[] = {
      {{"--price", "011 44", "--date", "2027-03-20", "--at", "10:00"}, "17:00 (7 hours later)"},
      {{"--price", "011 44", "--date", "2027-07-15", "--at", "10:00"}, "18:00 (8 hours later)"},
      {{"--price", "011 44", "--date", "2027-07-15", "--at", "20:30"}, "04:30 (8 hours later)"},
      // Denver has moved its clock at 2 am, San Diego not yet at 1:30.
      {{"--price", "303", "--city", "DENVER W", "--date", "2027-03-14", "--at", "01:30"}, "03:30 (2 hours later)"},
      {{"--price", "303", "--city", "DENVER W", "--date", "2027-03-14", "--at", "04:00"}, "05:00 (1 hour later)"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Run(c.args), cli::kQueryDone) << err.str();
    EXPECT_EQ(Count(std::string("Time there at the start of the call: ") + c.line + "\n"), 1) << out.str();
  }
  // No zone for DENVER in the file: an hour later, as AREACODE.BIN says, where DENVER WEST's
  // zone knows that Denver has moved its clock.
  ASSERT_EQ(Run({"--price", "303", "--city", "DENVER", "--date", "2027-03-14", "--at", "01:30"}), cli::kQueryDone);
  // "DENVER" matches both cities, so one run shows both ways of finding the time: -7 against -8
  // gives 02:30 here, and the zone gives 03:30 for DENVER WEST.
  EXPECT_EQ(Count("Calling to   303, DENVER, COLORADO\nTime there at the start of the call: 02:30 (1 hour later)\n"),
            1)
      << out.str();
  EXPECT_EQ(Count("DENVER WEST, COLORADO\nTime there at the start of the call: 03:30 (2 hours later)\n"), 1)
      << out.str();
  // --date names the day of the week: 20 March 2027 is a Saturday.
  ASSERT_EQ(Run({"--price", "011 44", "--date", "2027-03-20", "--at", "10:00"}), cli::kQueryDone);
  // The date replaces the fixture's Tuesday, and 3 minutes is the length used when --minutes is
  // absent.
  EXPECT_EQ(out.str().find("INTERNATIONAL services for a 3 Min call at 10:00 am on Saturday"), 0u) << out.str();
  ASSERT_EQ(Run({"--price", "011 44", "--date", "2027-03-20", "--at", "10:00", "--csv"}), cli::kQueryDone);
  EXPECT_NE(out.str().find(",crosses,time_there\n"), std::string::npos);
  // time_there is the last column, so the line break after 17:00 ties the match to it.
  EXPECT_NE(out.str().find(",17:00\n"), std::string::npos) << out.str();
  // Now: the moment the machine's clock gives, whatever its date.
  now.instant = 1816063200;  // 2027-07-21 06:00 Greenwich time
  // The instant and this offset change while the other fields of `now` still say 10:30 in
  // December. 06:00 UTC is 23:00 in San Diego and 07:00 in London in summer, so a time taken from
  // the old fields would show.
  now.utcOffsetSeconds = -7 * 3600;
  ASSERT_EQ(Run({"--price", "011 44"}), cli::kQueryDone);
  EXPECT_EQ(Count("Time there at the start of the call: 07:00 (8 hours later)\n"), 1) << out.str();
}

// A ZONES.DAT that cannot be read is named in one line, and the clock there falls back to
// the stored offset; one larger than the other reference text files is read all the same.
TEST_F(PriceQueryTest, AZoneFileThatIsNotReadIsNamed) {
  testing_support::ScopedEnv tz("TZ", "America/Los_Angeles");
  const std::string zones = "** AREACODE.BIN\n3,303,\"DENVER WEST\",America/Denver\n** END\n";
  const std::vector<std::string> query = {"--price", "303", "--city", "DENVER W", "--date", "2027-03-14",
                                          "--at", "01:30"};
  const char kByZone[] = "Time there at the start of the call: 03:30 (2 hours later)\n";
  const char kByOffset[] = "Time there at the start of the call: 02:30 (1 hour later)\n";
  dir.Write("ZONES.DAT", zones);
  ASSERT_EQ(truncate("ZONES.DAT", refdata::kMaxZoneFileBytes + 1), 0);
  ASSERT_EQ(Run(query), cli::kQueryDone);
  EXPECT_EQ(Count(kByOffset), 1) << out.str();
  EXPECT_EQ(err.str(), "telo: ZONES.DAT: larger than any reference text file; the clocks there are those of "
                       "the record files' offsets\n");

  dir.Write("ZONES.DAT", zones);
  ASSERT_EQ(truncate("ZONES.DAT", platform::kMaxTextFileBytes + 4096), 0);
  ASSERT_EQ(Run(query), cli::kQueryDone);
  EXPECT_EQ(Count(kByZone), 1) << out.str();
  EXPECT_EQ(err.str(), "");

  ASSERT_EQ(unlink("ZONES.DAT"), 0);
  ASSERT_EQ(Run(query), cli::kQueryDone);  // a missing file is no damage: the offsets serve
  EXPECT_EQ(Count(kByOffset), 1) << out.str();
  EXPECT_EQ(err.str(), "");

  ASSERT_EQ(mkfifo("ZONES.DAT", 0644), 0);
  ASSERT_EQ(Run(query), cli::kQueryDone);
  EXPECT_EQ(Count(kByOffset), 1) << out.str();
  const std::string said = err.str();
  EXPECT_EQ(said.rfind("telo: ZONES.DAT", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// A place typed by hand (no AREACODE.BIN at setup: no state abbreviation, no LATA letter)
// keeps the zone it answered, Central, on a machine kept on Greenwich time.
TEST_F(PriceQueryTest, AHandTypedPlaceHasTheZoneItAnswered) {
  testing_support::ScopedEnv tz("TZ", "UTC");
  std::string typed;
  for (const char* v : {"PAT", "3125551234", "CHICAGO", "", "", "US", " 87.63", " 41.88", "-6", "", " 7", " 0", " 0",
                        "", "", " 8191"})
    typed += testing_support::Pad(v, 30);
  dir.Write("TLSETUP.BIN", typed);
  dir.Write("ZONES.DAT", "** INTLCODE.BIN\n2,44,\"20 (LONDON)\",Europe/London\n** END\n");
  dir.Write("INTLCODE.BIN", testing_support::CountryFile("1", {{"44", "A", "20 (LONDON)", "5", "L", "UNITED KINGDOM"}}));
  dir.Write("INTLRTS.BIN", testing_support::RateFile({{"WIDE,*", "890701, 1, 60, 60", "",
                                                         {"A, 0, 9000, 6000, 5000, 4000, 0, 0"}}}));
  // 20 March 2027: Chicago on daylight time (UTC-5), London not yet (UTC).
  ASSERT_EQ(Run({"--price", "011 44", "--date", "2027-03-20", "--at", "10:00"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(Count("Time there at the start of the call: 15:00 (5 hours later)\n"), 1) << out.str();
}

// A length typed in decimal minutes is shown to the whole second, as every length of a
// call is, in each answer that names it.
TEST_F(PriceQueryTest, ALengthInDecimalMinutesIsShownInWholeSeconds) {
  struct Case { const char* minutes; const char* length; };
  const Case cases[] = {
      {"3.0833", "3 Min, 5 Sec"},  // 184.998 seconds
      {"0.0167", "1 Sec"},
      {"2.5", "2 Min, 30 Sec"},
      {"1.9999", "2 Min"},
      {"10080", "7 Day"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> base = {"--price", "303", "--city", "DENVER", "--minutes", c.minutes, "--date",
                                           "2026-12-22", "--at", "10:30"};
    ASSERT_EQ(Run(base), cli::kQueryDone) << err.str();
    EXPECT_EQ(out.str().rfind(std::string("RESIDENTIAL services for a ") + c.length + " call at 10:30 am on Tuesday", 0),
              0u)
        << out.str();
    std::vector<std::string> when = base;
    when.push_back("--when");
    ASSERT_EQ(Run(when), cli::kQueryDone) << err.str();
    EXPECT_EQ(out.str().rfind(std::string("When to call: a ") + c.length + " call by each", 0), 0u) << out.str();
  }
}

// A machine kept on Greenwich time: now, and which period it is, are San Diego's.
TEST_F(PriceQueryTest, NowIsOnTheClockOfTheCallersPlace) {
  testing_support::ScopedEnv tz("TZ", "UTC");
  struct Case { std::int64_t instant; const char* firstLine; };
  // Both instants are 18:19 UTC, which is 10:19 in San Diego in winter and 11:19 in summer. Read
  // as UTC they would fall after 5 PM, in the night period.
  const Case cases[] = {
      {1800037140, "RESIDENTIAL services for a 3 Min call at 10:19 am on Friday, cheapest first"},    // 15 Jan 2027 18:19 UTC
      {1815675540, "RESIDENTIAL services for a 3 Min call at 11:19 am on Thursday, cheapest first"},  // 15 Jul 2027 18:19 UTC
  };
  for (const Case& c : cases) {
    // Reset first, so that the fixture's date, time and offset cannot supply the answer; the
    // instant is then the one value set.
    now = platform::DateTime{};
    now.instant = c.instant;
    ASSERT_EQ(Run({"--price", "303", "--city", "DENVER"}), cli::kQueryDone) << err.str();
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), c.firstLine) << out.str();
    // Two matches, as "DENVER" also finds DENVER WEST. The star shows that DAY applies, and 32
    // cents is 12 + 2 x 10.
    EXPECT_EQ(Count("  DAY               12.0 \u00a2     10.0 \u00a2     32.0 \u00a2 *\n"), 2) << out.str();
  }
}

// PLAIN to Denver, an hour ahead, for ten minutes: $1.02 by day (8 to 5 on weekdays), $0.51
// at other times.
TEST_F(PriceQueryTest, WhenToCallTheCheapestHourAndTheCheapestAwakeHour) {
  ASSERT_EQ(Run({"--price", "303", "--city", "DENVER", "--when", "--minutes", "10", "--date", "2026-12-22", "--at",
                 "10:30", "--awake", "7-9"}),
            cli::kQueryDone)
      << err.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("from 2026-12-22 10:30 am on your clock"), std::string::npos) << text;
  EXPECT_NE(text.find("Now, Tue 10:30 am (11:30 am there): PLAIN $1.02\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Cheapest hour, Tue 5:00 pm (6:00 pm there): PLAIN $0.51, saves $0.51\n"),
            std::string::npos)
      << text;
  // Awake from 7 to 9 there: 6 and 7 am here, still at night rates.
  EXPECT_NE(text.find("Cheapest awake hour, Wed 6:00 am (7:00 am there): PLAIN $0.51, saves $0.51\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("night there (9 am to 7 am)"), std::string::npos) << text;
  // A grid for each place: DENVER and DENVER WEST.
  EXPECT_EQ(Count("\nMon "), 2);
  EXPECT_EQ(Count("\nSun "), 2);

  // One row per service and hour of the week, the header first.
  ASSERT_EQ(Run({"--price", "303", "--city", "DENVER", "--when", "--csv", "--date", "2026-12-22", "--at", "10:30"}),
            cli::kQueryDone);
  EXPECT_EQ(Count("\n"), 1 + 2 * 168);
  EXPECT_NE(out.str().find("\"303, DENVER, COLORADO\",PLAIN,2026-12-22,Tue,17,0.1600,NIGHT,0,18:00,1\n"), std::string::npos)
      << out.str();

  for (const std::vector<std::string>& refused :
       {std::vector<std::string>{"--price", "303", "--when", "--awake", "9-9"},
        {"--price", "303", "--when", "--awake", "8-25"},
        {"--price", "303", "--when", "--lengths"},
        {"--price", "303", "--when", "--day", "mon"}}) {
    EXPECT_EQ(Run(refused), cli::kQueryUsage) << refused.back();
  }
}

TEST_F(PriceQueryTest, PeriodThatCannotBeReadIsNamedNotGuessed) {
  // "Mon-Fri 8am-5pm" is read; "when it suits us" is not.
  dir.Write("HOUR.DAT", "** DAY,NIGHT\nLDR,Mon-Fri 8am-5pm,when it suits us\n** END\n");
  ASSERT_EQ(Run({"--price", "303", "--city", "DENVER W", "--at", "10:00", "--day", "THU"}), cli::kQueryDone)
      << err.str();
  // The unreadable text is reported in `err`, yet the query still succeeds: the rates themselves
  // are known.
  EXPECT_EQ(err.str(), "telo: HOUR.DAT key LDR: cannot tell when NIGHT applies from \"when it suits us\"\n");
  EXPECT_NE(out.str().find("period unknown"), std::string::npos) << out.str();
  // The first star in the output must be the one that opens the note "* marks"; a star on a
  // period's row would come before it.
  EXPECT_EQ(out.str().find("*"), out.str().find("* marks")) << "no period is marked as applying\n" << out.str();
  ASSERT_EQ(Run({"--price", "303", "--city", "DENVER W", "--csv", "--at", "10:00", "--day", "THU"}), cli::kQueryDone);
  // "applies", cost_usd and "crosses" are empty even for DAY, whose own text can be read, while
  // the rates and the 0.3200 for a call wholly in that period remain.
  EXPECT_NE(out.str().find(",PLAIN,1,1,DAY,,0.1200,0.1000,0.3200,,,"), std::string::npos) << out.str();

  // Read, a Thursday at 10:00 is in the day, not the last period.
  dir.Write("HOUR.DAT", "** DAY,NIGHT\nLDR,Mon-Fri 8am-5pm,all other times\n** END\n");
  ASSERT_EQ(Run({"--price", "303", "--city", "DENVER W", "--csv", "--at", "10:00", "--day", "THU"}), cli::kQueryDone);
  // Run cleared the earlier message, so an empty `err` shows that both period texts were
  // understood.
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find(",PLAIN,1,1,DAY,1,"), std::string::npos) << out.str();
}

TEST_F(PriceQueryTest, CountryByTheBeginningOfItsName) {
  dir.Write("INTLCODE.BIN", testing_support::CountryFile("2", {{"33", "A", "PARIS", "6", "L", "FRANCE"},
                                                               {"34", "A", "MADRID", "6", "L", "SPAIN"}}));
  dir.Write("INTLRTS.BIN", testing_support::RateFile({{"WIDE,*", "890701, 1, 60, 60", "",
                                                         {"A, 0, 9000, 6000, 5000, 4000, 0, 0"}}}));
  ASSERT_EQ(Run({"--price", "fra", "--kind", "international"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(Count("Calling to   011 + 33(FRANCE) + PARIS + Local Number"), 1);
  EXPECT_EQ(Count("MADRID"), 0);
  // The prefix 011 makes the query international without --kind. The 91 begins no city code in the
  // file, so the country's one city is still listed.
  ASSERT_EQ(Run({"--price", "011-34-91"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(out.str().find("INTERNATIONAL services"), 0u);
  EXPECT_EQ(Count("SPAIN"), 1);
  EXPECT_EQ(Run({"--price", "ITALY", "--kind", "international"}), cli::kQueryUnknownPlace);
  EXPECT_EQ(Run({"--price", "011 9999"}), cli::kQueryUnknownPlace);
  // The digits after 011 are reported together as the country code, not cut down to a shorter one.
  EXPECT_EQ(err.str(), "telo: country code 9999 is not in INTLCODE.BIN\n");
}

// A North American number is no call abroad, whatever kind is asked for: its digits are
// never read as a country code ((303) 555-0142 is not Greece's 30), and the refusal names
// the kind that prices it. The trunk "(0)" of a number abroad is not dialled from here.
TEST_F(PriceQueryTest, ANorthAmericanNumberIsNoCallAbroad) {
  dir.Write("INTLCODE.BIN", testing_support::CountryFile("2", {{"30", "A", "21 (ATHENS)", "5", "L", "GREECE"},
                                                               {"44", "A", "20 (LONDON)", "5", "L", "UNITED KINGDOM"}}));
  dir.Write("INTLRTS.BIN", testing_support::RateFile({{"WIDE,*", "890701, 1, 60, 60", "",
                                                         {"A, 0, 9000, 6000, 5000, 4000, 0, 0"}}}));
  const std::string kind = " is a North American number, not a call abroad: give --kind residential or business, "
                           "or no --kind\n";
  for (const char* number : {"(303) 555-0142", "+1 303 555 1234", "011 1 303 555 1234", "1-303-555-1234",
                             "303.555.1234 x5", "+1 303"}) {
    EXPECT_EQ(Run({"--price", number, "--kind", "international"}), cli::kQueryUsage) << number;
    EXPECT_EQ(out.str(), "") << number;
    EXPECT_NE(err.str().find(std::string("telo: ") + number + kind), std::string::npos) << number << ": " << err.str();
    EXPECT_EQ(err.str().find("GREECE"), std::string::npos) << err.str();
  }
  // A county number from the county is priced by the local tariff.
  EXPECT_EQ(Run({"--price", "619-420-1234", "--kind", "international"}), cli::kQueryUsage);
  EXPECT_EQ(err.str(), "telo: 619-420-1234 is a North American number, not a call abroad: give --kind local, "
                       "or no --kind\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--price", "+44 (0) 20 7946 0000"},
        {"--price", "44 (0) 20 7946 0000", "--kind", "international"}}) {
    ASSERT_EQ(Run(args), cli::kQueryDone) << args[1] << ": " << err.str();
    EXPECT_EQ(Count("Calling to   011 + 44(UNITED KINGDOM) + 20 (LONDON) + Local Number"), 1) << out.str();
  }
}

// The main menu refuses international calls from these area codes; the command line too.
TEST_F(PriceQueryTest, NoInternationalPricesForCallersInAlaskaHawaiiAndTheCaribbean) {
  dir.Write("INTLCODE.BIN", testing_support::CountryFile("1", {{"44", "A", "20 (LONDON)", "5", "L", "UNITED KINGDOM"}}));
  dir.Write("INTLRTS.BIN", testing_support::RateFile({{"WIDE,*", "890701, 1, 60, 60", "",
                                                         {"A, 0, 9000, 6000, 5000, 4000, 0, 0"}}}));
  for (const char* area : {"808", "809", "907"}) {
    std::string setup = testing_support::SanDiegoSetup();
    // The three characters from offset 30 of the setup are the caller's area code. The replacement
    // has the same length, so the fields after it stay in place.
    setup.replace(30, 3, area);
    dir.Write("TLSETUP.BIN", setup);
    EXPECT_EQ(Run({"--price", "011 44"}), cli::kQueryNotPriced) << area;
    EXPECT_EQ(out.str(), "") << area;
    EXPECT_NE(err.str().find("International data not available for calls from this area code."), std::string::npos)
        << area << ": " << err.str();
  }
  // With the San Diego setup back and the other files untouched, the same query succeeds, so the
  // refusals came from the area code alone.
  dir.Write("TLSETUP.BIN", testing_support::SanDiegoSetup());
  EXPECT_EQ(Run({"--price", "011 44"}), cli::kQueryDone) << err.str();
}

// The delivered country records put the city code before the city's name: "1 (PARIS)".
// Mexico's cities stand under its country code 52, each led by its city code: a city is
// asked for by its name or its city code, and 844 alone stays the toll-free code.
TEST_F(PriceQueryTest, MexicanCityByItsNameOrItsCityCode) {
  dir.Write("ABBREV.DAT", "3\nCA,CALIFORNIA\nCO,COLORADO\nMX,MEXICO\n");
  dir.Write("AREACODE.BIN", testing_support::AreaFile({
                                {" 52", "A", "D", "664 (TIJUANA)", "MX", "11703", " 3253", " -8", "MX"},
                                {" 52", "B", "D", "844 (SALTILLO)", "MX", "10100", " 2542", " -6", "MX"},
                                {"303", "D", "D", "DENVER", "CO", "10499", " 3974", " -7"},
                            }));
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"SALTILLO", {"844 (SALTILLO)"}},
      {"salt", {"844 (SALTILLO)"}},
      {"844", {"844 (SALTILLO)"}},
      {"", {"664 (TIJUANA)", "844 (SALTILLO)"}},
  };
  for (const auto& [asked, cities] : cases) {
    std::vector<std::string> args = {"--price", "52"};
    if (!asked.empty()) args.insert(args.end(), {"--city", asked});
    ASSERT_EQ(Run(args), cli::kQueryDone) << asked << ": " << err.str();
    EXPECT_EQ(Count("Calling to   52, "), static_cast<int>(cities.size())) << asked;
    for (const std::string& city : cities) EXPECT_EQ(Count("Calling to   52, " + city + ", MEXICO"), 1) << asked;
  }
  EXPECT_EQ(Run({"--price", "52", "--city", "MONTERREY"}), cli::kQueryUnknownPlace);
  EXPECT_NE(err.str().find("(cities: 664 (TIJUANA), 844 (SALTILLO))"), std::string::npos) << err.str();
  Run({"--price", "844"});
  EXPECT_EQ(Count("SALTILLO"), 0);
}

// The delivered country records put the city code before the city's name: "1 (PARIS)".
TEST_F(PriceQueryTest, CityOfACountryByItsNameOrItsCode) {
  dir.Write("INTLCODE.BIN", testing_support::CountryFile("3", {{"33", "A", "1 (PARIS)", "6", "L", "FRANCE"},
                                                               {"33", "A", "4 (LYON)", "6", "L", "FRANCE"},
                                                               {"33", "A", "1 (MONTREUIL)", "6", "L", "FRANCE"}}));
  dir.Write("INTLRTS.BIN", testing_support::RateFile({{"WIDE,*", "890701, 1, 60, 60", "",
                                                         {"A, 0, 9000, 6000, 5000, 4000, 0, 0"}}}));
  // The text asked for may begin the name inside the brackets or the whole "code (NAME)" text. "1
  // (" therefore finds both cities with code 1 but not LYON.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"par", {"1 (PARIS)"}},
      {"Lyon", {"4 (LYON)"}},
      {"1 (", {"1 (PARIS)", "1 (MONTREUIL)"}},
  };
  for (const auto& [asked, cities] : cases) {
    ASSERT_EQ(Run({"--price", "fra", "--kind", "international", "--city", asked}), cli::kQueryDone)
        << asked << ": " << err.str();
    // The total guards against extra cities; the loop after it checks that the expected ones are
    // there, once each.
    EXPECT_EQ(Count("Calling to   011 + 33(FRANCE) + "), static_cast<int>(cities.size())) << asked;
    for (const std::string& city : cities)
      EXPECT_EQ(Count("+ " + city + " + Local Number"), 1) << asked << " " << city;
  }
  EXPECT_EQ(Run({"--price", "fra", "--kind", "international", "--city", "nice"}), cli::kQueryUnknownPlace);
}

TEST_F(PriceQueryTest, HelpWhereverItStands) {
  // The last two lines would be usage errors without the help option, so help has to be noticed
  // before the other options are judged. Area code 212 is not in the folder's files either.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"--price", "212", "--help"}, {"--bogus", "-h"}, {"--price", "303", "--minutes", "x", "--help"}}) {
    EXPECT_EQ(Run(args), cli::kQueryDone) << args.back();
    // rfind with position 0 looks at the start of the text and nowhere else.
    EXPECT_EQ(out.str().rfind("Usage: telo", 0), 0u) << out.str();
    EXPECT_EQ(err.str(), "");
  }
}

TEST_F(PriceQueryTest, TollFreeNumbersCostTheCallerNothing) {
  for (const char* number : {"1-800-FLOWERS", "888 555 0100", "(877) 555-0100", "866-555-0100", "855 555 0100",
                             "1 844 555 0100", "833-555-0100"}) {
    ASSERT_EQ(Run({"--price", number}), cli::kQueryDone) << number << ": " << err.str();
    EXPECT_EQ(Count("\n"), 1) << out.str();
    EXPECT_NE(out.str().find("is a toll-free number"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("costs you nothing"), std::string::npos) << out.str();
  }
  // A toll-free code alone is answered as its numbers are, not as a code the files lack.
  for (const char* code : {"844", "800", "866"}) {
    ASSERT_EQ(Run({"--price", code}), cli::kQueryDone) << code << ": " << err.str();
    EXPECT_EQ(out.str(), std::string(code) + " is a toll-free code: calls to its numbers cost you nothing.\n");
  }
  // Not toll-free: an area code that the files lack is still refused.
  EXPECT_EQ(Run({"--price", "1-811-555-0100"}), cli::kQueryUnknownPlace);
}

// A whole number is priced as the town its prefix names in PFIXNANP.DAT (records 1
// DENVER, 2 ASPEN, 3 DENVER WEST); a prefix the file does not list, a number without its
// prefix and a city asked for by name are priced as before, and so is a prefix whose
// record is none of its code's cities (a file made for another AREACODE.BIN).
TEST_F(PriceQueryTest, WholeNumberIsPricedAsTheTownOfItsPrefix) {
  dir.Write("PFIXNANP.DAT", "303,555,3\n303,556,2\n303,557,4\n720,555,1\n");
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{"--price", "303-555-1234"}, {"DENVER WEST"}},
      {{"--price", "1 (303) 555-1234"}, {"DENVER WEST"}},
      {{"--price", "3035550000"}, {"DENVER WEST"}},
      {{"--price", "303-558-1234"}, {"DENVER", "DENVER WEST"}},  // not listed
      {{"--price", "303-557-1234"}, {"DENVER", "DENVER WEST"}},  // record 4 is none of 303's cities
      {{"--price", "303"}, {"DENVER", "DENVER WEST"}},
      {{"--price", "303-555-1234", "--city", "DENVER"}, {"DENVER", "DENVER WEST"}},  // the name asked wins
  };
  for (const auto& [args, cities] : cases) {
    ASSERT_EQ(Run(args), cli::kQueryDone) << args[1] << ": " << err.str();
    EXPECT_EQ(Count("Calling to   303, "), static_cast<int>(cities.size())) << args[1] << "\n" << out.str();
    for (const std::string& city : cities)
      EXPECT_EQ(Count("Calling to   303, " + city + ", COLORADO\n"), 1) << args[1] << " " << city;
    EXPECT_EQ(err.str(), "") << args[1];
  }
  // Aspen is the town of 303-556, and no service reaches it: not Denver in its place.
  EXPECT_EQ(Run({"--price", "303-556-1234"}), cli::kQueryNotPriced);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("prices calls to 303-556-1234"), std::string::npos) << err.str();
}

// A town of the caller's own LATA is named in the refusal, as the city asked for by name
// is, rather than the area code's cities of other LATAs being priced in its place.
TEST_F(PriceQueryTest, ATownOfTheCallersOwnLataIsNamed) {
  dir.Write("AREACODE.BIN", testing_support::AreaFile({
                                {"760", "I", "D", "VICTORVILLE", "CA", "11729", " 3454", " -8"},
                                {"760", "H", "D", "ENCINITAS", "CA", "11729", " 3304", " -8"},
                            }));
  dir.Write("CARTS.BIN", testing_support::RateFile({{"PLAIN,*", "890701, 1, 60, 60,LDR", "",
                                                     {"D, 0, 1200, 1000, 600, 500, 0, 0"}}}));
  dir.Write("PFIXNANP.DAT", "760,436,2\n");
  // The caller is in the county: the refusal says how the local tariff is asked for.
  const std::string refusal = "telo: calls to ENCINITAS stay inside your own LATA (H); they are not long-distance "
                              "calls; the local tariff prices a whole number of the county, or --kind local a prefix\n";
  // A whole number of it is a local call, which these files cannot price.
  EXPECT_EQ(Run({"--price", "760-436-1234"}), cli::kQueryMissingFile);
  EXPECT_EQ(err.str().rfind("telo: 760-436-1234 is a local call, but PFIX619.DAT is missing from ", 0), 0u) << err.str();
  EXPECT_EQ(Run({"--price", "760", "--city", "ENCINITAS"}), cli::kQueryNotPriced);
  EXPECT_EQ(err.str(), refusal);
  ASSERT_EQ(Run({"--price", "760-245-1234"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(Count("Calling to   760, VICTORVILLE, CALIFORNIA\n"), 1) << out.str();
}

// A PFIXNANP.DAT that cannot be read, or one line of it damaged, is named in one line; the
// number is priced as its area code's cities.
TEST_F(PriceQueryTest, APrefixFileThatIsNotReadIsNamed) {
  const struct {
    const char* contents;  // nullptr: a folder in its place
    const char* said;
  } cases[] = {
      {"303,555,3\n303,55,2\n",
       "telo: PFIXNANP.DAT line 2: not an area code, prefix and city record after the line before; whole numbers "
       "are priced as their area codes' cities\n"},
      {"\x7f" "ELF\x02\x01", "telo: PFIXNANP.DAT line 1: not an area code, prefix and city record after the start; "
                       "whole numbers are priced as their area codes' cities\n"},
      {nullptr, ""},
  };
  for (const auto& c : cases) {
    if (c.contents) {
      dir.Write("PFIXNANP.DAT", c.contents);
    } else {
      ASSERT_EQ(unlink("PFIXNANP.DAT"), 0);
      ASSERT_EQ(mkdir("PFIXNANP.DAT", 0755), 0);
    }
    ASSERT_EQ(Run({"--price", "303-555-1234"}), cli::kQueryDone) << err.str();
    EXPECT_EQ(Count("Calling to   303, "), 2) << out.str();
    if (c.contents) {
      EXPECT_EQ(err.str(), c.said);
    } else {
      EXPECT_EQ(err.str().rfind("telo: PFIXNANP.DAT", 0), 0u) << err.str();
      EXPECT_NE(err.str().find("; whole numbers are priced as their area codes' cities\n"), std::string::npos);
    }
  }
}

TEST_F(PriceQueryTest, WholeInternationalNumberPicksItsCity) {
  dir.Write("INTLCODE.BIN", testing_support::CountryFile("3", {{"44", "A", "20 (LONDON)", "5", "L", "UNITED KINGDOM"},
                                                               {"44", "A", "121 (BIRMINGHAM)", "5", "L", "UNITED KINGDOM"},
                                                               {"44", "A", "2 (ELSEWHERE)", "5", "L", "UNITED KINGDOM"}}));
  dir.Write("INTLRTS.BIN", testing_support::RateFile({{"WIDE,*", "890701, 1, 60, 60", "",
                                                         {"A, 0, 9000, 6000, 5000, 4000, 0, 0"}}}));
  // For 20 7946 both 20 and 2 begin the number and the longer wins; for 29 2018 only 2 fits. When
  // no code fits, or no digits follow the country code, every city of the country is listed
  // instead of an error.
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{"--price", "011 44 20 7946 0000"}, {"20 (LONDON)"}},          // the longest code that begins it
      {{"--price", "011", "44", "20", "7946", "0000"}, {"20 (LONDON)"}},  // as several words
      {{"--price", "+44 20 7946 0000"}, {"20 (LONDON)"}},
      {{"--price", "+44 121 496 0000"}, {"121 (BIRMINGHAM)"}},
      {{"--price", "+44 29 2018 0000"}, {"2 (ELSEWHERE)"}},
      {{"--price", "+44"}, {"20 (LONDON)", "121 (BIRMINGHAM)", "2 (ELSEWHERE)"}},
      {{"--price", "+44 999 0000"}, {"20 (LONDON)", "121 (BIRMINGHAM)", "2 (ELSEWHERE)"}},  // no code begins it
  };
  for (const auto& [args, cities] : cases) {
    ASSERT_EQ(Run(args), cli::kQueryDone) << args[1] << ": " << err.str();
    // Without this total, a run that listed all three cities would also pass the check for the one
    // expected.
    EXPECT_EQ(Count("Calling to   011 + 44(UNITED KINGDOM) + "), static_cast<int>(cities.size())) << args[1];
    for (const std::string& city : cities) EXPECT_EQ(Count("+ " + city + " + Local Number"), 1) << args[1] << " " << city;
  }
}

TEST_F(PriceQueryTest, MissingStateRateFileIsNamedNotLeftOut) {
  // San Francisco lies in the caller's state, in another LATA: priced from CARTS.BIN.
  dir.Write("AREACODE.BIN", testing_support::AreaFile({{"415", "B", "D", "SAN FRANCISCO", "CA", "12242", " 3777", " -8"},
                                                       {"303", "D", "D", "DENVER", "CO", "10499", " 3974", " -7"}}));
  // The file is named after the caller's state, CA, followed by RTS.BIN. INTERRTS.BIN is present
  // and its PLAIN has a row for mark D, but it must not stand in for the state's own rates.
  EXPECT_EQ(Run({"--price", "415"}), cli::kQueryMissingFile);
  // Nothing is printed before the missing file is noticed, so a script cannot take a partial table
  // for an answer.
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str().rfind("telo: CARTS.BIN is missing", 0), 0u) << err.str();
  EXPECT_EQ(Run({"--price", "303"}), cli::kQueryDone) << "other states need no CARTS.BIN: " << err.str();
  dir.Write("CARTS.BIN", testing_support::RateFile({{"PLAIN,*", "890701, 1, 60, 60,LDR", "",
                                                     {"D, 0, 1200, 1000, 600, 500, 0, 0"}}}));
  // The same query now succeeds, with CARTS.BIN as the one change.
  EXPECT_EQ(Run({"--price", "415"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(Count("SAN FRANCISCO"), 1);
}

}  // namespace

namespace {

// The program's own run enters the folder of the user's files before any work, and a FILE
// named on the line still names the file of the folder it was started from.
TEST_F(PriceQueryTest, TheFolderOfTheUsersFilesIsEnteredForEveryOption) {
  const std::string start = dir.path();
  const std::string home = start + "/home";
  testing_support::ScopedEnv teloHome("TELO_HOME", home.c_str());
  auto run = [&](const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    std::optional<int> status = cli::RunCommandLine(args, now, out, err, true);
    const std::string where = platform::CurrentFolderName();
    EXPECT_EQ(::chdir(start.c_str()), 0);
    return std::pair{status, where};
  };
  // Made on first use, for the user alone; the current folder's setup is not that one.
  EXPECT_EQ(run({"--price", "303"}), std::pair(std::optional<int>(cli::kQueryNoSetup), home));
  EXPECT_EQ(err.str(), "telo: no stored setup (TLSETUP.BIN) in " + home + "; run telo once to make it\n");
  struct stat st {};
  ASSERT_EQ(::stat(home.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  for (const char* name : {"TLSETUP.BIN", "ABBREV.DAT", "HOUR.DAT", "AREACODE.BIN", "INTERRTS.BIN"})
    ASSERT_EQ(::rename((start + "/" + name).c_str(), (home + "/" + name).c_str()), 0) << name;
  dir.Write("log.csv", "number,start,minutes\n303-555-1234,2026-12-22 10:00,2\n");
  EXPECT_EQ(run({"--calls", "log.csv", "--csv"}).first, cli::kQueryDone) << err.str();
  EXPECT_NE(out.str().find("RESIDENTIAL,PLAIN,1,1,1,0,0.2200,0.0000"), std::string::npos) << out.str();

  // --folder before TELO_HOME; alone it starts the full screen there; a missing one is named.
  EXPECT_EQ(run({"--folder", "home"}), std::pair(std::optional<int>(), home));
  EXPECT_EQ(run({"--folder=nowhere", "--price", "303"}).first, cli::kQueryFailed);
  EXPECT_EQ(err.str(), "telo: the folder of your files, nowhere, cannot be used: No such file or directory\n");
  // --version and --help touch no folder.
  EXPECT_EQ(run({"--folder", "nowhere", "--version"}).first, cli::kQueryUsage);
  EXPECT_EQ(err.str(), "telo: --version takes no other option (telo --help lists the options)\n");
  EXPECT_EQ(run({"--folder", "nowhere", "--help"}), std::pair(std::optional<int>(cli::kQueryDone), start));
}

// A number of the NANP written +1 or 011 1 is the long-distance number, never a country
// code; an extension is left out with a note.
TEST_F(PriceQueryTest, NanpNumberWrittenAsPeopleDo) {
  ASSERT_EQ(Run({"--price", "303-555-1234"}), cli::kQueryDone) << err.str();
  const std::string plain = out.str();
  for (const char* number : {"+1 303 555 1234", "+1 (303) 555-1234", "011 1 303 555 1234", "303.555.1234"}) {
    ASSERT_EQ(Run({"--price", number}), cli::kQueryDone) << number << ": " << err.str();
    EXPECT_EQ(out.str(), plain) << number;
    EXPECT_EQ(err.str(), "") << number;
  }
  ASSERT_EQ(Run({"--price", "(303) 555-1234 ext. 5"}), cli::kQueryDone) << err.str();
  EXPECT_EQ(out.str(), plain);
  EXPECT_EQ(err.str(), "telo: extension 5 left out of (303) 555-1234 ext. 5\n");
}

}  // namespace

namespace {

// The county's local tariff from the command line, as LOCAL prices it on the screen: the
// caller's prefix (232, San Diego) to the number's, the zone of the charge between them and
// each period's rates; a whole county number from a county caller is a local call unless a
// kind is asked for.
class LocalPriceQuery : public PriceQueryTest {
 protected:
  LocalPriceQuery() {
    dir.Write("PFIX619.DAT", "232,SD,SAN DIEGO\n420,CV,CHULA VISTA\n435,CO,CORONADO\n999,X,END\n");
    dir.Write("PFIXAREA.DAT", "619,232,SD,\"SAN DIEGO\"\n619,420,CV,\"CHULA VISTA\"\n619,435,CO,\"CORONADO\"\n"
                              "760,435,OC,\"OCEANSIDE\"\n999,999,\"\",\"\"\n");
    dir.Write("MTRX619.DAT", "4\nCO,CV,OC,SD\nCO,4\nCV,8,4\nOC,12,12,4\nSD,8,8,12,4\n");
    dir.Write("RATES619.DAT", "** PACIFIC BELL OF SAN DIEGO,\"January 1, 1990\",LOCAL\n3\n4,1\n8,2\n12,4\n** END\n");
    dir.Write("HOUR.DAT", "** Day,Evening,Night\n"
                          "LOCAL,\"8 AM to 5 PM, Monday through Friday\",\"5 PM to 11 PM, Monday through "
                          "Friday\",other times\n"
                          "** END\n");
  }
};

TEST_F(LocalPriceQuery, ACountyNumberIsALocalCall) {
  ASSERT_EQ(Run({"--price", "619-420-1234", "--minutes", "3", "--date", "2027-01-05", "--at", "10:00"}),
            cli::kQueryDone)
      << err.str();
  const std::string text = out.str();
  EXPECT_EQ(text.rfind("LOCAL services for a 3 Min call", 0), 0u) << text;
  EXPECT_NE(text.find("Calling from:  232 (SAN DIEGO)"), std::string::npos) << text;
  EXPECT_NE(text.find("Calling to:    420 (CHULA VISTA)"), std::string::npos) << text;
  EXPECT_NE(text.find("MEASURED RATE charges for this ZONE 2 call are: (rates effective January 1, 1990)"),
            std::string::npos)
      << text;
  // 8 cents the first minute, 2 each further one by day; 70 % and 40 % of them later.
  EXPECT_NE(text.find("PACIFIC BELL OF SAN DIEGO"), std::string::npos) << text;
  EXPECT_NE(text.find("8.0 ¢      2.0 ¢     12.0 ¢ *"), std::string::npos) << text;
  EXPECT_NE(text.find("5.6 ¢      1.4 ¢"), std::string::npos) << text;
  // The same from a bare seven-digit number, and with --kind local from the prefix alone.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--price", "420-1234"}, {"--price", "420", "--kind", "local"}}) {
    ASSERT_EQ(Run(args), cli::kQueryDone) << args[1] << ": " << err.str();
    EXPECT_NE(out.str().find("Calling to:    420 (CHULA VISTA)"), std::string::npos) << out.str();
  }
  // Another code's town of the same prefix: 760-435 is Oceanside, not Coronado; toll.
  ASSERT_EQ(Run({"--price", "760-435-1234"}), cli::kQueryDone) << err.str();
  EXPECT_NE(out.str().find("Calling to:    435 (OCEANSIDE)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("for this TOLL call are:"), std::string::npos) << out.str();
  // A kind asked for keeps its long-distance answer; a prefix no file holds is named.
  EXPECT_EQ(Run({"--price", "619-420-1234", "--kind", "residential"}), cli::kQueryUnknownPlace) << err.str();
  // A prefix the local files lack: the long-distance answer of the code, or, where the
  // local tariff was asked for, the prefix named.
  EXPECT_EQ(Run({"--price", "619-999-1234"}), cli::kQueryUnknownPlace);
  EXPECT_EQ(err.str(), "telo: area code 619 is not in AREACODE.BIN\n");
  EXPECT_EQ(Run({"--price", "619-999-1234", "--kind", "local"}), cli::kQueryUnknownPlace);
  EXPECT_EQ(err.str(), "telo: prefix 999 of area code 619 is not in the local files\n");
  EXPECT_EQ(Run({"--calls", "log.csv", "--kind", "local"}), cli::kQueryUsage);
}

// A county code and prefix are one exchange: where the county's list lacks the pair, the
// prefix alone (PFIX619.DAT's 202, San Diego) is not it. Under 760 and 442, codes that reach
// beyond the county, the number is the town PFIXNANP.DAT names (or the code's cities),
// priced as long distance; under 619 and 858, whose every city is in the caller's own LATA,
// it is a local call the files cannot price, never a long-distance refusal.
TEST_F(LocalPriceQuery, ACountyCodeAndPrefixAreOneExchange) {
  dir.Write("PFIX619.DAT", "232,SD,SAN DIEGO\n202,SD,SAN DIEGO\n420,CV,CHULA VISTA\n435,CO,CORONADO\n999,X,END\n");
  dir.Write("HOUR.DAT", std::string(kHours) + "** Day,Evening,Night\nLOCAL,\"8 AM to 5 PM, Monday through Friday\","
                                              "\"5 PM to 11 PM, Monday through Friday\",other times\n** END\n");
  dir.Write("AREACODE.BIN", testing_support::CountyCodesAreaFile());
  dir.Write("CARTS.BIN", testing_support::RateFile({{"PLAIN,*", "890701, 1, 60, 60,LDR", "",
                                                     {"D, 0, 1200, 1000, 600, 500, 0, 0"}}}));
  dir.Write("PFIXNANP.DAT", "442,202,1\n760,202,4\n");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string said;  // in what is printed, or the one line of the refusal
  } cases[] = {
      {{"--price", "760-202-1234"}, cli::kQueryDone, "Calling to   760, CATHEDRAL CITY, CALIFORNIA"},
      {{"--price", "442-202-1234"}, cli::kQueryDone, "Calling to   442, CATHEDRAL CITY, CALIFORNIA"},
      {{"--price", "760-999-1234"}, cli::kQueryDone, "Calling to   760, CATHEDRAL CITY, CALIFORNIA"},
      {{"--price", "760-435-1234"}, cli::kQueryDone, "Calling to:    435 (OCEANSIDE)"},
      {{"--price", "202-1234"}, cli::kQueryDone, "Calling to:    202 (SAN DIEGO)"},
      {{"--price", "202", "--kind", "local"}, cli::kQueryDone, "Calling to:    202 (SAN DIEGO)"},
      {{"--price", "619-202-1234"}, cli::kQueryNotPriced,
       "telo: 619-202-1234 is a local call, but prefix 202 of area code 619 is not in the local files\n"},
      {{"--price", "858-202-1234"}, cli::kQueryNotPriced,
       "telo: 858-202-1234 is a local call, but prefix 202 of area code 858 is not in the local files\n"},
      {{"--price", "619-465-2972"}, cli::kQueryNotPriced,
       "telo: 619-465-2972 is a local call, but prefix 465 of area code 619 is not in the local files\n"},
      {{"--price", "760-202-1234", "--kind", "local"}, cli::kQueryUnknownPlace,
       "telo: prefix 202 of area code 760 is not in the local files\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), c.status) << c.args[1] << ": " << err.str();
    if (c.status == cli::kQueryDone) {
      EXPECT_NE(out.str().find(c.said), std::string::npos) << c.args[1] << ": " << out.str();
      // Never San Diego's 202 for another code's.
      const std::string sanDiego = "Calling to:    202 (SAN DIEGO)";
      EXPECT_EQ(out.str().find(sanDiego) != std::string::npos, c.said == sanDiego) << c.args[1] << ": " << out.str();
    } else {
      EXPECT_EQ(err.str(), c.said) << c.args[1];
    }
  }
}

// Without PFIXAREA.DAT, the older data's one list, PFIX619.DAT, gives every prefix its
// town, whatever its code: 760-435 is its 435 (Coronado), and a caller of 858 is found there.
TEST_F(LocalPriceQuery, WithoutTheCountyFileEveryPrefixIsPFIX619sTown) {
  ASSERT_EQ(unlink("PFIXAREA.DAT"), 0);
  ASSERT_EQ(Run({"--price", "760-435-1234"}), cli::kQueryDone) << err.str();
  EXPECT_NE(out.str().find("Calling to:    435 (CORONADO)"), std::string::npos) << out.str();
  std::string setup = testing_support::SanDiegoSetup();
  setup.replace(30, 3, "858");
  dir.Write("TLSETUP.BIN", setup);
  ASSERT_EQ(Run({"--price", "420-1234"}), cli::kQueryDone) << err.str();
  EXPECT_NE(out.str().find("Calling from:  232 (SAN DIEGO)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Calling to:    420 (CHULA VISTA)"), std::string::npos) << out.str();
}

// Seven digits are a local call, whoever dials them: the prefix is named where the local
// files lack it, and from outside the county, where the reference files hold no local
// tariff, the answer says so; never "no area code", as if the number were mistyped.
TEST_F(LocalPriceQuery, SevenDigitsAreALocalCallFromAnywhere) {
  EXPECT_EQ(Run({"--price", "999-1234"}), cli::kQueryNotPriced);
  EXPECT_EQ(err.str(), "telo: 999-1234 is a local call, but prefix 999 is not in the local files\n");
  dir.Write("TLSETUP.BIN", testing_support::DenverSetup());
  for (const char* number : {"420-1234", "555 1234"}) {
    EXPECT_EQ(Run({"--price", number}), cli::kQueryNotPriced) << number;
    EXPECT_EQ(err.str(), std::string("telo: ") + number +
                             " is a local call: the reference files hold the local tariff of San Diego County only\n");
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
