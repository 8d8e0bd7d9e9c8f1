// HELP.DAT on any bytes: the topic list holds at most 105 names, none spanning a line, and
// showing any topic ends (at its pages, its key waits or a failure for the fatal-error
// screen) and keeps the list it gathered.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/failure.h"
#include "platform/console/keys.h"
#include "utilities/help_topics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EnterScratchFolder();
  fuzzing::Input in(data, size);
  // The topic to choose (a letter, maybe past the menu), then the file.
  const std::string letter(1, static_cast<char>('A' + in.Byte() % 26));
  const std::string_view file = in.Rest();
  fuzzing::WriteFile("HELP.DAT", file);

  std::vector<std::string> names;
  try {
    names = utilities::ReadHelpTopics("HELP.DAT");
  } catch (const platform::RuntimeFailure&) {
    return 0;
  }
  FUZZ_CHECK(names.size() <= utilities::kMaxHelpTopics);
  for (const std::string& name : names) FUZZ_CHECK(name.find('\n') == std::string::npos);

  // The topic, a key for every page wait, then ESC out of the menu.
  fuzzing::TestConsole t(letter + std::string(40, 'x') + platform::kEsc);
  utilities::HelpTopics topics;
  try {
    utilities::ShowHelpTopics(t.kit, topics);
  } catch (const platform::ScriptExhausted&) {
  } catch (const platform::RuntimeFailure&) {
  }
  FUZZ_CHECK(topics.names == names);
  return 0;
}
