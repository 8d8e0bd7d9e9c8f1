#include "utilities/duplication.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/console/keys.h"
#include "support/kit_fixture.h"

namespace {

using Args = std::vector<std::string>;

class Duplication : public testing_support::KitTest {
 protected:
  // Runs the menu with `keys`, then leaves it.
  void Run(const std::string& keys) {
    backend.Type(keys);
    backend.Type(platform::kEsc);
    utilities::RunDuplication(kit);
    EXPECT_TRUE(backend.ScriptEmpty());
  }
  int RefusalTones() const {
    int n = 0;
    for (const auto& t : backend.tones) n += t.hertz == 2000;
    return n;
  }
};

TEST_F(Duplication, MenuItems) {
  Run("");
  EXPECT_EQ(At(2, 30, 16), "DUPLICATION MENU");
  EXPECT_EQ(Line(5), "║ A - BACKUP TELO(tm) from hard disk to diskette" + std::string(31, ' ') + "║");
  EXPECT_EQ(At(9, 3, 10), "E - *NOTE:");
  EXPECT_EQ(At(10, 3, 75), "F - *Unpacked TELO(tm) files require a diskette of 720K or greater capacity");
}

TEST_F(Duplication, DrivesAndOperationGoToTheCommand) {
  struct Case {
    std::string keys;  // the menu letter and what is typed in the form, which ESC ends
    Args args;
  };
  const Case cases[] = {
      {"B", {"A:", "B:", "1"}},
      {"A", {"C:", "A:", "0"}},
      {"AD", {"D:", "A:", "0"}},                 // FROM changed to D:
      {"C\rb", {"C:", "B:", "2"}},               // TO changed to b:, taken as B:
      {"D", {"A:", "B:", "3"}},
  };
  for (const Case& c : cases) {
    backend.commands.clear();
    Run(c.keys + platform::kEsc + "x");
    ASSERT_EQ(backend.commands.size(), 1u) << c.keys;
    EXPECT_EQ(backend.commands[0].name, "ZOZEZUDO");
    EXPECT_EQ(backend.commands[0].args, c.args) << c.keys;
  }
}

TEST_F(Duplication, ADriveThatIsNoDriveIsRefusedAndAskedAgain) {
  // "DX" and then "A" are refused; "D:" and "A:" are run.
  Run("ADX" + platform::kEsc + "D:\rA " + platform::kEsc + "\rA:" + platform::kEsc + "x");
  EXPECT_EQ(RefusalTones(), 2);
  ASSERT_EQ(backend.commands.size(), 1u);
  EXPECT_EQ(backend.commands[0].args, (Args{"D:", "A:", "0"}));
}

TEST_F(Duplication, AnEmptyDriveLeavesTheFormForTheMenuWithoutCopying) {
  const struct {
    const char* what;
    std::string keys;  // the menu letter and what is typed in the form
  } cases[] = {
      {"FROM blanked", "A  " + platform::kEsc},
      {"TO blanked", "B\r  " + platform::kEsc},
      {"both blanked", "C  \r  " + platform::kEsc},
      {"after a refusal", "DXY" + platform::kEsc + "  " + platform::kEsc},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    backend.commands.clear();
    backend.tones.clear();
    Run(c.keys);  // the ESC that follows leaves the menu: it must be showing again
    EXPECT_TRUE(backend.commands.empty());
    EXPECT_EQ(At(2, 30, 16), "DUPLICATION MENU");
    EXPECT_EQ(RefusalTones(), std::string(c.what) == "after a refusal" ? 1 : 0);
  }
}

TEST_F(Duplication, NotesCannotBeChosen) {
  Run("EF");
  EXPECT_TRUE(backend.commands.empty());
  EXPECT_EQ(backend.tones.size(), 10u);  // the five-tone error sound twice
}

TEST_F(Duplication, TheCommandsOutputShowsUnderTheHeading) {
  std::string output;
  for (int i = 1; i <= 30; ++i) output += "line " + std::to_string(i) + "\n";
  backend.commandResult.output = output;
  backend.Type("A" + platform::kEsc);
  EXPECT_THROW(utilities::RunDuplication(kit), platform::ScriptExhausted);
  EXPECT_EQ(Line(1), "Copy or backup TELO (tm) files...");
  // The last 23 lines: 8 to 30.
  EXPECT_EQ(Line(2), "line 8");
  EXPECT_EQ(Line(24), "line 30");
  EXPECT_EQ(Line(25), "Press any key to continue...");
}

TEST_F(Duplication, TheCommandsOutputShowsWhileItRuns) {
  backend.commandResult.output = "Backup of TELO(tm) from C: to A:\n  copied HELP.DAT\n  copied TELO\n";
  backend.Type("A" + platform::kEsc);
  EXPECT_THROW(utilities::RunDuplication(kit), platform::ScriptExhausted);
  auto shows = [](const std::string& frame, const std::string& text) { return frame.find(text) != std::string::npos; };
  // Each line was on the terminal before the next one came.
  const auto& frames = backend.presented;
  auto first = std::find_if(frames.begin(), frames.end(), [&](const std::string& f) { return shows(f, "Copy or backup"); });
  ASSERT_NE(first, frames.end());
  EXPECT_FALSE(shows(*first, "Backup of"));  // the heading went out before the command ran
  for (const char* line : {"Backup of TELO(tm)", "copied HELP.DAT", "copied TELO"}) {
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const std::string& f) {
      return shows(f, line) && (std::string(line) == "copied TELO" || !shows(f, "copied TELO"));
    })) << line;
  }
  EXPECT_EQ(Line(3), "  copied HELP.DAT");
  EXPECT_EQ(Line(4), "  copied TELO");
}

TEST(OutputRows, LinesAsTheScreenShowsThem) {
  struct Case {
    std::string output;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"", {}},
      {"one\ntwo\n", {"one", "two"}},
      {"tail", {"tail"}},
      {"dos\r\nends\r\n", {"dos", "ends"}},
      {"\n\nx\n", {"", "", "x"}},
      {"abcdefghij\n", {"abcde", "fghij"}},   // exactly two rows: no empty third
      {"abcdefg\n", {"abcde", "fg"}},
      {"a\tb\n", {"a    ", "b"}},            // the tab reaches the end of the row
      {"\x1b[1mbold\x07\n", {" [1mb", "old "}},
      {"caf\xc3\xa9\n", {"caf\x82"}},          // UTF-8 to code page 437
  };
  for (const Case& c : cases) EXPECT_EQ(utilities::OutputRows(c.output, 5), c.rows) << c.output;
  EXPECT_EQ(utilities::OutputRows("a\tb", 80), (std::vector<std::string>{"a       b"}));
}

TEST(IsDriveSpec, OneLetterAndAColon) {
  for (const char* good : {"A:", "C:", "z:"}) EXPECT_TRUE(utilities::IsDriveSpec(good)) << good;
  for (const char* bad : {"", "A", "C:\\", "AB", "1:", ":A", " A:", "A: ", "A:;", "\xc4:"})
    EXPECT_FALSE(utilities::IsDriveSpec(bad)) << bad;
}

}  // namespace
