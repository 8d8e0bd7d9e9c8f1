#include "refdata/prefix_towns.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/files.h"
#include "support/kit_fixture.h"

namespace {

const char kTowns[] =
    "201,200,161\n"
    "201,216,162\n"
    " 907 , 842 , 14552 \r\n"  // blanks around the items, a line end of another system
    "907,999,14600\n";

TEST(PrefixTowns, EachListedPrefixNamesItsRecordAndNoOther) {
  testing_support::TempDir dir;
  dir.Write("PFIXNANP.DAT", kTowns);
  const refdata::PrefixTownTable towns;
  EXPECT_TRUE(towns.Read()) << towns.Read().Problem().text;
  const struct {
    int area, prefix;
    std::optional<std::int64_t> town;
  } cases[] = {
      {201, 200, 161}, {201, 216, 162}, {907, 842, 14552}, {907, 999, 14600},
      {201, 201, std::nullopt},  // between two listed prefixes
      {907, 843, std::nullopt}, {842, 907, std::nullopt},  // the parts the other way round
      {200, 201, std::nullopt}, {999, 999, std::nullopt},  // before the first, after the last
      {1907, 842, std::nullopt}, {907, 1842, std::nullopt}, {-907, 842, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(towns.Town(c.area, c.prefix), c.town) << c.area << "-" << c.prefix;
}

TEST(PrefixTowns, AMissingFileListsNothingWithoutAWord) {
  testing_support::TempDir dir;
  const refdata::PrefixTownTable towns;
  EXPECT_TRUE(towns.Read());
  EXPECT_EQ(towns.Town(907, 842), std::nullopt);
}

// A file with one line that is not a prefix and its town names no town at all, not even on
// the sound lines before it: the damage may have changed those too.
TEST(PrefixTowns, ADamagedFileListsNothingAndSaysWhere) {
  const struct {
    const char* line;
    const char* why;
  } damaged[] = {
      {"907,842\n", "two items"},
      {"907,842,14552,1\n", "four items"},
      {"907,842,\n", "no record"},
      {"907,,14552\n", "no prefix"},
      {",842,14552\n", "no area code"},
      {"907,842,0\n", "record 0"},
      {"907,842,-5\n", "a negative record"},
      {"907,842,1e4\n", "not a whole number"},
      {"907,84x,14552\n", "a letter"},
      {"907,199,14552\n", "a prefix below 200"},
      {"1907,842,14552\n", "four digits"},
      {"907,842,9999999999\n", "more digits than any record"},
      {"201,216,14552\n", "not after the line before"},
      {"201,200,14552\n", "the same prefix twice"},
      {"\n", "an empty line"},
  };
  for (const auto& d : damaged) {
    testing_support::TempDir dir;
    dir.Write("PFIXNANP.DAT", std::string("201,200,161\n201,216,162\n") + d.line + "907,999,14600\n");
    const refdata::PrefixTownTable towns;
    ASSERT_FALSE(towns.Read()) << d.why;
    const platform::Problem& problem = towns.Read().Problem();
    EXPECT_EQ(problem.text.rfind("PFIXNANP.DAT line 3: ", 0), 0u) << d.why << ": " << problem.text;
    EXPECT_EQ(problem.line, 3) << d.why;
    EXPECT_EQ(towns.Town(201, 200), std::nullopt) << d.why;
    EXPECT_EQ(towns.Town(907, 999), std::nullopt) << d.why;
  }
}

// A folder, a FIFO that nobody writes (never waited on), a file larger than any reference
// text file.
TEST(PrefixTowns, AFileThatCannotBeReadListsNothingAndSaysWhy) {
  const struct {
    const char* what;
    std::function<int()> make;
  } cases[] = {
      {"a folder", [] { return ::mkdir("PFIXNANP.DAT", 0755); }},
      {"a FIFO", [] { return ::mkfifo("PFIXNANP.DAT", 0644); }},
      {"too large",
       [] {
         std::ofstream("PFIXNANP.DAT") << "907,842,14552\n";
         return ::truncate("PFIXNANP.DAT", platform::kMaxTextFileBytes + 1);
       }},
  };
  for (const auto& c : cases) {
    testing_support::TempDir dir;
    ASSERT_EQ(c.make(), 0) << c.what;
    const refdata::PrefixTownTable towns;
    ASSERT_FALSE(towns.Read()) << c.what;
    EXPECT_NE(towns.Read().Problem().text.find("PFIXNANP.DAT"), std::string::npos) << towns.Read().Problem().text;
    EXPECT_EQ(towns.Town(907, 842), std::nullopt) << c.what;
  }
}

}  // namespace
