/*
 * Routes each question of a lookup either to the user, storing the reply, or to the stored lookup
 * during playback, where the ask callbacks are not called.
 */
#include "rates/answer_source.h"

#include <cstddef>

namespace rates {
namespace {

std::optional<float> Given(const std::optional<float>& value, const AnswerSource::Exists& exists) {
  if (value && exists && !exists(*value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float>& AnswerSource::At(int position) {
  // Positions count from 1 and must not exceed kAnswers; the index is not checked.
  return lookup_.answers[static_cast<std::size_t>(position - 1)];
}

std::optional<float> AnswerSource::Answer(int position, const Ask& ask, const Exists& exists) {
  if (Playback()) return Given(At(position), exists);
  std::optional<float> value = ask();
  // When the user leaves, the answer stored before stays.
  if (value) At(position) = value;
  return value;
}

std::optional<float> AnswerSource::Choice(const Ask& ask, const Exists& exists) {
  if (Playback()) return Given(lookup_.choice, exists);
  std::optional<float> choice = ask();
  // Replacing the whole lookup clears all four answers along with the old choice.
  if (choice) lookup_ = StoredLookup{choice, {}};
  return choice;
}

std::optional<std::vector<float>> AnswerSource::Answers(const std::vector<int>& positions, const AskMany& ask) {
  if (Playback()) {
    std::vector<float> values;
    for (int position : positions) {
      const std::optional<float> value = At(position);
      // One missing answer voids the whole form.
      if (!value) return std::nullopt;
      values.push_back(*value);
    }
    return values;
  }
  std::optional<std::vector<float>> values = ask();
  if (!values) return std::nullopt;
  for (std::size_t i = 0; i < positions.size() && i < values->size(); ++i) At(positions[i]) = (*values)[i];
  return values;
}

}  // namespace rates
