#pragma once
// The state of one rate display, shared by its screen, its key actions and the call
// timing. Everything here is reset whenever the display is entered.
#include <cstdint>
#include <string>

#include "display/display_session.h"
#include "rates/place_clock.h"
#include "rates/rate_request.h"
#include "ui/kit.h"

namespace display {

struct TimingState {
  bool running = false;
  // The monotonic time of the whole second of the time of day at which timing started:
  // elapsed time is counted on it, so a call timed across midnight keeps counting.
  double startMonotonic = 0;
};

struct DisplayState {
  float discountPercent = 0;
  float discountFactor = 1;  // always (100 - discountPercent) / 100
  TimingState timing;
  bool fastAddUsed = false;
  // The whole second of the time of day at which the clock (and the timing row) were
  // last drawn; -1 makes the next pass of the key loop draw them at once.
  std::int64_t lastRefreshedSecond = -1;
  // The called place's clock, its zone looked up once when the display is entered.
  rates::PlaceClock otherClock;
};

struct DisplayContext {
  ui::Kit& kit;
  const rates::RateRequest& request;
  RatesSession& session;
  DisplayState state;
};

// Text written inside the display's frame (columns up to 79), whatever its length.
void WriteInFrame(ui::Kit& kit, int row, int column, const std::string& text);
// Separator row joining the frame: 199, 78 times 196, 182.
void DrawSeparator(ui::Kit& kit, int row);
// The key legend on rows 23-25 (the timing variant while a call is being timed).
void DrawLegend(DisplayContext& display);
// The legend cell of one key, plain for the dark half of a blink.
void DrawLegendCell(DisplayContext& display, const std::string& key, bool highlighted);
// The whole display drawn again with its state kept.
void RedrawDisplay(DisplayContext& display);

}  // namespace display
