#pragma once
// The one place a pricing front end gets its answers from. While the user works through
// a lookup, each answer is asked for and kept in the lookup; while a stored lookup is
// played back, the stored answer is given instead and nothing is asked. A front end
// therefore never reads or writes the lookup itself.
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace rates {

// The answers that led to one rate display, as FAST TELO stores them: the main-menu
// choice and up to four answers of the front end, in the order they were asked (the
// service, then the place, for example). An answer not given is none.
struct StoredLookup {
  static constexpr int kAnswers = 4;
  std::optional<float> choice;
  std::array<std::optional<float>, kAnswers> answers;

  bool operator==(const StoredLookup&) const = default;
};

// Owned by the shell for the whole run.
class AnswerSource {
 public:
  bool Playback() const { return playback_; }
  const StoredLookup& Lookup() const { return lookup_; }

  // From now on the main menu and the front end take their answers from `lookup`.
  void StartPlayback(const StoredLookup& lookup) {
    lookup_ = lookup;
    playback_ = true;
  }
  // Playback is over once the front end returns to the main menu.
  void EndPlayback() { playback_ = false; }

  // Answer number `position` (1-4). In playback it is the stored one, or nothing when it is
  // none or `exists` refuses it (the stored choice no longer exists in the current files).
  // Otherwise `ask` puts the question to the user; nothing means the user left, and an
  // answer is kept in the lookup.
  using Ask = std::function<std::optional<float>()>;
  using Exists = std::function<bool(float)>;
  std::optional<float> Answer(int position, const Ask& ask, const Exists& exists = nullptr);

  // Answers that one form gives together, kept at `positions` in order.
  using AskMany = std::function<std::optional<std::vector<float>>()>;
  std::optional<std::vector<float>> Answers(const std::vector<int>& positions, const AskMany& ask);

  // The main-menu choice that starts a lookup, as Answer gives it. A choice the user makes
  // starts a new lookup: the answers of the one before are dropped.
  std::optional<float> Choice(const Ask& ask, const Exists& exists);

 private:
  std::optional<float>& At(int position);

  StoredLookup lookup_;
  bool playback_ = false;
};

}  // namespace rates
