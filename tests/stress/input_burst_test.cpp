// Keys that arrive all at once (pasted text, a held key) are handled as fast as they come:
// refusals take no time and sound once for the burst, in forms, menus and the yes/no
// question alike.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/console/keys.h"
#include "platform/console/console.h"
#include "support/test_backend.h"
#include "ui/kit.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/input.h"

namespace {

constexpr int kPasted = 10240;

TEST(InputBurst, TenThousandPastedCharactersTakeNoTimeAndSoundOnce) {
  std::string letters;
  for (int i = 0; i < kPasted; ++i) letters += static_cast<char>('a' + i % 26);
  struct Case {
    const char* what;
    std::string pasted;
    std::function<std::string(ui::Kit&)> run;  // what the screen answered
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"a form: 30 characters fit, the rest are refused", letters + platform::kEsc,
       [](ui::Kit& kit) { return ui::AskField(kit, "T", "S", "FIELD"); },
       "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"},
      {"a menu of 3 items: every other letter is refused", std::string(kPasted, 'z') + "b",
       [](ui::Kit& kit) { return std::to_string(ui::RunMenu(kit, "T", {"ONE", "TWO", "THREE"}, 3)); }, "1"},
      {"the yes/no question", std::string(kPasted, 'x') + "n",
       [](ui::Kit& kit) { return std::string(ui::AskYesNo(kit) == ui::Answer::kYes ? "Y" : "N"); }, "N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::TestBackend backend;
    platform::Console console(backend);
    ui::Kit kit(console);
    double virtualStart = console.Monotonic();
    auto realStart = std::chrono::steady_clock::now();
    backend.Paste(c.pasted);
    EXPECT_EQ(c.run(kit), c.answer);
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    EXPECT_TRUE(backend.ScriptEmpty());
    EXPECT_LT(console.Monotonic() - virtualStart, 0.1);
    EXPECT_LT(real, 0.5);
    EXPECT_EQ(backend.sounds.size(), 1u);
  }
}

}  // namespace
