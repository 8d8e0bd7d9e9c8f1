/*
 * Compares the printed directory listing and the sorted directory with text and bytes built by
 * hand. Pure functions are tested on records in memory. The fixture tests write a TELODIR3.BIN,
 * open it, queue the keys, then run the screen command and look at the print job, the screen or
 * the file. The expected pages are put together from one page heading and one block per person, so
 * a layout change has to be made in those helpers.
 */
#include "directory/directory_print.h"

#include <gtest/gtest.h>

#include "contacts/directory_fixture.h"
#include "directory/directory_menu.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/kit_fixture.h"

namespace {

using contacts::DirectoryRecord;
using directory_testing::Entry;
using directory_testing::Pad;
using directory_testing::Record;

const platform::DateTime kWhen{2026, 3, 7, 14, 5, 9, 0};
const std::string kRuleLine = "     " + std::string(70, '=') + "\r\n";

// The heading opens with a line of one blank and carries kWhen written out, so a test under
// another clock must spell out its own heading.
std::string Head(int page) {
  return " \r\n     TELO(tm) Personal Directory Listing  03-07-2026, 14:05:09,  Page " + std::to_string(page) + " \r\n" +
         kRuleLine;
}

// Each field derives from k, which makes a misplaced record visible: Person(1) has ZIP 92061 and
// phone 555-011. PrintsOnlyAfterYes writes these same values as a literal and compares with
// Printed(1), so change both together.
DirectoryRecord Person(int k) {
  std::string n = std::to_string(k);
  return Entry({"F" + n, "L" + n, "Co" + n, n + " Elm St", "Poway", "CA", "9206" + n, "555-01" + n});
}

// What the printer gets for Person(k).
std::string Printed(int k) {
  std::string n = std::to_string(k);
  // Company, street and phone keep their 30-character width, while the names and the city line are
  // joined without padding.
  return "     F" + n + " L" + n + "\r\n     " + Pad("Co" + n, 30) + "\r\n     " + Pad(n + " Elm St", 30) +
         "\r\n     Poway, CA 9206" + n + "\r\n     " + Pad("555-01" + n, 30) + "\r\n" + kRuleLine;
}

TEST(DirectoryListing, NineEntriesAPageFormFeedsBetweenAndAfter) {
  std::vector<DirectoryRecord> records;
  for (int k = 1; k <= 10; ++k) records.push_back(Person(k));
  std::string expected = Head(1);
  for (int k = 1; k <= 9; ++k) expected += Printed(k);
  // The tenth entry opens page 2 after a form feed, and the listing closes with a form feed and a
  // line end.
  expected += "\f" + Head(2) + Printed(10) + "\f\r\n";
  std::vector<float> progress;
  EXPECT_EQ(directory::DirectoryListing(records, kWhen, [&](float f) { progress.push_back(f); }), expected);
  // One progress call per record, the last at exactly 1.
  EXPECT_EQ(progress.size(), 10u);
  EXPECT_FLOAT_EQ(progress.back(), 1);
}

TEST(DirectoryListing, OneEntryHasNoFormFeedAtAll) {
  EXPECT_EQ(directory::DirectoryListing({Person(1)}, kWhen), Head(1) + Printed(1));
}

TEST(DirectoryListing, SkipsDeletedSlotsAndHiddenNames) {
  // An empty state drops the comma too, and empty fields still take a line of 30 blanks.
  DirectoryRecord springfield = Entry({"Al", "Ray", "", "", "Springfield", "", "62701"});
  std::string expected = Head(1) + Printed(1) + "     Al Ray\r\n     " + std::string(30, ' ') + "\r\n     " +
                         std::string(30, ' ') + "\r\n     Springfield 62701\r\n     " + std::string(30, ' ') + "\r\n" +
                         kRuleLine + "\f\r\n";
  EXPECT_EQ(directory::DirectoryListing({Person(1), Entry({"Gone", "*"}), Entry({"Hid", "*den"}), springfield}, kWhen),
            expected);
  // With nothing to print there is not even a heading.
  EXPECT_EQ(directory::DirectoryListing({Entry({"Gone", "*"})}, kWhen), "");
  EXPECT_EQ(directory::DirectoryListing({}, kWhen), "");
}

class PrintAndSort : public testing_support::KitTest {
 protected:
  testing_support::TempDir dir;
};

TEST_F(PrintAndSort, PrintsOnlyAfterYes) {
  // The second slot is deleted, so the job must look like a one-entry listing, without a form
  // feed.
  dir.Write("TELODIR3.BIN", Record({"F1", "L1", "Co1", "1 Elm St", "Poway", "CA", "92061", "555-011"}) +
                                Record({"X", "*"}));
  contacts::DirectoryState state = *contacts::OpenDirectory(directory::ScreenFeedback(kit));
  // The answer is queued first because PrintDirectory reads it before it returns.
  backend.Type("n");
  directory::PrintDirectory(kit, state);
  EXPECT_TRUE(backend.printJobs.empty());
  EXPECT_NE(platform::ScreenText(console.screen()).find("Preparing to print.  Please align the paper now."),
            std::string::npos);
  backend.Type("y");
  directory::PrintDirectory(kit, state);
  ASSERT_EQ(backend.printJobs.size(), 1u);
  EXPECT_EQ(backend.printJobs[0],
            " \r\n     TELO(tm) Personal Directory Listing  12-22-2026, 10:30:00,  Page 1 \r\n" + kRuleLine + Printed(1));
}

// Returns first and last names joined; the first names number the input records, which shows where
// equal last names ended up.
std::vector<std::string> LastNames(const std::vector<DirectoryRecord>& records) {
  std::vector<std::string> names;
  for (const DirectoryRecord& r : records) names.push_back(platform::TrimBlanks(r[contacts::kFirstName]) + " " +
                                                           platform::TrimBlanks(r[contacts::kLastName]));
  return names;
}

TEST(SortedRecords, OrderOfTheWholeFieldLettersOfEitherCaseAlikeStableAndFreeSlotsLast) {
  struct Case {
    const char* what;
    std::vector<DirectoryRecord> records;
    std::vector<std::string> sorted;
  };
  // The expected orders pin down the comparison: letters count as capitals, since "[" (91) follows
  // "ONE" but would precede "one", and bytes count as unsigned, since \x81 would otherwise be
  // negative and come first. Only a lone "*" is a free slot; "*hidden" sorts as a name. With free
  // slots 2 and 4 of 6, the four names fill slots 1 to 4, and slots 5 and 6 keep their old first
  // names but get "*".
  const std::vector<Case> cases = {
      {"small letters among the capitals",
       {Entry({"a", "Smith"}), Entry({"b", "adams"}), Entry({"c", "Brown"})},
       {"b adams", "c Brown", "a Smith"}},
      {"names that differ only in case keep their order",
       {Entry({"1", "SMITH"}), Entry({"2", "Smith"}), Entry({"3", "ANA"}), Entry({"4", "smith"})},
       {"3 ANA", "1 SMITH", "2 Smith", "4 smith"}},
      {"signs by their code: a blank and an apostrophe before the letters, a bracket after",
       {Entry({"1", "[x"}), Entry({"2", "o'neil"}), Entry({"3", "O NEIL"}), Entry({"4", "ONE"})},
       {"3 O NEIL", "2 o'neil", "4 ONE", "1 [x"}},
      {"equal names keep their order; a name before a longer one",
       {Entry({"1", "Lee"}), Entry({"2", "Leeds"}), Entry({"3", "Lee"}), Entry({"4", " Lee"})},
       {"4 Lee", "1 Lee", "3 Lee", "2 Leeds"}},
      {"free slots at 2 and 4 of 6 go to the end, each marked free",
       {Entry({"1", "Zed"}), Entry({"2", "*"}), Entry({"3", "Kay"}), Entry({"4", "*"}), Entry({"5", "*hidden"}),
        Entry({"6", "Abe"})},
       {"5 *hidden", "6 Abe", "3 Kay", "1 Zed", "5 *", "6 *"}},
      {"letters above 127 after every letter", {Entry({"1", "\x81x"}), Entry({"2", "zz"})}, {"2 zz", "1 \x81x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LastNames(directory::SortedRecords(c.records)), c.sorted);
  }
}

TEST_F(PrintAndSort, SortReplacesTheFileAndKeepsCountAndVisit) {
  const std::string before = Record({"1", "Smith"}) + Record({"2", "*"}) + Record({"3", "adams", "Co"}) +
                             Record({"4", "Brown"});
  dir.Write("TELODIR3.BIN", before);
  contacts::DirectoryState state = *contacts::OpenDirectory(directory::ScreenFeedback(kit));
  directory::SortDirectory(kit, state);
  EXPECT_NE(platform::ScreenText(console.screen()).find("Sorting the TELO directory..."), std::string::npos);
  // Brown moves from slot 4 to 2, yet the freed last slot still holds first name 4.
  EXPECT_EQ(platform::ReadWholeFile("TELODIR3.BIN"),
            Record({"3", "adams", "Co"}) + Record({"4", "Brown"}) + Record({"1", "Smith"}) + Record({"4", "*"}));
  // Free slots count, so sorting leaves the count at 4.
  EXPECT_EQ(state.RecordCount(), 4);
  EXPECT_FALSE(state.Modified());
  // The visit goes on with the new file.
  EXPECT_EQ(state.Read(1)[contacts::kCompany], Pad("Co", 30));
  state.Write(4, Entry({"New", "One"}));
  // Records are 390 bytes, so the fourth starts at 1170; comparing through to the end also shows
  // that the file did not grow.
  EXPECT_EQ(platform::ReadWholeFile("TELODIR3.BIN").substr(3 * 390), Record({"New", "One"}));
}

}  // namespace
