/*
 * Settles which folder the program works in and where its reference files are opened from.
 * ChooseUserFolder only picks a folder; EnterUserFolder makes it when allowed and changes the
 * process's current directory to it. That directory is the state shared here: ReferenceFile and
 * the markers look up relative names in it, so PathFromAnywhere must make a relative path absolute
 * before the change.
 */
#include "platform/data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifndef TELO_INSTALLED_DATA
#define TELO_INSTALLED_DATA "/usr/local/share/telo"
#endif

namespace platform {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a link whose target is gone still counts as standing there.
  return ::lstat(path.c_str(), &st) == 0;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The user's home: $HOME, else the password database's; "" when neither tells.
std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (home.empty())
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) home = pw->pw_dir;
  return home;
}

// Makes `path` and each missing folder above it; errno of the first that fails, or 0.
int MakeFolders(const std::string& path) {
  // The search starts at 1 to skip a leading slash: "/a/b" makes "/a", then, at npos, the whole
  // "/a/b".
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    // EEXIST also comes for a plain file of that name; the chdir in EnterUserFolder then reports
    // it.
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) return 0;
  }
}

}  // namespace

std::string InstalledDataFolder() { return TELO_INSTALLED_DATA; }

std::string DataFolder() {
  std::string env = Environment("TELO_DATA");
  return env.empty() ? InstalledDataFolder() : env;
}

std::string ReferenceFile(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || Exists(name)) return name;
  const std::string there = DataFolder() + "/" + name;
  return Exists(there) ? there : name;
}

UserFolder ChooseUserFolder(const std::optional<std::string>& asked, const std::vector<std::string>& markers) {
  // Not made when missing, so a mistyped folder fails in EnterUserFolder instead of being created.
  if (asked) return {*asked, false};
  if (std::string home = Environment("TELO_HOME"); !home.empty()) return {home, true};
  for (const std::string& name : markers)
    if (Exists(name)) return {".", false};
  // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
  std::string base = Environment("XDG_DATA_HOME");
  if (base.empty() || base[0] != '/') {
    const std::string home = HomeFolder();
    if (home.empty()) return {".", false};
    base = home + "/.local/share";
  }
  return {base + "/telo", true};
}

Result<> EnterUserFolder(const UserFolder& folder) {
  if (folder.path == ".") return Done();
  if (folder.makeWhenMissing && !Exists(folder.path))
    if (int err = MakeFolders(folder.path); err != 0)
      return Problem{0, "the folder of your files, " + folder.path + ", cannot be made: " + std::strerror(err)};
  if (::chdir(folder.path.c_str()) != 0)
    return Problem{0, "the folder of your files, " + folder.path + ", cannot be used: " + std::strerror(errno)};
  return Done();
}

std::string PathFromAnywhere(const std::string& path) {
  if (path.empty() || path == "-" || path[0] == '/') return path;
  const std::string here = CurrentFolderName();
  return here == "." ? path : here + "/" + path;
}

std::string CurrentFolderName() {
  char buffer[4096];
  // A name that does not fit the buffer with its closing null fails too; on "." PathFromAnywhere
  // returns its path unchanged.
  return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : ".";
}

}  // namespace platform
