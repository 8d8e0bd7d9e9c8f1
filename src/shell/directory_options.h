#pragma once
// The command line's directory options, `telo --export-directory FILE.vcf|FILE.csv` and
// `telo --import-directory FILE`, on TELODIR3.BIN of the current directory. The command
// line reads them with its other options; their work lives with the shell, the layer that
// reaches the directory.
#include "cli/command_line.h"

namespace shell {

// The export and the import as the command line runs them.
cli::ShellCommands DirectoryCommands();

}  // namespace shell
