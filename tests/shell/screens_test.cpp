#include "shell/screens.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/failure.h"
#include "support/kit_fixture.h"

namespace {

class Screens : public testing_support::KitTest {
 protected:
  // Finds the logo box by its top-left corner in rows 5-13.
  std::pair<int, int> BoxCorner() {
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c)
        if (At(r, c, 1) == "╔") return {r, c};
    return {0, 0};
  }
};

TEST_F(Screens, LogoRowsAre29WideInBlockCharacters) {
  for (const auto& row : shell::LogoRows()) {
    EXPECT_EQ(row.size(), 29u);
    for (char c : row) {
      unsigned char u = static_cast<unsigned char>(c);
      EXPECT_TRUE(u == ' ' || u == 219 || u == 220 || u == 223 || u == 250 || u == 254) << int(u);
    }
  }
}

TEST_F(Screens, TitleScreenMovesTheBoxWithinRows5To19) {
  ui::Kit& k = kit;
  backend.Pause(60);  // twenty moves, one every three seconds
  backend.Type("x");
  backend.Type("y");  // left waiting: the panel uses up only its own key
  shell::ShowTitleScreen(k);
  EXPECT_EQ(At(1, 1, 75), "Hello, this is TELO(tm) 5.3, your telephone call pricing program of choice!");
  EXPECT_EQ(At(24, 25, 28), "Press any key to continue...");
  EXPECT_FALSE(backend.ScriptEmpty());
  auto [top, left] = BoxCorner();
  EXPECT_GE(top, 5);
  EXPECT_LE(top, 13);
  EXPECT_GE(left, 1);
  EXPECT_LE(left, 48);
  EXPECT_EQ(At(top + 6, left + 32, 1), "╝");
  // Nothing of the box or its trail outside rows 5-19 (row 23 holds the rule).
  for (int r : {3, 4, 20, 21, 22}) EXPECT_EQ(Row(r), std::string(80, ' ')) << r;
}

TEST(LogoTrail, EndsOnTheNewCornerAndStaysInRows5To19) {
  // From 11,50 to 12,1 a real-valued step gave 11,1 as the last cell: a mark outside the
  // new box that stayed on the screen.
  auto trail = shell::TrailCells(11, 50, 12, 1);
  ASSERT_EQ(trail.size(), 50u);
  EXPECT_EQ(trail.front(), std::make_pair(11, 50));
  EXPECT_EQ(trail[24], std::make_pair(11, 26));  // 24 x 1 / 49 and 24 x -49 / 49, cut toward zero
  EXPECT_EQ(trail.back(), std::make_pair(12, 1));
  EXPECT_TRUE(shell::TrailCells(9, 40, 9, 40).empty());

  // Every move the panel can make: old bottom-right corners rows 11-19, columns 33-80;
  // new top-left corners rows 5-13, columns 1-48.
  for (int fr = 11; fr <= 19; ++fr)
    for (int fc = 33; fc <= 80; ++fc)
      for (int tr = 5; tr <= 13; ++tr)
        for (int tc = 1; tc <= 48; ++tc) {
          auto cells = shell::TrailCells(fr, fc, tr, tc);
          if (fr == tr && fc == tc) continue;  // no trail at all
          ASSERT_EQ(cells.back(), std::make_pair(tr, tc)) << fr << "," << fc << " to " << tr << "," << tc;
          for (auto [r, c] : cells) ASSERT_TRUE(r >= 5 && r <= 19 && c >= 1 && c <= 80);
        }
}

TEST_F(Screens, LogoMovesEveryThreeSeconds) {
  // With the key after 2.5 s only the first box was drawn; the screen shows one box.
  backend.Pause(2.5);
  backend.Type("x");
  shell::ShowLogoPanel(kit);
  int boxes = 0;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) boxes += At(r, c, 1) == "╔";
  EXPECT_EQ(boxes, 1);
  auto first = BoxCorner();
  // Draw the same random sequence again and wait past the first move.
  platform::TestBackend b2;
  platform::Console c2(b2);
  ui::Kit k2(c2);
  b2.Pause(3.5);
  b2.Type("x");
  shell::ShowLogoPanel(k2);
  int boxes2 = 0;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) boxes2 += platform::TextAt(c2.screen(), r, c, 1) == "╔";
  EXPECT_EQ(boxes2, 1);  // the old box was blanked
  EXPECT_EQ(platform::TextAt(c2.screen(), first.first, first.second, 1) == "╔" ? 1 : 0, 0)
      << "the box should have moved (same seed, second position differs)";
}

