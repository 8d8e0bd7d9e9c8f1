#pragma once
// The framed message box: a text with "|" breaking lines, shown on a cleared, framed
// screen, and the same box asking a yes/no question.
#include <string_view>

#include "ui/input.h"
#include "ui/kit.h"

namespace ui {

// How ShowMessage leaves its message.
enum class MessageMode {
  kShow,     // on the screen, returning at once
  kWaitKey,  // after any key
};

void ShowMessage(Kit& kit, std::string_view text, MessageMode mode);
// The message with " (Y or N)? " two rows below its last line, column 35.
Answer ShowQuestion(Kit& kit, std::string_view text);

struct LineMeasure {
  int count = 0;  // separators in the text
  int width = 0;  // widest piece that ends at a separator (or the whole text)
};
LineMeasure MeasureLines(std::string_view text, char separator);

}  // namespace ui
