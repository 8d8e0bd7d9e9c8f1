/*
 * Answers a series of questions either by calling the given function and recording its reply, or,
 * in playback, from a stored lookup. Choice comes first when recording, because it starts a fresh
 * lookup and wipes the answers held before. Pick can tie its answer to a key, so that playback
 * finds the same item after the list has changed.
 */
#include "display/answer_source.h"

#include <cstddef>
#include <cstdint>


namespace display {
namespace {

// A stored value that fails `exists` turns into nothing; without such a test it passes as it is.
std::optional<AnswerValue> Given(const std::optional<AnswerValue>& value, const AnswerSource::Exists& exists) {
  if (value && exists && !exists(*value)) return std::nullopt;
  return value;
}

}  // namespace

std::string ServiceKey(std::string_view name) {
  // FNV-1a, written in base 36: the same on every machine, unlike std::hash.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string key(kKeyLength, '0');
  // Digits are filled in from the right: a hash of 71 ends in "1Z", as 71 is 1 * 36 + 35, with
  // zeros before it.
  for (std::size_t k = kKeyLength; k-- > 0;) {
    key[k] = kDigits[hash % 36];
    hash /= 36;
  }
  return key;
}

std::optional<AnswerValue>& AnswerSource::At(int position) {
  return lookup_.answers[static_cast<std::size_t>(position - 1)];
}

std::optional<AnswerValue> AnswerSource::Answer(int position, const Ask& ask, const Exists& exists) {
  if (Playback()) return Given(At(position), exists);
  std::optional<AnswerValue> value = ask();
  if (value) At(position) = value;
  return value;
}

std::optional<AnswerValue> AnswerSource::Pick(int position, const Ask& ask, const std::vector<std::string>& keys) {
  auto inList = [&](AnswerValue value) { return value >= 0 && value < static_cast<AnswerValue>(keys.size()); };
  if (!Playback()) {
    std::optional<AnswerValue> value = Answer(position, ask);
    if (value && inList(*value)) KeepKey(keys[static_cast<std::size_t>(*value)]);
    return value;
  }
  const std::optional<AnswerValue> stored = Given(At(position), inList);
  const std::optional<CountedAgainst>& then = lookup_.countedAgainst;
  if (!then) return stored;
  // Kept without a key, the position cannot be vouched for.
  if (!then->readable || then->key.empty()) return std::nullopt;
  // The stored position wins while its key still fits. Otherwise the key is searched for: position
  // 1 kept with key B becomes 2 in the list A, X, B.
  if (stored && keys[static_cast<std::size_t>(*stored)] == then->key) return stored;
  std::optional<AnswerValue> found;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (keys[k] != then->key) continue;
    if (found) return std::nullopt;  // which of them was meant cannot be told
    found = static_cast<AnswerValue>(k);
  }
  return found;
}

std::optional<AnswerValue> AnswerSource::Choice(const Ask& ask, const Exists& exists,
                                          const std::optional<CountedAgainst>& now, const Remap& remap) {
  if (Playback()) {
    if (lookup_.countedAgainst && lookup_.choice && remap) return remap(*lookup_.choice, *lookup_.countedAgainst);
    return Given(lookup_.choice, exists);
  }
  std::optional<AnswerValue> choice = ask();
  if (choice) lookup_ = StoredLookup{choice, {}, now};
  return choice;
}

void AnswerSource::KeepKey(std::string_view key) {
  if (Playback() || !lookup_.countedAgainst) return;
  // The key is cut to kKeyLength, so the keys given to Pick must be no longer than that to match
  // in playback.
  lookup_.countedAgainst->key = std::string(key.substr(0, kKeyLength));
}

std::optional<std::string> AnswerSource::StoredKey() const {
  if (!lookup_.countedAgainst || lookup_.countedAgainst->key.empty()) return std::nullopt;
  return lookup_.countedAgainst->key;
}

std::optional<std::vector<AnswerValue>> AnswerSource::Answers(const std::vector<int>& positions, const AskMany& ask) {
  if (Playback()) {
    std::vector<AnswerValue> values;
    for (int position : positions) {
      const std::optional<AnswerValue> value = At(position);
      // Playback gives the whole set or nothing: one position without an answer drops the others
      // too.
      if (!value) return std::nullopt;
      values.push_back(*value);
    }
    return values;
  }
  std::optional<std::vector<AnswerValue>> values = ask();
  if (!values) return std::nullopt;
  for (std::size_t i = 0; i < positions.size() && i < values->size(); ++i) At(positions[i]) = (*values)[i];
  return values;
}

}  // namespace display
