#include "utilities/town_prefixes.h"

#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "platform/text.h"
#include "support/kit_fixture.h"

namespace {

using testing_support::TempDir;

// 31 prefixes 401-431 of LA MESA between others, a community name of 30 characters, a
// lower-case name, the end record and one record after it.
std::string PrefixFile() {
  std::string file = " 200,SDGO,\"SAN DIEGO\"\n";
  for (int p = 401; p <= 431; ++p) {
    file += " " + std::to_string(p) + ",LMSA,\"LA MESA\"\n";
    if (p == 410) file += " 300,ELCJ,\"EL CAJON\"\n";
  }
  file += " 500,LONG,\"RANCHO SANTA FE NORTH COUNTY\"\n";
  file += " 501,LKSD,\"Lakeside\"\n";
  file += " 999,\"\",\"END MESA\"\n";
  file += " 600,LMSA,\"LA MESA\"\n";
  return file;
}

class TownPrefixes : public testing_support::KitTest {
 protected:
  TempDir dir;
  void SetUp() override { dir.Write("PFIX619.DAT", PrefixFile()); }
  void Search(const std::string& typed) { backend.Type(typed + platform::kEsc); }
};

TEST_F(TownPrefixes, ThirtyOneMatchesOnTwoPages) {
  Search("MESA");
  EXPECT_THROW(utilities::ListPrefixesForTown(kit), platform::ScriptExhausted);  // page wait
  EXPECT_EQ(Line(1), "             Prefixes For Local Communities Which Match (MESA)");
  const std::string head = "Pref              City             ";
  EXPECT_EQ(At(4, 1, 35), head);
  EXPECT_EQ(At(4, 41, 35), head);
  EXPECT_EQ(At(5, 1, 35), "---- " + std::string(30, '-'));
  EXPECT_EQ(At(6, 1, 12), " 401 LA MESA");
  EXPECT_EQ(At(20, 1, 12), " 415 LA MESA");
  EXPECT_EQ(At(6, 41, 12), " 416 LA MESA");
  EXPECT_EQ(At(20, 41, 12), " 430 LA MESA");
  EXPECT_EQ(Line(25), "Press any key to continue, or ESC to exit...");

  Search("MESA");
  backend.Pause(1);
  backend.Type("x");
  EXPECT_THROW(utilities::ListPrefixesForTown(kit), platform::ScriptExhausted);  // final wait
  EXPECT_EQ(Line(6), " 431 LA MESA");
  // The end record is compared like the others; the record after it is never read.
  EXPECT_EQ(Line(7), " 999 END MESA");
  EXPECT_EQ(Line(8), "");
  EXPECT_EQ(At(4, 41, 4), "    ");  // the second column was not used
  EXPECT_EQ(Line(25), "Press any key to continue...");
}

TEST_F(TownPrefixes, EntriesAndMatching) {
  struct Case {
    std::string typed;
    std::string row6;  // "" when nothing matches
  };
  const Case cases[] = {
      {"RANCHO", " 500 RANCHO SANTA FE NORTH COU"},  // cut to 25 characters
      {"CAJ", " 300 EL CAJON"},
      {"lakeside", ""},  // typed in lower case, matched as LAKESIDE: not Lakeside
      {"SAN YSIDRO", ""},
      {"A|B", ""},  // a typed "|" stays inside the one line
  };
  for (const Case& c : cases) {
    Search(c.typed);
    backend.Pause(1);
    backend.Type("x");
    utilities::ListPrefixesForTown(kit);
    EXPECT_TRUE(backend.ScriptEmpty());
    if (c.row6.empty()) {
      std::string expected = "Sorry, nothing listed matching (" + platform::UpperCase(c.typed) + ")";
      EXPECT_NE(Row(12).find(expected), std::string::npos) << c.typed;
      EXPECT_EQ(platform::TrimBlanks(At(13, 2, 78)), "") << c.typed;
    } else {
      EXPECT_EQ(Line(6), c.row6) << c.typed;
      EXPECT_EQ(Line(7), "") << c.typed;
    }
  }
}

TEST_F(TownPrefixes, EscapeEndsTheListWithoutTheFinalWait) {
  // ESC waiting before the first record, and ESC at the page wait.
  Search("MESA");
  backend.Type(platform::kEsc);
  utilities::ListPrefixesForTown(kit);
  EXPECT_TRUE(backend.ScriptEmpty());

  Search("MESA");
  backend.Pause(1);
  backend.Type(platform::kEsc);
  utilities::ListPrefixesForTown(kit);
  EXPECT_TRUE(backend.ScriptEmpty());
  EXPECT_EQ(At(20, 41, 12), " 430 LA MESA");
}

TEST_F(TownPrefixes, AnEmptySearchDoesNothing) {
  TempDir empty;  // no PFIX619.DAT here: it is not even opened
  backend.Type(platform::kEsc);
  utilities::ListPrefixesForTown(kit);
  EXPECT_TRUE(backend.ScriptEmpty());
}

TEST(PrefixEntry, FixedWidthWhateverTheNumber) {
  EXPECT_EQ(utilities::PrefixEntry(555, "SAN DIEGO"), " 555 SAN DIEGO");
  EXPECT_EQ(utilities::PrefixEntry(554.6f, ""), " 555 ");
  EXPECT_EQ(utilities::PrefixEntry(1e30f, "SAN DIEGO").size(), 30u);
}

}  // namespace
