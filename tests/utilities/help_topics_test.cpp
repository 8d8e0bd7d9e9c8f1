/*
 * Runs the help topics screen on a small help file and checks the menu, the pages and the topic
 * names read. Keys are scripted ahead and the screen is compared once the call ends. Where a test
 * expects ScriptExhausted, the script ran dry at a wait for a key, so the screen still shows what
 * the user would see at that wait.
 */
#include "utilities/help_topics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/console/keys.h"
#include "support/kit_fixture.h"

namespace {

using testing_support::TempDir;

// 88 characters, 8 more than a screen row holds, so a wrapped tail would show as OVERFLOW on the
// next row.
const std::string kLong = std::string(80, 'X') + "OVERFLOW";

// Covers a header with a description, a header with a name alone, a page break and a header after
// END, which must not become a topic.
std::string HelpFile() {
  return "** FIVE,Five lines then a break,unused\n"
         "L1\nL2\nL3\nL4\nL5\n"
         "- PAGE TWO\n"
         "L7\n"
         "** NAMEONLY\n" +
         kLong + "\n"
         "** END\n"
         "** AFTER,not a topic\n";
}

class HelpTopics : public testing_support::KitTest {
 protected:
  TempDir dir;
  // Shared by the Show() calls of one test, so the second call finds the names the first one
  // gathered.
  utilities::HelpTopics topics;
  void SetUp() override { dir.Write("HELP.DAT", HelpFile()); }
  void Show() { utilities::ShowHelpTopics(kit, topics); }
};

TEST_F(HelpTopics, MenuOfTheSections) {
  backend.Type(platform::kEsc);
  Show();
  EXPECT_EQ(topics.names, (std::vector<std::string>{"FIVE", "NAMEONLY"}));
  EXPECT_EQ(At(2, 32, 11), "HELP TOPICS");
  EXPECT_EQ(At(5, 3, 8), "A - FIVE");
  EXPECT_EQ(At(6, 3, 12), "B - NAMEONLY");

  // Gathered once a run: a changed file does not change the menu.
  dir.Write("HELP.DAT", "** OTHER,x\n** END\n");
  backend.Type(platform::kEsc);
  Show();
  EXPECT_EQ(At(5, 3, 8), "A - FIVE");
}

// A topic name of 4,000 characters stays on its own row of the menu and of the topic's
// title: the frame, the prompt and the rows below are left as they are.
TEST_F(HelpTopics, AVeryLongTopicNameStaysOnItsRow) {
  const std::string name(4000, 'N');
  dir.Write("HELP.DAT", "** " + name + ",its description\nline 1\n** SHORT,x\n** END\n");
  backend.Type("a");
  backend.Type(platform::kEsc);  // the topic's page
  // Without this second ESC the menu would run out of keys and Show() would throw.
  backend.Type(platform::kEsc);  // the menu again
  Show();
  // Columns 3-79 hold 77 characters: 4 for "A - " and 73 of the name, which leaves column 80 to
  // the frame.
  EXPECT_EQ(At(5, 3, 77), "A - " + std::string(73, 'N'));
  EXPECT_EQ(At(5, 80, 1), "║");
  EXPECT_EQ(At(6, 3, 9), "B - SHORT");
  for (int row = 7; row <= 21; ++row) EXPECT_EQ(At(row, 2, 78), std::string(78, ' ')) << row;
  EXPECT_EQ(At(22, 1, 1), "╠");
  EXPECT_EQ(At(23, 3, 57), "Please enter your choice, or press ESC to exit this menu:");
}

TEST_F(HelpTopics, ABreakLineStartsANewPage) {
  backend.Type("A");
  EXPECT_THROW(Show(), platform::ScriptExhausted);  // the wait after page 1
  EXPECT_EQ(Line(1), std::string(15, ' ') + "HELP info for:  FIVE.  Five lines then a break");
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(Line(2 + i), "L" + std::to_string(i));
  EXPECT_EQ(Line(8), "");
  EXPECT_EQ(Line(25), "Press any key to continue, or ESC to exit...");

  backend.Type("A");
  // Holds the x back until page 1 is up, so that it answers the page wait.
  backend.Pause(1);
  backend.Type("x");
  EXPECT_THROW(Show(), platform::ScriptExhausted);  // the final wait
  // The text after the "- " of the break line becomes the first row of the new page.
  EXPECT_EQ(Line(3), "PAGE TWO");
  EXPECT_EQ(Line(4), "L7");
  EXPECT_EQ(Line(5), "");
  EXPECT_EQ(Line(25), "Press any key to continue...");
}

TEST_F(HelpTopics, EscapeWhileShownGoesBackToTheMenu) {
  backend.Type("A");
  backend.Pause(1);
  backend.Type(platform::kEsc);
  EXPECT_THROW(Show(), platform::ScriptExhausted);
  EXPECT_EQ(At(2, 32, 11), "HELP TOPICS");
}

TEST_F(HelpTopics, NameOnlyHeaderAndALineTooLongForARow) {
  backend.Type("B");
  EXPECT_THROW(Show(), platform::ScriptExhausted);
  // The title ends in ".  " (the banner centres it with those blanks).
  EXPECT_EQ(Line(1), std::string(24, ' ') + "HELP info for:  NAMEONLY.");
  EXPECT_EQ(Row(3), std::string(80, 'X'));
  // The 8 characters past column 80 are cut, not wrapped.
  EXPECT_EQ(Line(4), "");
}

TEST(ReadHelpTopics, AtMostOneHundredAndFiveNames) {
  TempDir dir;
  std::string file;
  for (int i = 1; i <= 110; ++i) file += "** T" + std::to_string(i) + ",topic\ntext\n";
  dir.Write("HELP.DAT", file + "** END\n");
  std::vector<std::string> names = utilities::ReadHelpTopics("HELP.DAT");
  // Of the 110 topics the first 105 are kept; T106 to T110 are dropped.
  ASSERT_EQ(names.size(), 105u);
  EXPECT_EQ(names.back(), "T105");
}

TEST(ReadHelpTopics, TheDeliveredFile) {
  std::vector<std::string> names = utilities::ReadHelpTopics(std::string(TELO_SOURCE_DIR) + "/data/HELP.DAT");
  ASSERT_FALSE(names.empty());
  EXPECT_LE(names.size(), utilities::kMaxHelpTopics);
  // Tied to the delivered data: putting another topic first in HELP.DAT fails this test.
  EXPECT_EQ(names.front(), "ABOUT THESE RATES");
  EXPECT_NE(std::find(names.begin(), names.end(), "ZONES"), names.end());
}

}  // namespace
