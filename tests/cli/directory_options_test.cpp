// telo --import-directory while another copy of the program holds the directory.
#include "cli/directory_options.h"

#include <gtest/gtest.h>

#include "cli/command_line_fixture.h"
#include "cli/command_line.h"
#include "platform/file_lock.h"

namespace {

// The refusal is one sentence with what stays as it was, its own full stop taken off.
TEST_F(CommandLineTest, ADirectoryInUseIsOneSentence) {
  dir.Write("a.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane;;;\r\nTEL:619-555-0100\r\nEND:VCARD\r\n");
  const std::optional<platform::FileLock> held = platform::FileLock::TryLock("TELODIR3.BIN");
  ASSERT_TRUE(held);
  EXPECT_EQ(Run({"--import-directory", "a.vcf"}), cli::kQueryFailed);
  EXPECT_EQ(err.str(),
            "telo: The TELO directory is in use by another copy of TELO. Please try again later; TELODIR3.BIN is left "
            "as it was\n");
}

}  // namespace
