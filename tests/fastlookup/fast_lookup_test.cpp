#include "fastlookup/fast_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/console/keys.h"
#include "support/kit_fixture.h"
#include "support/other_copy.h"

namespace {

using platform::kEsc;
using display::StoredLookup;

std::string Pad(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

// A stored lookup named `name` whose entries are " <k>", " <k+1>" ...
std::string Stored(const std::string& name, int k = 1) {
  std::string out = Pad(name, 30);
  for (int i = 0; i < 5; ++i) out += Pad(" " + std::to_string(k + i), 10);
  return out;
}

std::string StoredRun(int from, int to) {
  std::string out;
  for (int k = from; k <= to; ++k) out += Stored("Lookup " + std::to_string(k), k);
  return out;
}

class FastTelo : public testing_support::KitTest {
 protected:
  testing_support::TempDir dir;
  StoredLookup sequence{};
  display::AnswerSource answers;

  std::string File() { return platform::ReadWholeFile("FASTTELO.BIN"); }
  std::string Screen() { return platform::ScreenText(console.screen()); }
};

TEST_F(FastTelo, AddStoresTheNameAndTheFiveEntries) {
  sequence = {1, {619, 555, std::nullopt, 125}};
  backend.Type("Home Office" + kEsc);
  fastlookup::FastAdd(kit, sequence);
  EXPECT_NE(Row(2).find("FAST TELO ADD"), std::string::npos);
  EXPECT_NE(Screen().find("Lookup by this name"), std::string::npos);
  const std::string file = File();
  ASSERT_EQ(file.size(), 80u);
  EXPECT_EQ(file.substr(0, 30), Pad("HOME OFFICE", 30));
  EXPECT_EQ(file.substr(30, 10), " 1        ");
  EXPECT_EQ(file.substr(40, 40), Pad(" 619", 10) + Pad(" 555", 10) + Pad("", 10) + Pad(" 125", 10));
  // Read back as it was stored.
  EXPECT_EQ(fastlookup::FastEntries(file, 0), sequence);
}

TEST_F(FastTelo, AddAppendsUpToTwentyFiveThenSaysTheFileIsFullAndAnEmptyNameStoresNothing) {
  backend.Type(kEsc);
  fastlookup::FastAdd(kit, sequence);
  EXPECT_FALSE(std::filesystem::exists("FASTTELO.BIN"));

  dir.Write("FASTTELO.BIN", StoredRun(1, 24) + "stray");
  backend.Type("Twenty five" + kEsc);
  fastlookup::FastAdd(kit, sequence);
  EXPECT_EQ(File().size(), 25u * 80);
  EXPECT_EQ(File().substr(24 * 80, 30), Pad("TWENTY FIVE", 30));

  // A full file says so at once, before a name is asked for, and keeps what it holds.
  const std::string full = File();
  backend.Type("x");
  fastlookup::FastAdd(kit, sequence);
  EXPECT_EQ(File(), full);
  EXPECT_EQ(Screen().find("Lookup by this name"), std::string::npos);
  EXPECT_NE(Row(12).find("FAST TELO holds 25 lookups."), std::string::npos);
  EXPECT_NE(Row(13).find("One must be deleted before another can be stored."), std::string::npos);
  EXPECT_TRUE(backend.ScriptEmpty());
}

TEST_F(FastTelo, PlaybackGivesTheChosenEntriesAsStored) {
  dir.Write("FASTTELO.BIN", Stored("Mom", 1) + Stored("Mom", 7));
  backend.Type("a" "b");  // PLAY BACK, the second "Mom"
  fastlookup::RunFastMenu(kit, answers);
  EXPECT_TRUE(answers.Playback());
  EXPECT_EQ(answers.Lookup(), (StoredLookup{7, {8, 9, 10, 11}}));
  EXPECT_NE(Row(2).find("FAST TELO PLAYBACK MENU"), std::string::npos);
  EXPECT_EQ(At(5, 3, 8), "A - Mom ");
  EXPECT_EQ(At(6, 3, 8), "B - Mom ");
}

TEST_F(FastTelo, LeavingThePlaybackMenuPlaysNothingAndShowsTheMenuAgain) {
  dir.Write("FASTTELO.BIN", Stored("Mom"));
  backend.Type("a" + kEsc);
  EXPECT_THROW(fastlookup::RunFastMenu(kit, answers), platform::ScriptExhausted);
  EXPECT_FALSE(answers.Playback());
  EXPECT_NE(Row(2).find("FAST TELO MENU"), std::string::npos);
  EXPECT_EQ(At(5, 3, 31), "A - PLAY BACK a FAST TELO entry");
  EXPECT_EQ(At(6, 3, 28), "B - DELETE a FAST TELO entry");
}

TEST_F(FastTelo, OnlyTheFirstTwentyFiveAreOfferedAndKept) {
  dir.Write("FASTTELO.BIN", StoredRun(1, 27));
  backend.Type("a");
  EXPECT_THROW(fastlookup::RunFastMenu(kit, answers), platform::ScriptExhausted);
  const std::string screen = Screen();
  EXPECT_NE(screen.find("Y - Lookup 25"), std::string::npos);
  EXPECT_EQ(screen.find("Lookup 26"), std::string::npos);

  backend.Type("b" "a");  // DELETE the first
  EXPECT_THROW(fastlookup::RunFastMenu(kit, answers), platform::ScriptExhausted);
  EXPECT_EQ(File(), StoredRun(2, 25));
}

TEST_F(FastTelo, DeleteKeepsTheOthersInOrderAndReplacesTheFile) {
  dir.Write("FASTTELO.BIN", StoredRun(1, 5));
  dir.Write("FASTTELO.TMP", "left by an earlier stop");
  backend.Type("c");
  fastlookup::FastDelete(kit);
  EXPECT_EQ(File(), StoredRun(1, 2) + StoredRun(4, 5));
  EXPECT_NE(Screen().find("Deleting " + Pad("Lookup 3", 30) + "..."), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("FASTTELO.TMP"));

  // A "|" typed into a name stays inside the one line.
  dir.Write("FASTTELO.BIN", Stored("Mom|Dad"));
  backend.Type("a");
  fastlookup::FastDelete(kit);
  EXPECT_NE(Row(12).find("Deleting " + Pad("Mom|Dad", 30) + "..."), std::string::npos) << Row(12);

  // A name typed with a leading "*" can still be chosen.
  dir.Write("FASTTELO.BIN", Stored("*Top") + Stored("Next"));
  backend.Type("a");
  fastlookup::FastDelete(kit);
  EXPECT_EQ(File(), Stored("Next"));

  backend.Type(kEsc);  // leaving the menu deletes nothing
  fastlookup::FastDelete(kit);
  EXPECT_NE(Row(2).find("FAST-TELO DELETE"), std::string::npos);
  EXPECT_EQ(File(), Stored("Next"));
}

// Two copies in one folder: while one is in the delete menu, the other is told that the
// lookups are in use and stores or deletes nothing, so the deletion drops nothing it
// did not mean to; a folder left as FASTTELO.TMP stops no deletion and stays.
TEST_F(FastTelo, WhileAnotherCopyDeletesTheLookupsAreNeitherAddedToNorDeleted) {
  dir.Write("FASTTELO.BIN", StoredRun(1, 5));
  std::filesystem::create_directory("FASTTELO.TMP");
  testing_support::OtherCopy other([](const testing_support::OtherCopy::Pause& pause) {
    testing_support::PausingBackend backend(pause, "c");  // waits in the menu, then the third
    platform::Console console(backend);
    ui::Kit kit(console);
    fastlookup::FastDelete(kit);
  });
  ASSERT_TRUE(other.Paused());
  for (const bool adding : {true, false}) {
    SCOPED_TRACE(adding ? "adding" : "deleting");
    console.Clear();
    if (adding) {
      backend.Type("Meanwhile" + kEsc + " ");
      fastlookup::FastAdd(kit, sequence);
    } else {
      backend.Type(" ");  // the message's key; the menu would take it and wait for another
      fastlookup::FastDelete(kit);
    }
    EXPECT_NE(Screen().find("The FAST TELO lookups are in use by another copy of TELO."), std::string::npos);
    EXPECT_TRUE(backend.ScriptEmpty());
    EXPECT_EQ(File(), StoredRun(1, 5));
  }
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(File(), StoredRun(1, 2) + StoredRun(4, 5));
  EXPECT_TRUE(std::filesystem::is_directory("FASTTELO.TMP"));
}

// A long-distance lookup keeps the check of its city, up to seven digits, as its third
// answer: it is written and read back whole.
TEST(FastRecords, ACityCheckOfSevenDigitsIsKeptWhole) {
  for (display::AnswerValue check : {9999999, 7020001, 520000, 2010000}) {
    const StoredLookup lookup{2, {3, 16148, check, std::nullopt}};
    EXPECT_EQ(fastlookup::FastEntries(fastlookup::FastRecord("Office", lookup), 0), lookup) << check;
  }
}

TEST(FastRecords, ReadersStayInsideShortOrOddFiles) {
  EXPECT_TRUE(fastlookup::FastNames("").empty());
  EXPECT_TRUE(fastlookup::FastNames(std::string(79, 'x')).empty());
  EXPECT_EQ(fastlookup::FastNames(Stored("One") + "tail"), (std::vector<std::string>{Pad("One", 30)}));
  EXPECT_EQ(fastlookup::FastNames(StoredRun(1, 30)).size(), 25u);
  EXPECT_EQ(fastlookup::FastEntries(Stored("One", 4), 0), (StoredLookup{4, {5, 6, 7, 8}}));
  // Blank entries are none; a text that is not a number, written by hand, reads as 0.
  EXPECT_EQ(fastlookup::FastEntries(Pad("Two", 30) + Pad(" 2", 10) + Pad("x", 10) + Pad("", 30), 0),
            (StoredLookup{2, {0, std::nullopt, std::nullopt, std::nullopt}}));
  // The program writes whole numbers only: one that is not whole, or too large to be a
  // record, answers nothing; a whole one past what a 4-byte real holds exactly is read as
  // the real reads.
  EXPECT_EQ(fastlookup::FastEntries(Pad("Odd", 30) + Pad(" 1.5", 10) + Pad("-3", 10) + Pad(" 1E+30", 10) +
                                        Pad(" 16777217", 10) + Pad("", 10), 0),
            (StoredLookup{std::nullopt, {-3, std::nullopt, 16777216, std::nullopt}}));
}

// The fifth entry holds what the positions were counted against; earlier versions left it
// blank (or, written by hand, a number), and such a record reads as it always did.
TEST(FastRecords, TheFifthEntrySaysWhatThePositionsWereCountedAgainst) {
  using display::CountedAgainst;
  const CountedAgainst unreadable{.readable = false};
  struct Case {
    const char* fifth;
    std::optional<CountedAgainst> counted;
    std::optional<display::AnswerValue> fourthAnswer;
  };
  const Case cases[] = {
      {"L1FFF619  ", CountedAgainst{true, 0x1FFF, "619"}, std::nullopt},
      {"N1FFEK3Z9Q", CountedAgainst{false, 0x1FFE, "K3Z9Q"}, std::nullopt},
      {"N0000     ", CountedAgainst{false, 0, ""}, std::nullopt},
      {"          ", std::nullopt, std::nullopt},
      {" 12       ", std::nullopt, 12},
      {"L2000619  ", unreadable, std::nullopt},  // a file bit that does not exist
      {"L1fff619  ", unreadable, std::nullopt},
      {"L1F       ", unreadable, std::nullopt},
      {"L1FFF6 19 ", unreadable, std::nullopt},
      {"L1FFF 619 ", unreadable, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string record = Pad("Home", 30) + Pad(" 1", 10) + Pad(" 2", 10) + Pad(" 17", 10) + Pad("", 10) + c.fifth;
    const StoredLookup lookup = fastlookup::FastEntries(record, 0);
    EXPECT_EQ(lookup, (StoredLookup{1, {2, 17, std::nullopt, c.fourthAnswer}, c.counted})) << c.fifth;
    // What is read is written back the same, unless it could not be read.
    if (c.counted != unreadable) {
      EXPECT_EQ(fastlookup::FastRecord("Home", lookup), record) << c.fifth;
    }
  }
  // A service's key is part of the file: the same name must give the same key in every
  // version of the program (the 32-bit FNV-1a hash of the name, its last five base-36 digits).
  EXPECT_EQ(display::ServiceKey("TWIN PINES 48 STATE PLAN"), "FRMC0");
}

}  // namespace
