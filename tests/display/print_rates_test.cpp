/*
 * Checks the text that display::RatePrintout builds from a rate request and a set of
 * PrintoutValues, then the same job as it reaches the printer from the keyboard. The first two
 * tests call RatePrintout directly and compare lines by index, one over the whole page and one
 * over a discounted call with sub-minute periods. The last test drives the display with keys and
 * reads the job from backend.printJobs. Because lines are found by index, a line added to or
 * dropped from the printout moves the checks below it.
 */
#include "display/print_rates.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/console/keys.h"
#include "display/display_fixture.h"

namespace {

// Cuts at each '\n' and keeps the remainder as a last element, so a job that ends with a line end
// yields a final empty string, and an empty job yields one empty string.
std::vector<std::string> Lines(const std::string& job) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = job.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(job.substr(start, end - start));
  lines.push_back(job.substr(start));  // what follows the last line end
  return lines;
}

std::string Spaces(std::size_t n) { return std::string(n, ' '); }

// Blanks the name and description of the third period, so the tests can see which parts of its
// column and its description line remain.
rates::RateRequest TwoPeriodLocal() {
  rates::RateRequest r = display_testing::LocalRequest();
  r.periods[1].description = "All other times";
  r.periods[2].name = "";
  r.periods[2].description = "";
  return r;
}

