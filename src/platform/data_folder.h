#pragma once
// Where the program's files are. The user's own files (setup, directory, stored lookups,
// a tariff of one's own) live in one folder, the user's folder, which the program enters
// at start-up, so that the full screen and every command-line option use the same one.
// The delivered reference files are read from the user's folder when one stands there
// (so that a folder of one's own files, or of test fixtures, is used as it is); a file
// missing there is read from the data folder: $TELO_DATA when it is set, else the folder
// the program was installed with (PREFIX/share/telo).
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

// The folder the reference files were installed in (PREFIX/share/telo).
std::string InstalledDataFolder();
// The data folder: $TELO_DATA when set and not empty, else the installed one.
std::string DataFolder();
// The name to open for the reference file `name`: `name` itself when anything stands
// under that name in the current directory (so that a damaged file there fails as it
// is), else the data folder's file when it is there, else `name` again (which then fails
// as a missing file of the current directory). A name with a folder in it is kept.
std::string ReferenceFile(const std::string& name);

// The user's folder, and whether it is made when missing.
struct UserFolder {
  std::string path;  // "." for the current directory
  bool makeWhenMissing = false;
};
// The user's folder: `asked` (the command line's --folder) when given; else $TELO_HOME
// when set and not empty; else the current directory when it holds any of `markers` (a
// folder the user keeps the program's files in, as `make run`'s run/); else
// $XDG_DATA_HOME/telo, by default ~/.local/share/telo. The last two are made on first use.
UserFolder ChooseUserFolder(const std::optional<std::string>& asked, const std::vector<std::string>& markers);
// Makes the folder when it may be made (mode 0700, and its missing parents likewise) and
// enters it; done, or why it cannot be used.
Result<> EnterUserFolder(const UserFolder& folder);
// `path` as it names the same file from any folder: an absolute path, or "-" and ""
// as they are.
std::string PathFromAnywhere(const std::string& path);
// The current directory's full name, for messages ("." where the system does not tell).
std::string CurrentFolderName();

}  // namespace platform
