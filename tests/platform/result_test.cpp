#include "platform/result.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Problem;
using platform::Result;

// A reader that fails on its second line: the problem carries the status and that line.
Result<std::vector<int>> ReadNumbers(const std::vector<std::string>& lines) {
  std::vector<int> numbers;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].empty() || lines[k].find_first_not_of("0123456789") != std::string::npos)
      return Problem{9, "not a number: " + lines[k], static_cast<std::int64_t>(k + 1)};
    numbers.push_back(std::stoi(lines[k]));
  }
  return numbers;
}

// A problem passes up through a caller of another result type unchanged.
Result<> Sum(const std::vector<std::string>& lines, int& total) {
  const Result<std::vector<int>> numbers = ReadNumbers(lines);
  if (!numbers) return numbers.Problem();
  total = 0;
  for (int n : *numbers) total += n;
  return platform::Done();
}

TEST(Result, HoldsTheValueOrTheProblemWithItsLine) {
  const Result<std::vector<int>> good = ReadNumbers({"1", "22"});
  ASSERT_TRUE(good);
  EXPECT_EQ(*good, (std::vector<int>{1, 22}));
  EXPECT_EQ(good->size(), 2u);

  const Result<std::vector<int>> bad = ReadNumbers({"1", "x2", "3"});
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.Problem(), (Problem{9, "not a number: x2", 2}));

  int total = -1;
  const Result<> done = Sum({"4", "5"}, total);
  EXPECT_TRUE(done);
  EXPECT_EQ(total, 9);
  const Result<> refused = Sum({"4", ""}, total);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.Problem(), (Problem{9, "not a number: ", 2}));
  EXPECT_EQ(total, 9);  // left as it was
}

// A file's several errors travel as one problem and come out in the order found.
TEST(Result, SeveralProblemsKeepTheirOrderAndLines) {
  const Problem all = platform::AllOf({{0, "first", 3}, {0, "second", 0}, {0, "third", 7}});
  EXPECT_EQ(all.text, "first");
  EXPECT_EQ(all.line, 3);
  std::string seen;
  platform::ForEachProblem(all, [&](const Problem& p) { seen += p.text + "@" + std::to_string(p.line) + " "; });
  EXPECT_EQ(seen, "first@3 second@0 third@7 ");
  seen.clear();
  platform::ForEachProblem(platform::AllOf({{0, "alone", 1}}), [&](const Problem& p) { seen += p.text + " "; });
  EXPECT_EQ(seen, "alone ");
}

}  // namespace
