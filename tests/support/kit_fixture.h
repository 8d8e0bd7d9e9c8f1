#pragma once
// A console on the test backend, for tests that drive the UI kit and read the screen back.
#include <gtest/gtest.h>

#include <string>

#include "platform/console/console.h"
#include "support/test_backend.h"
#include "ui/kit.h"

namespace testing_support {

class KitTest : public ::testing::Test {
 protected:
  platform::TestBackend backend;
  platform::Console console{backend};
  ui::Kit kit{console};

  std::string Row(int row) { return platform::RowText(console.screen(), row); }
  std::string At(int row, int column, int length) {
    return platform::TextAt(console.screen(), row, column, length);
  }
  // The row with trailing blanks removed.
  std::string Line(int row) {
    std::string r = Row(row);
    return r.erase(r.find_last_not_of(' ') + 1);
  }
};

// Makes a fresh temporary directory the current one for the life of the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace testing_support
