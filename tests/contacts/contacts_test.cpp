// Contacts to and from other programs: vCard and CSV read and written, the directory's
// own entries taken out and brought back, and an import that adds, refuses or stops short.
#include "contacts/contacts_exchange.h"

#include <gtest/gtest.h>

#include "contacts/contacts_csv.h"
#include "contacts/contacts_vcard.h"
#include "contacts/directory_fixture.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "support/kit_fixture.h"

namespace {

using contacts::ContactsRead;
using contacts::DirectoryRecord;
using contacts::RecordFromValues;
using platform::Result;
using testing_support::TempDir;

// First, Last, Company, Street, City, State, Zip, Phone, Note 1 ... Note 5.
DirectoryRecord Entry(const std::vector<std::string>& values) { return RecordFromValues(values); }

using directory_testing::Shown;

TEST(Vcard, ReadsTheVersionsAndWaysOfWritingOtherProgramsUse) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<DirectoryRecord> entries;
  };
  // The expected fields are in code page 437, while the input is UTF-8 or Windows-1252: ü arrives
  // as C3 BC or its quoted-printable form and is stored as 81. A letter without a code becomes its
  // plain form, as Ł becomes L, or else '?', as the Cyrillic letter does. FN alone is split before
  // its last word, so the last name is López. A long note breaks at spaces: "Open every day from
  // eight in" has 28 characters, and "the" would make 32, past the 30 a field holds. Literals such
  // as "\xE1" "e 1" are split because a hex escape would swallow the e.
  const Case cases[] = {
      {"3.0 with escapes, the first ADR and TEL, other properties passed over",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Smith;Ann;;Dr.;\r\nFN:Dr. Ann Smith\r\nORG:Smith\\, Jones & Co;Sales\r\n"
       "ADR;TYPE=WORK:;Suite 4;12 Elm St;San Diego;CA;92101;USA\r\nADR;TYPE=HOME:;;9 Oak;Escondido;CA;92025;\r\n"
       "TEL;TYPE=CELL:(619) 555-0101\r\nTEL;TYPE=WORK:555-0102\r\nEMAIL:ann@example.com\r\nX-ANYTHING:1\r\n"
       "NOTE:Met at the fair\\nlikes tea\\; and cake\r\nEND:VCARD\r\n",
       {Entry({"Dr. Ann", "Smith", "Smith, Jones & Co", "12 Elm St, Suite 4", "San Diego", "CA", "92101", "(619) 555-0101",
               "Met at the fair", "likes tea; and cake"})}},
      {"2.1 quoted-printable with a soft line break, a group, bare parameters, UTF-8",
       "BEGIN:VCARD\nVERSION:2.1\nitem1.N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=\n=BCrgen\n"
       "TEL;HOME;VOICE:555-0103\nADR;HOME;QUOTED-PRINTABLE:;;Hauptstra=C3=9Fe 1;Berlin;;10115;\nEND:VCARD\n",
       {Entry({"J\x81rgen", "M\x81ller", "", "Hauptstra\xE1" "e 1", "Berlin", "", "10115", "555-0103"})}},
      {"4.0 folded lines, a tel: URI, FN alone for the name, a picture passed over",
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Jos\xC3\xA9 Mar\r\n \xC3\xAD" "a \xC5\x81\xC3\xB3pez\r\n"
       "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQ\r\n EASABIAAD\r\nTEL;VALUE=uri:tel:+1-619-555-0104\r\nEND:VCARD\r\n",
       {Entry({"Jos\x82 Mar\xA1" "a", "L\xA2pez", "", "", "", "", "", "+1-619-555-0104"})}},
      {"a company's card; characters with no code; fields cut to 30; a long note over several",
       "BEGIN:VCARD\nVERSION:3.0\nN:;;;;\nFN:Acme \xD0\x96 Supply Company of Greater San Diego\n"
       "ORG:Acme \xD0\x96 Supply Company of Greater San Diego\nNOTE:Open every day from eight in the morning "
       "until nine at night\nEND:VCARD\n",
       {Entry({"", "", "Acme ? Supply Company of Great", "", "", "", "", "", "Open every day from eight in",
               "the morning until nine at", "night"})}},
      {"Windows-1252 without a character set; a card inside a card passed over; two cards",
       "BEGIN:VCARD\nVERSION:2.1\nN:Caf\xE9;Ren\xE9\nAGENT:\nBEGIN:VCARD\nN:Agent;Secret\nEND:VCARD\nEND:VCARD\n"
       "\nBEGIN:VCARD\nN:Two;\nEND:VCARD\n",
       {Entry({"Ren\x82", "Caf\x82"}), Entry({"", "Two"})}},
  };
  for (const Case& c : cases) {
    const Result<ContactsRead> read = contacts::ReadVcards(c.text);
    // ASSERT rather than EXPECT, since the lines after it reach through read, which holds no
    // entries when reading failed.
    ASSERT_TRUE(read) << c.what << ": " << read.Problem().text;
    EXPECT_EQ(Shown(read->entries), Shown(c.entries)) << c.what;
    // The agent's card nested in another one must not show up here either: it is passed over
    // without being counted as a skipped contact.
    EXPECT_EQ(read->skipped, 0) << c.what;
  }
}

