// The command line on any arguments (one per line of the input), in a folder with a setup,
// HOUR.DAT and a call log: it ends with a status of its table or starts the full screen,
// never throws, and nothing it prints holds a control character but line ends and tabs,
// whatever the arguments and the files it reads hold.
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "fuzz/fuzz_support.h"
#include "support/reference_records.h"

namespace {

// As a terminal takes it: line ends (LF, CR LF) and tabs, no other control character.
bool Shown(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) return false;
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[i + 1]) <= 0x9F)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 2048) return 0;
  fuzzing::EnterScratchFolder();
  static const bool prepared = [] {
    fuzzing::WriteFile("TLSETUP.BIN", testing_support::SanDiegoSetup());
    fuzzing::WriteFile("HOUR.DAT", "** DAY,NIGHT\nLDR,\"8 AM to 5 PM, Monday through Friday\",other times\n** END\n");
    fuzzing::WriteFile("log.csv", "number,start,minutes\n303\x1b[31m555,2026-12-22 10:00,1\n\x1b]0;T\x07,x,1\n");
    return true;
  }();
  (void)prepared;
  std::vector<std::string> args;
  const std::string_view text = fuzzing::AsText(data, size);
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    args.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  for (const std::string& a : args) {
    // Standard input would wait for the terminal; a path could write outside the scratch
    // folder (the run may be root's).
    if (a == "-" || a.find('/') != std::string::npos) return 0;
  }
  std::ostringstream out, err;
  const platform::DateTime now{2026, 12, 22, 10, 30, 0, 10.5 * 3600};
  const std::optional<int> status = cli::RunCommandLine(args, now, out, err, false);
  FUZZ_CHECK(!status || (*status >= cli::kQueryDone && *status <= cli::kQueryRowsRefused));
  FUZZ_CHECK(Shown(out.str()) && Shown(err.str()));
  return 0;
}
