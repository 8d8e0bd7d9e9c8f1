/*
 * Checks how section files and record files are read, from small files each test writes itself.
 * Section files are read through a single forward position shared by item, number and line reads,
 * so the order of calls decides what comes back. The section search moves that same position,
 * leaving it just after the matching header, where the caller goes on reading. Record files are
 * instead addressed by record number, from 1. The last test covers the message shown when data is
 * missing.
 */
#include "refdata/section_file.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "dialogs/not_available.h"
#include "dialogs/progress_bar.h"
#include "refdata/record_file.h"
#include "ui/status_line.h"
#include "support/kit_fixture.h"

namespace {

using testing_support::KitTest;
using testing_support::TempDir;

class SectionFileTest : public KitTest {
 protected:
  TempDir dir;
};

TEST_F(SectionFileTest, ItemsAcrossLinesQuotesAndBlankLines) {
  dir.Write("ITEMS.DAT",
            "3\r\n"
            "  CA , \"CALIFORNIA\"\n"
            "\n"
            "\"DC\",\"WASHINGTON, D.C.\" junk ,NV,\n"
            "NEVADA\n"
            ",X,\"unclosed, item   \n");
  refdata::SectionFile file("ITEMS.DAT");
  EXPECT_EQ(file.ReadNumber(), 3);
  const char* expected[] = {"CA", "CALIFORNIA", "DC", "WASHINGTON, D.C.", "NV", "NEVADA",
                            "", "X", "unclosed, item"};
  for (const char* e : expected) {
    ASSERT_FALSE(file.AtEnd()) << e;
    EXPECT_EQ(file.ReadItem(), e);
  }
  EXPECT_TRUE(file.AtEnd());
  // Reading past the end also gives an empty string, so only AtEnd tells it from a real empty
  // item.
  EXPECT_EQ(file.ReadItem(), "");
  EXPECT_EQ(file.LinesRead(), 6);
}

TEST_F(SectionFileTest, LineReadingAfterItemsStartsANewLine) {
  dir.Write("MIX.DAT", "2, 9\nA,B\n\nLAST");
  refdata::SectionFile file("MIX.DAT");
  EXPECT_EQ(file.ReadNumber(), 2);
  EXPECT_EQ(file.ReadLine(), "A,B");  // the 9 left on line 1 is dropped
  EXPECT_EQ(file.ReadLine(), "");     // blank lines stay lines when read as lines
  EXPECT_FALSE(file.AtEnd());
  EXPECT_EQ(file.ReadLine(), "LAST");  // a last line without a line end counts
  EXPECT_TRUE(file.AtEnd());
}

TEST_F(SectionFileTest, MissingFileIsARunTimeFailure) {
  try {
    refdata::SectionFile file("NOFILE.DAT");
    FAIL() << "no failure";
  } catch (const platform::RuntimeFailure& f) {
    EXPECT_EQ(f.code(), platform::FailureCode::kFileNotFound);
  }
}

TEST_F(SectionFileTest, FindSectionPositionsAfterHeader) {
  dir.Write("SECT.DAT",
            "intro line\n"
            "** FIRST,A\n"
            "body 1\n"
            "** pacific bell of san diego,1\n"
            "** PACIFIC BELL OF SAN DIEGO,900101,L\n"
            "2\n"
            "** END\n"
            "** AFTER,X\n");
  // The bar is set to 0 first because the search adds to it, 0.001 for each line passed over.
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  refdata::SectionFile file("SECT.DAT");
  auto fields = refdata::FindSection(file, "PACIFIC BELL OF SAN DIEGO", dialogs::ProgressBar(kit));
  ASSERT_TRUE(fields);
  EXPECT_EQ(*fields, (std::vector<std::string>{"PACIFIC BELL OF SAN DIEGO", "900101", "L"}));
  EXPECT_EQ(file.ReadNumber(), 2);
  // Four lines passed over (the lower-case header is another section): 0.004 of the bar.
  EXPECT_FLOAT_EQ(kit.lastProgress, 0.004f);

  refdata::SectionFile again("SECT.DAT");
  EXPECT_FALSE(refdata::FindSection(again, "AFTER"));  // nothing after "** END"
  EXPECT_EQ(again.LinesRead(), 7);
  refdata::SectionFile third("SECT.DAT");
  EXPECT_FALSE(refdata::FindSection(third, "END "));
}

TEST_F(SectionFileTest, FindSectionWithoutEndLine) {
  dir.Write("OPEN.DAT", "** ONE\nx\n");
  refdata::SectionFile file("OPEN.DAT");
  EXPECT_FALSE(refdata::FindSection(file, "TWO"));
  EXPECT_TRUE(file.AtEnd());
}

TEST_F(SectionFileTest, ListSectionsAppends) {
  dir.Write("HELP.DAT",
            "** TOPIC ONE,1\n"
            "text\n"
            "**not a header\n"
            "** TWO\n"
            "** END\n"
            "** HIDDEN\n");
  std::vector<std::string> names;
  refdata::ListSections("HELP.DAT", names);
  // A header needs the blank after its two stars, and its name stops at the comma.
  EXPECT_EQ(names, (std::vector<std::string>{"TOPIC ONE", "TWO"}));
  refdata::ListSections("HELP.DAT", names);
  EXPECT_EQ(names, (std::vector<std::string>{"TOPIC ONE", "TWO", "TOPIC ONE", "TWO"}));
}

TEST_F(SectionFileTest, RecordFileFieldsAndMissingFile) {
  dir.Write("REC.BIN", "0001ABC   0002DEF   0003");
  refdata::RecordFile file("REC.BIN", 10);
  // The 24 bytes hold two whole records of 10; the 4 left over are not counted, yet Read(3)
  // returns them.
  EXPECT_EQ(file.RecordCount(), 2);
  EXPECT_EQ(refdata::RecordField(file.Read(2), 5, 6), "DEF   ");
  EXPECT_EQ(file.Read(3), "0003      ");  // blank-padded past the end
  EXPECT_EQ(file.RecordsRead(), 2);
  // Field positions count from 1, and a length running past the text is cut short.
  EXPECT_EQ(refdata::RecordField("ABC", 3, 5), "C");
  EXPECT_EQ(refdata::RecordField("ABC", 4, 1), "");

  // Unlike a section file, a missing record file raises no failure and reads as blanks.
  refdata::RecordFile missing("NONE.BIN", 10);
  EXPECT_EQ(missing.RecordCount(), 0);
  EXPECT_EQ(missing.Read(1), std::string(10, ' '));
}

TEST_F(SectionFileTest, NotAvailableMessageWaitsForAKey) {
  // The key is queued beforehand, and the empty script afterwards shows that the message took it.
  backend.Type("x");
  dialogs::ShowNotAvailable(kit);
  EXPECT_TRUE(backend.ScriptEmpty());
  EXPECT_EQ(At(12, 22, 33), "SORRY, THAT DATA IS NOT AVAILABLE");
  EXPECT_EQ(At(13, 20, 38), "IN THE TELO(tm) DATABASE AT THIS TIME.");
}

}  // namespace
