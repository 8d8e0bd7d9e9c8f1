// Contacts as other programs write them: the CSV exports of the two common address books,
// vCards from phones, and what an import says of all that it could not keep.
#include <gtest/gtest.h>

#include <map>

#include "contacts/contacts_csv.h"
#include "contacts/contacts_exchange.h"
#include "contacts/contacts_vcard.h"
#include "contacts/directory_fixture.h"
#include "platform/files.h"
#include "support/kit_fixture.h"

namespace {

using contacts::ContactsRead;
using contacts::DirectoryRecord;
using platform::Result;
using testing_support::TempDir;

// First, Last, Company, Street, City, State, Zip, Phone, Note 1 ... Note 5.
DirectoryRecord Entry(const std::vector<std::string>& values) { return contacts::RecordFromValues(values); }

using directory_testing::Shown;

// Each name is followed by its count in brackets and a space, the last one too, so an expected
// text ends in a space: one lost birthday gives "Birthday (1) ". No losses give an empty text.
// Entries come in the order the losses hold them, so a comparison pins that order as well as the
// counts.
std::string Ignored(const contacts::Losses& losses) {
  std::string out;
  for (const auto& [name, count] : losses.ignored) out += name + " (" + std::to_string(count) + ") ";
  return out;
}

// Every name is closed by "; ", the last included, so an expected list ends in "; " and an empty
// list gives an empty text.
std::string Listed(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += n + "; ";
  return out;
}

// The web mail service's export as it writes it today: a header of its own names, one
// row for each contact, values with line ends quoted, " ::: " between values of one cell.
const char kWebMailCsv[] =
    "First Name,Middle Name,Last Name,Phonetic First Name,Phonetic Middle Name,Phonetic Last Name,Name Prefix,"
    "Name Suffix,Nickname,File As,Organization Name,Organization Title,Organization Department,Birthday,Notes,Photo,"
    "Labels,E-mail 1 - Label,E-mail 1 - Value,Phone 1 - Label,Phone 1 - Value,Phone 2 - Label,Phone 2 - Value,"
    "Address 1 - Label,Address 1 - Formatted,Address 1 - Street,Address 1 - City,Address 1 - PO Box,"
    "Address 1 - Region,Address 1 - Postal Code,Address 1 - Country,Address 1 - Extended Address\r\n"
    "Jane,Q.,Public,,,,Dr.,Jr.,,,San Diego Gas & Electric,Engineer,,1980-04-01,\"Met at the fair\nlikes tea\",,"
    "* myContacts,* Home,jane@example.com,Work,(619) 555-0101,Mobile,(619) 555-0102,Home,"
    "\"12 Elm St\nSan Diego, CA 92101\",12 Elm St,San Diego,,CA,92101,US,Apt 4\r\n"
    "Wei,,HUANG,,,,,,,,,,,,,,* myContacts,,,* Work,619-555-0103 ::: 619-555-0104,,,,,"
    "4000 Mission Bay Boulevard North Suite 210,San Diego,,CA,92109,,\r\n";

// The older form of the same service's export, with its own names for the same things.
const char kWebMailOlderCsv[] =
    "Name,Given Name,Additional Name,Family Name,Name Prefix,Name Suffix,Notes,Group Membership,"
    "E-mail 1 - Type,E-mail 1 - Value,Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,Phone 2 - Value,"
    "Address 1 - Type,Address 1 - Street,Address 1 - City,Address 1 - Region,Address 1 - Postal Code,"
    "Organization 1 - Name\r\n"
    "Ann Lee,Ann,,Lee,,,,* My Contacts,* Home,ann@example.com,Home,619-555-0105,* Mobile,619-555-0106,"
    "Home,9 Oak Ave,Escondido,CA,92025,\r\n"
    "Acme Supply,,,,,,,* My Contacts,,,Work,800-555-0107,,,,,,,,Acme Supply\r\n";

// The desktop mail program's export: every header and value quoted, Windows-1252, a
// placeholder in the columns it fills for everyone.
std::string DesktopMailCsv(const std::vector<std::map<std::string, std::string>>& rows) {
  // The order here is the order of the cells in every row. Rows come in as maps by column name, so
  // a test gives just the columns it cares about; a key that is not in this list is silently left
  // out of the output.
  static const std::vector<std::string> kHeader = {
      "Title", "First Name", "Middle Name", "Last Name", "Suffix", "Company", "Department", "Job Title",
      "Business Street", "Business Street 2", "Business Street 3", "Business City", "Business State",
      "Business Postal Code", "Business Country/Region", "Home Street", "Home Street 2", "Home Street 3", "Home City",
      "Home State", "Home Postal Code", "Home Country/Region", "Other Street", "Other City", "Other State",
      "Other Postal Code", "Assistant's Phone", "Business Fax", "Business Phone", "Business Phone 2", "Callback",
      "Car Phone", "Company Main Phone", "Home Fax", "Home Phone", "Home Phone 2", "ISDN", "Mobile Phone",
      "Other Fax", "Other Phone", "Pager", "Primary Phone", "Radio Phone", "TTY/TDD Phone", "Telex", "Anniversary",
      "Birthday", "Business Address PO Box", "Categories", "E-mail Address", "E-mail Type", "E-mail Display Name",
      "Gender", "Home Address PO Box", "Initials", "Notes", "Priority", "Private", "Sensitivity", "Web Page"};
  // Values for columns that a row does not give itself. The test expects none of these names among
  // the ignored columns, so an import that counted a placeholder as a lost value would fail it.
  const std::map<std::string, std::string> kFilled = {{"Anniversary", "0/0/00"}, {"Birthday", "0/0/00"},
                                                      {"Gender", "Unspecified"}, {"Priority", "Normal"},
                                                      {"Private", "False"},      {"Sensitivity", "Normal"}};
  std::string out;
  // The comma goes before each name but the first, so no line ends in a stray comma that would
  // read as one more column.
  for (std::size_t i = 0; i < kHeader.size(); ++i) out += (i ? ",\"" : "\"") + kHeader[i] + "\"";
  out += "\r\n";
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < kHeader.size(); ++i) {
      auto it = row.find(kHeader[i]);
      auto filled = kFilled.find(kHeader[i]);
      // The row's own value comes first, then the placeholder, then nothing. A row without
      // Birthday gets "0/0/00", one without Pager gets an empty quoted cell.
      const std::string value = it != row.end() ? it->second : filled != kFilled.end() ? filled->second : "";
      // The value goes between the quotes as it is, without doubling quotes inside it, so the rows
      // passed in must hold no double quote. Line ends are fine: "Prefers mornings\r\nSpeaks
      // French" stays one cell and comes back as two notes.
      out += (i ? ",\"" : "\"") + value + "\"";
    }
    out += "\r\n";
  }
  return out;
}

