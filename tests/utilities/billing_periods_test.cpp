#include "utilities/billing_periods.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/console/keys.h"
#include "support/kit_fixture.h"

namespace {

using testing_support::TempDir;

// A 50-byte rate file record: the text area in characters 1-40, A in 41-45, B in 46-50.
std::string Record(const std::string& text, int a = 0, int b = 0) {
  char numbers[16];
  std::snprintf(numbers, sizeof numbers, "%5d%5d", a, b);
  std::string r = text.substr(0, 40);
  r.resize(40, ' ');
  return r + numbers;
}

// `count` services named SERVICE 1, SERVICE 2 ...; each header record follows the index.
// Service 16 bills 30 and 30 seconds from July 4, 1991, the others 60 and 6 from March
// 15, 1990.
std::string RateFile(int count, const std::string& countText = "") {
  std::string file = Record(countText.empty() ? std::to_string(count) : countText);
  for (int i = 1; i <= count; ++i) file += Record("SERVICE " + std::to_string(i) + ",X", count + 1 + i, 3);
  for (int i = 1; i <= count; ++i) file += Record(i == 16 ? "910704,,30,30" : "900315,,60,6,KEY");
  return file;
}

class BillingPeriods : public testing_support::KitTest {
 protected:
  TempDir dir;
  utilities::BillingKinds kinds;
  void List(refdata::Availability available = refdata::kBillingFiles) {
    utilities::ListBillingPeriods(kit, available, kinds);
  }
};

TEST_F(BillingPeriods, SixteenServicesOnTwoPages) {
  dir.Write("INTERWTS.BIN", RateFile(16));
  backend.Type("B");
  EXPECT_THROW(List(), platform::ScriptExhausted);  // at the wait after page 1
  EXPECT_EQ(Line(1), std::string(14, ' ') + "Listing of BUSINESS services and billing periods");
  EXPECT_EQ(Line(4), "  Service" + std::string(30, ' ') + "Effective Date      1st Per.  2nd Per.");
  EXPECT_EQ(Line(5), "  " + std::string(30, '-') + std::string(7, ' ') + "--------------      --------  --------");
  EXPECT_EQ(Line(6), "  SERVICE 1" + std::string(28, ' ') + "March 15, 1990        1 Min     6 Sec");
  EXPECT_EQ(At(20, 3, 10), "SERVICE 15");
  EXPECT_EQ(Line(25), "Press any key to continue, or ESC to exit...");

  // Again, with a key for the page wait (typed once the page is up): the final wait runs
  // dry on page 2.
  backend.Type("B");
  backend.Pause(1);
  backend.Type("x");
  EXPECT_THROW(List(), platform::ScriptExhausted);
  EXPECT_EQ(Line(6), "  SERVICE 16" + std::string(27, ' ') + "July 4, 1991         30 Sec    30 Sec");
  EXPECT_EQ(Line(7), "");
  EXPECT_EQ(Line(25), "Press any key to continue...");
}

TEST_F(BillingPeriods, EscapeStopsAtOnceOrAtThePageWait) {
  dir.Write("INTERRTS.BIN", RateFile(16));
  // ESC already waiting when the listing starts: nothing drawn, no final wait.
  backend.Type("A" + platform::kEsc);
  List();
  EXPECT_TRUE(backend.ScriptEmpty());
  EXPECT_EQ(At(2, 18, 40), "Billing period info for various services");

  // Any other key typed meanwhile is dropped; ESC at the page wait ends the listing.
  backend.Type("Ax");
  backend.Pause(1);
  backend.Type(platform::kEsc);
  List();
  EXPECT_TRUE(backend.ScriptEmpty());
  EXPECT_EQ(At(20, 3, 10), "SERVICE 15");
}

TEST_F(BillingPeriods, KindsFollowTheFilesOfTheFirstCall) {
  backend.Type(platform::kEsc);
  List({refdata::ReferenceFile::kResidentialRates, refdata::ReferenceFile::kInternationalRates});
  EXPECT_EQ(At(5, 3, 17), "A - RESIDENTIAL  ");
  EXPECT_EQ(At(6, 3, 17), "B - INTERNATIONAL");
  backend.Type(platform::kEsc);
  List(refdata::kBillingFiles);  // the list is kept for the run
  EXPECT_EQ(Line(7), "║" + std::string(78, ' ') + "║");

  utilities::BillingKinds none;
  backend.Type("A" + platform::kEsc);
  utilities::ListBillingPeriods(kit, {refdata::ReferenceFile::kPrefixes, refdata::ReferenceFile::kMatrix, refdata::ReferenceFile::kLocalRates}, none);
  EXPECT_TRUE(none.items.empty());
  EXPECT_EQ(Line(5), "║" + std::string(78, ' ') + "║");
  EXPECT_EQ(backend.tones.size(), 5u);  // the letter A was refused
}

TEST_F(BillingPeriods, EmptyOrDamagedCounts) {
  // No services: only the final wait, over the menu.
  dir.Write("INTLRTS.BIN", Record("0"));
  backend.Type("C");
  EXPECT_THROW(List(), platform::ScriptExhausted);
  EXPECT_EQ(Line(25), "Press any key to continue...");
  EXPECT_EQ(At(2, 18, 40), "Billing period info for various services");

  // A count far beyond the records the file holds lists only the services there are.
  dir.Write("INTLRTS.BIN", RateFile(2, "99999999"));
  utilities::BillingPeriodFile file("INTLRTS.BIN");
  EXPECT_EQ(file.Count(), 4);  // records 2-5; 4 and 5 are header records read as services
  backend.Type("C");
  EXPECT_THROW(List(), platform::ScriptExhausted);
  EXPECT_EQ(At(7, 3, 9), "SERVICE 2");
  EXPECT_EQ(Line(10), "");
  EXPECT_EQ(Line(25), "Press any key to continue...");
}

TEST(PeriodColumn, RightAlignedInSevenCut) {
  EXPECT_EQ(utilities::PeriodColumn(60), "  1 Min");
  EXPECT_EQ(utilities::PeriodColumn(6), "  6 Sec");
  EXPECT_EQ(utilities::PeriodColumn(30), " 30 Sec");
  EXPECT_EQ(utilities::PeriodColumn(90), " 1 Min,");
  EXPECT_EQ(utilities::PeriodColumn(0), "  0 Sec");
}

}  // namespace
