#include "display/answer_source.h"

#include <gtest/gtest.h>

namespace {

using display::AnswerSource;
using display::CountedAgainst;
using display::StoredLookup;

auto never() {
  return [] {
    ADD_FAILURE() << "asked in playback";
    return std::optional<display::AnswerValue>(99);
  };
}

TEST(AnswerSource, KeepsWhatTheUserAnswers) {
  AnswerSource answers;
  int asked = 0;
  auto choice = answers.Answer(1, [&] { ++asked; return std::optional<display::AnswerValue>(3); });
  ASSERT_TRUE(choice);
  EXPECT_EQ(*choice, 3);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(answers.Lookup().answers[0], 3);
  // Leaving keeps nothing.
  EXPECT_FALSE(answers.Answer(2, [] { return std::optional<display::AnswerValue>(); }));
  EXPECT_EQ(answers.Lookup().answers[1], std::nullopt);
  auto pair = answers.Answers({1, 2}, [] { return std::optional<std::vector<display::AnswerValue>>({{232, 440}}); });
  ASSERT_TRUE(pair);
  EXPECT_EQ(answers.Lookup(), (StoredLookup{std::nullopt, {232, 440, std::nullopt, std::nullopt}}));
}

TEST(AnswerSource, PlaybackGivesTheStoredAnswersWithoutAsking) {
  AnswerSource answers;
  const StoredLookup stored{1, {2, 4711, std::nullopt, std::nullopt}};
  answers.StartPlayback(stored);
  EXPECT_TRUE(answers.Playback());
  auto never = [] {
    ADD_FAILURE() << "asked in playback";
    return std::optional<display::AnswerValue>(99);
  };
  EXPECT_EQ(answers.Answer(1, never).value_or(-1), 2);
  EXPECT_EQ(answers.Answer(2, never).value_or(-1), 4711);
  // An answer not stored, or a choice the current files no longer hold, is no answer.
  EXPECT_FALSE(answers.Answer(3, never));
  EXPECT_FALSE(answers.Answer(1, never, [](display::AnswerValue choice) { return choice < 2; }));
  auto many = answers.Answers({1, 2}, [] {
    ADD_FAILURE() << "asked in playback";
    return std::optional<std::vector<display::AnswerValue>>();
  });
  ASSERT_TRUE(many);
  EXPECT_EQ((*many)[1], 4711);
  EXPECT_FALSE(answers.Answers({2, 3}, [] { return std::optional<std::vector<display::AnswerValue>>(); }));
  EXPECT_EQ(answers.Lookup(), stored);  // nothing is kept over a stored answer
  answers.EndPlayback();
  EXPECT_FALSE(answers.Playback());
}

TEST(AnswerSource, AMenuChoiceStartsANewLookupUnlessItIsReplayed) {
  AnswerSource answers;
  const StoredLookup stored{1, {232, 440, 7, 8}};
  answers.StartPlayback(stored);
  auto fits = [](display::AnswerValue choice) { return choice < 3; };
  // Replayed: the stored choice, the answers that follow it kept for the front end.
  EXPECT_EQ(answers.Choice([] { return std::optional<display::AnswerValue>(2); }, fits).value_or(-1), 1);
  EXPECT_EQ(answers.Lookup(), stored);
  // Asked: kept, and the answers of the lookup before it are dropped.
  answers.EndPlayback();
  EXPECT_EQ(answers.Choice([] { return std::optional<display::AnswerValue>(2); }, fits).value_or(-1), 2);
  EXPECT_EQ(answers.Lookup(), (StoredLookup{2, {}}));
  // Leaving the menu keeps what there was.
  answers.Answer(1, [] { return std::optional<display::AnswerValue>(555); });
  EXPECT_FALSE(answers.Choice([] { return std::optional<display::AnswerValue>(); }, fits));
  EXPECT_EQ(answers.Lookup(), (StoredLookup{2, {555, std::nullopt, std::nullopt, std::nullopt}}));
}

// Today's list of services may be shorter or ordered otherwise than the one a lookup was
// stored from: the service is found again by its key, or not at all.
TEST(AnswerSource, APickedServiceIsFoundAgainByItsKey) {
  using Keys = std::vector<std::string>;
  struct Case {
    const char* what;
    display::AnswerValue position;
    std::optional<CountedAgainst> then;
    Keys today;
    std::optional<display::AnswerValue> given;
  };
  const CountedAgainst b{1, 8191, "BBBBB"}, d{1, 8191, "DDDDD"};
  const Case cases[] = {
      {"where it was", 1, b, {"AAAAA", "BBBBB", "CCCCC"}, 1},
      {"moved up", 3, d, {"AAAAA", "DDDDD"}, 1},
      {"no longer offered", 1, b, {"AAAAA", "CCCCC"}, std::nullopt},
      {"twice, neither where it was", 0, b, {"AAAAA", "BBBBB", "BBBBB"}, std::nullopt},
      {"twice, one where it was", 2, b, {"AAAAA", "BBBBB", "BBBBB"}, 2},
      {"kept without its key", 1, CountedAgainst{true, 8191, ""}, {"AAAAA", "BBBBB"}, std::nullopt},
      {"unreadable", 1, CountedAgainst{.readable = false}, {"AAAAA", "BBBBB"}, std::nullopt},
      {"earlier version, inside the list", 1, std::nullopt, {"XXXXX", "YYYYY"}, 1},
      {"earlier version, past its end", 2, std::nullopt, {"XXXXX", "YYYYY"}, std::nullopt},
  };
  for (const Case& c : cases) {
    AnswerSource answers;
    answers.StartPlayback(StoredLookup{1, {c.position, 4, std::nullopt, std::nullopt}, c.then});
    EXPECT_EQ(answers.Pick(1, never(), c.today), c.given) << c.what;
  }
}

TEST(AnswerSource, ALookupAskedKeepsWhatItWasCountedAgainst) {
  AnswerSource answers;
  const CountedAgainst now{0, 4095};
  answers.Choice([] { return std::optional<display::AnswerValue>(1); }, nullptr, now);
  EXPECT_EQ(answers.Pick(1, [] { return std::optional<display::AnswerValue>(2); }, {"AAAAA", "BBBBB", "CCCCC"}), 2);
  EXPECT_EQ(answers.Lookup().countedAgainst, (CountedAgainst{false, 4095, "CCCCC"}));
  EXPECT_EQ(answers.Lookup().answers[0], 2);
  answers.KeepKey("619");
  EXPECT_EQ(answers.Lookup().countedAgainst->key, "619");

  // Played back, the choice goes through `remap` with what it was counted against; a lookup
  // of an earlier version keeps the test of whether its choice exists.
  const StoredLookup stored = answers.Lookup();
  answers.StartPlayback(stored, "HOME");
  EXPECT_EQ(answers.PlaybackName(), "HOME");
  EXPECT_EQ(answers.StoredKey(), "619");
  answers.KeepKey("760");  // nothing is kept over a stored lookup
  EXPECT_EQ(answers.Lookup(), stored);
  auto remap = [](display::AnswerValue choice, const CountedAgainst& then) -> std::optional<display::AnswerValue> {
    return then.available == 4095 ? std::optional<display::AnswerValue>(choice + 10) : std::nullopt;
  };
  EXPECT_EQ(answers.Choice(never(), nullptr, now, remap), 11);
  answers.StartPlayback(StoredLookup{1, {}});
  EXPECT_EQ(answers.Choice(never(), [](display::AnswerValue c) { return c < 1; }, now, remap), std::nullopt);
  EXPECT_EQ(answers.StoredKey(), std::nullopt);
}

}  // namespace
