#include "ui/form.h"

#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "support/kit_fixture.h"

namespace {

using platform::kBackspace;
using platform::kDown;
using platform::kEnd;
using platform::kEnter;
using platform::kEsc;
using platform::kHome;
using platform::kLeft;
using platform::kRight;
using platform::kUp;

class Form : public testing_support::KitTest {
 protected:
  std::vector<std::string> Run(const std::string& keys, std::vector<std::string> values, int count = 2) {
    backend.Type(keys);
    std::vector<std::string> labels = {"First", "Second", "Third"};
    labels.resize(static_cast<std::size_t>(count));
    ui::EditForm(kit, "Title one", "Sub", count, labels, values);
    return values;
  }
};

TEST_F(Form, KeysWithNoUseAreRefusedWithTheTone) {
  for (const std::string& key : {platform::kDel, platform::kIns, platform::kF10, platform::kF11, platform::kF12, platform::kShiftTab}) {
    backend.tones.clear();
    EXPECT_EQ(Run(key + "a" + kEsc, {"", "b"}), (std::vector<std::string>{"A", "B"})) << platform::ScanCode(key);
    ASSERT_EQ(backend.tones.size(), 1u) << platform::ScanCode(key);
    EXPECT_EQ(backend.tones[0].hertz, 2000);
  }
}

TEST_F(Form, OpenFormLayout) {
  // The screen as it stands while editing: quit through the script running dry.
  std::vector<std::string> values = {"x"};
  std::vector<std::string> labels = {"Label"};
  EXPECT_THROW(ui::EditForm(kit, "T1", "Subtitle", 1, labels, values), platform::ScriptExhausted);
  EXPECT_EQ(At(22, 30, 20), "Press ESC when done.");
  EXPECT_EQ(At(4, 37, 8), "Subtitle");  // 41 - 8 / 2
  EXPECT_EQ(console.screen().At(4, 37).fg, 0);  // inverse video
  EXPECT_EQ(console.screen().At(4, 37).bg, 7);
  std::string field = "x";
  for (int i = 0; i < 29; ++i) field += "░";
  EXPECT_EQ(At(6, 49, 30), field);
  EXPECT_EQ(At(6, 3, 46), "Label" + std::string(41, '.'));

  platform::TestBackend b2;
  platform::Console c2(b2);
  ui::Kit k2(c2);
  std::vector<std::string> two = {"", ""};
  std::vector<std::string> l2 = {"A", "B"};
  EXPECT_THROW(ui::EditForm(k2, "T", "S", 2, l2, two), platform::ScriptExhausted);
  EXPECT_EQ(platform::TextAt(c2.screen(), 22, 10, 61),
            "Press RETURN to move to the next field.  Press ESC when done.");
}

TEST_F(Form, ValuesComeBackTrimmedInUpperCase) {
  struct Case { std::string keys; std::vector<std::string> initial; std::vector<std::string> result; };
  const Case cases[] = {
      {"abc" + kEsc, {"", ""}, {"ABC", ""}},
      {kEsc, {"  x  ", " keep me "}, {"X", "KEEP ME"}},
      {"ab" + kEnter + "cd" + kEnter, {"", ""}, {"AB", "CD"}},             // RETURN on the last field ends
      {"abc" + kBackspace + kBackspace + "z" + kEsc, {"", ""}, {"AZ", ""}},
      {kEnd + "!" + kEsc, {"ab", ""}, {"AB" + std::string(27, ' ') + "!", ""}},  // End on a padded field: 78
      {"xyz" + kHome + "q" + kEsc, {"", ""}, {"QYZ", ""}},
      {kRight + kRight + "w" + kLeft + kLeft + "v" + kEsc, {"abc", ""}, {"AVW", ""}},
      {kUp + "last" + kDown + "first" + kEsc, {"", ""}, {"FIRST", "LAST"}},  // Up wraps to the last field
      {"a" + kDown + kDown + "b" + kEsc, {"", ""}, {"AB", ""}},              // Down wraps, keeps column 50
      {kEnter + kUp + kEnd + "x" + kEsc, {"", ""}, {"X", ""}},               // End on an all-blank field: 49
  };
  for (const auto& c : cases) {
    auto values = Run(c.keys, c.initial);
    EXPECT_EQ(values, c.result) << c.keys;
  }
}

TEST_F(Form, RefusalsAtTheEdges) {
  // Backspace at 49, Left at 49, a 31st character, Right at 79 and at 78, a function key:
  // each a single 2000 Hz tone, and nothing changes.
  std::string thirty(30, 'k');
  auto values = Run(kBackspace + kLeft + thirty + "z" + kRight + kLeft + kRight + platform::kF1 + kEsc, {"", ""});
  EXPECT_EQ(values[0], std::string(30, 'K'));
  ASSERT_EQ(backend.tones.size(), 6u);
  for (const auto& t : backend.tones) EXPECT_EQ(t.hertz, 2000);
  EXPECT_EQ(console.screen().Row(), 25);
  EXPECT_EQ(Row(4), "║" + std::string(78, ' ') + "║");
  EXPECT_EQ(Row(22), "║" + std::string(78, ' ') + "║");
}

TEST_F(Form, KeyTypedDuringTheBlinkIsHandledAtOnce) {
  // The keys arrive while cell 49 shows in swapped colours (blinks start every 0.4 s):
  // Right moves away from it, F1 is refused. Both are handled when they arrive, not when
  // the blink would have gone on (1.4 s), and the cell is back in normal colours.
  backend.Pause(1.3);
  backend.Type(kRight + platform::kF1 + kEsc);
  std::vector<std::string> values = {"", ""};
  std::vector<std::string> labels = {"A", "B"};
  ui::EditForm(kit, "T", "S", 2, labels, values);
  ASSERT_EQ(backend.tones.size(), 1u);
  EXPECT_NEAR(backend.tones[0].at, 1.3, 1e-9);
  EXPECT_EQ(At(6, 49, 1), "░");
  EXPECT_EQ(console.screen().At(6, 49).fg, 7);
  EXPECT_EQ(console.screen().At(6, 49).bg, 0);
}

}  // namespace
