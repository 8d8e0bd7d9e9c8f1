/*
 * Turns the words after the program's name into one command and runs it. One table of options
 * drives it all: each row holds an option's help, how it takes its value, what may stand beside it
 * and, for a command, its checks and its work. A line is read into a CommandLine record, the
 * command is picked, the options beside it are tested, its check fills in defaults, the user's
 * folder is entered, and then the work runs and gives the exit status. That order matters, since
 * checks need every option read, and file names must be made independent of the current folder
 * before it changes.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <functional>
#include <iostream>

#include "cli/call_log_query.h"
#include "cli/directory_options.h"
#include "cli/option_values.h"
#include "cli/price_query.h"
#include "cli/tariff_options.h"
#include "contacts/directory_file.h"
#include "platform/data_folder.h"
#include "platform/failure.h"
#include "platform/result.h"
#include "platform/text.h"
#include "platform/visible_output.h"
#include "refdata/phone_number.h"
#include "refdata/reference_files.h"
#include "refdata/setup_file.h"

namespace cli {
namespace {

// The opening of --help, written by hand and not built from the option table. An option added to
// the table gets its own paragraph by itself, but appears in these usage lines only when it is
// written here too.
const char kSynopsis[] =
    "Usage: telo                 the full-screen program\n"
    "       telo --price NUMBER [--kind residential|business|international|local]\n"
    "                   [--minutes M] [--at HH:MM] [--date YYYY-MM-DD | --day DAY]\n"
    "                   [--csv] [--city NAME] [--lengths [A-B]]\n"
    "                   [--when [--awake A-B]]\n"
    "       telo --calls FILE [--kind residential|business] [--csv] [--detail]\n"
    "                   [--current NAME] [--date-order mdy|dmy]\n"
    "                   [--columns KEY=NAME,...]\n"
    "       telo --export-directory FILE.vcf|FILE.csv|- [--format vcard|csv]\n"
    "       telo --import-directory FILE|- [--format vcard|csv]\n"
    "       telo --tariff-export \"SERVICE NAME\" [--kind KIND] [--state XX] [FILE]\n"
    "       telo --tariff-import FILE\n"
    "       telo --help | --version\n"
    "Each form but the last takes --folder DIR, the folder of your files.\n"
    "\n";

// The end of --help, after the options' paragraphs. The exit statuses are spelled out here as
// plain numbers, while the code returns named constants, so a change to those constants has to be
// made in this text as well.
const char kNotes[] =
    "\n"
    "Your own files (the setup TLSETUP.BIN, the directory TELODIR3.BIN, the\n"
    "stored lookups FASTTELO.BIN, a tariff you import) are kept in one folder:\n"
    "DIR of --folder, else $TELO_HOME, else the current folder when it holds\n"
    "TLSETUP.BIN or a reference file, else $XDG_DATA_HOME/telo (by default\n"
    "~/.local/share/telo), made on first use. The full screen and every option\n"
    "use that folder; a FILE named on the line is taken from where you are.\n"
    "\n"
    "A call that runs from one rate period into another is priced period by\n"
    "period: each billing period at the rate of the period in which it starts.\n"
    "Which period applies is read from the period descriptions in HOUR.DAT\n"
    "(\"8 AM to 5 PM, Monday through Friday\", \"Mon-Fri 8am-5pm\", \"all weekend\");\n"
    "where two name the same hour, the period listed first applies; outside\n"
    "every hour named there, the period of \"all other times\" or else the last\n"
    "period applies. A description that cannot be read is named on standard\n"
    "error, and its services are shown with \"period unknown\".\n"
    "\n"
    "The time at the other end when the call starts is the time there by the\n"
    "system's time-zone database (daylight time included) for the place's zone\n"
    "in ZONES.DAT; a place without one is taken at the standard-time offset of\n"
    "its record file.\n"
    "\n"
    "Exit status: 0 done, 1 a file that cannot be read, 2 wrong options, 3 no\n"
    "stored setup, 4 a reference file missing, 5 an area code, country or city\n"
    "that the files do not hold, 6 a call that is not priced (inside your own\n"
    "LATA, between Alaska and Hawaii, abroad from area 808, 809 or 907, or no\n"
    "service reaches it), 7 a file to import that is not contacts (a vCard\n"
    "without END, binary bytes, a line over 1 MB, CSV without the field labels),\n"
    "8 contacts that did not fit in the directory, 9 a tariff file refused or a\n"
    "service that the rate file does not hold, 10 rows of a call log that are no\n"
    "calls (the rest priced).\n";

// The help's option paragraphs start their text in this column (from 0), their heading
// before it.
constexpr std::size_t kHelpIndent = 16;

// Everything one command line asks for, option by option.
struct CommandLine {
  // Shared by more than --price: --calls reads its `csv` and `kind`, and --tariff-export its
  // `kind`. The command's check sets `price.kind`, so it is settled only after ReadCommandLine has
  // returned without a refusal.
  PriceOptions price;
  // Empty means that --kind was not on the line, which lets each check put its own default in with
  // value_or.
  std::optional<quotes::CallKind> kind;  // of --kind; each command has its own default
  std::optional<std::string> calls;  // the call log to price
  bool detail = false;
  std::optional<std::string> current;  // of --current: the service the user has
  quotes::LogFormat logFormat;  // of --date-order and --columns
  // An empty optional means the option was not given; an empty string inside means it was given
  // without a name, as in `--export-directory=`, which the row's check refuses.
  std::optional<std::string> exportDirectory, importDirectory;
  std::optional<contacts::ContactFormat> format;  // of --format
  std::optional<std::string> tariffExport, tariffImport;  // the service, the tariff file
  // Empty when --state was not given. TakeState accepts nothing but two letters, so an empty text
  // cannot come from the option itself.
  std::string state;                                      // of --tariff-export
  // Gathered in the order of the line without judging them; ReadCommandLine refuses those beyond
  // the number that the command's row allows.
  std::vector<std::string> operands;                      // the words that are no option
  std::optional<std::string> folder;                      // the folder of the user's files
};

// Why the line is refused: the options as given make no query.
platform::Result<> Refused(std::string why) { return platform::Problem{kQueryUsage, std::move(why)}; }

// What a command's work needs besides the line. It holds references, so it must not outlive the
// call that made it: `out` and `err` are the filtered streams that RunCommandLine sets up for the
// time of one run.
struct Context {
  const platform::DateTime& now;
  std::ostream& out;
  std::ostream& err;
};

// One option of the command line. Its heading and help make its paragraph of --help;
// `take` keeps its value in the command line, or says why the value is refused. An option
// with `run` is a command: the work the line asks for, which the options of `with` may
// accompany.
struct OptionRow {
  // The option as typed, dashes included. The same spelling is used in the `with` lists of other
  // rows, so renaming an option means changing it there too.
  const char* text = "";
  const char* argument = "";  // the value's name in the help; "" when none follows
  const char* help = "";      // lines of the help, "\n" between them; "" for one left out of it
  enum Value {
    kNone,      // nothing follows (a value after "=" is taken and ignored)
    kOne,       // the next argument, or the text after "="
    kWords,     // as kOne, and every next word that is no option: a number written with blanks
    kOptional,  // the text after "=", or the next argument when `valueFollows` reads it as one
  };
  // The default suits a plain switch such as --csv; a row that needs a value has to say so, or the
  // word after the option is read as an operand.
  Value value = kNone;
  std::function<platform::Result<>(const std::string& value, CommandLine& line)> take = nullptr;  // none: nothing to keep
  // ReadOptions calls this without testing it, so a row of kind kOptional must set it.
  std::function<bool(const std::string& next)> valueFollows = nullptr;
  // Completes the sentence "--calls needs ...", so it is written with its article where it takes
  // one.
  const char* needs = "a value";  // what a missing value is called in the error
  // A command's: the options that may stand beside it; what it says of any other beside
  // it, when it stands alone ("": the other option names the commands it goes with); the
  // operands it takes; its checks once every option is read; its work.
  std::vector<std::string> with = {};
  // Put straight after the option's text in the message, hence the blank at its beginning. When it
  // is set, it also takes the place of the general message about too many operands.
  const char* alone = "";
  std::size_t operands = 0;
  // May change the line as well as refuse it: the checks of --price, --calls and --tariff-export
  // settle `price.kind` here. It runs after the neighbouring options and the operands have been
  // accepted.
  std::function<platform::Result<>(CommandLine& line)> check = nullptr;
  // Being set is what makes a row a command; CommandOf and Beside both test it.
  std::function<int(const CommandLine& line, Context& context)> run = nullptr;
  const char* alias = nullptr;  // another text for the same option
  // When false, the command runs without a folder being chosen or entered, and --folder beside it
  // is refused.
  bool inUserFolder = true;     // a command that works in the user's folder
};

// RESIDENTIAL, BUSINESS or INTERNATIONAL, in any case.
// KEY=NAME pairs parted by commas, each KEY one of the log's columns and once only.
platform::Result<> TakeColumns(const std::string& value, quotes::ColumnNames& columns) {
  // A second --columns on the line replaces the first instead of adding to it, so the test for a
  // repeated key below looks at one value alone.
  columns.clear();
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = value.find(',', from);
    // The last pair has no comma after it and runs to the end. For "number=Called,date=Day" the
    // comma is at 13, so the first pair is the 13 characters "number=Called"; `from` becomes 14
    // and the rest is "date=Day".
    const std::string pair = value.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    // Only the first "=" parts the key from the name, so a column's name may itself hold "=". It
    // cannot hold a comma, which ends the pair.
    const std::size_t equals = pair.find('=');
    const std::string key = equals == std::string::npos ? "" : platform::TrimBlanks(pair.substr(0, equals));
    const std::string name = equals == std::string::npos ? "" : platform::TrimBlanks(pair.substr(equals + 1));
    const std::vector<std::string>& keys = quotes::ColumnKeys();
    // One test covers every malformed pair: without "=" both halves are empty, and a comma at the
    // end of the value leaves an empty pair. Keys are compared as written, so "Number" is refused.
    // The keys in the message are typed out, apart from ColumnKeys().
    if (key.empty() || name.empty() || std::find(keys.begin(), keys.end(), key) == keys.end())
      return Refused("--columns takes KEY=NAME pairs, KEY one of number, start, date, time, minutes, duration, seconds, "
             "city, type; not " + pair);
    // emplace leaves an existing key as it is and reports that nothing was inserted, which here
    // means that the key came twice.
    if (!columns.emplace(key, name).second) return Refused("--columns names the " + key + " column twice");
    if (comma == std::string::npos) return platform::Done();
    from = comma + 1;
  }
}

platform::Result<> TakeKind(const std::string& value, CommandLine& line) {
  // A local call is priced by the local tariff alone: with --price, no kind of service.
  line.price.local = platform::UpperCase(value) == "LOCAL";
  // A local call still gets a kind, residential, so that `line.kind` counts as given and passes
  // the test below. The commands without a local tariff must therefore look at `price.local`,
  // since the kind alone does not tell. Both fields are set anew each time, so the last --kind of
  // the line counts.
  line.kind = line.price.local ? quotes::CallKind::kResidential : quotes::KindOfWord(value);
  if (!line.kind) return Refused("--kind is residential, business, international or local, not " + value);
  return platform::Done();
}

// A state's two capital letters.
platform::Result<> TakeState(const std::string& value, std::string& state) {
  // Raised to capitals first, so "ca" is kept as "CA" and the range tests need to look for
  // capitals only.
  state = platform::UpperCase(value);
  // The length is tested first, so the two characters read after it are there. The ranges are
  // compared directly, so no letter outside A to Z passes, whatever the locale.
  if (state.size() != 2 || state[0] < 'A' || state[0] > 'Z' || state[1] < 'A' || state[1] > 'Z')
    return Refused("--state takes a state's two letters (CA), not " + value);
  return platform::Done();
}

// What an option that sets a text keeps it in.
template <typename Field>
std::function<platform::Result<>(const std::string&, CommandLine&)> Keep(Field CommandLine::*field) {
  // The pointer to the member is captured by value, so the function can live in the static table
  // and be applied to whichever CommandLine is being read. An empty value is stored like any
  // other; refusing it is left to the row's check.
  return [field](const std::string& value, CommandLine& line) -> platform::Result<> {
    line.*field = value;
    return platform::Done();
  };
}

// A run-time failure of the files ends a command with one line: `what` cannot be read.
int Guarded(Context& context, const char* what, const std::function<int()>& work) {
  // Only RuntimeFailure is turned into a message and a status; an exception of another type passes
  // through to the caller.
  try {
    return work();
  } catch (const platform::RuntimeFailure& f) {
    context.err << "telo: " << what << " (run-time failure " << platform::CodeNumber(f.code()) << ")\n";
    // A file that was not found gets a status of its own, so a script can tell a missing reference
    // file from one that is there but cannot be read.
    return f.code() == platform::FailureCode::kFileNotFound ? kQueryMissingFile : kQueryFailed;
  }
}

// Makes an exit status of a command's result. Here the problem brings its own status, unlike a
// refused line, for which RunShown returns the usage status and adds a hint to --help.
int Finished(Context& context, const platform::Result<>& done) {
  if (done) return kQueryDone;
  context.err << "telo: " << done.Problem().text << "\n";
  return done.Problem().status;
}

// A directory option: a FILE (- for standard output or input), with --format alone beside
// it, that `work` works on.
OptionRow DirectoryRow(const char* text, const char* help, std::optional<std::string> CommandLine::*file,
                       std::function<int(const CommandLine& line, Context& context)> run) {
  // The one member pointer `file` serves both for storing the value and for checking it, so the
  // two cannot come to differ. The check keeps `text` as a bare pointer, so it must be a string
  // literal or something else that lasts as long as the table.
  return {.text = text,
          .argument = "FILE",
          .help = help,
          .value = OptionRow::kOne,
          .take = Keep(file),
          .needs = "a FILE",
          .with = {"--format"},
          .alone = " takes its FILE and --format, no other option",
          .check = [text, file](CommandLine& line) -> platform::Result<> {
            // Reached by `--import-directory=` with nothing after the sign, which ReadOptions
            // accepts as a value. The option is compared as a std::string, by its characters,
            // since comparing two `const char*` would compare addresses.
            if ((line.*file)->empty()) return Refused(text + std::string(" needs a FILE (- for standard ") +
                                              (std::string(text) == "--export-directory" ? "output)" : "input)"));
            return platform::Done();
          },
          .run = std::move(run)};
}

// Declared ahead because the table's --help row calls it, while it in turn walks the table to
// build the text.
int PrintHelp(Context& context);

// Built on the first call and the same object from then on. The address of a row serves as the
// option's identity in `given`, CommandOf, Beside and HelpAsked, so rows must be used by reference
// and not copied. The order of the rows matters too: it is the order of the paragraphs in the
// help, and among several commands on a line the later row wins.
const std::vector<OptionRow>& OptionTable() {
  static const std::vector<std::string> kPriceWith = {"--kind", "--minutes", "--at",     "--date", "--day",
                                                      "--csv",  "--city",    "--lengths", "--when", "--awake"};
  // The call log takes its start and length from each call; the options of a call are let
  // stand beside it.
  static const std::vector<std::string> kCallsWith = {"--kind", "--csv",  "--detail", "--minutes", "--at",
                                                      "--date", "--day",  "--city",   "--date-order", "--columns",
                                                      "--current"};
  // The initializers name their fields, which C++ allows only in the order in which OptionRow
  // declares them; moving a field there means reordering the rows that set it.
  static const std::vector<OptionRow> table = {
      {.text = "--price",
       .argument = "NUMBER",
       .help = "every service of the kind priced for NUMBER, cheapest first,\n"
               "for the caller of the stored setup (TLSETUP.BIN). NUMBER\n"
               "is an area code or a whole number, letters allowed\n"
               "(1-800-FLOWERS: toll-free numbers, 800, 888, 877, 866, 855,\n"
               "844 and 833, cost you nothing), or 011 or + and a country\n"
               "code (a whole number, +44 20 7946 0000, prices the city\n"
               "whose code begins the national number); with --kind\n"
               "international also the beginning of a country name.",
       .value = OptionRow::kWords,
       .take = [](const std::string& value, CommandLine& line) -> platform::Result<> {
         // Stored as typed; the words of a number written with blanks have been joined by
         // ReadOptions. Whether it is blank is tested in the check, which also has to deal with a
         // line that has no --price at all.
         line.price.number = value;
         return platform::Done();
       },
       .with = kPriceWith,
       .check = [](CommandLine& line) -> platform::Result<> {
         PriceOptions& o = line.price;
         // The optional can be empty here because --price is the command of a line that names
         // none: `telo --csv` ends in this message.
         if (!o.number || platform::TrimBlanks(*o.number).empty()) return Refused("--price needs a NUMBER");
         // Conflicts between options are tested here and not as each is taken, because they may
         // come in any order on the line.
         if (o.date && o.day) return Refused("--date names the day already; give --date or --day, not both");
         if (o.when && o.lengths) return Refused("--when and --lengths are two answers; give one of them");
         // The grid is laid out over seven dated days, and the name of a weekday does not say
         // which date to begin with.
         if (o.when && o.day) return Refused("--when runs a week from a date: give --date, not --day");
         // Recorded before the default is filled in: afterwards `kind` holds a value either way,
         // and a residential kind that was asked for could not be told from one that was assumed.
         o.kindGiven = line.kind.has_value();
         // An explicit --kind wins. Without it the number decides: "+44 20 7946 0000" is dialled
         // abroad and becomes international, while "1-800-FLOWERS" stays residential.
         o.kind = line.kind.value_or(refdata::DialledAbroad(*o.number) ? quotes::CallKind::kInternational
                                                               : quotes::CallKind::kResidential);
         return platform::Done();
       },
       .run = [](const CommandLine& line, Context& context) {
         // Two kinds of failure meet here: a problem the query returns becomes a message and
         // status in Finished, while a failure thrown while reading the files is caught by Guarded
         // around it.
         return Guarded(context, "a reference file cannot be read", [&] {
           return Finished(context, PriceQuery(line.price, context.now, context.out, context.err));
         });
       }},
      {.text = "--kind",
       .argument = "KIND",
       .help = "residential (the default), business, international (the\n"
               "default for a NUMBER dialled abroad: 011 or + and a country\n"
               "code but 1), or, with --price, local: the local tariff from\n"
               "your prefix to the number's (the default for a number of\n"
               "San Diego County, 619-420-1234, when you call from there).",
       .value = OptionRow::kOne,
       .take = TakeKind},
      {.text = "--minutes",
       .argument = "M",
       .help = "the length of the call in minutes, a decimal number from one\n"
               "second (0.0167) up to a week (10080; default 3).",
       .value = OptionRow::kOne,
       .take = [](const std::string& value, CommandLine& line) -> platform::Result<> {
         const std::optional<float> m = Minutes(value);
         // The bounds in the message are those of the help: one second is 1/60 = 0.0167 of a
         // minute, and a week is 7 x 24 x 60 = 10080 minutes. The test itself is made in Minutes,
         // so the two texts must follow a change there.
         if (!m) return Refused("--minutes takes a decimal number from 0.0167 (one second) up to 10080, not " + value);
         line.price.minutes = *m;
         return platform::Done();
       }},
      {.text = "--at",
       .argument = "HH:MM",
       .help = "when the call starts, on your clock, 24-hour (default now).",
       .value = OptionRow::kOne,
       .take = [](const std::string& value, CommandLine& line) -> platform::Result<> {
         // The result is stored before it is tested: an empty one is the refusal here, while an
         // `at` left empty because the option was not given stands for the default, now.
         line.price.at = ClockAt(value);
         if (!line.price.at) return Refused("--at takes a time of day as HH:MM, from 00:00 to 23:59, not " + value);
         return platform::Done();
       }},
      {.text = "--date",
       .argument = "DATE",
       .help = "the date it starts, YYYY-MM-DD (default today).",
       .value = OptionRow::kOne,
       .take = [](const std::string& value, CommandLine& line) -> platform::Result<> {
         line.price.date = DateOf(value);
         if (!line.price.date) return Refused("--date takes a date as YYYY-MM-DD, such as 2027-03-20, not " + value);
         return platform::Done();
       }},
      {.text = "--day",
       .argument = "DAY",
       .help = "or only the day of the week it starts: Monday ... Sunday, or\n"
               "its first three letters.",
       .value = OptionRow::kOne,
       .take = [](const std::string& value, CommandLine& line) -> platform::Result<> {
         line.price.day = DayOf(value);
         // Whether a date was given as well is not asked here, since --date may still follow; the
         // check of --price tests the pair.
         if (!line.price.day) return Refused("--day takes a day of the week (Monday, or MON), not " + value);
         return platform::Done();
       }},
      {.text = "--csv",
       .help = "comma-separated values with a header row, one row for each\n"
               "service and rate period; money in US dollars (first_usd,\n"
               "additional_usd, call_usd, cost_usd).",
       .take = [](const std::string&, CommandLine& line) -> platform::Result<> {
         // Kept among the price options although --calls uses it too; that command copies it into
         // its own options.
         line.price.csv = true;
         return platform::Done();
       }},
      {.text = "--city",
       .argument = "NAME",
       .help = "only the cities of the area code or country whose name begins\n"
               "with NAME (default every city).",
       .value = OptionRow::kOne,
       .take = [](const std::string& value, CommandLine& line) -> platform::Result<> {
         line.price.city = platform::UpperTrimmed(value);
         return platform::Done();
       }},
      {.text = "--calls",
       .argument = "FILE",
       .help = "every call of a call log (FILE, or - for standard input)\n"
               "priced by every service of the kind, and the services\n"
               "cheapest first by the total of the log: calls priced, total\n"
               "cost, how much more than the cheapest; then the cheapest\n"
               "one's cost in each rate period and each service's share of\n"
               "its total in each; and the five places that cost the most,\n"
               "each call by its cheapest service. The log is CSV with a\n"
               "header row, a comma, semicolon or tab between fields; the\n"
               "columns are found by name: number (called number or to\n"
               "before phone or number; as for --price), start (or date and\n"
               "time apart: dates 2027-01-04, 01/04/2027 or 1/4/27, times\n"
               "10:00 or 10:00 AM, on your clock; a log whose dates are\n"
               "written day first is refused without --date-order dmy), and\n"
               "minutes (mins; 1,5 in a file of semicolons), duration\n"
               "(H:MM:SS or M:SS) or seconds (secs, Duration(seconds)),\n"
               "with city, when there is one, as for\n"
               "--city (default the first city of the area code or\n"
               "country); a type column's incoming or missed rows are no\n"
               "calls made, a call of 0 seconds was not connected and costs\n"
               "nothing; other columns are ignored. A number\n"
               "dialled abroad (011 or + and a code but 1) is international,\n"
               "whatever the kind; a toll-free one costs nothing. A row\n"
               "that is no call is reported with\n"
               "its line number and left out; a service that cannot price a\n"
               "call counts it as not priced and is ranked after those that\n"
               "price every call.",
       .value = OptionRow::kOne,
       .take = Keep(&CommandLine::calls),
       .with = kCallsWith,
       .check = [](CommandLine& line) -> platform::Result<> {
         // "-" is a name like any other at this point and passes; what is refused is an empty one,
         // from `--calls=`.
         if (line.calls->empty()) return Refused("--calls needs a FILE (- for standard input)");
         // Needed because TakeKind stores the residential kind for "local": without this test the
         // log would be priced as residential calls and the user's word silently dropped.
         if (line.price.local) return Refused("--kind local goes with --price, not --calls");
         line.price.kind = line.kind.value_or(quotes::CallKind::kResidential);
         return platform::Done();
       },
       .run = [](const CommandLine& line, Context& context) {
         return Guarded(context, "a reference file cannot be read", [&] {
           // Filled by position, so the values must stay in the order in which CallLogOptions
           // declares its members. `line.calls` can be read without a test because this row
           // becomes the command only when --calls was on the line.
           const CallLogOptions options{*line.calls, line.price.kind, line.price.csv, line.detail, line.logFormat,
                                        line.current};
           return Finished(context, PriceCallLog(options, context.out, context.err));
         });
       }},
      {.text = "--lengths",
       .argument = "[A-B]",
       .help = "with --price, the cost of each service for every whole\n"
               "minute from 1 to 60 (or A to B) of a call that starts at\n"
               "--at, --date, --day (priced period by period, as --minutes,\n"
               "where it runs into another rate period), and the lengths at\n"
               "which the cheapest service changes.",
       .value = OptionRow::kOptional,
       .take = [](const std::string& value, CommandLine& line) -> platform::Result<> {
         // No value means the default range: `--lengths` gives 1 to 60, `--lengths 5-20` gives 5
         // to 20. An empty text after "=" counts as no value too.
         line.price.lengths = value.empty() ? std::optional(std::pair{1, 60}) : LengthRange(value);
         if (!line.price.lengths)
           return Refused("--lengths takes a range of whole minutes A-B, A from 1, B up to 600 and not below A, not " + value);
         return platform::Done();
       },
       // A word of digits, a dash and digits is meant as the range, right or not.
       .valueFollows = [](const std::string& next) {
         // Looks at the form alone, so "20-5" is taken as the value and refused by the message
         // about ranges, not as an unknown word. "--csv" has its first dash at 0 and is left to be
         // read as an option, and "1-800-5551212" is left because what follows its first dash is
         // not all digits.
         const std::size_t dash = next.find('-');
         return dash != std::string::npos && dash > 0 && platform::AllDigits(next.substr(0, dash)) &&
                platform::AllDigits(next.substr(dash + 1)) && dash + 1 < next.size();
       }},
      {.text = "--when",
       .help = "with --price, when to make the call: its cost at each whole\n"
               "hour of the coming seven days (from now, or from --date and\n"
               "--at) by the cheapest service, as a grid of the week with\n"
               "the hours that are night at the called place marked, then\n"
               "the call now, the cheapest hour and the cheapest hour that\n"
               "is awake there. With --csv, one row per service and hour.",
       .take = [](const std::string&, CommandLine& line) -> platform::Result<> {
         line.price.when = true;
         return platform::Done();
       }},
      {.text = "--awake",
       .argument = "A-B",
       .help = "with --when, the hours of the called place's clock at which\n"
               "a call is welcome, from A up to B o'clock (default 8-22).",
       .value = OptionRow::kOne,
       .take = [](const std::string& value, CommandLine& line) -> platform::Result<> {
         // Read into a local first, so that the hours already in the options are replaced only by
         // a range that was accepted.
         const std::optional<std::pair<int, int>> hours = AwakeHours(value);
         if (!hours) return Refused("--awake takes hours of the clock A-B, A below B, from 0 up to 24 (7-23), not " + value);
         line.price.awake = *hours;
         return platform::Done();
       }},
      {.text = "--date-order",
       .argument = "mdy|dmy",
       .help = "with --calls, how the log's dates with slashes or dots are\n"
               "read: mdy, month first as US bills write them (the\n"
               "default), or dmy, day first as European ones do.",
       .value = OptionRow::kOne,
       .take = [](const std::string& value, CommandLine& line) -> platform::Result<> {
         const std::string order = platform::UpperCase(value);
         // Both spellings are tested here, so the choice below may take whatever is not DMY as
         // month first. A further order would have to be added in both places.
         if (order != "MDY" && order != "DMY") return Refused("--date-order is mdy or dmy, not " + value);
         line.logFormat.dates = order == "DMY" ? quotes::DateOrder::kDayFirst : quotes::DateOrder::kMonthFirst;
         return platform::Done();
       }},
      {.text = "--columns",
       .argument = "KEY=NAME,...",
       .help = "with --calls, the log's own names for its columns, where\n"
               "they are none of the usual ones: number, start, date, time,\n"
               "minutes, duration, seconds, city, type; as\n"
               "number=Called,date=Day,time=Hour,seconds=Dur.",
       .value = OptionRow::kOne,
       .take = [](const std::string& value, CommandLine& line) -> platform::Result<> {
         // Writes straight into the log format, which a refusal may leave half filled; that does
         // no harm, as a refused line is not run.
         return TakeColumns(value, line.logFormat.columns);
       }},
      {.text = "--detail",
       .help = "with --calls, one row more for each call: the cheapest\n"
               "service for it and its cost.",
       .take = [](const std::string&, CommandLine& line) -> platform::Result<> {
         line.detail = true;
         return platform::Done();
       }},
      {.text = "--current",
       .argument = "NAME",
       .help = "with --calls, the service you have: the summary begins with\n"
               "what the log cost with it and what each other service of\n"
               "its kind would have saved over it (SAVES, saved_usd).",
       .value = OptionRow::kWords,
       .take = [](const std::string& value, CommandLine& line) -> platform::Result<> {
         // Catches `--current=` and a quoted blank. The name may be typed without quotes: its
         // words are joined by single blanks up to the next one that begins with "-", then
         // trimmed.
         if (platform::TrimBlanks(value).empty()) return Refused("--current needs the NAME of a service");
         line.current = platform::TrimBlanks(value);
         return platform::Done();
       },
       .needs = "the NAME of a service"},
      DirectoryRow("--export-directory",
                   "the live entries of your directory (TELODIR3.BIN)\n"
                   "as vCard 3.0 (FILE.vcf) or as CSV with a header of the\n"
                   "field labels (FILE.csv), in UTF-8; - and --format for\n"
                   "standard output.",
                   &CommandLine::exportDirectory,
                   [](const CommandLine& line, Context& context) {
                     // `format` is passed on as an optional: empty when --format was not given, so
                     // that the export can tell this from a format asked for.
                     return ExportDirectoryOption(*line.exportDirectory, line.format, context.out, context.err);
                   }),
      DirectoryRow("--import-directory",
                   "adds the contacts of a vCard (2.1, 3.0, 4.0) or CSV\n"
                   "file (the directory's own, or a common address book's\n"
                   "export) to the directory, 100 entries at most, each once;\n"
                   "fields are cut to 30 characters, a character the\n"
                   "directory cannot hold becomes its nearest letter or \"?\", a\n"
                   "contact with neither name nor company is skipped, and all\n"
                   "that is not kept is named. TELODIR3.BIN is replaced whole,\n"
                   "or left as it was when FILE is refused. - reads standard\n"
                   "input.",
                   &CommandLine::importDirectory,
                   [](const CommandLine& line, Context& context) {
                     // Standard input is handed over here because Context carries output streams
                     // only.
                     return ImportDirectoryOption(*line.importDirectory, line.format, std::cin, context.out,
                                                  context.err);
                   }),
      {.text = "--format",
       .argument = "vcard|csv",
       .help = "with --export-directory or --import-directory: the\n"
               "format, whatever the FILE's name (- is standard output or\n"
               "input).",
       .value = OptionRow::kOne,
       .take = [](const std::string& value, CommandLine& line) -> platform::Result<> {
         const std::string word = platform::UpperCase(value);
         // The file ending VCF is accepted as another word for VCARD, though the help names only
         // the latter.
         if (word == "VCARD" || word == "VCF") {
           line.format = contacts::ContactFormat::kVcard;
         } else if (word == "CSV") {
           line.format = contacts::ContactFormat::kCsv;
         } else {
           return Refused("--format is vcard or csv, not " + value);
         }
         return platform::Done();
       },
       .needs = "vcard or csv"},
      {.text = "--tariff-export",
       .argument = "\"SERVICE NAME\"",
       .help = "one service of a rate file as a tariff file\n"
               "(plain text, to FILE or standard output): INTERRTS.BIN,\n"
               "INTERWTS.BIN with --kind business, INTLRTS.BIN with --kind\n"
               "international, the state's own file (CARTS.BIN) with --state.",
       .value = OptionRow::kOne,
       .take = Keep(&CommandLine::tariffExport),
       .needs = "a SERVICE NAME",
       .with = {"--kind", "--state"},
       .operands = 1,
       .check = [](CommandLine& line) -> platform::Result<> {
         // Set before the tests, as the one on --state below compares the settled kind.
         line.price.kind = line.kind.value_or(quotes::CallKind::kResidential);
         if (line.price.local) return Refused("--kind local goes with --price, not --tariff-export");
         // The state has its own file for calls within it, which has no meaning for calls abroad;
         // leaving --state unused would export from another file than the one asked for.
         if (!line.state.empty() && line.price.kind == quotes::CallKind::kInternational)
           return Refused("--state is for residential or business services");
         return platform::Done();
       },
       .run = [](const CommandLine& line, Context& context) {
         // The row allows one operand, so `front` is the whole of them; an empty name stands for
         // no FILE. The members are filled by position, in the order in which TariffExport
         // declares them.
         const TariffExport asked{*line.tariffExport, line.price.kind, line.state,
                                  line.operands.empty() ? "" : line.operands.front()};
         return ExportTariff(asked, context.out, context.err);
       }},
      {.text = "--state",
       .argument = "XX",
       .help = "with --tariff-export: the rate file of calls within state XX.",
       .value = OptionRow::kOne,
       .take = [](const std::string& value, CommandLine& line) { return TakeState(value, line.state); }},
      {.text = "--tariff-import",
       .argument = "FILE",
       .help = "adds the service of a tariff file to its rate file, or\n"
               "replaces the service of that name; its period texts are\n"
               "added to HOUR.DAT under a new key unless a key has them.\n"
               "Everything is checked first: on an error nothing changes.\n"
               "The changed files are written whole, in the folder of your\n"
               "files, where they are read before the installed ones.",
       .value = OptionRow::kOne,
       .take = Keep(&CommandLine::tariffImport),
       .needs = "a FILE",
       .alone = " takes one FILE",
       .run = [](const CommandLine& line, Context& context) {
         // The result is used as the exit status directly: the tariff commands do their own
         // reporting on `err` and go through neither Guarded nor Finished.
         return ImportTariff(*line.tariffImport, context.out, context.err);
       }},
      {.text = "--folder",
       .argument = "DIR",
       .help = "the folder of your files for the full screen or any option,\n"
               "in place of the one chosen as below; it must exist.",
       .value = OptionRow::kOne,
       .take = [](const std::string& value, CommandLine& line) -> platform::Result<> {
         // Refused at once, because --folder is no command and a check in its row would not be
         // called.
         if (value.empty()) return Refused("--folder needs a DIR");
         line.folder = value;
         return platform::Done();
       },
       .needs = "a DIR"},
      {.text = "--help",
       .help = "this text, wherever it stands on the line.",
       .run = [](const CommandLine&, Context& context) { return PrintHelp(context); },
       .alias = "-h"},
      {.text = "--version",
       .help = "the version.",
       .alone = " takes no other option",
       .run = [](const CommandLine&, Context& context) {
         // The form of the GNU coding standards: program (package) version, copyright, licence.
         context.out << "telo (TELO) 5.3\n"
                        "Copyright (C) 2027 the TELO developers.\n"
                        "The licences of the reference files are in "
                     << platform::InstalledDataFolder() << "/NOTICE.\n"
                        "There is NO WARRANTY, to the extent permitted by law.\n";
         return static_cast<int>(kQueryDone);
       },
       .inUserFolder = false},
  };
  return table;
}

// Compares whole texts, so an abbreviation such as "--cal" is not found. The pointer stays valid
// for the whole run, since the table is static, and callers compare it to tell options apart;
// nullptr means no such option.
const OptionRow* FindOption(const std::string& text) {
  for (const OptionRow& row : OptionTable())
    if (text == row.text || (row.alias && text == row.alias)) return &row;
  return nullptr;
}

// Each option's paragraph: its heading (the option and its value's name) and then its
// lines, all from the same column.
std::string HelpText() {
  std::string text = kSynopsis;
  for (const OptionRow& row : OptionTable()) {
    if (*row.help == '\0') continue;
    std::string heading = row.text;
    if (*row.argument) heading += std::string(" ") + row.argument;
    // "--price NUMBER" has 14 characters and gets 2 blanks to reach column 16; "--format
    // vcard|csv" has 18 and gets two blanks, its text starting further right. The comparison also
    // guards the subtraction, which is unsigned and would wrap round for a longer heading.
    heading += heading.size() < kHelpIndent ? std::string(kHelpIndent - heading.size(), ' ') : "  ";
    text += heading;
    // Each line break in the help is followed by the 16 blanks of the indent. A help text must
    // therefore not end in a line break, which would add a line of nothing but blanks; the
    // paragraph's own break is added below.
    for (const char* c = row.help; *c; ++c) text += *c == '\n' ? "\n" + std::string(kHelpIndent, ' ') : std::string(1, *c);
    text += "\n";
  }
  return text + kNotes;
}

int PrintHelp(Context& context) {
  // The folder of the installed files is found when the program runs, so this last paragraph
  // cannot be part of the constant notes.
  context.out << HelpText() << "\nReference files missing from the folder of your files are read from\n$TELO_DATA, else from "
              << platform::InstalledDataFolder() << ".\n";
  return kQueryDone;
}

// The help, wherever --help (or -h) stands, whatever else is asked.
const OptionRow* HelpAsked(const std::vector<std::string>& args) {
  // Scans the raw words before anything is read, so help comes even on a line that is otherwise
  // wrong, and for `telo --calls --help`, where --help would be taken as the FILE. It is also the
  // place where "-h" is understood: ReadOptions takes a word with a single dash for an operand. An
  // unknown word gives nullptr, which does not equal the row.
  const OptionRow* help = FindOption("--help");
  for (const std::string& a : args)
    if (FindOption(a) == help) return help;
  return nullptr;
}

// Reads every option of `args` into `line`; the options named, in order, or the refusal.
platform::Result<> ReadOptions(const std::vector<std::string>& args, CommandLine& line, std::vector<const OptionRow*>& given) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    // True for whatever does not begin with two dashes, so "-" and "-x" count as operands here, as
    // plain words do.
    if (name.rfind("--", 0) != 0) {
      line.operands.push_back(name);
      continue;
    }
    bool hasValue = false;
    // Only the first "=" parts the option from its value: "--columns=number=Called" gives the
    // option "--columns" and the value "number=Called".
    if (const std::size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    const OptionRow* option = FindOption(name);
    // Quotes the argument whole, with any "=value", as the user typed it.
    if (!option) return Refused("unknown option " + args[i]);
    if (!hasValue && (option->value == OptionRow::kOne || option->value == OptionRow::kWords)) {
      if (i + 1 >= args.size()) return Refused(name + " needs " + option->needs);
      // The next argument is taken whatever it begins with, which lets "-" stand for standard
      // input or output. Moving `i` on keeps the loop from reading the value again as an option or
      // operand.
      value = args[++i];
      // Gathers the following words up to one that begins with "-": `--price +44 20 7946 0000
      // --csv` gives "+44 20 7946 0000" and leaves --csv for the next round.
      if (option->value == OptionRow::kWords)
        while (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) value += " " + args[++i];
    } else if (!hasValue && option->value == OptionRow::kOptional && i + 1 < args.size() &&
               option->valueFollows(args[i + 1])) {
      value = args[++i];
    }
    // Values are taken in the order of the line, so an option given twice keeps its last value,
    // and the first refusal ends the reading.
    if (option->take)
      if (platform::Result<> taken = option->take(value, line); !taken) return taken;
    // An option is listed once however often it is repeated; the tests that follow ask whether it
    // is there, not how often.
    if (std::find(given.begin(), given.end(), option) == given.end()) given.push_back(option);
  }
  return platform::Done();
}

// Of the commands on the line the one listed last in the table is done (and refuses the
// others beside it); without any, the line prices a number.
const OptionRow& CommandOf(const std::vector<const OptionRow*>& given) {
  // The default even when --price is not on the line, so that a stray option is judged, and its
  // message worded, as if it stood beside --price.
  const OptionRow* command = FindOption("--price");
  // Runs on after a match, so the last one stays. `--price 619 --calls log.csv` makes --calls the
  // command, and Beside then refuses --price with "--calls and --price ask for different things;
  // give one".
  for (const OptionRow& row : OptionTable())
    if (row.run && std::find(given.begin(), given.end(), &row) != given.end()) command = &row;
  return *command;
}

// Why an option cannot stand beside the command, or nothing when it can.
platform::Result<> Beside(const OptionRow& command, const OptionRow& option) {
  if (&option == &command) return platform::Done();
  // Handled before the `with` lists, so a command need not name --folder there; whether it works
  // in the user's folder decides.
  if (&option == FindOption("--folder")) {
    if (command.inUserFolder) return platform::Done();
    return Refused(command.text + std::string(" takes no other option"));
  }
  for (const std::string& w : command.with)
    if (w == option.text) return platform::Done();
  // From here on the option is refused and only the wording is chosen: the command's own sentence
  // first, then the one for two commands, and last the one that names where the option belongs.
  if (*command.alone) return Refused(command.text + std::string(command.alone));
  if (option.run) return Refused(command.text + std::string(" and ") + option.text + " ask for different things; give one");
  std::string commands;
  // Finds the commands by searching the `with` lists the other way round: --format gives "--format
  // goes with --export-directory or --import-directory". An option that is no command must stand
  // in at least one list, or the sentence would end without naming any.
  for (const OptionRow& row : OptionTable())
    for (const std::string& w : row.with)
      if (w == option.text) commands += (commands.empty() ? "" : " or ") + std::string(row.text);
  return Refused(option.text + std::string(" goes with ") + commands);
}

// Reads the line; `command` is what it asks for, or nullptr for the full screen (a line of
// nothing but --folder).
platform::Result<> ReadCommandLine(const std::vector<std::string>& args, CommandLine& line, const OptionRow*& command) {
  // The steps build on one another: all options are read first, then the command is chosen, its
  // neighbours and operands are tested, and its check comes last, when it can rely on the line
  // being complete.
  std::vector<const OptionRow*> given;
  if (platform::Result<> read = ReadOptions(args, line, given); !read) return read;
  command = nullptr;
  // all_of is true for an empty list, so plain `telo` asks for the full screen just as `telo
  // --folder DIR` does. An operand rules that out and sends the line on to be refused below.
  if (line.operands.empty() && std::all_of(given.begin(), given.end(), [](const OptionRow* o) {
        return o == FindOption("--folder");
      }))
    return platform::Done();
  command = &CommandOf(given);
  for (const OptionRow* option : given)
    if (platform::Result<> beside = Beside(*command, *option); !beside) return beside;
  // Indexing with the allowed number names the first word too many: --tariff-export allows one, so
  // with the operands "a.txt" and "b.txt" the message names operands[1], "b.txt".
  if (line.operands.size() > command->operands)
    return Refused(*command->alone ? command->text + std::string(command->alone)
                                   : "unknown option " + line.operands[command->operands]);
  return command->check ? command->check(line) : platform::Done();
}

// Enters the user's folder; a FILE of the line keeps naming what it named from where the
// program was started. Why the folder cannot be used, or nothing.
platform::Result<> EnterFolder(CommandLine& line) {
  // A folder that holds any of the program's files is the user's choice: the setup, the
  // directory, the stored lookups (a file of the full screen's alone), or a reference file.
  std::vector<std::string> markers = {refdata::kSetupFile, contacts::kDirectoryFile, "FASTTELO.BIN"};
  // Taken from the list of reference files, so a file added there also marks a folder as the
  // user's without a change here.
  for (const refdata::ReferenceFileEntry& entry : refdata::kReferenceFiles) markers.push_back(entry.name);
  const platform::UserFolder folder = platform::ChooseUserFolder(line.folder, markers);
  // With "." the program stays where it is and relative names still hold. Otherwise they must be
  // rewritten before the folder is entered, as afterwards they would be looked up in the wrong
  // place.
  if (folder.path != ".") {
    // The options that name files. `tariffExport` is left out because it holds the name of a
    // service; its FILE is an operand and is rewritten below. An option that takes a file name has
    // to be added here.
    for (std::optional<std::string>* file :
         {&line.calls, &line.exportDirectory, &line.importDirectory, &line.tariffImport})
      if (*file) **file = platform::PathFromAnywhere(**file);
    for (std::string& operand : line.operands) operand = platform::PathFromAnywhere(operand);
  }
  return platform::EnterUserFolder(folder);
}

}  // namespace

namespace {

// Does the work of RunCommandLine on streams that are already filtered. An empty result means that
// the line asks for the full screen, which the caller is to start; a number is the exit status of
// a command that has run.
std::optional<int> RunShown(const std::vector<std::string>& args, const platform::DateTime& now, std::ostream& out,
                            std::ostream& err, bool entersUserFolder) {
  Context context{now, out, err};
  CommandLine line;
  // Comes before the line is read and before a folder is entered, so asking for help neither fails
  // on other options nor makes a folder.
  if (const OptionRow* help = HelpAsked(args)) return help->run(line, context);
  const OptionRow* command = nullptr;
  if (platform::Result<> read = ReadCommandLine(args, line, command); !read) {
    err << "telo: " << read.Problem().text << " (telo --help lists the options)\n";
    return kQueryUsage;
  }
  // Holds for the full screen too, where `command` is nullptr, so that it finds itself in the
  // folder named by --folder. With `entersUserFolder` false the current folder stays as it is and
  // --folder has no effect.
  if (entersUserFolder && (!command || command->inUserFolder))
    if (platform::Result<> entered = EnterFolder(line); !entered) {
      err << "telo: " << entered.Problem().text << "\n";
      return kQueryFailed;
    }
  // Decided only now, after the folder has been entered, because the caller goes on to the full
  // screen from there.
  if (!command) return std::nullopt;
  return command->run(line, context);
}

}  // namespace

std::optional<int> RunCommandLine(const std::vector<std::string>& args, const platform::DateTime& now,
                                  std::ostream& out, std::ostream& err, bool entersUserFolder) {
  // Everything printed may hold the text of a file or of the line itself.
  std::optional<int> status;
  {
    // The filters write through to the buffers of the caller's streams. They are declared before
    // the streams that use them and so are destroyed after them.
    platform::VisibleOutput visibleOut(*out.rdbuf()), visibleErr(*err.rdbuf());
    std::ostream shownOut(&visibleOut), shownErr(&visibleErr);
    status = RunShown(args, now, shownOut, shownErr, entersUserFolder);
    // Flushed before the states are tested, since a write may fail only when held-back text is
    // pushed out.
    shownOut.flush();
    shownErr.flush();
    // The inner streams keep their own error state, and a failed write, on a full disk say, would
    // be lost with them at the end of the block. Passing it on lets the caller see it on the
    // stream it handed in.
    if (!shownOut) out.setstate(std::ios::badbit);
    if (!shownErr) err.setstate(std::ios::badbit);
  }
  return status;
}

}  // namespace cli