// The three forms go through the same ReadContacts call, which is given the text alone, so the
// form has to be told from the text. Entries, ignored columns and cut fields are each compared
// whole: a loss that is not reported fails the test just as a wrong value does.
TEST(CommonExports, EachValueLandsInItsFieldAndWhatIsLeftIsNamed) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<DirectoryRecord> entries;
    std::string ignored;  // column (contacts)
    // Fields that were shortened, each as "field of person; " in the way Listed writes them.
    std::string cut;
  };
  // Jane has a work number and a mobile one: 0102 is kept and "Phone 1 - Value" counts one loss.
  // Wei's single cell holds two numbers, so the first is kept and the second is counted under its
  // own name. His street is cut to 30 characters, ending in "Nor". For Bob the primary number 0114
  // wins over home and mobile. Accented letters change their bytes: é comes in as E9 and is
  // expected as 82. Literals such as "Ren\xE9" "e" are split because the hex escape would
  // otherwise take in the following e.
  const Case cases[] = {
      {"the web mail service: the mobile number of two, the address with its further line, the notes by line",
       kWebMailCsv,
       {Entry({"Dr. Jane Q.", "Public Jr.", "San Diego Gas & Electric", "12 Elm St, Apt 4", "San Diego", "CA",
               "92101", "(619) 555-0102", "Met at the fair", "likes tea"}),
        Entry({"Wei", "HUANG", "", "4000 Mission Bay Boulevard Nor", "San Diego", "CA", "92109", "619-555-0103"})},
       "Organization Title (1) Birthday (1) E-mail 1 - Value (1) Phone 1 - Value (1) Address 1 - Country (1) "
       "Phone 1 - Value (its other numbers) (1) ",
       "Address of Wei HUANG; "},
      {"its older form: the number labelled preferred, a company's row by its name alone", kWebMailOlderCsv,
       {Entry({"Ann", "Lee", "", "9 Oak Ave", "Escondido", "CA", "92025", "619-555-0106"}),
        Entry({"", "", "Acme Supply", "", "", "", "", "800-555-0107"})},
       "E-mail 1 - Value (1) Phone 1 - Value (1) ", ""},
      {"the desktop mail program: Windows-1252, the mobile number, the business address, the placeholders unnamed",
       DesktopMailCsv({{{"First Name", "Ren\xE9" "e"}, {"Last Name", "Ch\xE2teau"}, {"Company", "Caf\xE9 Zo\xEB"},
                        {"Business Street", "100 Main St"}, {"Business City", "La Jolla"}, {"Business State", "CA"},
                        {"Business Postal Code", "92037"}, {"Business Country/Region", "United States of America"},
                        {"Home Street", "5 Shore Dr"}, {"Business Phone", "(858) 555-0110"},
                        {"Mobile Phone", "(858) 555-0112"}, {"E-mail Address", "renee@example.com"},
                        {"E-mail Type", "SMTP"}, {"E-mail Display Name", "Ren\xE9" "e (renee@example.com)"},
                        {"Initials", "R.C."}, {"Notes", "Prefers mornings\r\nSpeaks French"}},
                       {{"Title", "Mr."}, {"First Name", "Bob"}, {"Last Name", "Ray"}, {"Suffix", "III"},
                        {"Home Street", "7 Hill Rd"}, {"Home Street 2", "Unit B"}, {"Home City", "Poway"},
                        {"Home State", "CA"}, {"Home Postal Code", "92064"}, {"Home Phone", "619-555-0113"},
                        {"Primary Phone", "619-555-0114"}, {"Mobile Phone", "619-555-0115"}}}),
       {Entry({"Ren\x82" "e", "Ch\x83teau", "Caf\x82 Zo\x89", "100 Main St", "La Jolla", "CA", "92037",
               "(858) 555-0112", "Prefers mornings", "Speaks French"}),
        Entry({"Mr. Bob", "Ray III", "", "7 Hill Rd, Unit B", "Poway", "CA", "92064", "619-555-0114"})},
       "Business Country/Region (1) Home Street (1) Business Phone (1) E-mail Address (1) Home Phone (1) "
       "Mobile Phone (1) ",
       ""},
  };
  for (const Case& c : cases) {
    const Result<ContactsRead> read = contacts::ReadContacts(c.file);
    // The checks below reach into the result, so a failed read must end the test here; the cases
    // after it are then not run.
    ASSERT_TRUE(read) << c.what << ": " << read.Problem().text;
    EXPECT_EQ(Shown(read->entries), Shown(c.entries)) << c.what;
    EXPECT_EQ(Ignored(read->losses), c.ignored) << c.what;
    EXPECT_EQ(Listed(read->losses.cut), c.cut) << c.what;
    // The accented letters of the desktop export all have a place in the directory's character
    // set, so none may be told as lost.
    EXPECT_TRUE(read->losses.unheld.empty()) << c.what;
  }
}

