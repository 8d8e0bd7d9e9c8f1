#pragma once
// The run-long state the shell keeps for the rate display: the sample lengths, the
// handlers that other features attach to the display's keys, and what those keys take
// from the lookup in progress.
#include <array>
#include <functional>
#include <string>

#include "display/answer_source.h"
#include "ui/kit.h"

namespace display {

// Handlers of the keys that hand over to other features. A key whose handler is not
// set is refused like any key that is not allowed.
struct DisplayHooks {
  std::function<void(ui::Kit&)> help;                                    // F1
  std::function<void(ui::Kit&, const std::string& modemPort)> dial;      // F4
  std::function<void(ui::Kit&, const display::StoredLookup& lookup)> fastAdd;   // F7
};

inline constexpr std::array<float, 3> kDefaultSampleMinutes{3, 10, 30};

// What the display's keys take from the lookup in progress. The shell fills it for each
// main-menu action, from the answer source it hands the front end and from its setup, and
// empties it afterwards; a front end never touches it.
struct DisplayEnvironment {
  // The answers of the lookup: F7 stores their sequence, and is refused while they are
  // played back or when there is none.
  const display::AnswerSource* answers = nullptr;
  std::string modemPort;  // for the dialer (F4)
};

// Owned by the shell for the whole run and handed down to every rate display.
struct RatesSession {
  std::array<float, 3> sampleMinutes = kDefaultSampleMinutes;  // F3 changes them for the run
  DisplayHooks hooks;
  DisplayEnvironment environment;
};

}  // namespace display
