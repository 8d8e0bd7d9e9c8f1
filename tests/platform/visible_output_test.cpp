#include "platform/visible_output.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

std::string Shown(const std::string& text) {
  std::ostringstream to;
  {
    VisibleOutput visible(*to.rdbuf());
    std::ostream out(&visible);
    out << text;
  }
  return to.str();
}

TEST(VisibleOutput, ControlCharactersGoOutAsEscapes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\x1b]0;PWNED\x07\x1b[2J", "\\x1b]0;PWNED\\x07\\x1b[2J"},  // title, bell, clear
      {"303\x1b[31m", "303\\x1b[31m"},
      {"a\tb\nc\r\n", "a\tb\nc\r\n"},            // tabs and line ends stay
      {"over\rwrite", "over\\x0dwrite"},          // a CR alone could hide what came before
      {"end\r", "end\\x0d"},                      // held to the end, then shown
      {"del\x7f nul", std::string("del\\x7f nul")},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},         // CSI as a C1 control in UTF-8
      {"\xc2\xa2 ok \xc3\xa9", "\xc2\xa2 ok \xc3\xa9"},  // the cent sign and other text stay
      {"\xc2", "\xc2"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(Shown(text), shown) << text;
  // Cut anywhere, the same: a CR LF or a C1 control split between two writes.
  for (const auto& [text, shown] : cases) {
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      std::ostringstream to;
      {
        VisibleOutput visible(*to.rdbuf());
        std::ostream out(&visible);
        out << text.substr(0, cut) << std::flush << text.substr(cut);
      }
      EXPECT_EQ(to.str(), shown) << text << " cut at " << cut;
    }
  }
}

}  // namespace
}  // namespace platform
