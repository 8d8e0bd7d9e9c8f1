#pragma once
// The command line: `telo --price NUMBER ...`, `--calls FILE`, the directory and tariff
// options, `--help` and `--version`, each answered without the full screen. One table of
// options gives the parsing, the help and the errors. The caller is the one of the stored
// setup (TLSETUP.BIN) of the user's folder.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace cli {

// Exit statuses of the command line, one for each kind of failure.
enum QueryStatus {
  kQueryDone = 0,
  kQueryFailed = 1,        // a file that cannot be read as it should
  kQueryUsage = 2,         // options that do not make a query
  kQueryNoSetup = 3,       // no stored setup in the user's folder
  kQueryMissingFile = 4,   // a reference file is in neither the user's folder nor the data folder
  kQueryUnknownPlace = 5,  // an area code, country or city that the files do not hold
  kQueryNotPriced = 6,     // a call that is not priced: own LATA, Alaska-Hawaii, no service
  kQueryNotContacts = 7,   // a file to import that is not vCard or CSV as it should be
  kQueryDirectoryFull = 8, // contacts that did not fit in the directory
  kQueryNotTariff = 9,     // a tariff file refused, or a service that the rate file does not hold
  kQueryRowsRefused = 10,  // rows of a call log that are not calls, the rest priced
};

// Runs the command line when `args` (the arguments after the program name) asks for
// something; nothing when the full screen is to start (no arguments, or only --folder).
// `now` is the machine's moment, for a call made now. Output goes to `out`, each error as
// one line to `err`. The program's own run `entersUserFolder` (--folder, $TELO_HOME, ...)
// before the work, for the full screen too; a test of the options stays in its own folder.
std::optional<int> RunCommandLine(const std::vector<std::string>& args, const platform::DateTime& now,
                                  std::ostream& out, std::ostream& err, bool entersUserFolder = false);

}  // namespace cli
