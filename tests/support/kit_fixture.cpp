/*
 * Gives a test a scratch directory as the process's working directory, then puts the former one
 * back and deletes the scratch tree.
 */
#include "support/kit_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
  previous_ = std::filesystem::current_path().string();
  std::string pattern = (std::filesystem::temp_directory_path() / "telo-test-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  path_ = made;
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  // Both calls below report through ec, since an exception leaving a destructor would end the test
  // program.
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(std::filesystem::path(path_) / name, std::ios::binary);
  out << bytes;
}

}  // namespace testing_support