TEST(CommonExports, CharactersOutsideTheCodePageAndNotesBeyondTheFieldsAreTold) {
  // 200 letters without a space or line end, more than the note fields can take, so that the cut
  // is certain to be reported.
  const std::string longNote(200, 'n');
  // The text is UTF-8 this time: C5 81 is Ł, C5 BB is Ż and C3 A9 is é. One row has letters that
  // cannot be kept, one a note too long and one neither, so each kind of loss must name its own
  // entry and leave the third alone.
  const Result<ContactsRead> read = contacts::ReadContacts(
      "Given Name,Family Name,Notes\n\xC5\x81ukasz,\xC5\xBB" "ak,ok\nAnn,Lee,\"" + longNote + "\"\nJos\xC3\xA9,Ruiz,\n");
  ASSERT_TRUE(read) << read.Problem().text;
  ASSERT_EQ(read->entries.size(), 3u);
  EXPECT_EQ(Listed(read->losses.unheld), "Lukasz Zak; ") << "é is held, Ł and Ż are not";
  // Characters are counted, not bytes: Ł and Ż take four bytes in the file and count as two.
  EXPECT_EQ(read->losses.unheldCharacters, 2);
  EXPECT_EQ(Listed(read->losses.cut), "Notes of Ann Lee; ");
  // All three columns have a field to go to. A shortened or respelled value is told in its own
  // list and must not be counted as an ignored column too.
  EXPECT_TRUE(read->losses.ignored.empty());
}

