#pragma once
// The command line's directory options: `telo --export-directory FILE.vcf|FILE.csv` and
// `telo --import-directory FILE`, on TELODIR3.BIN of the current directory. They live
// with the shell, the layer that reaches the directory; the exit statuses and the help
// are those of the command line (cli/price_query.h).
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace shell {

// The exit status when `args` asks for a directory option, nothing otherwise. What was
// done goes to `out`; each error, and what was skipped or did not fit, as one line to `err`.
std::optional<int> RunDirectoryOption(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace shell
