#include "utilities/advertisers.h"

#include <gtest/gtest.h>

#include "support/kit_fixture.h"
#include "ui/colours.h"

namespace {

using testing_support::TempDir;

// An advertisement of `lines` lines "n-1", "n-2" ... (3 characters each).
std::string Ad(int n, int lines) {
  std::string text = "** " + std::to_string(n) + "\n";
  for (int j = 1; j <= lines; ++j) text += std::to_string(n) + "-" + std::to_string(j) + "\n";
  return text;
}

TEST(ReadAdvertisements, WhatIsKeptAndCounted) {
  struct Case {
    const char* what;
    std::string file;
    int highest;
    std::int64_t sum;
  };
  const std::string thirty(30, 'W');
  const Case cases[] = {
      {"1, 2 and 5", Ad(1, 2) + Ad(2, 1) + Ad(5, 3) + "** END 18\n", 5, 18},
      {"a seventh line is neither kept nor counted", Ad(4, 7) + "** END 18\n", 4, 18},
      {"a long line counts whole", "** 1\n" + thirty + "\n** END 30\n", 1, 30},
      {"lines before the first header are skipped", "stray\n" + Ad(1, 1) + "** END 3\n", 1, 3},
      {"numbers 0 and 10 keep nothing", Ad(0, 2) + Ad(10, 2) + Ad(3, 1) + "** END 3\n", 9, 3},
      {"a check total one too high shows nothing", Ad(1, 2) + "** END 7\n", 0, 6},
      {"no END line shows nothing", Ad(1, 2), 0, 6},
      {"the reserved total", Ad(2, 2) + "** END -1\n", 2, 6},
      {"nothing after END is read", Ad(1, 1) + "** END 3\n" + Ad(2, 1), 1, 3},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("YELLOWPG.DAT", c.file);
    utilities::Advertisements ads = utilities::ReadAdvertisements("YELLOWPG.DAT");
    EXPECT_EQ(ads.highest, c.highest) << c.what;
    EXPECT_EQ(ads.sum, c.sum) << c.what;
  }
}

TEST(ReadAdvertisements, TheDeliveredFileAddsUp) {
  utilities::Advertisements ads = utilities::ReadAdvertisements(std::string(TELO_SOURCE_DIR) + "/data/YELLOWPG.DAT");
  EXPECT_EQ(ads.highest, 9);
  EXPECT_EQ(ads.lines[0][0], "HARBORSIDE FISH GRILL");
}

class Advertisers : public testing_support::KitTest {
 protected:
  TempDir dir;
  utilities::AdvertiserListing listing;
  // The screen as the listing left it: read back just before the final key is taken.
  void ShowAndStop() { EXPECT_THROW(utilities::ShowAdvertisers(kit, listing), platform::ScriptExhausted); }
};

TEST_F(Advertisers, GridAndCells) {
  dir.Write("YELLOWPG.DAT", Ad(1, 2) + "** 2\n" + std::string(30, 'L') + "\n" + Ad(5, 6) + "** END 54\n");
  ShowAndStop();
  EXPECT_EQ(Line(1), std::string(16, ' ') + "TELO(tm) YELLOW PAGES LISTING OF ADVERTISERS");
  std::string run;
  for (int i = 0; i < 25; ++i) run += "═";
  EXPECT_EQ(At(3, 1, 79), "╔" + run + "╦" + run + "╦" + run + "╗");
  EXPECT_EQ(At(10, 1, 1), "╠");
  EXPECT_EQ(At(10, 27, 1), "╬");
  EXPECT_EQ(At(17, 79, 1), "╣");
  EXPECT_EQ(At(24, 53, 1), "╩");
  for (int column : {1, 27, 53, 79}) EXPECT_EQ(At(23, column, 1), "║");
  // Cells 1 and 2 on top, 5 in the middle; the 30-character line shows 25.
  EXPECT_EQ(At(4, 2, 25), "1-1" + std::string(22, ' '));
  EXPECT_EQ(At(5, 2, 3), "1-2");
  EXPECT_EQ(At(4, 28, 25), std::string(25, 'L'));
  EXPECT_EQ(At(11, 28, 3), "5-1");
  EXPECT_EQ(At(16, 28, 3), "5-6");
  // Cells 3, 4 and 6 stay empty.
  for (auto [row, column] : {std::pair{4, 54}, {11, 2}, {11, 54}, {18, 2}})
    EXPECT_EQ(At(row, column, 25), std::string(25, ' ')) << row << "," << column;
  EXPECT_EQ(Line(25), "Press any key to continue...");
}

TEST_F(Advertisers, ColoursFollowTheUsersAndComeBack) {
  dir.Write("YELLOWPG.DAT", Ad(1, 1) + "** END 3\n");
  struct Case {
    int fg, bg, listingBg;
  };
  for (const Case& c : {Case{7, 0, 7}, Case{15, 1, 14}, Case{7, 1, 14}}) {
    ui::SetColours(kit, ui::ColourMode::kSet, c.fg, c.bg);
    backend.Type("x");
    utilities::ShowAdvertisers(kit, listing);
    // The listing stays on the screen in its colours; the user's are in force again.
    EXPECT_EQ(console.screen().At(4, 2).fg, 0);
    EXPECT_EQ(console.screen().At(4, 2).bg, c.listingBg);
    EXPECT_EQ(console.screen().Fg(), c.fg);
    EXPECT_EQ(console.screen().Bg(), c.bg);
  }
}

TEST_F(Advertisers, AMismatchShowsNothingForTheRestOfTheRun) {
  dir.Write("YELLOWPG.DAT", Ad(1, 2) + "** END 7\n");
  console.WriteAt(5, 5, "MENU");
  utilities::ShowAdvertisers(kit, listing);  // returns at once, waiting for nothing
  EXPECT_EQ(At(5, 5, 4), "MENU");
  dir.Write("YELLOWPG.DAT", Ad(1, 2) + "** END 6\n");  // corrected, but read once a run
  utilities::ShowAdvertisers(kit, listing);
  EXPECT_EQ(At(5, 5, 4), "MENU");
  EXPECT_EQ(backend.frames, 0);
}

TEST_F(Advertisers, TheReservedTotalShowsTheSumFirst) {
  dir.Write("YELLOWPG.DAT", Ad(1, 2) + Ad(2, 3) + "** END -1\n");
  ShowAndStop();  // at the wait under the sum
  EXPECT_EQ(At(12, 38, 3), " 15");
  EXPECT_EQ(Line(1), "");
  ShowAndStop();  // the next call shows the listing at once: the sum came with the reading
  EXPECT_EQ(At(5, 28, 3), "2-2");

  utilities::AdvertiserListing fresh;
  backend.Type("x");  // past the sum, then the listing as usual
  EXPECT_THROW(utilities::ShowAdvertisers(kit, fresh), platform::ScriptExhausted);
  EXPECT_EQ(At(5, 28, 3), "2-2");
  EXPECT_EQ(At(12, 38, 3), std::string(3, ' '));
}

}  // namespace