// Each text holds a single card. Together the cases fix the choice of number: a preference mark
// first, then a mobile number, then the first one listed; the numbers passed over are counted as
// "other TEL".
TEST(Vcard, CardsFromPhonesKeepThePreferredNumberAndTellACompanyFromAPerson) {
  struct Case {
    const char* what;
    std::string text;
    DirectoryRecord entry;
    std::string ignored;
  };
  // PREF is compared by its value and not by place: the 4.0 card lists PREF=2 first, yet the
  // number with PREF=1 is kept, without the "tel:" of its URI. The phone's own lines, such as
  // PRODID and X-ABLabel, are not expected among the losses, while EMAIL, BDAY and a foreign UID
  // are. A company's name goes to the company field alone and leaves both name fields empty, even
  // where N could be read as a person.
  const Case cases[] = {
      {"a phone's 3.0 card: the number marked pref among three, title and suffix with the names",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Apple Inc.//iPhone OS 17.0//EN\r\nN:Public;Jane;Q.;Dr.;Jr.\r\n"
       "FN:Dr. Jane Q. Public Jr.\r\nORG:San Diego Gas & Electric;\r\nitem1.TEL;type=HOME;type=VOICE:(619) 555-0120\r\n"
       "item1.X-ABLabel:_$!<Other>!$_\r\nTEL;type=CELL;type=VOICE;type=pref:(619) 555-0122\r\n"
       "item2.ADR;type=HOME;type=pref:;;12 Elm St;San Diego;CA;92101;\r\nitem2.X-ABADR:us\r\n"
       "EMAIL;type=INTERNET;type=HOME;type=pref:jane@example.com\r\nBDAY:1980-04-01\r\nEND:VCARD\r\n",
       Entry({"Dr. Jane Q.", "Public Jr.", "San Diego Gas & Electric", "12 Elm St", "San Diego", "CA", "92101",
              "(619) 555-0122"}),
       "EMAIL (1) BDAY (1) other TEL (1) "},
      {"a company's card on the same phone: an empty N, shown as a company",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nFN:San Diego Gas & Electric\r\nORG:San Diego Gas & Electric;\r\n"
       "X-ABShowAs:COMPANY\r\nTEL;type=WORK:(800) 411-7343\r\nEND:VCARD\r\n",
       Entry({"", "", "San Diego Gas & Electric", "", "", "", "", "(800) 411-7343"}), ""},
      {"4.0 KIND:org with an N that reads like a person; PREF=1 before PREF=2; its own UID",
       "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:org\r\nFN:San Diego Gas\r\nN:Gas;San Diego;;;\r\n"
       "TEL;VALUE=uri;PREF=2:tel:+1-800-411-7343\r\nTEL;VALUE=uri;PREF=1:tel:+1-619-696-2000\r\n"
       "UID:urn:uuid:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1\r\nEND:VCARD\r\n",
       Entry({"", "", "San Diego Gas", "", "", "", "", "+1-619-696-2000"}), "other TEL (1) UID (1) "},
      {"an ORG with no N: the company, not a person named by FN",
       "BEGIN:VCARD\nVERSION:3.0\nFN:Mission Bay Marina\nORG:Mission Bay Marina\nEND:VCARD\n",
       Entry({"", "", "Mission Bay Marina"}), ""},
      {"2.1 from an older phone: the bare PREF among bare types",
       "BEGIN:VCARD\nVERSION:2.1\nN:Lopez;Maria;;;\nFN:Maria Lopez\nTEL;CELL:619-555-0130\nTEL;HOME:619-555-0131\n"
       "TEL;WORK;PREF:619-555-0132\nEND:VCARD\n",
       Entry({"Maria", "Lopez", "", "", "", "", "", "619-555-0132"}), "other TEL (1) "},
      {"no PREF: the mobile number before the first",
       "BEGIN:VCARD\nVERSION:3.0\nN:Kim;Sue\nTEL;TYPE=HOME:619-555-0140\nTEL;TYPE=CELL:619-555-0141\nEND:VCARD\n",
       Entry({"Sue", "Kim", "", "", "", "", "", "619-555-0141"}), "other TEL (1) "},
  };
  for (const Case& c : cases) {
    const Result<ContactsRead> read = contacts::ReadVcards(c.text);
    ASSERT_TRUE(read) << c.what << ": " << read.Problem().text;
    // The one expected entry is put in a list, so a card read as two entries, or as none, fails as
    // well.
    EXPECT_EQ(Shown(read->entries), Shown({c.entry})) << c.what;
    EXPECT_EQ(Ignored(read->losses), c.ignored) << c.what;
  }
}

