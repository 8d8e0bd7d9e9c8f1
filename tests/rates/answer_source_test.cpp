#include "rates/answer_source.h"

#include <gtest/gtest.h>

namespace {

using rates::AnswerSource;
using rates::StoredLookup;

TEST(AnswerSource, KeepsWhatTheUserAnswers) {
  AnswerSource answers;
  int asked = 0;
  auto choice = answers.Answer(1, [&] { ++asked; return std::optional<float>(3); });
  ASSERT_TRUE(choice);
  EXPECT_EQ(*choice, 3);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(answers.Lookup().answers[0], 3.0f);
  // Leaving keeps nothing.
  EXPECT_FALSE(answers.Answer(2, [] { return std::optional<float>(); }));
  EXPECT_EQ(answers.Lookup().answers[1], std::nullopt);
  auto pair = answers.Answers({1, 2}, [] { return std::optional<std::vector<float>>({{232, 440}}); });
  ASSERT_TRUE(pair);
  EXPECT_EQ(answers.Lookup(), (StoredLookup{std::nullopt, {232.0f, 440.0f, std::nullopt, std::nullopt}}));
}

TEST(AnswerSource, PlaybackGivesTheStoredAnswersWithoutAsking) {
  AnswerSource answers;
  const StoredLookup stored{1.0f, {2.0f, 4711.0f, std::nullopt, std::nullopt}};
  answers.StartPlayback(stored);
  EXPECT_TRUE(answers.Playback());
  auto never = [] {
    ADD_FAILURE() << "asked in playback";
    return std::optional<float>(99);
  };
  EXPECT_EQ(answers.Answer(1, never).value_or(-1), 2);
  EXPECT_EQ(answers.Answer(2, never).value_or(-1), 4711);
  // An answer not stored, or a choice the current files no longer hold, is no answer.
  EXPECT_FALSE(answers.Answer(3, never));
  EXPECT_FALSE(answers.Answer(1, never, [](float choice) { return choice < 2; }));
  auto many = answers.Answers({1, 2}, [] {
    ADD_FAILURE() << "asked in playback";
    return std::optional<std::vector<float>>();
  });
  ASSERT_TRUE(many);
  EXPECT_EQ((*many)[1], 4711);
  EXPECT_FALSE(answers.Answers({2, 3}, [] { return std::optional<std::vector<float>>(); }));
  EXPECT_EQ(answers.Lookup(), stored);  // nothing is kept over a stored answer
  answers.EndPlayback();
  EXPECT_FALSE(answers.Playback());
}

TEST(AnswerSource, AMenuChoiceStartsANewLookupUnlessItIsReplayed) {
  AnswerSource answers;
  const StoredLookup stored{1.0f, {232.0f, 440.0f, 7.0f, 8.0f}};
  answers.StartPlayback(stored);
  auto fits = [](float choice) { return choice < 3; };
  // Replayed: the stored choice, the answers that follow it kept for the front end.
  EXPECT_EQ(answers.Choice([] { return std::optional<float>(2); }, fits).value_or(-1), 1);
  EXPECT_EQ(answers.Lookup(), stored);
  // Asked: kept, and the answers of the lookup before it are dropped.
  answers.EndPlayback();
  EXPECT_EQ(answers.Choice([] { return std::optional<float>(2); }, fits).value_or(-1), 2);
  EXPECT_EQ(answers.Lookup(), (StoredLookup{2.0f, {}}));
  // Leaving the menu keeps what there was.
  answers.Answer(1, [] { return std::optional<float>(555); });
  EXPECT_FALSE(answers.Choice([] { return std::optional<float>(); }, fits));
  EXPECT_EQ(answers.Lookup(), (StoredLookup{2.0f, {555.0f, std::nullopt, std::nullopt, std::nullopt}}));
}

}  // namespace
