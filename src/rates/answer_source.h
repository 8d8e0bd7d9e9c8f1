#pragma once
// The one place a pricing front end gets its answers from. While the user works through
// a lookup, each answer is asked for and recorded in the lookup's FastSequence entry;
// while a stored lookup is played back, the recorded answer is given instead and nothing
// is asked. A front end therefore never reads or writes the sequence itself.
#include <functional>
#include <optional>
#include <vector>

#include "refdata/setup_values.h"

namespace rates {

using refdata::FastSequence;
using refdata::PlaybackMode;

// The two values of PlaybackMode: a stored fast lookup is being played back, or not.
inline constexpr PlaybackMode kPlaybackOn = -1;
inline constexpr PlaybackMode kPlaybackOff = 0;

class AnswerSource {
 public:
  // Both are owned by the shell for the whole run.
  AnswerSource(FastSequence& sequence, PlaybackMode& mode) : sequence_(sequence), mode_(mode) {}

  bool Playback() const { return mode_ == kPlaybackOn; }
  const FastSequence& Sequence() const { return sequence_; }

  // The answer recorded in `entry` (1-4). In playback it is the recorded number, or nothing
  // when the entry is empty or `exists` refuses it (the recorded choice no longer exists in
  // the current files). Otherwise `ask` puts the question to the user; nothing means the
  // user left, and an answer is recorded as number text.
  using Ask = std::function<std::optional<float>()>;
  using Exists = std::function<bool(float)>;
  std::optional<float> Answer(int entry, const Ask& ask, const Exists& exists = nullptr);

  // Answers that one form gives together, recorded in `entries` in order.
  using AskMany = std::function<std::optional<std::vector<float>>()>;
  std::optional<std::vector<float>> Answers(const std::vector<int>& entries, const AskMany& ask);

  // The main-menu choice that starts a lookup, in entry 0 as Answer gives it. A choice the
  // user makes starts a new lookup: the answers of the one before (entries 1-4) are dropped.
  std::optional<float> Choice(const Ask& ask, const Exists& exists);

  // Playback is over once the front end returns to the main menu.
  void EndPlayback() { mode_ = kPlaybackOff; }

 private:
  FastSequence& sequence_;
  PlaybackMode& mode_;
};

}  // namespace rates
