#pragma once
// The one place a pricing front end gets its answers from. While the user works through
// a lookup, each answer is asked for and kept in the lookup; while a stored lookup is
// played back, the stored answer is given instead and nothing is asked. A front end
// therefore never reads or writes the lookup itself. Answers are whole numbers (menu
// positions, record numbers, prefixes); only FASTTELO.BIN holds them as number text.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace display {

// What the positions of a lookup were counted against when it was asked: the main menu's
// items follow the files found (less PFIX619.DAT for a caller off the local exchanges), a
// service list follows the caller's local-exchange flag. A lookup stored by an earlier
// version of the program keeps none of this.
struct CountedAgainst {
  bool localExchange = false;
  int available = 0;  // the bits of the files the main menu was built from
  // What the front end's answers stand for beyond their positions: the key of the chosen
  // service's name (ServiceKey), or the caller's area code, under which LOCAL prices a
  // prefix typed without one. "" for none yet.
  std::string key = "";
  // False for what a stored lookup holds in a form this program cannot read: it is never
  // taken to lead where it did.
  bool readable = true;

  bool operator==(const CountedAgainst&) const = default;
};

// The longest key a lookup keeps.
inline constexpr std::size_t kKeyLength = 5;

// A short key of a service's name: five letters and digits, the same for the same name,
// and with few enough collisions that a list of services tells its members apart.
std::string ServiceKey(std::string_view name);

// The answers that led to one rate display, as FAST TELO stores them: the main-menu
// choice and up to four answers of the front end, in the order they were asked (the
// service, then the place, for example). An answer not given is none. No front end asks a
// fourth answer: a lookup that keeps what it was counted against stores that in its place.
using AnswerValue = std::int64_t;

struct StoredLookup {
  static constexpr int kAnswers = 4;
  std::optional<AnswerValue> choice;
  std::array<std::optional<AnswerValue>, kAnswers> answers;
  std::optional<CountedAgainst> countedAgainst = std::nullopt;

  bool operator==(const StoredLookup&) const = default;
};

// Owned by the shell for the whole run.
class AnswerSource {
 public:
  bool Playback() const { return playback_; }
  const StoredLookup& Lookup() const { return lookup_; }
  // The name the lookup played back was stored under ("" for none).
  const std::string& PlaybackName() const { return name_; }

  // From now on the main menu and the front end take their answers from `lookup`.
  void StartPlayback(const StoredLookup& lookup, std::string name = {}) {
    lookup_ = lookup;
    name_ = std::move(name);
    playback_ = true;
  }
  // Playback is over once the front end returns to the main menu.
  void EndPlayback() { playback_ = false; }

  // Answer number `position` (1-4). In playback it is the stored one, or nothing when it is
  // none or `exists` refuses it (the stored choice no longer exists in the current files).
  // Otherwise `ask` puts the question to the user; nothing means the user left, and an
  // answer is kept in the lookup.
  using Ask = std::function<std::optional<AnswerValue>()>;
  using Exists = std::function<bool(AnswerValue)>;
  std::optional<AnswerValue> Answer(int position, const Ask& ask, const Exists& exists = nullptr);

  // Answers that one form gives together, kept at `positions` in order.
  using AskMany = std::function<std::optional<std::vector<AnswerValue>>()>;
  std::optional<std::vector<AnswerValue>> Answers(const std::vector<int>& positions, const AskMany& ask);

  // An answer that is a position in a list whose items have keys (`keys`, one per item):
  // kept with the key of the item picked. In playback of a lookup that kept a key, the
  // position today of the item with that key: the stored one while its item has the key,
  // else the one item that has it; nothing when none or several have it. A lookup stored
  // without a key gives its position while it lies inside the list.
  std::optional<AnswerValue> Pick(int position, const Ask& ask, const std::vector<std::string>& keys);

  // The main-menu choice that starts a lookup, as Answer gives it. A choice the user makes
  // starts a new lookup, counted against `now`: the answers of the one before are dropped.
  // In playback of a lookup that kept what it was counted against, `remap` gives today's
  // position of its stored choice (nothing when it no longer leads to the same item);
  // `exists` decides for a lookup that kept none.
  using Remap = std::function<std::optional<AnswerValue>(AnswerValue stored, const CountedAgainst& then)>;
  std::optional<AnswerValue> Choice(const Ask& ask, const Exists& exists, const std::optional<CountedAgainst>& now = {},
                              const Remap& remap = nullptr);

  // Keeps `key` with the lookup being asked (not in playback, and only for a lookup that
  // keeps what it was counted against).
  void KeepKey(std::string_view key);
  // The key kept with the lookup played back; nothing when it kept none.
  std::optional<std::string> StoredKey() const;

 private:
  std::optional<AnswerValue>& At(int position);

  StoredLookup lookup_;
  std::string name_;
  bool playback_ = false;
};

}  // namespace display
