/*
 * Checks abbreviation lookup against small ABBREV.DAT files written to a temporary directory. The
 * lookup fills the caller's table from the file, and a table that holds entries answers later
 * calls without the disk.
 */
#include "refdata/abbreviations.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/failure.h"
#include "support/kit_fixture.h"

namespace {

using testing_support::TempDir;

TEST(ExpandAbbreviation, FirstMatchExactCaseReadOnce) {
  TempDir dir;
  dir.Write("ABBREV.DAT",
            "4\n"
            "CA,CALIFORNIA\n"
            "DC,\"WASHINGTON, D.C.\"\n"
            "CA,SECOND CALIFORNIA\n"
            " NV , NEVADA \n");
  refdata::AbbreviationTable table;
  struct Case { const char* abbreviation; const char* expansion; };
  // The first CA line wins, the quoted comma stays in the DC text, and blanks around NV and NEVADA
  // are dropped.
  const Case cases[] = {{"CA", "CALIFORNIA"}, {"DC", "WASHINGTON, D.C."}, {"NV", "NEVADA"},
                        {"ca", ""}, {"XX", ""}, {"", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(refdata::ExpandAbbreviation(table, c.abbreviation), c.expansion) << c.abbreviation;
  // The duplicate CA line counts too.
  EXPECT_EQ(table.count(), 4);

  std::remove("ABBREV.DAT");  // kept for the run: no second read
  EXPECT_EQ(refdata::ExpandAbbreviation(table, "NV"), "NEVADA");
}

TEST(ExpandAbbreviation, CountBeyondTheFileStopsAtItsEnd) {
  TempDir dir;
  dir.Write("ABBREV.DAT", "1000000\nAZ,ARIZONA\n");
  refdata::AbbreviationTable table;
  EXPECT_EQ(refdata::ExpandAbbreviation(table, "AZ"), "ARIZONA");
  // The count is of entries read, 1, not the 1000000 announced.
  EXPECT_EQ(table.count(), 1);
}

TEST(ExpandAbbreviation, EmptyTableIsReadAgainAndMissingFileFails) {
  TempDir dir;
  dir.Write("ABBREV.DAT", "0\n");
  refdata::AbbreviationTable table;
  EXPECT_EQ(refdata::ExpandAbbreviation(table, "CA"), "");
  // Still empty after the 0 count, the same table takes up the rewritten file.
  dir.Write("ABBREV.DAT", "1\nCA,CALIFORNIA\n");
  EXPECT_EQ(refdata::ExpandAbbreviation(table, "CA"), "CALIFORNIA");

  std::remove("ABBREV.DAT");
  // The filled table would answer CA from memory and never miss the file.
  refdata::AbbreviationTable fresh;
  try {
    refdata::ExpandAbbreviation(fresh, "CA");
    FAIL() << "no failure";
  } catch (const platform::RuntimeFailure& f) {
    EXPECT_EQ(f.code(), platform::FailureCode::kFileNotFound);
  }
}

}  // namespace
