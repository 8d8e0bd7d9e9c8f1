// FASTTELO.BIN on any bytes: at most the first 25 whole records are offered, each name and
// entry as stored (the fifth one, when it says what the positions were counted against, as
// it is written again); deleting the first offered one keeps the others in order and drops
// whatever lay beyond them.
#include <algorithm>
#include <cstdint>
#include <optional>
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
    // A blank entry is no answer, and neither is one that is no whole number (never written
    // here); plain digits are always one, and an answer is the number its entry holds.
    const display::StoredLookup lookup = fastlookup::FastEntries(bytes, static_cast<int>(k));
    auto entry = [&](int i) { return bytes.substr(k * 80 + 30 + i * 10, 10); };
    auto given = [&](int i) { return !platform::TrimBlanks(entry(i)).empty(); };
    auto checkAnswer = [&](const std::optional<display::AnswerValue>& answer, int i) {
      const std::string digits(platform::TrimBlanks(entry(i)));
      if (!given(i)) FUZZ_CHECK(!answer.has_value());
      if (answer) FUZZ_CHECK(static_cast<float>(*answer) == platform::NumericValue(entry(i)));
      if (!digits.empty() && digits.size() <= 6 && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        FUZZ_CHECK(answer.has_value() && *answer == std::stoll(digits));
      }
    };
    checkAnswer(lookup.choice, 0);
    for (int i = 1; i <= 3; ++i) checkAnswer(lookup.answers[static_cast<std::size_t>(i - 1)], i);
    // A fifth entry that begins with L or N says what the positions were counted against,
    // and one that can be read is written back as it stands; any other is a fourth answer.
    const std::string fifth = bytes.substr(k * 80 + 70, 10);
    const bool counted = fifth[0] == 'L' || fifth[0] == 'N';
    FUZZ_CHECK(lookup.countedAgainst.has_value() == counted);
    if (counted) {
      FUZZ_CHECK(!lookup.answers[3].has_value());
    } else {
      checkAnswer(lookup.answers[3], 4);
    }
    if (counted && lookup.countedAgainst->readable) {
      FUZZ_CHECK(fastlookup::FastRecord(names[k], lookup).substr(70) == fifth);
      FUZZ_CHECK(lookup.countedAgainst->available <= 0x1FFF && lookup.countedAgainst->key.size() <= 5);
    }
  }

  // A: the first sequence; nothing is offered in an empty file, and ESC leaves the menu.
  fuzzing::TestConsole t(n > 0 ? "a" : "\x1b");
  fastlookup::FastDelete(t.kit);
  const std::string after = platform::ReadWholeFile(fastlookup::kFastFile);
  FUZZ_CHECK(after == (n > 0 ? bytes.substr(80, (n - 1) * 80) : bytes));
  return 0;
}
