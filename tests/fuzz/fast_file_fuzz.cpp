// FASTTELO.BIN on any bytes: at most the first 25 whole records are offered, each name and
// entry as stored; deleting the first offered one keeps the others in order and drops
// whatever lay beyond them.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fastlookup/fast_lookup.h"
#include "fuzz/fuzz_support.h"
#include "platform/files.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EnterScratchFolder();
  const std::string bytes(fuzzing::AsText(data, size));
  fuzzing::WriteFile(fastlookup::kFastFile, bytes);
  const std::size_t n = std::min<std::size_t>(bytes.size() / 80, 25);

  const std::vector<std::string> names = fastlookup::FastNames(bytes);
  FUZZ_CHECK(names.size() == n);
  for (std::size_t k = 0; k < n; ++k) {
    FUZZ_CHECK(names[k] == bytes.substr(k * 80, 30));
    // A blank entry is no answer, any other is one.
    const rates::StoredLookup lookup = fastlookup::FastEntries(bytes, static_cast<int>(k));
    auto given = [&](int i) { return !platform::TrimBlanks(bytes.substr(k * 80 + 30 + i * 10, 10)).empty(); };
    FUZZ_CHECK(lookup.choice.has_value() == given(0));
    for (int i = 1; i <= 4; ++i) FUZZ_CHECK(lookup.answers[static_cast<std::size_t>(i - 1)].has_value() == given(i));
  }

  // A: the first sequence; nothing is offered in an empty file, and ESC leaves the menu.
  fuzzing::TestConsole t(n > 0 ? "a" : "\x1b");
  fastlookup::FastDelete(t.kit);
  const std::string after = platform::ReadWholeFile(fastlookup::kFastFile);
  FUZZ_CHECK(after == (n > 0 ? bytes.substr(80, (n - 1) * 80) : bytes));
  return 0;
}
