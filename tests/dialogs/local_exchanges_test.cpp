#include "refdata/local_exchanges.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/text.h"
#include "dialogs/local_exchange_lookup.h"
#include "support/kit_fixture.h"
#include "ui/status_line.h"

namespace {

using testing_support::KitTest;
using testing_support::TempDir;

class LocalExchanges : public KitTest {
 protected:
  TempDir dir;

  void SetUp() override {
    // The first line for a prefix counts, so the second 232 must stay hidden. Quotes are dropped
    // and protect the comma in LA JOLLA, CA. The 999 line ends the data, which leaves 777 out of
    // reach.
    dir.Write("PFIX619.DAT",
              "232,\"SDG\",\"SAN DIEGO\"\n"
              "454,ELC,EL CENTRO\n"
              "555,\"LJL\",\"LA JOLLA, CA\"\n"
              "232,XXX,SECOND SAN DIEGO\n"
              "999,END,END\n"
              "777,LATE,AFTER THE END\n");
    // A count, a line of codes, then one row for each code with its charges to the codes up to
    // itself. SDG,10,12,5 means ELC-SDG 10, LJL-SDG 12 and SDG-SDG 5; a pair is stored once, in
    // the row of the greater code.
    dir.Write("MTRX619.DAT",
              "3\n"
              "ELC,LJL,SDG\n"
              "ELC,4\n"
              "LJL,8,4\n"
              "SDG,10,12,5\n");
    // A heading gives company, date and period key; a count and that many pairs of first and
    // additional charge follow. Both companies have a pair for 4, with 9 and 2, so a search that
    // ignored the heading would show up.
    dir.Write("RATES619.DAT",
              "** OTHER COMPANY,900101,X\n"
              "1\n"
              "4,9\n"
              "** PACIFIC BELL OF SAN DIEGO,910315,L\n"
              "3\n"
              "4,2\n"
              "8, 4\n"
              "10 , 5.5\n"
              "** END\n");
  }
  // The lines of the message box, trimmed.
  std::vector<std::string> MessageLines() {
    std::vector<std::string> lines;
    for (int row = 2; row <= 23; ++row) {
      std::string line = platform::TrimBlanks(At(row, 2, 78));
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(LocalExchanges, OnePrefixFirstOccurrenceUpToTheEndRecord) {
  auto first = refdata::FindLocalExchange(232);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->code, "SDG");
  EXPECT_EQ(first->name, "SAN DIEGO");
  EXPECT_EQ(refdata::FindLocalExchange(555)->name, "LA JOLLA, CA");
  EXPECT_FALSE(refdata::FindLocalExchange(777));  // only after the end record
  EXPECT_FALSE(refdata::FindLocalExchange(123));
  EXPECT_FALSE(refdata::FindLocalExchange(999));  // the end record is no exchange
  EXPECT_EQ(platform::ScreenText(console.screen()), std::string(24, '\n'));  // no message
}

TEST_F(LocalExchanges, PrefixPairsFoundWithCodesInOrder) {
  struct Case {
    float from, to;
    const char *fromName, *toName, *fromCode, *toCode;
    int lines;  // lines the search read
  };
  const Case cases[] = {
      {232, 232, "SAN DIEGO", "SAN DIEGO", "SDG", "SDG", 1},  // one record serves both
      {555, 454, "LA JOLLA, CA", "EL CENTRO", "ELC", "LJL", 3},  // codes exchanged, names kept
      {232, 454, "SAN DIEGO", "EL CENTRO", "ELC", "SDG", 2},
      {454, 555, "EL CENTRO", "LA JOLLA, CA", "ELC", "LJL", 3},
  };
  for (const auto& c : cases) {
    refdata::LookupStats stats;
    std::optional<refdata::PrefixPair> p =
        refdata::FindPrefixPair(c.from, c.to, refdata::kPrefixFile, &stats).Pair();
    ASSERT_TRUE(p) << c.from << "-" << c.to;
    EXPECT_EQ(p->fromName, c.fromName);
    EXPECT_EQ(p->toName, c.toName);
    EXPECT_EQ(p->fromCode, c.fromCode);
    EXPECT_EQ(p->toCode, c.toCode);
    EXPECT_EQ(stats.linesRead, c.lines);
  }
  // The interactive form gives the same pair, without a message.
  std::optional<refdata::PrefixPair> p = dialogs::LookupPrefixPair(kit, "619", 555, 454);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->fromCode, "ELC");
  EXPECT_EQ(p->fromName, "LA JOLLA, CA");
  EXPECT_TRUE(MessageLines().empty());
}

TEST_F(LocalExchanges, MissingPrefixMessages) {
  // The number is printed with a blank in the place of its sign, hence two blanks after Prefix. A
  // prefix missing on both sides is reported once; two different ones get a message each, and
  // still take a single key.
  struct Case { float from, to; std::vector<std::string> lines; };
  const Case cases[] = {
      {232, 888, {"Prefix  888 is not available in the", "TELO(tm) database at this time."}},
      {888, 232, {"Prefix  888 is not available in the", "TELO(tm) database at this time."}},
      {888, 888, {"Prefix  888 is not available in the", "TELO(tm) database at this time."}},
      {888, 889, {"Prefix  888 is not available in the", "TELO(tm) database at this time.",
                  "Prefix  889 is not available in the", "TELO(tm) database at this time either."}},
      // Past the end record a prefix is never found.
      {777, 232, {"Prefix  777 is not available in the", "TELO(tm) database at this time."}},
  };
  for (const auto& c : cases) {
    backend.Type(" ");
    EXPECT_FALSE(dialogs::LookupPrefixPair(kit, "619", c.from, c.to)) << c.from << "-" << c.to;
    EXPECT_TRUE(backend.ScriptEmpty()) << c.from << "-" << c.to;
    EXPECT_EQ(MessageLines(), c.lines) << c.from << "-" << c.to;
  }
}

TEST_F(LocalExchanges, NoEndRecordMeansNoMessage) {
  dir.Write("PFIX619.DAT", "232,SDG,SAN DIEGO\n454,ELC,EL CENTRO\n\n");
  EXPECT_FALSE(dialogs::LookupPrefixPair(kit, "619", 232, 888));
  EXPECT_TRUE(MessageLines().empty());

  // Without a pair, the result still tells why: endRecord is false because the file ran out first,
  // and the side that was found is kept. Pair() needs both sides.
  const refdata::PrefixSearch search = refdata::FindPrefixPair(232, 888);
  EXPECT_FALSE(search.endRecord);
  ASSERT_TRUE(search.from);
  EXPECT_EQ(search.from->code, "SDG");
  EXPECT_EQ(search.from->name, "SAN DIEGO");
  EXPECT_FALSE(search.to);
  EXPECT_FALSE(search.Pair());
}

// The county's prefixes under each of its codes; 435 and 454 belong to other towns than
// PFIX619.DAT's under some code.
const char* const kCountyPrefixes =
    "619,232,SDG,\"SAN DIEGO\"\n"
    "619,435,COR,\"CORONADO\"\n"
    "858,454,LJL,\"LA JOLLA\"\n"
    "760,435,OCS,\"OCEANSIDE\"\n"
    "760,436,ENC,\"ENCINITAS\"\n"
    "999,999,\"\",\"\"\n"
    "760,777,LATE,\"AFTER THE END\"\n";

TEST_F(LocalExchanges, CallersExchangeByTheirOwnAreaCode) {
  dir.Write("PFIXAREA.DAT", kCountyPrefixes);
  struct Case { const char* area; float prefix; const char* name; };
  const Case cases[] = {
      {"858", 454, "LA JOLLA"},   // not PFIX619.DAT's EL CENTRO
      {"760", 436, "ENCINITAS"},
      {"442", 436, "ENCINITAS"},  // the overlay shares 760's exchanges
      {"760", 435, "OCEANSIDE"},
      {"619", 435, "CORONADO"},
      {"619", 555, "LA JOLLA, CA"},  // a 619 prefix only PFIX619.DAT lists
      {"760", 232, nullptr},  // a 619 exchange, but not under 760
      {"760", 325, nullptr},  // the desert
      {"442", 325, nullptr},
      {"858", 555, nullptr},
      {"212", 454, nullptr},
      {"760", 777, nullptr},  // after the end record
  };
  for (const auto& c : cases) {
    std::optional<refdata::LocalExchange> found = refdata::FindCallerExchange(c.area, c.prefix);
    EXPECT_EQ(found ? found->name : "none", c.name ? c.name : "none") << c.area << " " << c.prefix;
  }
  // Without the county file a 619 caller is found as before, and only a 619 caller.
  platform::DeleteFile("PFIXAREA.DAT");
  // A county file that does not exist counts as empty. The fallback to PFIX619.DAT holds for area
  // code 619 alone, so 858 finds nothing although that file lists 454.
  EXPECT_EQ(refdata::FindCallerExchange("619", 454)->name, "EL CENTRO");
  EXPECT_FALSE(refdata::FindCallerExchange("858", 454));
  // Anything else in its place is a failure of the file, not an empty list.
  std::filesystem::create_directory("PFIXAREA.DAT");
  EXPECT_THROW(refdata::FindCallerExchange("858", 454), platform::RuntimeFailure);
}

TEST_F(LocalExchanges, TownsOfAPrefixUnderEveryCountyCode) {
  // 232 twice more: a second line of 619, and the same town under 858; neither adds a town.
  dir.Write("PFIXAREA.DAT", std::string("619,232,SDG,\"SAN DIEGO\"\n619,232,SDX,\"SAN DIEGO X\"\n"
                                        "858,232,SDG,\"SAN DIEGO\"\n") + kCountyPrefixes);
  // An area code gives one town, and a town appears once. For 232 the SDX line is dropped because
  // 619 already has a town, and the 858 line because SAN DIEGO is already listed. The entries keep
  // the order of the file.
  auto towns = [](float prefix) {
    std::string out;
    for (const refdata::CountyExchange& t : refdata::FindCountyTowns(prefix))
      out += platform::NumberText(t.areaCode) + " " + t.exchange.code + " " + t.exchange.name + ";";
    return out;
  };
  EXPECT_EQ(towns(435), " 619 COR CORONADO; 760 OCS OCEANSIDE;");
  EXPECT_EQ(towns(232), " 619 SDG SAN DIEGO;");
  EXPECT_EQ(towns(454), " 858 LJL LA JOLLA;");
  EXPECT_EQ(towns(777), "");  // after the end record
  platform::DeleteFile("PFIXAREA.DAT");
  EXPECT_EQ(towns(435), "");
}

// The town list and pricing read PFIXAREA.DAT alike: a code's town is its first line of
// the prefix, even when an earlier code gave that town already; a prefix 999 under a
// code ends nothing, only the end line 999,999 does.
TEST_F(LocalExchanges, TheTownListAndPricingTakeTheSameLine) {
  dir.Write("PFIXAREA.DAT",
            "619,464,SDG,\"SAN DIEGO\"\n858,464,SDG,\"SAN DIEGO\"\n858,464,LMS,\"LA MESA\"\n"
            "858,999,XXX,\"NOWHERE\"\n858,470,DMR,\"DEL MAR\"\n999,999,END,END\n858,480,AFT,AFTER\n");
  std::string listed;
  for (const refdata::CountyExchange& t : refdata::FindCountyTowns(464)) {
    listed += platform::NumberText(t.areaCode) + " " + t.exchange.name + ";";
    const std::optional<refdata::LocalExchange> priced =
        refdata::FindCountyPrefixPair(platform::TrimBlanks(platform::NumberText(t.areaCode)), 464, 464).from;
    ASSERT_TRUE(priced);
    EXPECT_EQ(priced->name, t.exchange.name);
  }
  EXPECT_EQ(listed, " 619 SAN DIEGO;");
  EXPECT_EQ(refdata::FindCountyPrefixPair("858", 464, 464).from->name, "SAN DIEGO");
  ASSERT_TRUE(refdata::FindCountyPrefixPair("858", 470, 470).from);
  EXPECT_EQ(refdata::FindCountyPrefixPair("858", 470, 470).from->name, "DEL MAR");
  EXPECT_EQ(refdata::FindCountyTowns(470).size(), 1u);
  EXPECT_FALSE(refdata::FindCountyPrefixPair("858", 480, 480).from);
  EXPECT_TRUE(refdata::FindCountyTowns(480).empty());
}

TEST_F(LocalExchanges, CallersOwnCodeDecidesTheTownOfABarePrefix) {
  dir.Write("PFIXAREA.DAT", kCountyPrefixes);
  dir.Write("PFIX619.DAT", "232,SDG,SAN DIEGO\n435,COR,CORONADO\n454,ELC,EL CENTRO\n999,END,END\n");
  struct Case { const char* area; float from, to; const char *fromName, *toName; };
  // The dialog decides for each prefix separately: the caller's own area code in the county file
  // first, then PFIX619.DAT. Unlike FindCallerExchange, it falls back for other area codes as
  // well, so 442 gets SAN DIEGO for 232. 619 gets EL CENTRO for 454, since the county lists that
  // prefix under 858.
  const Case cases[] = {
      {"760", 435, 435, "OCEANSIDE", "OCEANSIDE"},
      {"619", 435, 435, "CORONADO", "CORONADO"},
      {"858", 454, 435, "LA JOLLA", "CORONADO"},  // 435 is no 858 exchange: PFIX619.DAT's
      {"442", 436, 232, "ENCINITAS", "SAN DIEGO"},
      {"619", 454, 232, "EL CENTRO", "SAN DIEGO"},
  };
  for (const auto& c : cases) {
    std::optional<refdata::PrefixPair> p = dialogs::LookupPrefixPair(kit, c.area, c.from, c.to);
    ASSERT_TRUE(p) << c.area << " " << c.from << "-" << c.to;
    EXPECT_EQ(p->fromName, c.fromName) << c.area << " " << c.from;
    EXPECT_EQ(p->toName, c.toName) << c.area << " " << c.to;
  }
  // A prefix that neither file lists is told as ever.
  backend.Type(" ");
  EXPECT_FALSE(dialogs::LookupPrefixPair(kit, "760", 435, 888));
  EXPECT_EQ(MessageLines(), (std::vector<std::string>{"Prefix  888 is not available in the",
                                                      "TELO(tm) database at this time."}));
}

// A run's table finds what one pass of each file finds, end record and all, for every
// county code and prefix, with and without the end lines, a prefix 999 under a code, a
// prefix listed twice and a county file that is not there.
TEST_F(LocalExchanges, TheRunsTableFindsWhatOnePassFinds) {
  struct Files { const char* county; const char* prefixes; };
  const Files files[] = {
      {kCountyPrefixes, "232,SDG,SAN DIEGO\n435,COR,CORONADO\n454,ELC,EL CENTRO\n999,END,END\n777,L,LATE\n"},
      {"619,464,SDG,SAN DIEGO\n858,464,LMS,LA MESA\n858,999,XXX,NOWHERE\n858,470,DMR,DEL MAR\n"
       "858,470,DM2,DEL MAR 2\n760,435,OCS,OCEANSIDE\n",
       "464,SDG,SAN DIEGO\n470,DMR,DEL MAR\n"},
      {nullptr, "232,SDG,SAN DIEGO\n999,END,END\n"},
  };
  const char* const areas[] = {"619", "858", "760", "442", "212"};
  const float prefixes[] = {232, 435, 436, 454, 464, 470, 555, 777, 888, 999};
  auto text = [](const refdata::PrefixSearch& s) {
    auto one = [](const std::optional<refdata::LocalExchange>& e) { return e ? e->code + "/" + e->name : "-"; };
    return one(s.from) + " " + one(s.to) + (s.endRecord ? " end" : "");
  };
  for (const Files& f : files) {
    platform::DeleteFile("PFIXAREA.DAT");
    if (f.county) dir.Write("PFIXAREA.DAT", f.county);
    dir.Write("PFIX619.DAT", f.prefixes);
    refdata::LocalExchangeTable table;
    for (const char* area : areas)
      for (float from : prefixes)
        for (float to : prefixes) {
          const refdata::PrefixSearch pass = refdata::FindCountyPrefixPair(area, from, to);
          const refdata::PrefixSearch kept = table.CountyPair(area, from, to);
          ASSERT_EQ(text(kept), text(pass)) << area << " " << from << "-" << to;
          EXPECT_EQ(text(table.Pair(from, to, kept)), text(refdata::FindPrefixPair(from, to, refdata::kPrefixFile,
                                                                                   nullptr, {}, pass)))
              << area << " " << from << "-" << to;
        }
  }
}

// The files are read once for the run: what they say later is not read again.
TEST_F(LocalExchanges, TheRunsTableReadsEachFileOnce) {
  dir.Write("PFIXAREA.DAT", kCountyPrefixes);
  refdata::LocalExchangeTable table;
  EXPECT_EQ(table.CountyPair("760", 435, 435).from->name, "OCEANSIDE");
  EXPECT_EQ(table.Pair(888, 232, {}).to->name, "SAN DIEGO");
  dir.Write("PFIXAREA.DAT", "760,435,NEW,NEWER\n");
  dir.Write("PFIX619.DAT", "232,NEW,NEWER\n");
  EXPECT_EQ(table.CountyPair("619", 435, 435).from->name, "CORONADO");
  EXPECT_EQ(table.Pair(232, 232, {}).from->name, "SAN DIEGO");
}

TEST_F(LocalExchanges, ProgressEveryTenRecords) {
  std::string bytes;
  for (int p = 100; p < 125; ++p) bytes += std::to_string(p) + ",C" + std::to_string(p) + ",N\n";
  dir.Write("PFIX619.DAT", bytes + "999,E,E\n");
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  dialogs::LookupPrefixPair(kit, "619", 100, 124);  // 24 records counted before the match
  EXPECT_FLOAT_EQ(kit.lastProgress, 20 * 0.5f / 200);
}

TEST_F(LocalExchanges, MatrixPairsAndDiagonal) {
  struct Case { const char *from, *to; float charge; int lines; };
  // The row is that of the second code, and the place in it is that of the first code on the code
  // line. LJL is second there, so LJL-SDG takes the second charge of SDG,10,12,5, which is 12.
  // Reading stops at the row, so SDG costs five lines: count, codes and three rows.
  const Case cases[] = {
      {"ELC", "ELC", 4, 3},   // diagonal of the first exchange: reads only up to its row
      {"ELC", "LJL", 8, 4},
      {"ELC", "SDG", 10, 5},
      {"LJL", "SDG", 12, 5},
      {"SDG", "SDG", 5, 5},   // diagonal, the last field of the row
  };
  for (const auto& c : cases) {
    refdata::LookupStats stats;
    auto charge = refdata::FindExchangeRate(c.from, c.to, refdata::kMatrixFile, &stats);
    ASSERT_TRUE(charge) << c.from << "-" << c.to;
    EXPECT_EQ(*charge, c.charge) << c.from << "-" << c.to;
    EXPECT_EQ(stats.linesRead, c.lines) << c.from << "-" << c.to;
  }
  EXPECT_TRUE(backend.ScriptEmpty());
}

TEST_F(LocalExchanges, PrefixesInDescendingOrderChainToTheMatrix) {
  std::optional<refdata::PrefixPair> p = refdata::FindPrefixPair(232, 555).Pair();  // SDG, LJL
  ASSERT_TRUE(p);
  // The prefixes lead to SDG and LJL, and the pair holds them as LJL and SDG. Passed in the order
  // of the prefixes, they would find no charge.
  auto charge = refdata::FindExchangeRate(p->fromCode, p->toCode);
  ASSERT_TRUE(charge);
  EXPECT_EQ(*charge, 12);
  EXPECT_EQ(p->fromName, "SAN DIEGO");
}

TEST_F(LocalExchanges, MatrixNotAvailable) {
  struct Case { const char* matrix; const char *from, *to; };
  const Case cases[] = {
      {nullptr, "ABC", "SDG"},  // not on the code line
      {nullptr, "ELC", "XYZ"},  // no row for the second code
      {nullptr, "SDG", "ELC"},  // the greater code first: its row comes after the other's
      {"4\nELC,LJL,SDG,ZZZ\nELC,4\nLJL,8,4\nSDG,10,12,5\n", "ZZZ", "ZZZ"},  // a code without a row
      {"3\nELC,LJL,SDG\nELC,4\nLJL,8,4\nSDG,10\n", "LJL", "SDG"},  // a row too short
  };
  // A null matrix leaves the file as it stands, so these cases must come before those that replace
  // it. In the last one the row SDG,10 has a charge for ELC but none for LJL.
  for (const auto& c : cases) {
    if (c.matrix) dir.Write("MTRX619.DAT", c.matrix);
    backend.Type(" ");
    EXPECT_FALSE(dialogs::LookupExchangeRate(kit, c.from, c.to)) << c.from << "-" << c.to;
    EXPECT_TRUE(backend.ScriptEmpty()) << c.from << "-" << c.to;
    EXPECT_EQ(At(12, 22, 33), "SORRY, THAT DATA IS NOT AVAILABLE");
  }
}

TEST_F(LocalExchanges, LocalTariffPairs) {
  struct Case { float first; float additional; };
  const Case cases[] = {{4, 2}, {8, 4}, {10, 5.5f}};
  for (const auto& c : cases) {
    std::optional<refdata::LocalTariff> t = refdata::FindLocalTariff("PACIFIC BELL OF SAN DIEGO", c.first);
    ASSERT_TRUE(t) << c.first;
    EXPECT_EQ(t->additionalCharge, c.additional);
    EXPECT_EQ(t->effectiveDate, "910315");
    EXPECT_EQ(t->periodKey, "L");
    EXPECT_EQ(t->fields, (std::vector<std::string>{"PACIFIC BELL OF SAN DIEGO", "910315", "L"}));
  }
  std::optional<refdata::LocalTariff> shown = dialogs::LookupLocalTariff(kit, "PACIFIC BELL OF SAN DIEGO", 8);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->additionalCharge, 4);
  EXPECT_TRUE(MessageLines().empty());
}

TEST_F(LocalExchanges, LocalTariffMissingSectionOrPair) {
  EXPECT_FALSE(refdata::FindLocalTariff("NO SUCH COMPANY", 4));
  EXPECT_FALSE(dialogs::LookupLocalTariff(kit, "NO SUCH COMPANY", 4));
  EXPECT_TRUE(MessageLines().empty());  // no message for a missing section

  // A known company without the pair still gives its heading, with additionalCharge empty; an
  // unknown company gives nothing at all. The dialog returns nothing in both cases, but shows its
  // message and waits for a key only in the first.
  std::optional<refdata::LocalTariff> unpaired = refdata::FindLocalTariff("PACIFIC BELL OF SAN DIEGO", 9);
  ASSERT_TRUE(unpaired);
  EXPECT_FALSE(unpaired->additionalCharge);
  EXPECT_EQ(unpaired->effectiveDate, "910315");

  backend.Type(" ");
  EXPECT_FALSE(dialogs::LookupLocalTariff(kit, "PACIFIC BELL OF SAN DIEGO", 9));
  EXPECT_TRUE(backend.ScriptEmpty());
  EXPECT_EQ(At(12, 22, 33), "SORRY, THAT DATA IS NOT AVAILABLE");
}

}  // namespace