TEST(Vcard, AContactWithNeitherNameNorCompanyIsSkippedAndCounted) {
  // The first card has only a phone and the third an empty FN with a note, so neither can be
  // listed under anything. The middle one shows that a last name alone is enough, and that a
  // skipped card does not stop the reading of those after it.
  const Result<ContactsRead> read = contacts::ReadVcards(
      "BEGIN:VCARD\nVERSION:3.0\nTEL:555-0105\nEND:VCARD\nBEGIN:VCARD\nN:Kept;\nEND:VCARD\n"
      "BEGIN:VCARD\nFN:\nNOTE:only a note\nEND:VCARD\n");
  ASSERT_TRUE(read) << read.Problem().text;
  EXPECT_EQ(read->skipped, 2);
  EXPECT_EQ(Shown(read->entries), Shown({Entry({"", "Kept"})}));
}

TEST(Contacts, BadInputIsOneClearErrorWithItsLine) {
  struct Case {
    const char* what;
    std::string text;
    std::string error;
    std::int64_t line;  // 0: the file as a whole
  };
  const Case cases[] = {
      {"a vCard with no END", "BEGIN:VCARD\nN:A;B\nBEGIN:VCARD\nN:C;D\nEND:VCARD\n",
       "the vCard begun on line 1 has no END:VCARD", 1},
      {"text after a card", "BEGIN:VCARD\nN:A;B\nEND:VCARD\nhello\n",
       "line 4 is not inside BEGIN:VCARD ... END:VCARD", 4},
      {"binary bytes", std::string("BEGIN:VCARD\nN:A;B\x00\x01\nEND:VCARD\n", 30),
       "not a text file (a control byte on line 2)", 2},
      {"a 10 MB line", "BEGIN:VCARD\nNOTE:" + std::string(10 << 20, 'x') + "\nEND:VCARD\n",
       "line 2 is longer than 1048576 bytes", 2},
      {"a CSV without a column of contacts", "Date,Amount\n2026-01-02,3.50\n",
       "neither vCard nor CSV with a header of the directory's field labels (First Name, Last Name, Company Name ...)",
       0},
      {"an empty file", "", "neither vCard nor CSV with a header of the directory's field labels (First Name, Last Name, "
                            "Company Name ...)",
       0},
      {"a quote never closed", "First Name,Note 1\nAnn,\"open\nand on\n", "the quoted field begun on line 2 has no closing quote",
       2},
  };
  for (const Case& c : cases) {
    const Result<ContactsRead> read = contacts::ReadContacts(c.text);
    ASSERT_FALSE(read) << c.what;
    EXPECT_EQ(read.Problem().text, c.error) << c.what;
    EXPECT_EQ(read.Problem().line, c.line) << c.what;
  }
}

