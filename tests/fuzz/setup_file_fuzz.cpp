// TLSETUP.BIN on any bytes: the setup is read only from exactly 16 whole records; what is
// read gives a colour pair of 0-15, a modem port of "1", "2" or none and telephone parts
// of the right sizes; anything else opens the setup dialog (declined here); either way the
// file is left as it was.
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/files.h"
#include "shell/session.h"
#include "shell/setup.h"
#include "refdata/setup_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EnterScratchFolder();
  std::string_view file = fuzzing::AsText(data, size);
  fuzzing::WriteFile(refdata::kSetupFile, file);
  fuzzing::WriteFile("ABBREV.DAT", "2,CA,CALIFORNIA,NY,NEW YORK\r\n");

  const bool whole = size / 30 == 16;
  refdata::AbbreviationTable abbreviations;
  auto stored = refdata::ReadSetupFile(abbreviations);
  FUZZ_CHECK(!stored || whole);

  // ESC on the form and N to the question that follows decline the dialog.
  fuzzing::TestConsole t("\x1bN");
  shell::Session session;
  std::optional<shell::SetupOutcome> outcome;
  try {
    outcome = shell::RunSetup(t.kit, session);
  } catch (const platform::ScriptExhausted&) {
    FUZZ_CHECK(!stored);
  }
  const refdata::SetupValues& s = session.setup;
  if (stored) {
    FUZZ_CHECK(outcome == shell::SetupOutcome::kReady);
    FUZZ_CHECK(s.areaCode == stored->areaCode);
    FUZZ_CHECK(!t.backend.ScriptEmpty());  // no dialog
    FUZZ_CHECK(s.modemPort.empty() || s.modemPort == "1" || s.modemPort == "2");
    FUZZ_CHECK(s.foreground >= 0 && s.foreground <= 15 && s.background >= 0 && s.background <= 15);
    FUZZ_CHECK(s.prefix.empty() || s.prefix.size() == 3);
    FUZZ_CHECK(s.lineNumber.empty() || s.lineNumber.size() == 4);
  } else {
    FUZZ_CHECK(outcome == shell::SetupOutcome::kDeclined);
  }
  FUZZ_CHECK(platform::ReadWholeFile(refdata::kSetupFile) == file);
  return 0;
}