// Each name is tried twice, by SplitFullName directly and by way of a card that has FN only, so
// that the card reader is held to the same split.
TEST(Names, AWholeNameIsSplitWithItsTitlesSuffixesAndParticlesKeptWhole) {
  struct Case {
    const char* full;
    const char* first;
    const char* last;
  };
  // A comma has two meanings here: in "Public, Jane Q." it puts the last name first, in "Jane
  // Public, PhD" it only sets off a suffix. A single word such as "Cher" becomes the last name and
  // leaves the first empty, and a title with one name after it stands alone in the first name.
  const Case cases[] = {
      {"Dr. Jane Q. Public Jr.", "Dr. Jane Q.", "Public Jr."},
      {"Jane Public, PhD", "Jane", "Public PhD"},
      {"Public, Jane Q.", "Jane Q.", "Public"},
      {"Ludwig van Beethoven", "Ludwig", "van Beethoven"},
      {"Cher", "", "Cher"},
      {"Mrs. Smith", "Mrs.", "Smith"},
      {"John Smith III", "John", "Smith III"},
  };
  for (const Case& c : cases) {
    const contacts::SplitName split = contacts::SplitFullName(c.full);
    EXPECT_EQ(split.first, c.first) << c.full;
    EXPECT_EQ(split.last, c.last) << c.full;
    // With neither N nor ORG in the card, FN is the only source of the name, which forces the
    // reader to split it.
    const Result<ContactsRead> read = contacts::ReadVcards(std::string("BEGIN:VCARD\nFN:") + c.full + "\nEND:VCARD\n");
    ASSERT_TRUE(read) << c.full << ": " << read.Problem().text;
    // The next line indexes the first entry, so its presence has to be settled before.
    ASSERT_EQ(read->entries.size(), 1u) << c.full;
    // The field is compared with its padding taken off, as the expected names carry none.
    EXPECT_EQ(contacts::Unpadded(read->entries[0][contacts::kLastName]), c.last) << c.full;
  }
}

TEST(Vcard, TheUidIsTheSameForTheSameEntryAndWrittenBeforeTheName) {
  const DirectoryRecord ann = Entry({"Ann", "Lee", "", "", "", "", "", "619-555-0101"});
  // Differs from ann in company, street and note but not in name or number; the next record
  // differs in the number alone.
  const DirectoryRecord moved = Entry({"Ann", "Lee", "Acme", "9 Oak", "", "", "", "619-555-0101", "new note"});
  const DirectoryRecord other = Entry({"Ann", "Lee", "", "", "", "", "", "619-555-0199"});
  EXPECT_EQ(contacts::EntryUid(ann, 0), contacts::EntryUid(moved, 0)) << "the address and notes do not name it";
  EXPECT_NE(contacts::EntryUid(ann, 0), contacts::EntryUid(other, 0));
  // The second argument tells equal entries apart: 0 for the first of them, 1 for the next.
  EXPECT_NE(contacts::EntryUid(ann, 0), contacts::EntryUid(ann, 1));
  EXPECT_EQ(contacts::EntryUid(ann, 0).substr(0, 9), "urn:uuid:");
  // 9 characters of "urn:uuid:" and the 36 of a UUID with its hyphens make 45.
  EXPECT_EQ(contacts::EntryUid(ann, 0).size(), 45u);

  // Two equal entries get two UIDs; each export writes the same ones.
  const std::string text = contacts::WriteVcards({ann, other, ann});
  // Exporting again must give the same bytes, so nothing random and no clock may go into a UID.
  EXPECT_EQ(text, contacts::WriteVcards({ann, other, ann}));
  std::vector<std::string> uids;
  // Each round takes what stands between "UID:" (4 characters) and the line end. The search goes
  // on from at + 1, or it would find the same place for ever; the lower-case "uuid:" inside the
  // value does not match.
  for (std::size_t at = text.find("UID:"); at != std::string::npos; at = text.find("UID:", at + 1))
    uids.push_back(text.substr(at + 4, text.find("\r\n", at) - at - 4));
  ASSERT_EQ(uids.size(), 3u);
  EXPECT_EQ(uids[0], contacts::EntryUid(ann, 0));
  // The third card repeats the first entry, so it is number 1 of its kind; the different entry
  // between them does not move that count.
  EXPECT_EQ(uids[2], contacts::EntryUid(ann, 1));
  EXPECT_NE(uids[0], uids[1]);
  // Three pieces of 13 characters, the two lines with their line ends and "UID:urn:uuid:", make
  // the 39.
  EXPECT_EQ(text.substr(0, 39), "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:urn:uuid:");
  // Read back, our own UID is no loss; the title and suffix go to N's own components.
  const Result<ContactsRead> back = contacts::ReadVcards(
      contacts::WriteVcards({Entry({"Dr. Jane Q.", "Public Jr.", "", "", "", "", "", "tel:619"})}));
  ASSERT_TRUE(back) << back.Problem().text;
  // A UID from elsewhere counts as a loss, as in the 4.0 card above; one that this program wrote
  // must not, or its own export would seem to lose something when read back.
  EXPECT_TRUE(back->losses.Empty()) << Ignored(back->losses);
  // N runs family, given, additional, prefix, suffix. "Public Jr." and "Dr. Jane Q." are taken
  // apart into four of these; the initial stays with the given name, so the third component is
  // empty.
  EXPECT_NE(contacts::WriteVcards(back->entries).find("\r\nN:Public;Jane Q.;;Dr.;Jr.\r\n"), std::string::npos);
  EXPECT_EQ(Shown(back->entries), Shown({Entry({"Dr. Jane Q.", "Public Jr.", "", "", "", "", "", "tel:619"})}))
      << "a number whose text begins tel: keeps it";
}

