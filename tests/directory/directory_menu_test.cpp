#include "directory/directory_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "contacts/directory_fixture.h"
#include "platform/files.h"
#include "platform/console/keys.h"
#include "support/kit_fixture.h"
#include "support/other_copy.h"

namespace {

using directory_testing::Entry;
using directory_testing::Pad;
using directory_testing::Record;
using directory_testing::Records;
using platform::kEsc;

class DirectoryMenu : public testing_support::KitTest {
 protected:
  testing_support::TempDir dir;

  std::string Screen() { return platform::ScreenText(console.screen()); }
  std::string File() { return platform::ReadWholeFile("TELODIR3.BIN"); }
  std::string FileRecord(int k) { return File().substr(static_cast<std::size_t>(k - 1) * 390, 390); }
  // Runs a visit until the script ends at a wait.
  void RunUntilDry() { EXPECT_THROW(directory::RunDirectory(kit), platform::ScriptExhausted); }
  // A fresh visit of this file with these keys, until the script ends at a wait.
  void VisitUntilDry(const std::string& file, const std::string& keys) {
    dir.Write("TELODIR3.BIN", file);
    backend.Type(keys);
    RunUntilDry();
  }
  void RunVisit() { directory::RunDirectory(kit); }
};

TEST(DirectoryTitle, CountsSlotsWithEntryOrEntries) {
  EXPECT_EQ(directory::DirectoryTitle(0), "DIRECTORY MENU (0 entries)");
  EXPECT_EQ(directory::DirectoryTitle(1), "DIRECTORY MENU (1 entry)");
  EXPECT_EQ(directory::DirectoryTitle(12), "DIRECTORY MENU (12 entries)");
}

TEST_F(DirectoryMenu, SevenItemsUnderTheTitle) {
  dir.Write("TELODIR3.BIN", Records(2) + Record({"Gone", "*"}));
  RunUntilDry();
  EXPECT_NE(Row(2).find("DIRECTORY MENU (3 entries)"), std::string::npos);
  const char* items[] = {"ADD a directory entry (100 entries maximum)", "DELETE entries from the directory",
                         "FIND selected entries in the directory",     "LIST the entire directory",
                         "PRINT the entire directory",                 "MODIFY entries in the directory",
                         "SORT the directory (this may take some time)"};
  for (int i = 0; i < 7; ++i) {
    std::string expected = std::string(1, static_cast<char>('A' + i)) + " - " + items[i];
    EXPECT_EQ(At(5 + i, 3, static_cast<int>(expected.size())), expected);
  }
}

TEST_F(DirectoryMenu, DeleteAsksWithTheEntryThenStarsItAndLeavingCompacts) {
  VisitUntilDry(Records(3), "bb");  // DELETE, the second name
  EXPECT_NE(Screen().find("Entry to be deleted is:"), std::string::npos);
  EXPECT_NE(Screen().find("N2 Last2"), std::string::npos);
  EXPECT_NE(Screen().find("OK to delete this entry?"), std::string::npos);

  // Back in the delete menu, the item starred and no longer to be chosen.
  VisitUntilDry(Records(3), "bbyb");
  EXPECT_NE(Row(2).find("Directory - DELETE Menu"), std::string::npos);
  EXPECT_EQ(At(6, 3, 14), "B - *N2 Last2 ");
  EXPECT_EQ(FileRecord(2), Record({"N2", "*", "Co"}));  // in place at once
  EXPECT_EQ(Screen().find("Entry to be deleted is:"), std::string::npos);

  // A no changes nothing; leaving both menus compacts.
  dir.Write("TELODIR3.BIN", Records(3));
  backend.Type("bbycn" + kEsc + kEsc);
  RunVisit();
  EXPECT_EQ(File(), Record({"N1", "Last1", "Co"}) + Record({"N3", "Last3", "Co"}));
  EXPECT_NE(Screen().find("REPLACING TELO DIRECTORY..."), std::string::npos);
}

// A "|" typed into an entry is shown as it is, inside its line.
TEST_F(DirectoryMenu, TypedBarsStayInsideTheirLines) {
  VisitUntilDry(Record({"Ann|Bo", "Smith", "Smith|Jones"}), "ba");  // DELETE, the one name
  // The question's lines share column 25, from row 8: the name on row 10, the company two
  // rows under it.
  EXPECT_EQ(At(8, 25, 23), "Entry to be deleted is:");
  EXPECT_EQ(At(10, 25, 12), "Ann|Bo Smith");
  EXPECT_EQ(At(12, 25, 30), Pad("Smith|Jones", 30));
}

TEST_F(DirectoryMenu, AddTakesTheFirstFreeSlotInUpperCaseAndKeepsTheCount) {
  dir.Write("TELODIR3.BIN", Records(5));
  backend.Type("bcy" + kEsc);           // delete the third entry
  backend.Type("aZed\rvan Zulu" + kEsc);  // add
  RunUntilDry();
  EXPECT_NE(Row(2).find("DIRECTORY MENU (5 entries)"), std::string::npos);
  EXPECT_EQ(FileRecord(3), Record({"ZED", "VAN ZULU"}));
  backend.Type(kEsc);
  RunVisit();
  EXPECT_EQ(File(), Records(2) + Record({"ZED", "VAN ZULU"}) + Records(5).substr(3 * 390));
}

// The form gives FIND its filter in upper case, as it gives the entry that was added.
TEST_F(DirectoryMenu, FindOfSmithFindsAnEntryAddedAsSmith) {
  dir.Write("TELODIR3.BIN", Records(1));
  backend.Type("aAnn\rSmith" + kEsc);  // add
  backend.Type("csmith" + kEsc);       // find
  RunUntilDry();
  EXPECT_NE(Screen().find("The following names contain (SMITH)"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("A - ANN SMITH"), std::string::npos) << Screen();
}

TEST_F(DirectoryMenu, AddIsRefusedAtOneHundredSlotsEvenWithDeletedOnes) {
  std::string file = Records(100);
  for (int k : {10, 20}) file.replace(static_cast<std::size_t>(k - 1) * 390 + 30, 30, Pad("*", 30));
  dir.Write("TELODIR3.BIN", file);
  backend.Type("a");
  RunUntilDry();
  EXPECT_NE(Screen().find("The maximum number of entries is 100"), std::string::npos);
  backend.Type("x" + kEsc);
  RunVisit();
  EXPECT_EQ(File(), file);
}

TEST_F(DirectoryMenu, AnEmptyAddFormStoresNothing) {
  dir.Write("TELODIR3.BIN", Records(1));
  backend.Type("a" + kEsc + kEsc);
  RunVisit();
  EXPECT_EQ(File(), Records(1));
  EXPECT_EQ(Screen().find("REPLACING"), std::string::npos);
}

TEST_F(DirectoryMenu, NameListsFilterOnTheRawFieldsInEitherCase) {
  dir.Write("TELODIR3.BIN", Record({"Ann", "Smith"}) + Record({"Bob", "SMITH"}) + Record({"Annette", "Lowe"}) +
                                Record({"Carl", "Hanna"}) + Record({"Ann", "*Smith"}) + Record({"", "Blacksmith"}) +
                                Record({"*Al", "Ray"}));
  contacts::DirectoryState state = *contacts::OpenDirectory(directory::ScreenFeedback(kit));
  struct Case {
    const char* filter;
    std::vector<std::string> names;
  };
  for (const Case& c : std::vector<Case>{{"mit", {"Ann Smith", "Bob SMITH", " Blacksmith"}},
                                         {"MIT", {"Ann Smith", "Bob SMITH", " Blacksmith"}},
                                         {"Ann", {"Ann Smith", "Annette Lowe", "Carl Hanna"}},
                                         {"Ann ", {"Ann Smith"}},
                                         // a leading "*" would make the item one that cannot be picked
                                         {"*", {" *Al Ray"}},
                                         {"", {"Ann Smith", "Bob SMITH", "Annette Lowe", "Carl Hanna", " Blacksmith",
                                               " *Al Ray"}}}) {
    SCOPED_TRACE(c.filter);
    directory::NameList list;
    EXPECT_EQ(directory::BuildNameList(kit, state, c.filter, list), static_cast<int>(c.names.size()));
    std::vector<std::string> names;
    for (const auto& item : list) names.push_back(item.name);
    EXPECT_EQ(names, c.names);
  }
  directory::NameList list;
  directory::BuildNameList(kit, state, "", list);
  EXPECT_EQ(list[2].record, 3);
  EXPECT_EQ(list[4].record, 6);
}

TEST_F(DirectoryMenu, NameListStopsAtOneHundred) {
  dir.Write("TELODIR3.BIN", Records(120));
  contacts::DirectoryState state = *contacts::OpenDirectory(directory::ScreenFeedback(kit));
  directory::NameList list;
  EXPECT_EQ(directory::BuildNameList(kit, state, "", list), 100);
  EXPECT_EQ(list.back().name, "N100 Last100");
  EXPECT_EQ(list.back().record, 100);
}

TEST_F(DirectoryMenu, EmptyDirectoryAndNoMatchHaveTheirOwnMessages) {
  backend.Type("d");  // LIST in a directory without any slot
  RunUntilDry();
  EXPECT_NE(Screen().find("Your personal TELO directory is empty."), std::string::npos);

  dir.Write("TELODIR3.BIN", Records(1));
  backend.Type("bay" + kEsc + "d");  // delete the only entry, then LIST
  RunUntilDry();
  EXPECT_NE(Screen().find("No entries matching  were found."), std::string::npos);
}

TEST_F(DirectoryMenu, FindShowsTheMatchesAndEachEntry) {
  // The filter comes from the form in upper case; the entries, stored in either case, are
  // found alike.
  const std::string file = Record({"Bob", "Smith"}) + Record({"Ann", "SMITH", "Acme Travel", "1 Main St", "San Diego",
                                                              "CA", "92101", "619 555-0101", "", "", "Books trips"}) +
                           Record({"Ana", "Ruiz"});
  VisitUntilDry(file, "cmit" + kEsc);
  EXPECT_NE(Row(2).find("The following names contain (MIT)"), std::string::npos);
  EXPECT_EQ(At(5, 3, 14), "A - Bob Smith ");
  EXPECT_EQ(At(6, 3, 14), "B - Ann SMITH ");
  EXPECT_EQ(At(7, 3, 10), std::string(10, ' '));
  VisitUntilDry(file, "cana" + kEsc);
  EXPECT_EQ(At(5, 3, 13), "A - Ana Ruiz ");
  VisitUntilDry(file, "cmit" + kEsc + "b");
  for (const char* text : {"Ann SMITH", "Acme Travel", "1 Main St", "San Diego, CA 92101", "619 555-0101", "Books trips"})
    EXPECT_NE(Screen().find(text), std::string::npos) << text;
}

TEST_F(DirectoryMenu, ModifyRenamesInPlaceAndTheListShowsItAtOnce) {
  VisitUntilDry(Records(2), "fb");  // MODIFY, the second entry
  EXPECT_EQ(At(6, 49, 3), "N2░");    // the record's fields, trimmed, as stored
  EXPECT_EQ(At(7, 49, 6), "Last2░");
  // The form gives back the field changed in upper case; the others keep their letters.
  VisitUntilDry(Records(2), "fb" + platform::kDown + "Jones" + kEsc);
  EXPECT_NE(Row(2).find("Directory - MODIFY Menu"), std::string::npos);
  EXPECT_EQ(At(6, 3, 13), "B - N2 JONES ");
  EXPECT_EQ(FileRecord(2), Record({"N2", "JONES", "Co"}));
  dir.Write("TELODIR3.BIN", Records(2));
  backend.Type("fb" + platform::kDown + "Jones" + kEsc + kEsc + kEsc);
  RunVisit();
  EXPECT_EQ(File(), Records(1) + Record({"N2", "JONES", "Co"}));  // no compaction after a change in place
  EXPECT_EQ(Screen().find("REPLACING"), std::string::npos);
}

TEST_F(DirectoryMenu, ModifyWithEveryFieldClearedChangesNothing) {
  dir.Write("TELODIR3.BIN", Record({"Ann", "Smith", "Co"}));
  backend.Type("fa   \r     \r  " + kEsc);
  RunUntilDry();
  EXPECT_NE(Row(2).find("DIRECTORY MENU (1 entry)"), std::string::npos);
  EXPECT_EQ(File(), Record({"Ann", "Smith", "Co"}));
}

// Two copies of the program in one folder: while one is in the directory, the other is
// told so and goes back without a change and without removing anything; what the first
// does is kept.
TEST_F(DirectoryMenu, ASecondCopyIsToldTheDirectoryIsInUseAndChangesNothing) {
  dir.Write("TELODIR3.BIN", Records(3));
  testing_support::OtherCopy other([](const testing_support::OtherCopy::Pause& pause) {
    // In the directory menu; when let go, deletes the first entry and leaves.
    testing_support::PausingBackend backend(pause, "bay" + kEsc + kEsc);
    platform::Console console(backend);
    ui::Kit kit(console);
    directory::RunDirectory(kit);
  });
  ASSERT_TRUE(other.Paused());
  // A third copy's replacement in flight, which only a holder of the lock may take for
  // a leftover.
  dir.Write("TELODIR3.BIN.~Flight", "another copy's");
  backend.Type("x");  // the message's key; a visit would wait in the menu and run the script dry
  RunVisit();
  EXPECT_NE(Screen().find("The TELO directory is in use by another copy of TELO."), std::string::npos);
  EXPECT_EQ(File(), Records(3));
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(File(), Records(3).substr(390));
  EXPECT_TRUE(std::filesystem::exists("TELODIR3.BIN.~Flight"));
}

// More records than any directory holds: the file is said to be damaged at once, the
// visit goes back, nothing is read into memory or changed.
TEST_F(DirectoryMenu, AFileOfMoreRecordsThanAnyDirectoryIsDamaged) {
  struct Case {
    const char* name;
    std::int64_t bytes;
  };
  const Case cases[] = {
      {"TELODIR3.BIN", 1500000000LL * 390},  // sparse: its size says 1.5 billion entries
      {"TELODIR2.BIN", 24LL << 30},
      {"TELODIR.BIN", 1001LL * 125},
      {"TELODIR.DEF", 1001LL * 390},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Case& other : cases) std::filesystem::remove(other.name);
    dir.Write(c.name, "");
    ASSERT_EQ(truncate(c.name, c.bytes), 0);
    backend.Type("x");
    RunVisit();  // a visit would wait in the menu and run the script dry
    EXPECT_NE(Screen().find(std::string(c.name) + " is damaged:"), std::string::npos);
    EXPECT_NE(Screen().find("it holds more than 1000 records."), std::string::npos);
    EXPECT_EQ(platform::FileLength(c.name), c.bytes);
    EXPECT_EQ(platform::FileLength("TELODIR3.BIN"), c.name == std::string("TELODIR3.BIN") ? c.bytes : 0);
  }
  // At the limit the file is a directory like any other.
  std::filesystem::remove("TELODIR.DEF");
  VisitUntilDry(Records(1000), "");
  EXPECT_NE(Row(2).find("DIRECTORY MENU (1000 entries)"), std::string::npos);
}

// A folder left as TELODIR.TMP stops no compaction and stays; a TELODIR3.BIN that is a link
// stays one, and the file it points to gets the compacted entries.
TEST_F(DirectoryMenu, CompactionLeavesAFolderOfTheScratchNameAndKeepsALink) {
  std::filesystem::create_directory("TELODIR.TMP");
  std::filesystem::create_directory("elsewhere");
  dir.Write("elsewhere/MINE.BIN", Records(3));
  ASSERT_EQ(symlink("elsewhere/MINE.BIN", "TELODIR3.BIN"), 0);
  backend.Type("bay" + kEsc + kEsc);
  RunVisit();
  EXPECT_TRUE(std::filesystem::is_directory("TELODIR.TMP"));
  EXPECT_TRUE(std::filesystem::is_symlink("TELODIR3.BIN"));
  EXPECT_EQ(platform::ReadWholeFile("elsewhere/MINE.BIN"), Records(3).substr(390));
  EXPECT_TRUE(platform::ReplacementLeftovers("TELODIR3.BIN").empty());
}

TEST(EntryText, LinesPresentOnlyWhenTheirFieldsAre) {
  struct Case {
    const char* what;
    std::vector<std::string> fields;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"street, city line, phone and note 3",
       {"Ann", "Smith", "", "1 Main St", "San Diego", "CA", "92101", "555-0101", "", "", "Call after 5"},
       "Ann Smith||1 Main St|San Diego, CA 92101|" + Pad("555-0101", 30) + "||" + Pad("Call after 5", 30)},
      {"company, and no city or state", {"", "Lowe", "Acme", "", "", "", "92101"},
       " Lowe||" + Pad("Acme", 30) + "||| 92101"},
      {"state without city: no comma", {"Bo", "Lee", "", "", "", "NV", ""}, "Bo Lee|||NV "},
      {"notes in order, empty ones left out",
       {"A", "B", "", "", "", "", "", "", "n1", "", "", "n4", "n5"},
       "A B||| ||" + Pad("n1", 30) + "|" + Pad("n4", 30) + "|" + Pad("n5", 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(directory::EntryText(Entry(c.fields)), c.text);
  }
}

}  // namespace
