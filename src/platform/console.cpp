/*
 * Draws text into the screen model, hands keys and tones to the backend, and works out the next
 * whole second from the monotonic clock and the time of day.
 */
#include "platform/console.h"

#include <cmath>

namespace platform {

void Console::WriteAt(int row, int column, std::string_view text) {
  screen_.Locate(row, column);
  screen_.Write(text);
}

std::string Console::PollKey() { return backend_.WaitKey(screen_, Monotonic()); }

double Console::NextWholeSecond() {
  double now = Monotonic();
  double since_midnight = Now().seconds_since_midnight;
  double into_second = since_midnight - std::floor(since_midnight);
  return now + (1.0 - into_second);
}

void Console::Tone(double hertz, double ticks) {
  backend_.Sound(hertz, ticks);
  // 18.2 ticks last one second, so 9.1 ticks wait 0.5.
  Delay(ticks / 18.2);
}

double Console::Random() {
  return std::generate_canonical<double, 32>(random_) * (1.0 - 1e-12);
}

}  // namespace platform
