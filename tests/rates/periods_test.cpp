#include "rates/periods.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "support/kit_fixture.h"
#include "ui/primitives.h"

namespace {

const char* const kHourDat =
    "** Day,Evening,Night\n"
    "AB,AB one,AB two,AB three\n"
    "A,Mon-Fri 8am-5pm,Mon-Fri 5pm-11pm,All other times\n"
    "** Peak,Off-peak\n"
    "L,Weekdays 7am-7pm,\"Nights, weekends and holidays\",extra,ignored\n"
    "ONE,Only one\n"
    "** END\n"
    "AFTER,x,y,z\n";

class Periods : public testing_support::KitTest {
 protected:
  testing_support::TempDir dir;
  rates::PeriodText text{"old0", "old1", "old2", "old3", "old4", "old5", "old6"};
};

TEST_F(Periods, KeyFoundUnderItsHeadingGroup) {
  dir.Write("HOUR.DAT", kHourDat);
  struct Case { std::string key; rates::PeriodText expected; };
  const Case cases[] = {
      // A is the beginning of AB: only the line of A itself is taken, and the other way round.
      {"A", {"Day", "Evening", "Night", "Mon-Fri 8am-5pm", "Mon-Fri 5pm-11pm", "All other times", "old6"}},
      {"AB", {"Day", "Evening", "Night", "AB one", "AB two", "AB three", "old6"}},
      // Two headings before the line: the second one's names; a quoted comma; fields past the third ignored.
      {"L", {"Peak", "Off-peak", "", "Weekdays 7am-7pm", "Nights, weekends and holidays", "extra", "old6"}},
      // One description: the other two empty.
      {"ONE", {"Peak", "Off-peak", "", "Only one", "", "", "old6"}},
  };
  for (const auto& c : cases) {
    rates::PeriodText t = text;
    EXPECT_TRUE(rates::LoadPeriodText(kit, c.key, t)) << c.key;
    EXPECT_EQ(t, c.expected) << c.key;
  }
}

TEST_F(Periods, KeyNotFoundKeepsTheDescriptionsAndGivesTheLastHeading) {
  dir.Write("HOUR.DAT", kHourDat);
  for (std::string key : {"AFTER", "a", "", "Z"}) {  // after the end line; letter case counts
    rates::PeriodText t = text;
    EXPECT_FALSE(rates::LoadPeriodText(kit, key, t)) << key;
    EXPECT_EQ(t, (rates::PeriodText{"Peak", "Off-peak", "", "old3", "old4", "old5", "old6"})) << key;
  }
}

TEST_F(Periods, HeadingsAndEndLineAsWritten) {
  // A schedule line before any heading leaves the names as they were; "** END " with a
  // blank after it is a heading, not the end.
  dir.Write("HOUR.DAT", "FIRST,one,two,three\n** END \nK,k1\n** END\n");
  EXPECT_TRUE(rates::LoadPeriodText(kit, "FIRST", text));
  EXPECT_EQ(text, (rates::PeriodText{"old0", "old1", "old2", "one", "two", "three", "old6"}));
  EXPECT_TRUE(rates::LoadPeriodText(kit, "K", text));
  EXPECT_EQ(text, (rates::PeriodText{"END", "", "", "k1", "", "", "old6"}));
}

TEST_F(Periods, ProgressGrowsForEveryLinePassedOver) {
  dir.Write("HOUR.DAT", kHourDat);
  ui::ShowProgress(kit, 0.5f);
  refdata::LookupStats stats;
  EXPECT_TRUE(rates::LoadPeriodText(kit, "L", text, &stats));
  // Two headings and two other lines before the line of L.
  EXPECT_NEAR(kit.last_progress, 0.508f, 1e-6);
  EXPECT_EQ(stats.lines_read, 5);
  ui::ShowProgress(kit, 0.5f);
  EXPECT_FALSE(rates::LoadPeriodText(kit, "AFTER", text));
  EXPECT_NEAR(kit.last_progress, 0.512f, 1e-6);  // six lines, not the end line
}

TEST_F(Periods, MissingFileIsAFatalFileNotFound) {
  try {
    rates::LoadPeriodText(kit, "A", text);
    FAIL() << "no failure";
  } catch (const platform::RuntimeFailure& f) {
    EXPECT_EQ(f.code(), 53);
  }
}

}  // namespace
