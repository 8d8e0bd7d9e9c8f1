/*
 * Picks the path to open by probing the disk afresh on each call, with no result cached.
 */
#include "platform/data_folder.h"

#include <sys/stat.h>

#include <cstdlib>

#ifndef TELO_INSTALLED_DATA
#define TELO_INSTALLED_DATA "/usr/local/share/telo"
#endif

namespace platform {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so even a dangling symlink in the current directory hides the
  // data folder's file.
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string InstalledDataFolder() { return TELO_INSTALLED_DATA; }

std::string DataFolder() {
  const char* env = std::getenv("TELO_DATA");
  if (env != nullptr && *env != '\0') return env;
  return InstalledDataFolder();
}

std::string ReferenceFile(const std::string& name) {
  // An empty name must stop here: joined below, it would name the data folder itself.
  if (name.empty() || name.find('/') != std::string::npos || Exists(name)) return name;
  const std::string there = DataFolder() + "/" + name;
  return Exists(there) ? there : name;
}

}  // namespace platform
