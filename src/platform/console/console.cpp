/*
 * Joins the screen model to the backend: drawing changes only the model, which reaches the backend
 * with a wait or a Present. Key waits and sounds share one flag that keeps a burst of waiting keys
 * from sounding repeatedly.
 */
#include "platform/console/console.h"

#include <cmath>

namespace platform {

void Console::WriteAt(int row, int column, std::string_view text) {
  screen_.Locate(row, column);
  screen_.Write(text);
}

std::string Console::PollKey() { return WaitKey(Monotonic()); }

std::string Console::WaitKey(double deadline) {
  // Asked before the wait, which may take the last waiting key and so end the burst too early.
  if (!backend_.KeyWaiting()) burstSounded_ = false;
  return backend_.WaitKey(screen_, deadline);
}

void Console::Present() {
  // Thirty frames a second look continuous; a loop that reports each of a thousand steps
  // then costs one frame per thirtieth of a second, not one per step.
  constexpr double kFrameSpacing = 1.0 / 30;
  double now = Monotonic();
  // A skipped call leaves nextPresent_ alone, so frequent calls cannot postpone the next frame.
  if (now < nextPresent_) return;
  nextPresent_ = now + kFrameSpacing;
  backend_.Present(screen_);
}

DateTime Console::Now() {
  const DateTime machine = backend_.Now();
  if (!clockZone_) return machine;
  DateTime shown = clockZone_->At(machine.instant);
  shown.secondsSinceMidnight += machine.secondsSinceMidnight - std::floor(machine.secondsSinceMidnight);
  return shown;
}

double Console::NextWholeSecond() {
  double now = Monotonic();
  double sinceMidnight = Now().secondsSinceMidnight;
  double intoSecond = sinceMidnight - std::floor(sinceMidnight);
  // A fraction of .25 gives now + 0.75; exactly on a second, the result is one full second ahead.
  return now + (1.0 - intoSecond);
}

void Console::Sound(const std::vector<ToneStep>& tones) {
  if (burstSounded_ || backend_.KeyWaiting()) {
    if (!burstSounded_) backend_.Sound(tones);
    burstSounded_ = true;
    return;
  }
  backend_.Sound(tones);
  double ticks = 0;
  for (const ToneStep& t : tones) ticks += t.ticks;
  Delay(ticks / 18.2);
}

double Console::Random() {
  // Some libraries round generate_canonical up to 1.0; the factor keeps the result below 1.
  return std::generate_canonical<double, 32>(random_) * (1.0 - 1e-12);
}

}  // namespace platform
