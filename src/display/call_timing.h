#pragma once
// Timing a live call against the tariff (F5): the timing block in place of the sample
// rows, the cost so far refreshed once a second, the five-minute beeps, the blinking legend.
#include "display/display_state.h"

namespace display {

// The separators and "Timing in Progress" over rows 15-17 (row 16 left blank).
void DrawTimingBlock(DisplayContext& display);
void StartTiming(DisplayContext& display);
void StopTiming(DisplayContext& display);
// Whole seconds timed so far, on the monotonic clock.
long ElapsedSeconds(DisplayContext& display);
// Row 16 for the elapsed time, the beep at every whole five minutes, the F5 label's blink.
void RefreshTiming(DisplayContext& display);

}  // namespace display
