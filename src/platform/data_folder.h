#pragma once
// Where the delivered reference files are read from. A file in the current directory
// wins, so that a folder of one's own files (or of test fixtures) is used as it is; a file
// missing there is read from the data folder: $TELO_DATA when it is set, else the folder
// the program was installed with (PREFIX/share/telo). The user's own files are never
// looked for anywhere but the current directory.
#include <string>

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

}  // namespace platform