// Counts the trail marks on the screen each time the program shows it for a while.
class TrailWatchingBackend : public platform::TestBackend {
 public:
  void WaitUntil(const platform::Screen& screen, double deadline) override {
    int marks = 0;
    for (int r = 1; r <= platform::kRows; ++r)
      for (int c = 1; c <= platform::kColumns; ++c) marks += screen.At(r, c).ch == 254;
    marksShown.push_back(marks);
    TestBackend::WaitUntil(screen, deadline);
  }
  std::vector<int> marksShown;
};

TEST(LogoTrail, IsShownBeforeItIsBlanked) {
  // One move after the first box: its trail reaches the screen for a tick, then only the
  // last mark stays, under the new box's corner.
  TrailWatchingBackend backend;
  platform::Console console(backend);
  ui::Kit kit(console);
  backend.Pause(3.5);
  backend.Type("x");
  shell::ShowLogoPanel(kit);
  ASSERT_EQ(backend.marksShown.size(), 1u);
  EXPECT_GE(backend.marksShown[0], 2);
  int leftOver = 0;
  for (int r = 1; r <= platform::kRows; ++r)
    for (int c = 1; c <= platform::kColumns; ++c) leftOver += console.screen().At(r, c).ch == 254;
  EXPECT_EQ(leftOver, 0);
}

TEST_F(Screens, ExitScreenThenProgramExit) {
  backend.Type("k");
  EXPECT_THROW(shell::ExitProgram(kit), shell::ProgramExit);
  EXPECT_TRUE(backend.ScriptEmpty());
  EXPECT_EQ(platform::ScreenText(console.screen()), std::string(24, '\n'));  // cleared at the end
}

TEST_F(Screens, FatalErrorTexts) {
  backend.Type("k");
  backend.Pause(1);  // the exit screen's key
  backend.Type("k");
  // Stop at the exit screen's panel to look at the error screen: run to the first key.
  platform::TestBackend b;
  platform::Console c(b);
  ui::Kit k(c);
  b.Type("");
  EXPECT_THROW(shell::FatalErrorScreen(k, platform::FailureCode::kDeviceFault), platform::ScriptExhausted);
  auto text = [&](int row) {
    std::string r = platform::RowText(c.screen(), row);
    return r.erase(r.find_last_not_of(' ') + 1);
  };
  // The frame's left border covers the first of the four leading blanks.
  const std::string lines[][2] = {
      {"2", "║   I'm very sorry, but fatal error number  25  has been"},
      {"3", "║   detected during execution of the program."},
      {"13", "║     3.  The program version (TELO(tm) 5.3)"},
      {"18", "║   perhaps the other options in the program will work."},
  };
  for (const auto& l : lines) {
    std::string expected = l[1];
    int bytesExtra = 2;  // "║" is three bytes for one cell
    EXPECT_EQ(platform::TextAt(c.screen(), std::stoi(l[0]), 1, static_cast<int>(expected.size()) - bytesExtra),
              expected);
  }
  EXPECT_EQ(platform::TextAt(c.screen(), 1, 1, 1), "╔");
  EXPECT_EQ(platform::TextAt(c.screen(), 24, 80, 1), "╝");
  EXPECT_EQ(text(25), "Press any key to continue...");

  platform::TestBackend b53;
  platform::Console c53(b53);
  ui::Kit k53(c53);
  EXPECT_THROW(shell::FatalErrorScreen(k53, platform::FailureCode::kFileNotFound), platform::ScriptExhausted);
  EXPECT_EQ(platform::TextAt(c53.screen(), 2, 2, 50), "   Sorry, but TELO(tm) can't find a required file.");
  EXPECT_EQ(platform::TextAt(c53.screen(), 5, 2, 40), "   in the same directory as the program.");

  // With keys for both screens the error screen leads through the exit screen.
  EXPECT_THROW(shell::FatalErrorScreen(kit, platform::FailureCode::kFileNotFound), shell::ProgramExit);
}

TEST(FailureCode, MapsExceptions) {
  // The numbers are the table's, as the fatal-error screen and the command line show them.
  auto code = [](auto e) { return platform::CodeNumber(shell::FailureCodeOf(std::make_exception_ptr(e))); };
  EXPECT_EQ(code(platform::RuntimeFailure(platform::FailureCode::kDiskFull)), 61);
  EXPECT_EQ(code(std::bad_alloc()), 7);
  EXPECT_EQ(code(std::out_of_range("x")), 9);
  EXPECT_EQ(code(std::overflow_error("x")), 6);
  EXPECT_EQ(code(std::invalid_argument("x")), 5);
  EXPECT_EQ(code(42), 5);
}

}  // namespace
