#pragma once
// The command line's directory options, `telo --export-directory FILE.vcf|FILE.csv` and
// `telo --import-directory FILE`, on TELODIR3.BIN of the current directory; FILE "-" is
// standard output or input, `format` (of --format) the format whatever the name. Each
// returns its exit status; what was done goes to `out`, each error as one line to `err`.
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "contacts/contacts_exchange.h"

namespace cli {

int ExportDirectoryOption(const std::string& file, std::optional<contacts::ContactFormat> format,
                          std::ostream& out, std::ostream& err);
int ImportDirectoryOption(const std::string& file, std::optional<contacts::ContactFormat> format,
                          std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace cli
