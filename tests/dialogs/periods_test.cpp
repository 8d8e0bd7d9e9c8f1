#include "rates/periods.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/failure.h"
#include "dialogs/tariff_lookup.h"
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

// Periods of these names and descriptions, without rates.
rates::RatePeriods Named(const PeriodTexts& names, const PeriodTexts& descriptions) {
  rates::RatePeriods periods;
  for (std::size_t k = 0; k < periods.size(); ++k) {
    periods[k].name = names[k];
    periods[k].description = descriptions[k];
  }
  return periods;
}

bool SameTexts(const rates::RatePeriods& a, const rates::RatePeriods& b) {
  for (std::size_t k = 0; k < a.size(); ++k)
    if (a[k].name != b[k].name || a[k].description != b[k].description) return false;
  return true;
}

class Periods : public testing_support::KitTest {
 protected:
  testing_support::TempDir dir;
  rates::RatePeriods text = Named({"old0", "old1", "old2"}, {"old3", "old4", "old5"});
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

    rates::RatePeriods t = text;
    const std::optional<rates::RatePeriods> loaded = dialogs::LoadPeriodText(kit, c.key, t);
    const rates::RatePeriods expected = Named(c.names, c.descriptions);
    EXPECT_TRUE(SameTexts(t, expected)) << c.key;
    ASSERT_TRUE(loaded) << c.key;
    EXPECT_TRUE(SameTexts(*loaded, expected)) << c.key;
  }
}

TEST_F(Periods, KeyNotFoundKeepsTheDescriptionsAndGivesTheLastHeading) {
  dir.Write("HOUR.DAT", kHourDat);
  for (std::string key : {"AFTER", "a", "", "Z"}) {  // after the end line; letter case counts
    const rates::PeriodLines lines = rates::FindPeriodText(key);
    EXPECT_FALSE(lines.descriptions) << key;
    EXPECT_EQ(lines.names, (PeriodTexts{"Peak", "Off-peak", ""})) << key;

    rates::RatePeriods t = text;
    EXPECT_FALSE(dialogs::LoadPeriodText(kit, key, t)) << key;
    EXPECT_TRUE(SameTexts(t, Named({"Peak", "Off-peak", ""}, {"old3", "old4", "old5"}))) << key;
  }
}

TEST_F(Periods, HeadingsAndEndLineAsWritten) {
  // A schedule line before any heading leaves the names as they were; "** END " with a
  // blank after it is a heading, not the end.
  dir.Write("HOUR.DAT", "FIRST,one,two,three\n** END \nK,k1\n** END\n");
  EXPECT_FALSE(rates::FindPeriodText("FIRST").names);
  EXPECT_TRUE(dialogs::LoadPeriodText(kit, "FIRST", text));
  EXPECT_TRUE(SameTexts(text, Named({"old0", "old1", "old2"}, {"one", "two", "three"})));
  EXPECT_TRUE(dialogs::LoadPeriodText(kit, "K", text));
  EXPECT_TRUE(SameTexts(text, Named({"END", "", ""}, {"k1", "", ""})));
}

TEST_F(Periods, ProgressGrowsForEveryLinePassedOver) {
  dir.Write("HOUR.DAT", kHourDat);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0.5f));
  refdata::LookupStats stats;
  EXPECT_TRUE(dialogs::LoadPeriodText(kit, "L", text, &stats));
  // Two headings and two other lines before the line of L.
  EXPECT_NEAR(kit.lastProgress, 0.508f, 1e-6);
  EXPECT_EQ(stats.linesRead, 5);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0.5f));
  EXPECT_FALSE(dialogs::LoadPeriodText(kit, "AFTER", text));
  EXPECT_NEAR(kit.lastProgress, 0.512f, 1e-6);  // six lines, not the end line
}

TEST_F(Periods, MissingFileIsAFatalFileNotFound) {
  try {
    rates::FindPeriodText("A");
    FAIL() << "no failure";
  } catch (const platform::RuntimeFailure& f) {
    EXPECT_EQ(f.code(), platform::FailureCode::kFileNotFound);
  }
}

}  // namespace
