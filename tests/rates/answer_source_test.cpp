#include "rates/answer_source.h"

#include <gtest/gtest.h>

namespace {

using rates::AnswerSource;

TEST(AnswerSource, RecordsWhatTheUserAnswersAsNumberText) {
  rates::FastSequence sequence{" 1", "", "", "", "", "kept"};
  rates::PlaybackMode mode = rates::kPlaybackOff;
  AnswerSource answers(sequence, mode);
  int asked = 0;
  auto choice = answers.Answer(1, [&] { ++asked; return std::optional<float>(3); });
  ASSERT_TRUE(choice);
  EXPECT_EQ(*choice, 3);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(sequence[1], " 3");
  // Leaving records nothing and keeps the earlier answer of the entry.
  EXPECT_FALSE(answers.Answer(2, [] { return std::optional<float>(); }));
  EXPECT_EQ(sequence[2], "");
  auto pair = answers.Answers({1, 2}, [] { return std::optional<std::vector<float>>({{232, 440}}); });
  ASSERT_TRUE(pair);
  EXPECT_EQ(sequence[1], " 232");
  EXPECT_EQ(sequence[2], " 440");
  EXPECT_EQ(sequence[5], "kept");
}

TEST(AnswerSource, PlaybackGivesTheRecordedAnswersWithoutAsking) {
  // As a stored record gives them back: padded with blanks to ten bytes.
  rates::FastSequence sequence{" 1        ", " 2        ", " 4711     ", "          ", "", ""};
  rates::PlaybackMode mode = rates::kPlaybackOn;
  AnswerSource answers(sequence, mode);
  auto never = [] {
    ADD_FAILURE() << "asked in playback";
    return std::optional<float>(99);
  };
  EXPECT_EQ(answers.Answer(1, never).value_or(-1), 2);
  EXPECT_EQ(answers.Answer(2, never).value_or(-1), 4711);
  // An empty entry, or a choice the current files no longer hold, is no answer.
  EXPECT_FALSE(answers.Answer(3, never));
  EXPECT_FALSE(answers.Answer(1, never, [](float choice) { return choice < 2; }));
  auto many = answers.Answers({1, 2}, [] {
    ADD_FAILURE() << "asked in playback";
    return std::optional<std::vector<float>>();
  });
  ASSERT_TRUE(many);
  EXPECT_EQ((*many)[1], 4711);
  EXPECT_FALSE(answers.Answers({2, 3}, [] { return std::optional<std::vector<float>>(); }));
  EXPECT_EQ(sequence[1], " 2        ");  // nothing is recorded over a stored answer
  answers.EndPlayback();
  EXPECT_EQ(mode, rates::kPlaybackOff);
}

}  // namespace

namespace {

TEST(AnswerSource, AMenuChoiceStartsANewLookupUnlessItIsReplayed) {
  rates::FastSequence sequence{" 1", " 232", " 440", "x", "y", "kept"};
  rates::PlaybackMode mode = rates::kPlaybackOn;
  AnswerSource answers(sequence, mode);
  auto fits = [](float choice) { return choice < 3; };
  // Replayed: the recorded choice, the answers that follow it kept for the front end.
  EXPECT_EQ(answers.Choice([] { return std::optional<float>(2); }, fits).value_or(-1), 1);
  EXPECT_EQ(sequence, (rates::FastSequence{" 1", " 232", " 440", "x", "y", "kept"}));
  // Asked: recorded, and the answers of the lookup before it are dropped.
  answers.EndPlayback();
  EXPECT_EQ(answers.Choice([] { return std::optional<float>(2); }, fits).value_or(-1), 2);
  EXPECT_EQ(sequence, (rates::FastSequence{" 2", "", "", "", "", "kept"}));
  // Leaving the menu records nothing.
  sequence[1] = " 555";
  EXPECT_FALSE(answers.Choice([] { return std::optional<float>(); }, fits));
  EXPECT_EQ(sequence[1], " 555");
}

}  // namespace
