#pragma once
// The framed message box: a text with "|" breaking lines, shown on a cleared, framed
// screen, and the same box asking a yes/no question.
#include <string>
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

// A piece of a message that the user typed or a data file holds, marked so that the
// message box shows each of its characters as it is: a "|" in it stays a "|" inside its
// line instead of breaking the message there.
std::string Verbatim(std::string_view text);

struct LineMeasure {
  int count = 0;  // separators in the text
  int width = 0;  // widest piece that ends at a separator (or the whole text)
};
// Separators inside a Verbatim piece are not counted, and the pieces are measured as
// they are shown.
LineMeasure MeasureLines(std::string_view text, char separator);

}  // namespace ui
