#pragma once
// The command line's directory options, `telo --export-directory FILE.vcf|FILE.csv` and
// `telo --import-directory FILE`, on TELODIR3.BIN of the current directory. Each returns
// its exit status; what was done goes to `out`, each error as one line to `err`.
#include <ostream>
#include <string>

namespace cli {

int ExportDirectoryOption(const std::string& file, std::ostream& out, std::ostream& err);
int ImportDirectoryOption(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace cli
