#pragma once
// A folder with the San Diego caller's setup in which a test runs command lines at
// 10:30 on Tuesday 22 December 2026; each test writes the reference files it needs.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "support/kit_fixture.h"
#include "support/reference_records.h"

class CommandLineTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  std::ostringstream out, err;
  platform::DateTime now{2026, 12, 22, 10, 30, 0, 10.5 * 3600};

  CommandLineTest() { dir.Write("TLSETUP.BIN", testing_support::SanDiegoSetup()); }

  // The exit status of `args` (nothing for a line that starts the full-screen program),
  // with `out` and `err` holding only what that line wrote.
  std::optional<int> RunLine(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    return cli::RunCommandLine(args, now, out, err);
  }
  int Run(const std::vector<std::string>& args) { return RunLine(args).value_or(-1); }
};
