#include <string>

#include "platform/files.h"
#include "platform/text.h"
#include "shell/setup.h"

namespace shell {
namespace {
constexpr int kRecordLength = 30;
constexpr int kRecords = 16;
}  // namespace

std::optional<SetupRecords> ReadSetupFile() {
  // A file that does not hold exactly 16 whole records is no setup at all; reading never
  // creates the file.
  if (platform::FileLength(kSetupFile) / kRecordLength != kRecords) return std::nullopt;
  platform::RandomFile file(kSetupFile, kRecordLength);
  SetupRecords records;
  for (int r = 1; r <= kRecords; ++r) records[static_cast<std::size_t>(r - 1)] = platform::TrimBlanks(file.Read(r));
  return records;
}

void WriteSetupFile(const SetupRecords& records) {
  std::string bytes;
  for (const std::string& value : records) {
    std::string record = value.substr(0, kRecordLength);
    record.resize(kRecordLength, ' ');
    bytes += record;
  }
  platform::ReplaceFile(kSetupFile, bytes);
}

}  // namespace shell
