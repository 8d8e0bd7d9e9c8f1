#include "ui/menu.h"

#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "support/kit_fixture.h"

namespace {

std::vector<std::string> Items(int n) {
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) items.push_back("ITEM " + std::to_string(i));
  return items;
}

class Menu : public testing_support::KitTest {};

TEST_F(Menu, HeaderAndFrame) {
  backend.Type(platform::kEsc);
  EXPECT_EQ(ui::RunMenu(kit, "MAIN MENU", Items(3), 3), -1);
  EXPECT_EQ(At(1, 16, 1), "╦");
  EXPECT_EQ(At(1, 59, 1), "╦");
  EXPECT_EQ(At(2, 3, 12), "TELO(tm) 5.3");
  EXPECT_EQ(At(2, 16, 1), "║");
  EXPECT_EQ(At(3, 1, 1), "╠");
  EXPECT_EQ(At(3, 16, 1), "╩");
  EXPECT_EQ(At(3, 80, 1), "╣");
  EXPECT_EQ(At(22, 1, 1), "╠");
  EXPECT_EQ(At(2, 33, 9), "MAIN MENU");  // 38 - floor(10 / 2)
  EXPECT_EQ(At(2, 61, 18), "12-22-26  10:30 am");
  EXPECT_EQ(At(23, 3, 57), "Please enter your choice, or press ESC to exit this menu:");
  EXPECT_EQ(console.screen().Row(), 25);
}

TEST_F(Menu, LayoutByItemCount) {
  struct Case { int count; int rows; bool twoColumns; };
  const Case cases[] = {{13, 13, false}, {14, 7, true}, {26, 13, true}};
  for (const auto& c : cases) {
    backend.Type(platform::kEsc);
    ui::RunMenu(kit, "T", Items(c.count), c.count);
    EXPECT_EQ(At(5, 3, 10), "A - ITEM 0") << c.count;
    EXPECT_EQ(At(4 + c.rows, 3, 3), std::string(1, static_cast<char>('A' + c.rows - 1)) + " -") << c.count;
    if (c.twoColumns) {
      EXPECT_EQ(At(5, 43, 1), std::string(1, static_cast<char>('A' + c.rows))) << c.count;
    } else {
      EXPECT_EQ(At(5, 43, 1), " ");
      EXPECT_EQ(At(5 + c.rows, 3, 1), " ");
    }
    EXPECT_EQ(At(21, 3, 20), std::string(20, ' ')) << c.count;  // no other-choices line
  }
}

// Long items are cut to their cells: in two columns the left one ends with a blank before
// column 43, the right one before the frame; in one column a 4,000-character item ends
// before the frame and leaves the rows below as they were.
TEST_F(Menu, LongItemsStayInTheirCells) {
  struct Case {
    int count;
    std::size_t length;
  };
  for (const Case c : {Case{20, 30}, Case{14, 60}, Case{3, 4000}}) {
    SCOPED_TRACE(c.count);
    std::vector<std::string> items;
    for (int i = 0; i < c.count; ++i) items.push_back(std::string(c.length, static_cast<char>('a' + i)));
    backend.Type(platform::kEsc);
    ui::RunMenu(kit, "T", items, c.count);
    const int rows = c.count <= 13 ? c.count : (c.count + 1) / 2;
    for (int r = 0; r < rows; ++r) {
      const std::string left = std::string(1, static_cast<char>('A' + r)) + " - " + items[static_cast<std::size_t>(r)];
      if (rows < c.count) {
        std::string shown = left.substr(0, 39);
        shown.resize(40, ' ');  // column 42 stays blank
        EXPECT_EQ(At(5 + r, 3, 40), shown);
        if (r + rows < c.count) EXPECT_EQ(At(5 + r, 43, 1), std::string(1, static_cast<char>('A' + r + rows)));
      } else {
        EXPECT_EQ(At(5 + r, 3, 77), left.substr(0, 77));
      }
      EXPECT_EQ(At(5 + r, 80, 1), "║");
      EXPECT_EQ(At(5 + r + 1, 1, 1), "║");
    }
    EXPECT_EQ(At(22, 1, 1), "╠");
    EXPECT_EQ(At(23, 3, 57), "Please enter your choice, or press ESC to exit this menu:");
  }
}

