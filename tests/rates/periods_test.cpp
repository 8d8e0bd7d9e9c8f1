#include "rates/periods.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/failure.h"
#include "rates/tariff_lookup.h"
#include "support/kit_fixture.h"
#include "ui/status_line.h"

namespace {

using rates::PeriodTexts;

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
  struct Case { std::string key; PeriodTexts names, descriptions; };
  const Case cases[] = {
      // A is the beginning of AB: only the line of A itself is taken, and the other way round.
      {"A", {"Day", "Evening", "Night"}, {"Mon-Fri 8am-5pm", "Mon-Fri 5pm-11pm", "All other times"}},
      {"AB", {"Day", "Evening", "Night"}, {"AB one", "AB two", "AB three"}},
      // Two headings before the line: the second one's names; a quoted comma; fields past the third ignored.
      {"L", {"Peak", "Off-peak", ""}, {"Weekdays 7am-7pm", "Nights, weekends and holidays", "extra"}},
      // One description: the other two empty.
      {"ONE", {"Peak", "Off-peak", ""}, {"Only one", "", ""}},
  };
  for (const auto& c : cases) {
    const rates::PeriodLines lines = rates::FindPeriodText(c.key);
    EXPECT_EQ(lines.names, c.names) << c.key;
    EXPECT_EQ(lines.descriptions, c.descriptions) << c.key;

    rates::PeriodText t = text;
    const std::optional<rates::PeriodText> loaded = rates::LoadPeriodText(kit, c.key, t);
    const rates::PeriodText expected = {c.names[0], c.names[1], c.names[2], c.descriptions[0],
                                        c.descriptions[1], c.descriptions[2], "old6"};
    EXPECT_EQ(t, expected) << c.key;
    EXPECT_EQ(loaded, expected) << c.key;
  }
}

TEST_F(Periods, KeyNotFoundKeepsTheDescriptionsAndGivesTheLastHeading) {
  dir.Write("HOUR.DAT", kHourDat);
  for (std::string key : {"AFTER", "a", "", "Z"}) {  // after the end line; letter case counts
    const rates::PeriodLines lines = rates::FindPeriodText(key);
    EXPECT_FALSE(lines.descriptions) << key;
    EXPECT_EQ(lines.names, (PeriodTexts{"Peak", "Off-peak", ""})) << key;

    rates::PeriodText t = text;
    EXPECT_FALSE(rates::LoadPeriodText(kit, key, t)) << key;
    EXPECT_EQ(t, (rates::PeriodText{"Peak", "Off-peak", "", "old3", "old4", "old5", "old6"})) << key;
  }
}

TEST_F(Periods, HeadingsAndEndLineAsWritten) {
  // A schedule line before any heading leaves the names as they were; "** END " with a
  // blank after it is a heading, not the end.
  dir.Write("HOUR.DAT", "FIRST,one,two,three\n** END \nK,k1\n** END\n");
  EXPECT_FALSE(rates::FindPeriodText("FIRST").names);
  EXPECT_TRUE(rates::LoadPeriodText(kit, "FIRST", text));
  EXPECT_EQ(text, (rates::PeriodText{"old0", "old1", "old2", "one", "two", "three", "old6"}));
  EXPECT_TRUE(rates::LoadPeriodText(kit, "K", text));
  EXPECT_EQ(text, (rates::PeriodText{"END", "", "", "k1", "", "", "old6"}));
}

TEST_F(Periods, ProgressGrowsForEveryLinePassedOver) {
  dir.Write("HOUR.DAT", kHourDat);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0.5f));
  refdata::LookupStats stats;
  EXPECT_TRUE(rates::LoadPeriodText(kit, "L", text, &stats));
  // Two headings and two other lines before the line of L.
  EXPECT_NEAR(kit.last_progress, 0.508f, 1e-6);
  EXPECT_EQ(stats.lines_read, 5);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0.5f));
  EXPECT_FALSE(rates::LoadPeriodText(kit, "AFTER", text));
  EXPECT_NEAR(kit.last_progress, 0.512f, 1e-6);  // six lines, not the end line
}

TEST_F(Periods, MissingFileIsAFatalFileNotFound) {
  try {
    rates::FindPeriodText("A");
    FAIL() << "no failure";
  } catch (const platform::RuntimeFailure& f) {
    EXPECT_EQ(f.code(), 53);
  }
}

}  // namespace
