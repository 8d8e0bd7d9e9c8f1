#pragma once
// The UI kit's handle: the console and the little state the primitives keep between
// calls (the last progress fraction). Owned by the shell for the whole run.
#include "platform/console/console.h"

namespace ui {

struct Kit {
  explicit Kit(platform::Console& c) : console(c) {}
  platform::Console& console;
  float lastProgress = 0;  // the fraction ShowProgress drew last
};

}  // namespace ui