TEST(Csv, ACellASpreadsheetWouldRunIsGuardedAndTheGuardComesOffAgain) {
  // The fields cover both sides of the rule. A value that begins with =, +, - or @ gets an
  // apostrophe, and so does one where such a sign follows apostrophes of its own: "'=quoted"
  // becomes "''=quoted". "'plain" and "a=b" stay as they are, since no sign stands at the start or
  // right behind the apostrophes.
  const std::vector<DirectoryRecord> entries = {
      Entry({"=cmd|' /C calc'!A0", "=HYPERLINK(\"x\")", "+1 619", "-5", "@SUM(A1)", "'=quoted", "''+", "'plain",
             "a=b"}),
  };
  const std::string text = contacts::WriteContactsCsv(entries);
  EXPECT_NE(text.find("\r\n'=cmd|' /C calc'!A0,\"'=HYPERLINK(\"\"x\"\")\",'+1 619,'-5,'@SUM(A1),''=quoted,'''+,"
                      "'plain,a=b,"),
            std::string::npos)
      << text;
  const Result<ContactsRead> back = contacts::ReadContactsCsv(text);
  ASSERT_TRUE(back) << back.Problem().text;
  // Reading takes off exactly one apostrophe, and only where a sign follows the run of them.
  // "''=quoted" goes back to "'=quoted" and "'plain" keeps its own, so nothing of the entry is
  // changed by the trip.
  EXPECT_EQ(Shown(back->entries), Shown(entries));
  const Result<ContactsRead> guarded = contacts::ReadContactsCsv("Last Name,Note 1\n'=x,'-y\n");
  ASSERT_TRUE(guarded) << guarded.Problem().text;
  EXPECT_EQ(Shown(guarded->entries),
            Shown({Entry({"", "=x", "", "", "", "", "", "", "-y"})}))
      << "another program's guard comes off too";
}

TEST(Csv, AQuoteLeftOpenIsAnErrorNamingItsLineAndNothingIsRead) {
  std::string manyLines = "First Name,Last Name,Note 1\nAnn,Lee,\"a";
  for (int i = 0; i < 150; ++i) manyLines += "\nline";
  manyLines += "\"\nJane,Doe,\n";
  const struct {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"open to the end of the file", "First Name,Last Name\nAnn,\"Lee\nJane,Doe\n",
       "the quoted field begun on line 2 has no closing quote"},
      {"closed again only past the bound of lines", manyLines,
       "a quoted field of the row on line 2 runs on over more than 100 lines (a quote left open?)"},
  };
  for (const auto& c : cases) {
    const Result<ContactsRead> read = contacts::ReadContactsCsv(c.text);
    // The read fails as a whole: the sound row for Jane is not handed over as a partial result.
    ASSERT_FALSE(read) << c.what;
    EXPECT_EQ(read.Problem().text, c.error) << c.what;
    // The line is the one where the row begins, not the one where reading stopped, since that is
    // where the open quote is to be looked for.
    EXPECT_EQ(read.Problem().line, 2) << c.what;
  }
  // A note of many lines within the bound is one field.
  std::string note = "First Name,Notes\nAnn,\"1";
  // The note holds the numbers 1 to 99, one on each line, which stays just under the bound of 100.
  for (int i = 2; i <= 99; ++i) note += "\n" + std::to_string(i);
  const Result<ContactsRead> read = contacts::ReadContactsCsv(note + "\"\nBob,\n");
  ASSERT_TRUE(read) << read.Problem().text;
  // Bob as a second entry shows that the note ended at its own closing quote and did not take in
  // the row behind it.
  EXPECT_EQ(read->entries.size(), 2u);
}