TEST_F(Menu, PagingWith27Items) {
  backend.Type("+");
  backend.Type("a");
  EXPECT_EQ(ui::RunMenu(kit, "T", Items(27), 27), 26);
  EXPECT_EQ(At(5, 3, 11), "A - ITEM 26");
  EXPECT_EQ(At(21, 3, 51), "There are other choices.  Press - to see last menu.");

  backend.Type(platform::kEsc);
  ui::RunMenu(kit, "T", Items(27), 27);
  EXPECT_EQ(At(21, 3, 51), "There are other choices.  Press + to see next menu.");
  EXPECT_EQ(At(17, 43, 11), "Z - ITEM 25");

  // "=" and PgDn page forward too; "-" on the first page and "+" on the last beep.
  for (const std::string& next : {std::string("="), platform::kPgDn}) {
    backend.tones.clear();
    backend.Type("-" + next + "+" + "A");
    EXPECT_EQ(ui::RunMenu(kit, "T", Items(27), 27), 26);
    EXPECT_EQ(backend.tones.size(), 10u);
  }
}

TEST_F(Menu, MiddlePageOf60) {
  backend.Type(platform::kPgDn + "c");
  EXPECT_EQ(ui::RunMenu(kit, "T", Items(60), 60), 28);
  const std::string line = "There are other choices.  Press - to see last menu or + to see next menu.";
  EXPECT_EQ(At(21, 3, static_cast<int>(line.size()) + 1), line + " ");
  backend.Type("++" + platform::kPgUp + "_" + "b");
  EXPECT_EQ(ui::RunMenu(kit, "T", Items(60), 60), 1);
}

TEST_F(Menu, KeysWithNoUseSoundTheErrorBeep) {
  auto items = Items(3);
  for (const std::string& key : {platform::kDel, platform::kIns, platform::kF10, platform::kF11, platform::kF12, platform::kShiftTab}) {
    backend.tones.clear();
    backend.Type(key + "B");
    EXPECT_EQ(ui::RunMenu(kit, "T", items, 3), 1) << platform::ScanCode(key);
    EXPECT_EQ(backend.tones.size(), 5u) << platform::ScanCode(key);  // one five-tone beep
  }
}

TEST_F(Menu, LettersPastPageNotesAndLeaving) {
  auto items = Items(5);
  items[1] = "*a note";
  backend.Type("FbE");
  EXPECT_EQ(ui::RunMenu(kit, "T", items, 5), 4);
  EXPECT_EQ(backend.tones.size(), 10u);  // F past the page and the note B
  EXPECT_EQ(At(23, 3, 59), "Please enter your choice, or press ESC to exit this menu: E");
  backend.Type("/");
  EXPECT_EQ(ui::RunMenu(kit, "T", items, 5), -1);
  backend.Type("A" + platform::kEsc);
  EXPECT_EQ(ui::RunMenu(kit, "T", items, 0), -1);  // an empty menu only lets you leave
}

TEST_F(Menu, TitleCutTo42) {
  backend.Type(platform::kEsc);
  std::string title(50, 'T');
  ui::RunMenu(kit, title, Items(1), 1);
  EXPECT_EQ(At(2, 17, 42), std::string(42, 'T'));
  EXPECT_EQ(At(2, 59, 1), "║");
}

TEST_F(Menu, ClockTicksAndPromptBlinks) {
  // Start at 10:30:00; wait 5 seconds before the key.
  backend.Pause(5.5);
  backend.Type(platform::kEsc);
  int framesBefore = backend.frames;
  ui::RunMenu(kit, "T", Items(1), 1);
  EXPECT_EQ(At(2, 61, 18), "12-22-26  10:30 am");
  // Last redraw at 10:30:05: 5 is not a multiple of 4, so the prompt is on.
  EXPECT_EQ(At(23, 3, 6), "Please");
  EXPECT_GE(backend.frames - framesBefore, 6);
  EXPECT_LE(backend.frames - framesBefore, 8);  // one wake-up per second, no spinning

  backend.Pause(3);
  backend.Type(platform::kEsc);
  ui::RunMenu(kit, "T", Items(1), 1);  // starts at 10:30:05.5, last tick at 10:30:08
  EXPECT_EQ(At(23, 3, 6), "      ");
}

}  // namespace