TEST(Csv, ColumnsAreFoundByTheirLabelsInAnyOrderAndCase) {
  // The header starts with a UTF-8 byte order mark, which must not become part of the first label,
  // and holds a column the directory has no field for. Labels match without regard to case or
  // surrounding spaces. The line break inside the quoted note turns into one space, and rows
  // shorter than the header leave their remaining fields empty. The blank line is not a contact,
  // so it does not add to skipped.
  const Result<ContactsRead> read = contacts::ReadContactsCsv(
      "\xEF\xBB\xBFPhone Number,E-mail,last name, FIRST NAME ,Note 1\r\n"
      "555-0106,a@example.com,\"O'Brien, Jr.\",Pat,\"said \"\"hi\"\"\r\nthen left\"\r\n"
      "\r\n"
      "555-0107\r\n"
      "555-0108,,Short\r\n");
  ASSERT_TRUE(read) << read.Problem().text;
  EXPECT_EQ(Shown(read->entries), Shown({Entry({"Pat", "O'Brien, Jr.", "", "", "", "", "", "555-0106",
                                               "said \"hi\" then left"}),
                                        Entry({"", "Short", "", "", "", "", "", "555-0108"})}));
  EXPECT_EQ(read->skipped, 1);  // 555-0107 has no name
}

// Entries that hold what the writers must escape or quote, characters beyond ASCII and
// notes with gaps.
std::vector<DirectoryRecord> AwkwardEntries() {
  // Gaps between notes must survive: the first entry has notes 1 and 3, the second only note 5, so
  // a reader that closed the gaps would move them. The second also has leading spaces in its first
  // name and the byte 01, which is a drawn character in code page 437. The third has a company but
  // no name. The last has fields of exactly 30 characters, which must come back uncut though they
  // take more bytes in UTF-8.
  return {
      Entry({"Ann", "Smith", "Smith, Jones; Co", "12 Elm St\\Apt 3", "San Diego", "CA", "92101", "(619) 555-0101",
             "first", "", "third"}),
      Entry({"  Jos\x82", "N\xA4\xA4" "ez", "", "", "M\x82xico", "", "", "", "", "", "", "", "\x01 fifth \xCD\xCD"}),
      Entry({"", "", "\"Quoted\" Co", "", "", "", "", "555-0199"}),
      Entry({std::string(30, 'x'), std::string(30, '\xE1'), "", std::string(30, '\x82')}),
  };
}

TEST(Contacts, ExportImportExportGivesTheSameFileInBothFormats) {
  for (const bool vcard : {true, false}) {
    const std::vector<DirectoryRecord> entries = AwkwardEntries();
    const std::string first = vcard ? contacts::WriteVcards(entries) : contacts::WriteContactsCsv(entries);
    // Reading through ReadContacts rather than the reader of one format also checks that the
    // program recognises its own exports.
    const Result<ContactsRead> back = contacts::ReadContacts(first);
    ASSERT_TRUE(back) << back.Problem().text;
    EXPECT_EQ(back->skipped, 0);
    EXPECT_EQ(Shown(back->entries), Shown(entries)) << (vcard ? "vCard" : "CSV");
    // Comparing the second export byte for byte with the first shows that repeated trips cause no
    // drift, for example by escaping what was already escaped.
    EXPECT_EQ(vcard ? contacts::WriteVcards(back->entries) : contacts::WriteContactsCsv(back->entries), first);
  }
}

TEST(Vcard, WrittenLinesAreFoldedAfter75BytesBetweenCharacters) {
  // 82 is é, one byte in the directory but two in UTF-8. The last name alone grows to 60 bytes, so
  // the N line, which also holds the first name, passes 75 bytes and has to be folded.
  const std::string text = contacts::WriteVcards(
      {Entry({"\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82",
              std::string(30, '\x82')})});
  std::size_t start = 0, folded = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    // The assertion also keeps the loop finite: with npos, end + 2 would wrap round to 1 and the
    // scan would start over. It requires the last line to end in CRLF too.
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), 75u) << line;
    // Every physical line is converted by itself, before unfolding. The names hold only é, which
    // has a code, so a '?' can come only from a fold between its two bytes.
    EXPECT_EQ(platform::Utf8ToCp437(line).find('?'), std::string::npos) << "a character cut in two: " << line;
    // A continuation line starts with a space, which is how folds are counted.
    folded += line[0] == ' ';
    start = end + 2;
  }
  EXPECT_GT(folded, 0u);
  // Ten bytes are the CRLF, "N:" and three whole é of two bytes. Searching with the CRLF in front
  // keeps the match off the FN line.
  EXPECT_EQ(text.substr(text.find("\r\nN:"), 10), "\r\nN:\xC3\xA9\xC3\xA9\xC3\xA9");
}