// A directory marks a deleted entry by an asterisk before its last name, so a name imported with
// one would be taken for deleted and lost at the next compaction. The test follows the entries
// through the import and then through a visit.
TEST(ImportDirectory, ALastNameMarkedAsDeletedIsKeptWithoutTheMarkAndCountedOnlyWhenKept) {
  TempDir dir;
  // One name has a single asterisk, one has two and a space, and the third is unmarked and must
  // not be listed as changed.
  dir.Write("in.csv", "First Name,Last Name,Phone Number\nAaron,*Aardvark,1\nZed,** Top,2\nAnn,Lee,3\n");
  const platform::Result<contacts::Imported> done = contacts::ImportDirectory("in.csv");
  ASSERT_TRUE(done);
  EXPECT_EQ(done->added, 3);
  EXPECT_EQ(Listed(done->losses.unmarked), "Aaron Aardvark; Zed Top; ");
  const std::string file = platform::ReadWholeFile(contacts::kDirectoryFile);
  // The file is records of one fixed size with nothing before or after them; the size is checked
  // first because the loop cuts out record k at k times that size.
  ASSERT_EQ(file.size(), 3u * contacts::kRecordBytes);
  for (int k = 0; k < 3; ++k)
    EXPECT_TRUE(contacts::IsLiveEntry(contacts::RecordFromBytes(file.substr(k * contacts::kRecordBytes, contacts::kRecordBytes))));
  // After a visit's compaction every one of them is still there.
  const contacts::Feedback quiet{[](std::string_view) {}, [](float) {}};
  platform::Result<contacts::DirectoryState> state = contacts::OpenDirectory(quiet);
  ASSERT_TRUE(state);
  // Nothing was edited in this visit, so the state is marked as changed by hand, to have the close
  // treat the directory as one that needs writing.
  state->SetModified();
  contacts::CloseDirectory(*state, quiet);
  // The same bytes as before: no entry was dropped, moved or rewritten in another form.
  EXPECT_EQ(platform::ReadWholeFile(contacts::kDirectoryFile), file);
}

TEST(ImportDirectory, TheSameFileTwiceAddsNothingTheSecondTime) {
  TempDir dir;
  dir.Write(contacts::kDirectoryFile, directory_testing::Record({"Ann", "Lee", "", "", "", "", "", "(619) 555-0101"}));
  // The first row is the stored Ann Lee in other case, with a trailing space and the number
  // written otherwise. The second has a new number and is added. Bob Ray is added once, and his
  // second row then matches the one taken in just before it, so an import must compare rows with
  // each other as well as with the directory.
  dir.Write("in.csv",
            "First Name,Last Name,Phone Number,E-mail\nANN,lee ,619-555-0101,a@x\nAnn,Lee,619-555-0199,b@x\n"
            "Bob,Ray,1,c@x\nBob,Ray,1,d@x\n");
  const platform::Result<contacts::Imported> first = contacts::ImportDirectory("in.csv");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->added, 2) << "Ann Lee of another number and Bob Ray once";
  EXPECT_EQ(first->duplicates, 2);
  // All four rows carry an e-mail, but the two duplicates were not taken in and so lost nothing.
  EXPECT_EQ(Ignored(first->losses), "E-mail (2) ") << "only what the entries added lost";
  const std::string after = platform::ReadWholeFile(contacts::kDirectoryFile);
  const platform::Result<contacts::Imported> again = contacts::ImportDirectory("in.csv");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->added, 0);
  // Now the two entries added the first time are in the directory too, so all four rows find a
  // match; with none added, no loss may be told.
  EXPECT_EQ(again->duplicates, 4);
  EXPECT_TRUE(again->losses.Empty());
  EXPECT_EQ(platform::ReadWholeFile(contacts::kDirectoryFile), after);
}

}  // namespace

