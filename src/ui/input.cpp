/*
 * Turns the console's key waits and tones into the prompts, questions and signals that screens
 * use. A key is a string: a typed character has length one, and an empty string means that a timed
 * wait ended without a key.
 */
#include "ui/input.h"

#include <cmath>
#include <vector>

#include "platform/console/keys.h"
#include "ui/status_line.h"

namespace ui {

void WaitAnyKey(Kit& kit) {
  ShowStatusLine(kit, "Press any key to continue...");
  kit.console.WaitKey();
}

KeyOrEscape WaitKeyOrEscape(Kit& kit) {
  ShowStatusLine(kit, "Press any key to continue, or ESC to exit...");
  return kit.console.WaitKey() == platform::kEsc ? KeyOrEscape::kEscape : KeyOrEscape::kKey;
}

std::string ReadKeyUpper(Kit& kit) {
  std::string key = kit.console.WaitKey();
  // Keys of any other length pass through unchanged, so they still compare equal to the platform's
  // key names.
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
  return key;
}

Answer AskYesNo(Kit& kit) {
  kit.console.Write(" (Y or N)? ");
  // Only Y or N ends the question; ESC beeps like any other key.
  for (;;) {
    std::string key = ReadKeyUpper(kit);
    if (key == "Y" || key == "N") {
      kit.console.Write(key);
      kit.console.NewLine();
      return key == "Y" ? Answer::kYes : Answer::kNo;
    }
    ErrorBeep(kit);
  }
}

void DelaySeconds(Kit& kit, double seconds) { kit.console.Delay(seconds); }

std::string WaitKeyEachSecond(Kit& kit, std::int64_t& shownSecond, const std::function<void(std::int64_t)>& tick) {
  auto& con = kit.console;
  for (;;) {
    auto second = static_cast<std::int64_t>(std::floor(con.Now().secondsSinceMidnight));
    // Testing for a difference, not for a later second, keeps the clock going when the count falls
    // back to 0 at midnight.
    if (second != shownSecond) {
      // Held by the caller, so a wait begun again within the same second does not tick twice.
      shownSecond = second;
      tick(second);
    }
    std::string key = con.WaitKey(con.NextWholeSecond());
    if (!key.empty()) return key;
  }
}

void ErrorBeep(Kit& kit) {
  // Five tones, one sound: the terminal rings once for it.
  std::vector<platform::ToneStep> tones;
  // The frequencies alternate 600, 100, 600, 100, 600 Hz.
  for (int i = 1; i <= 5; ++i) tones.push_back({100.0 + 500 * (i % 2), 1});
  kit.console.Sound(tones);
}

void RefusalTone(Kit& kit) { kit.console.Tone(2000, 1); }

void ConsoleBell(Kit& kit) { kit.console.Tone(896, 9); }

}  // namespace ui
