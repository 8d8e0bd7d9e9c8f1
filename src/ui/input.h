#pragma once
// Key waits, the yes/no question at the cursor, delays and the program's two sounds.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/kit.h"

namespace ui {

enum class Answer { kYes, kNo };
// What the user did at "Press any key to continue, or ESC to exit...".
enum class KeyOrEscape { kKey, kEscape };

// "Press any key to continue..." on row 25, then one key.
void WaitAnyKey(Kit& kit);
KeyOrEscape WaitKeyOrEscape(Kit& kit);
// One key; "a"-"z" come back as "A"-"Z".
std::string ReadKeyUpper(Kit& kit);
// Writes " (Y or N)? ", takes Y or N (beeping at anything else) and echoes it.
Answer AskYesNo(Kit& kit);
void DelaySeconds(Kit& kit, double seconds);
// The wait of every screen that keeps a clock: calls `tick` with the whole second of the
// time of day whenever it is not `shownSecond` (at once when that is -1, then each time
// the time of day passes to a new whole second), records it there, and sleeps until the
// next whole second or a key. Returns the key.
std::string WaitKeyEachSecond(Kit& kit, std::int64_t& shownSecond, const std::function<void(std::int64_t)>& tick);

// The five-tone error sound.
void ErrorBeep(Kit& kit);
// The single tone (2000 Hz, one tick) with which the form editor refuses a key.
void RefusalTone(Kit& kit);
// The console bell: the short tone the machine gives for character 7, with which a typed
// telephone number that cannot be used is refused before the form is shown again.
void ConsoleBell(Kit& kit);

}  // namespace ui