namespace {

// An address book writes the number of an entry as its owner typed it: each way of writing
// one number is that number, read as a dialled number is everywhere, and a number that
// differs in a digit, its extension, or the area code that one of them lacks is another.
TEST(SameEntry, ANumberIsTheSameHoweverItIsWritten) {
  struct Case {
    const char* stored;
    const char* imported;
    bool same;
  };
  // The letters of 1-800-FLOWERS are read by the telephone keypad as 356-9377. A leading 011
  // stands for the plus sign, so "011 1 212" and "+1 212" agree, and a bare ten-digit number
  // matches the same one with a leading 1. A missing extension is a difference, not a wildcard:
  // without x5 it is another number.
  const Case cases[] = {
      {"212-555-1234", "+1 (212) 555-1234", true},
      {"212-555-1234", "1-212-555-1234", true},
      {"212-555-1234", "212.555.1234", true},
      {"212-555-1234", "011 1 212 555 1234", true},
      {"(212) 555-1234", "2125551234", true},
      {"+52 844 123 4567", "011 52 844 123 4567", true},
      {"+52 844 123 4567", "+52 (844) 123-4567", true},
      {"1-800-FLOWERS", "800-356-9377", true},
      {"+1 800 356 9377", "(800) 356-9377", true},
      {"212-555-1234 x5", "212-555-1234 ext. 5", true},
      {"212-555-1234 x5", "1 212 555 1234 extension 5", true},
      {"212-555-1234 x5", "+1-212-555-1234;ext=5", true},
      {"555-1234", "555 1234", true},
      {"2", "2", true},
      {"212-555-1234", "212-555-1235", false},
      {"212-555-1234", "212-555-1234 x5", false},
      {"212-555-1234 x5", "212-555-1234 x6", false},
      {"555-1234", "619-555-1234", false},
      {"+52 844 123 4567", "844-123-4567", false},  // Mexico, and the toll-free code
      {"+44 20 7946 0000", "+1 20 7946 0000", false},
  };
  for (const Case& c : cases) {
    // The names differ in case only, which must not count, so the outcome of each case rests on
    // the number.
    const DirectoryRecord stored = contacts::RecordFromValues({"Ann", "Lee", "", "", "", "", "", c.stored});
    const DirectoryRecord imported = contacts::RecordFromValues({"ANN", "lee", "", "", "", "", "", c.imported});
    EXPECT_EQ(contacts::SameEntry(stored, imported), c.same) << c.stored << " / " << c.imported;
    // The comparison has to give the same answer both ways round, or the outcome of an import
    // would depend on which side held which spelling.
    EXPECT_EQ(contacts::SameEntry(imported, stored), c.same) << c.imported << " / " << c.stored;
  }
}

// Importing an address book into a directory that holds its entries under the numbers
// written otherwise adds nothing twice.
TEST(ImportDirectory, AnEntryWhoseNumberIsWrittenOtherwiseIsNotAddedAgain) {
  TempDir dir;
  // A directory file is just its records one after another, so two of them joined make a directory
  // of two entries.
  dir.Write(contacts::kDirectoryFile,
            directory_testing::Record({"Ann", "Lee", "", "", "", "", "", "212-555-1234"}) +
                directory_testing::Record({"Bob", "Ray", "", "", "", "", "", "+52 844 123 4567"}));
  // Ann comes as a URI and Bob with 011 in place of the plus sign, both already stored. Cy has
  // Ann's number under another name, which shows that a number alone does not make two entries the
  // same.
  dir.Write("in.vcf",
            "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\nTEL;VALUE=uri:tel:+1-212-555-1234\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bob Ray\r\nN:Ray;Bob;;;\r\nTEL:011 52 844 123 4567\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cy Orr\r\nN:Orr;Cy;;;\r\nTEL:+1 (212) 555-1234\r\nEND:VCARD\r\n");
  const platform::Result<contacts::Imported> done = contacts::ImportDirectory("in.vcf");
  ASSERT_TRUE(done) << done.Problem().text;
  EXPECT_EQ(done->duplicates, 2);
  EXPECT_EQ(done->added, 1) << "Cy Orr, another name";
}

}  // namespace