TEST(Csv, TheHeaderIsTheFieldLabels) {
  // Even without entries the header is written, so the export of an empty directory still has the
  // labels by which ReadContactsCsv finds its columns.
  const std::string text = contacts::WriteContactsCsv({});
  EXPECT_EQ(text,
            "First Name,Last Name,Company Name,Street or PO Box,City,State,Zip Code,Phone Number,Note 1,Note 2,Note 3,"
            "Note 4,Note 5\r\n");
}

// ---- the directory file ----

std::string Directory(int entries) {
  std::string out;
  // Numbered names make the records differ, so a lost or reordered entry shows in a byte
  // comparison. Zero entries give an empty string.
  for (int k = 1; k <= entries; ++k) out += directory_testing::Record({"F" + std::to_string(k), "L" + std::to_string(k)});
  return out;
}

// Two cards that can be added, the second with a company only, and a third with just a phone
// number, which is skipped.
const char kTwo[] = "BEGIN:VCARD\nN:Lee;Ann\nEND:VCARD\nBEGIN:VCARD\nORG:Acme\nEND:VCARD\nBEGIN:VCARD\nTEL:1\nEND:VCARD\n";

TEST(ImportDirectory, BadInputLeavesTheDirectoryAsItWas) {
  struct Case {
    const char* what;
    std::string file;  // the bytes of in.vcf; empty: no such file
    contacts::ImportProblem problem;
    std::string error;
  };
  // The length 8 keeps the final zero byte in the string. The texts are those of the reader with
  // the file's name put in front.
  const Case cases[] = {
      {"a file that does not exist", "", contacts::kImportUnreadable, "in.vcf: No such file or directory"},
      {"no END", "BEGIN:VCARD\nN:A;B\n", contacts::kImportNotContacts,
       "in.vcf: the vCard begun on line 1 has no END:VCARD"},
      {"binary bytes", std::string("\x7F" "ELF\x02\x01\x01\x00", 8), contacts::kImportNotContacts,
       "in.vcf: not a text file (a control byte on line 1)"},
      {"a 10 MB line", "First Name\n" + std::string(10 << 20, 'a') + "\n", contacts::kImportNotContacts,
       "in.vcf: line 2 is longer than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // A last name of "*" marks a deleted entry. With one in the file, a refused import that still
    // compacted the directory would change the bytes and fail the comparison below.
    const std::string before = Directory(3) + directory_testing::Record({"Gone", "*"});
    dir.Write(contacts::kDirectoryFile, before);
    if (!c.file.empty()) dir.Write("in.vcf", c.file);
    const platform::Result<contacts::Imported> result = contacts::ImportDirectory("in.vcf");
    ASSERT_FALSE(result) << c.what;
    EXPECT_EQ(result.Problem().status, c.problem) << c.what;
    EXPECT_EQ(result.Problem().text, c.error) << c.what;
    EXPECT_EQ(platform::ReadWholeFile(contacts::kDirectoryFile), before) << c.what;
  }
}

TEST(ImportDirectory, AddsAfterTheLiveEntriesUpToTheLimitAndNamesWhatDidNotFit) {
  struct Case {
    int stored;
    int added;
    std::vector<std::string> leftOut;
  };
  // Contacts go in by their order in the file until the directory has 100. With 99 stored, Ann Lee
  // takes the last place and Acme is left out; with 98, both fit. A contact left out is named by
  // first and last name, or by company if it has no name.
  const Case cases[] = {{0, 2, {}}, {98, 2, {}}, {99, 1, {"Acme"}}, {100, 0, {"Ann Lee", "Acme"}}};
  for (const Case& c : cases) {
    TempDir dir;
    // A deleted slot ahead of the others: compaction drops it, and it makes no room.
    const std::string before = directory_testing::Record({"Gone", "*"}) + Directory(c.stored);
    dir.Write(contacts::kDirectoryFile, before);
    dir.Write("in.vcf", kTwo);
    const platform::Result<contacts::Imported> result = contacts::ImportDirectory("in.vcf");
    ASSERT_TRUE(result) << c.stored << ": a full directory is no failure";
    EXPECT_EQ(result->added, c.added) << c.stored;
    // Skipped counts the card without a name or company, whether or not there is room, and that
    // card does not appear in leftOut.
    EXPECT_EQ(result->skipped, 1) << c.stored;
    EXPECT_EQ(result->leftOut, c.leftOut) << c.stored;
    if (!c.leftOut.empty()) {
      EXPECT_EQ(contacts::DidNotFit(*result), std::to_string(c.leftOut.size()) + (c.leftOut.size() == 1 ? " contact" : " contacts") +
                                                  " did not fit, the directory holds 100 entries at most");
    }
    const std::string now = platform::ReadWholeFile(contacts::kDirectoryFile);
    if (c.added == 0) {
      // The comparison includes the deleted slot: when nothing can be added, the file is not even
      // compacted.
      EXPECT_EQ(now, before) << "a full directory is left as it was";
      continue;
    }
    const std::string expected = Directory(c.stored) + directory_testing::Record({"Ann", "Lee"}) +
                                 (c.added == 2 ? directory_testing::Record({"", "", "Acme"}) : "");
    EXPECT_EQ(now, expected) << c.stored;
    // Once the new directory is in place, no file from the replacement may remain beside it.
    EXPECT_TRUE(platform::ReplacementLeftovers(contacts::kDirectoryFile).empty());
  }
}

TEST(ImportDirectory, AnOlderDirectoryIsConvertedFirstAndTheDefaultIsNotCopied) {
  TempDir dir;
  // The older file holds a record cut to 240 bytes. After conversion it must equal a full record
  // with the same names, the part beyond the cut being empty.
  dir.Write("TELODIR2.BIN", std::string(directory_testing::Record({"Old", "Friend"})).substr(0, 240));
  dir.Write("TELODIR.DEF", directory_testing::Record({"Sample", "Entry"}));
  dir.Write("in.csv", "Last Name,First Name\nLee,Ann\n");
  ASSERT_EQ(contacts::ImportDirectory("in.csv")->added, 1);
  // Old Friend comes first, so the conversion ran before the new contact was appended. Sample
  // Entry is absent although its file was there to copy.
  EXPECT_EQ(platform::ReadWholeFile(contacts::kDirectoryFile),
            directory_testing::Record({"Old", "Friend"}) + directory_testing::Record({"Ann", "Lee"}));
}

TEST(ExportDirectory, WritesTheLiveEntriesAndAnImportIntoAnEmptyDirectoryGivesThemBack) {
  TempDir dir;
  const std::vector<DirectoryRecord> entries = AwkwardEntries();
  std::string file;
  for (const DirectoryRecord& r : entries) file += contacts::RecordBytes(r);
  // The deleted entry makes five records in the file, but exports must report and write four.
  file += directory_testing::Record({"Gone", "*"});
  dir.Write(contacts::kDirectoryFile, file);
  for (const char* name : {"out.vcf", "out.csv"}) {
    const auto format = contacts::FormatOfName(name);
    ASSERT_TRUE(format);
    const platform::Result<contacts::Exported> done = contacts::ExportDirectory(name, *format);
    ASSERT_TRUE(done) << done.Problem().text;
    EXPECT_EQ(done->written, 4);
  }
  for (const char* name : {"out.vcf", "out.csv"}) {
    TempDir empty;
    // The copy is called "in", without an extension, so the import has to go by the content. The
    // source needs the full path because relative names now refer to the new temporary directory.
    empty.Write("in", platform::ReadWholeFile(dir.path() + "/" + name));
    ASSERT_EQ(contacts::ImportDirectory("in")->added, 4) << name;
    // The format comes from the earlier export's name, as "again" has no extension to tell it.
    ASSERT_TRUE(contacts::ExportDirectory("again", *contacts::FormatOfName(name)));
    EXPECT_EQ(platform::ReadWholeFile("again"), platform::ReadWholeFile(dir.path() + "/" + name)) << name;
  }
  // An unknown extension gives no format rather than a default one, and the case of the extension
  // does not matter.
  EXPECT_FALSE(contacts::FormatOfName("out.txt"));
  EXPECT_EQ(contacts::FormatOfName("OUT.VCARD"), contacts::ContactFormat::kVcard);
}

}  // namespace
