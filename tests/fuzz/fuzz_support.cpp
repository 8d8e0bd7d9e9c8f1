/*
 * Sets up one scratch folder that later inputs reuse, files included, until normal exit removes
 * it.
 */
#include "fuzz/fuzz_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzzing {
namespace {
std::string g_scratch;
void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(g_scratch, ignored);
}
}  // namespace

void EnterScratchFolder() {
  if (!g_scratch.empty()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "telo-fuzz-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern then names the real folder.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  std::filesystem::current_path(pattern);
  g_scratch = pattern;
  // Registered after g_scratch is constructed, so it runs before that string's destructor; abort
  // skips it.
  std::atexit(RemoveScratch);
}

void WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

}  // namespace fuzzing
