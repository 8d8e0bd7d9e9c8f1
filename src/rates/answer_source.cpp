#include "rates/answer_source.h"

#include "platform/text.h"

namespace rates {
namespace {

std::optional<float> Recorded(const FastSequence& sequence, int entry) {
  const std::string& text = sequence[static_cast<std::size_t>(entry)];
  if (platform::TrimBlanks(text).empty()) return std::nullopt;
  return platform::NumericValue(text);
}

}  // namespace

std::optional<float> AnswerSource::Answer(int entry, const Ask& ask, const Exists& exists) {
  if (Playback()) {
    std::optional<float> value = Recorded(sequence_, entry);
    if (value && exists && !exists(*value)) return std::nullopt;
    return value;
  }
  std::optional<float> value = ask();
  if (value) sequence_[static_cast<std::size_t>(entry)] = platform::NumberText(*value);
  return value;
}

std::optional<float> AnswerSource::Choice(const Ask& ask, const Exists& exists) {
  const bool asking = !Playback();
  std::optional<float> choice = Answer(0, ask, exists);
  if (asking && choice)
    for (std::size_t entry = 1; entry <= 4; ++entry) sequence_[entry].clear();
  return choice;
}

std::optional<std::vector<float>> AnswerSource::Answers(const std::vector<int>& entries, const AskMany& ask) {
  if (Playback()) {
    std::vector<float> values;
    for (int entry : entries) {
      std::optional<float> value = Recorded(sequence_, entry);
      if (!value) return std::nullopt;
      values.push_back(*value);
    }
    return values;
  }
  std::optional<std::vector<float>> values = ask();
  if (!values) return std::nullopt;
  for (std::size_t i = 0; i < entries.size() && i < values->size(); ++i)
    sequence_[static_cast<std::size_t>(entries[i])] = platform::NumberText((*values)[i]);
  return values;
}

}  // namespace rates