// Only date and time are set, so the sample lengths 3, 10 and 30 and the absence of a discount
// come from the defaults of PrintoutValues. The 10 minute day sample is 8 cents plus 9 times 2, or
// 26.
TEST(RatePrintout, LineByLineWithTwoPeriods) {
  display::PrintoutValues v;
  v.today = "December 22, 2026";
  v.time = "10:30";
  const std::string sep(79, '=');
  // 80 characters with the closing blank, one more than the separator; the three 13-wide groups
  // start at columns 37, 52 and 67.
  const std::string dashes = std::string(30, '-') + Spaces(6) + std::string(13, '-') + Spaces(2) +
                             std::string(13, '-') + Spaces(2) + std::string(13, '-') + " ";
  std::vector<std::string> expected = {
      " ",
      "TELO(tm) 5.3 -- rate information printed on December 22, 2026 at 10:30",
      sep,
      "Calling from:  232 (SAN DIEGO)",
      "Calling to:    440 (EL CAJON)",
      sep,
      "Rates effective January 1, 1990",
      "",
      sep,
      " ",
      "The approximate PACIFIC BELL OF SAN DIEGO direct dial MEASURED RATE charges ",
      "for this ZONE 2 call are:",
      " ",
      // Names at 15k + 43 - floor(length / 2): Day at 42, Evening at 55, the empty third at 73.
      Spaces(41) + "Day" + Spaces(10) + "Evening" + Spaces(11) + " ",
      dashes,
      // Cents at column 15k + 40.
      "First 1 Min:" + Spaces(27) + " 8.0 Cents" + Spaces(5) + " 5.6 Cents",
      "Each additional 1 Min:" + Spaces(17) + " 2.0 Cents" + Spaces(5) + " 1.4 Cents ",
      dashes,
      "Sample 3 Min call:" + Spaces(21) + "12.0 Cents" + Spaces(5) + " 8.4 Cents",
      "Sample 10 Min call:" + Spaces(20) + "26.0 Cents" + Spaces(5) + "18.2 Cents",
      "Sample 30 Min call:" + Spaces(20) + "66.0 Cents" + Spaces(5) + "46.2 Cents ",
      " ",
      sep,
      "Day:" + Spaces(15) + "Mon-Fri 8am-5pm",
      "Evening:" + Spaces(11) + "All other times",
      ":" + Spaces(18),  // period 3 still has its line
      sep,
      " ",
      "Miscellaneous notes:",
      " ",
  };
  for (int i = 0; i < 25; ++i) expected.push_back(std::string(79, '_'));
  expected.push_back("\f");  // the form feed ends with a line end like every line
  expected.push_back("");
  std::vector<std::string> lines = Lines(display::RatePrintout(TwoPeriodLocal(), v));
  // Must stop the test on a mismatch, since the loop indexes expected by the size of lines.
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST(RatePrintout, DollarsDiscountAndOneLineHeading) {
  rates::RateRequest r;
  r.fromLine = "Calling from 619, SAN DIEGO, CALIFORNIA";
  r.toLine = "Calling to   212, NEW YORK, NEW YORK";
  r.carrierName = "ACME";
  // The two numbers are cents a minute for the first and the additional periods, whatever the
  // period lengths set below.
  r.periods = {{{"Day", "a", 200, 128}, {"Evening", "b", 120, 88}, {"Night/Weekend", "c", 60, 44}}};
  r.firstPeriodSeconds = 30;
  r.additionalPeriodSeconds = 6;
  r.effectiveDate = "July 4, 1990";
  r.noteLine = "Includes the federal excise tax.";
  display::PrintoutValues v;
  // Percent and factor are separate fields and have to agree: 1 - 25/100 = 0.75.
  v.discountPercent = 25;
  v.discountFactor = 0.75f;
  v.sampleMinutes = {3, 10, 30};
  v.today = "December 22, 2026";
  v.time = "09:05";
  std::vector<std::string> lines = Lines(display::RatePrintout(r, v));
  EXPECT_EQ(lines[4], "Calling to   212, NEW YORK, NEW YORK");
  EXPECT_EQ(lines[5], std::string(79, '='));  // one clock for both ends: no line for it
  // A second printout is made here; lines still holds the first, so the indexes below count
  // without the time line.
  v.timeThere = "12:05 (3 hours later)";
  EXPECT_EQ(Lines(display::RatePrintout(r, v))[5], "Time at the called place: 12:05 (3 hours later)");
  v.timeThere = "";
  EXPECT_EQ(lines[7], "Includes the federal excise tax.");
  EXPECT_EQ(lines[8], "User-specified 25 percent discount factor in effect");
  EXPECT_EQ(lines[9], std::string(79, '='));
  // The heading takes one line here instead of two, which offsets the added discount line: the
  // period names stay at index 13, as in the test above.
  EXPECT_EQ(lines[11], "The approximate ACME direct dial charges for this call are:");
  EXPECT_EQ(lines[12], " ");
  // Night/Weekend (13 characters) at 73 - 6.
  EXPECT_EQ(lines[13], Spaces(41) + "Day" + Spaces(10) + "Evening" + Spaces(5) + "Night/Weekend ");
  // 30 s at 200 cents a minute, less a quarter: 75 cents; 6 s at 128: 9.6 cents.
  EXPECT_EQ(lines[15], "First 30 Sec:" + Spaces(26) + "75.0 Cents" + Spaces(5) + "45.0 Cents" + Spaces(5) +
                           "22.5 Cents");
  EXPECT_EQ(lines[16].substr(0, 49), "Each additional 6 Sec:" + Spaces(17) + " 9.6 Cents");
  // Dollars at column 15k + 33. 3 minutes: 100 cents + 25 periods of 12.8 cents, less a
  // quarter: $3.15.
  EXPECT_EQ(lines[18], "Sample 3 Min call:" + Spaces(14) + "    $3.15   " + Spaces(3) + "    $2.10   " +
                           Spaces(3) + "    $1.05   ");
  EXPECT_EQ(lines[23], "Day:" + Spaces(15) + "a");
}

class PrintKey : public display_testing::DisplayTest {};

TEST_F(PrintKey, JobGoesToThePrinterWithTheDisplayedValues) {
  session.sampleMinutes = {1, 2, 3};
  request.toLine = rates::ToLineOfRequest(std::string(80, 'X'));
  // The discount is entered before F6, so the job has to carry it.
  Run(platform::kF2 + "10" + platform::kEnter + platform::kF6 + "y" + platform::kEsc);
  ASSERT_EQ(backend.printJobs.size(), 1u);
  std::vector<std::string> lines = Lines(backend.printJobs[0]);
  EXPECT_EQ(lines[1], "TELO(tm) 5.3 -- rate information printed on December 22, 2026 at 10:30");
  // 80 characters are cut to 76, dots included.
  EXPECT_EQ(lines[4], std::string(73, 'X') + "...");  // as the request carries it, and the display shows it
  EXPECT_EQ(lines[8], "User-specified 10 percent discount factor in effect");
  // Index 19, not 18: the discount line is added while the heading keeps its two lines.
  EXPECT_EQ(lines[19].substr(0, 18), "Sample 1 Min call:");
  EXPECT_EQ(lines[19].substr(39, 10), " 7.2 Cents");  // 8 cents less a tenth
}

}  // namespace
