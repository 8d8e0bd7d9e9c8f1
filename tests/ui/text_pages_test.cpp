#include "ui/text_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/keys.h"
#include "support/kit_fixture.h"

namespace {

using testing_support::KitTest;
using testing_support::TempDir;

class TextPages : public KitTest {};

TEST_F(TextPages, TextPagesBreakOnDashLines) {
  TempDir dir;
  dir.Write("T.DAT", "one\ntwo\nthree\nfour\n- five\nsix\n** END\nnever\n");
  platform::TextReader file("T.DAT");
  // Keys typed before a page is full are dropped, so these come later.
  backend.Pause(1);
  backend.Type("x");
  backend.Pause(1);
  backend.Type("y");
  ui::ShowTextPages(kit, "TOPIC", file);
  // Second page: the banner, then "five" without its dash at row 3.
  EXPECT_EQ(Line(3), "five");
  EXPECT_EQ(Line(4), "six");
  EXPECT_EQ(Line(25), "Press any key to continue...");
  EXPECT_TRUE(backend.ScriptEmpty());
}

TEST_F(TextPages, TextPagesEscapeAborts) {
  TempDir dir;
  std::string text;
  for (int i = 1; i <= 25; ++i) text += "line " + std::to_string(i) + "\n";
  dir.Write("T.DAT", text);
  platform::TextReader file("T.DAT");
  backend.Pause(1);
  backend.Type(platform::kEsc);
  ui::ShowTextPages(kit, "TOPIC", file);
  EXPECT_EQ(Line(22), "line 20");  // the first page was full when ESC came
  EXPECT_TRUE(backend.ScriptEmpty());
}

}  // namespace
