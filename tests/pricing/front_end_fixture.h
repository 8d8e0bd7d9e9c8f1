#pragma once
// What the tests of the long-distance and international front ends share: a temporary
// directory for their files, the answers and their source, the run-long service lists,
// and each rate display captured as F7 sees it.
#include <string>
#include <vector>

#include "pricing/services.h"
#include "platform/text.h"
#include "display/answer_source.h"
#include "rates/rate_request.h"
#include "refdata/setup_values.h"
#include "support/kit_fixture.h"

namespace pricing_testing {

class FrontEndTest : public testing_support::KitTest {
 protected:
  testing_support::TempDir dir;
  refdata::SetupValues setup{};
  display::AnswerSource answers;
  quotes::ServiceLists lists;
  display::RatesSession session;
  std::vector<platform::Screen> screens;  // each rate display as F7 saw it
  std::vector<display::StoredLookup> stored;

  FrontEndTest() {
    setup.city = "SAN DIEGO";
    setup.stateName = "CALIFORNIA";
    setup.timeZone = -8;
    setup.localExchange = true;
    answers.Choice([] { return std::optional<display::AnswerValue>(1); }, nullptr);  // the main menu's choice
    session.environment = {&answers, "1"};  // as the shell lends it for the lookup
    session.hooks.fastAdd = [this](ui::Kit&, const display::StoredLookup& s) {
      screens.push_back(console.screen());
      stored.push_back(s);
    };
  }
  // Plays back a stored lookup of this main-menu choice and these answers.
  void Play(display::AnswerValue choice, std::optional<display::AnswerValue> first = std::nullopt, std::optional<display::AnswerValue> second = std::nullopt) {
    answers.StartPlayback({choice, {first, second, std::nullopt, std::nullopt}});
  }
  // The answer kept at `position` (1-4).
  std::optional<display::AnswerValue> Answered(int position) const {
    return answers.Lookup().answers[static_cast<std::size_t>(position - 1)];
  }
  bool Shows(const std::string& text) {
    return platform::ScreenText(console.screen()).find(text) != std::string::npos;
  }
  // `length` cells of a row of the n-th display seen, or the whole row without its
  // trailing blanks.
  std::string Seen(std::size_t n, int row, int column, int length) {
    return platform::TextAt(screens.at(n), row, column, length);
  }
  std::string Seen(std::size_t n, int row) {
    std::string r = platform::RowText(screens.at(n), row);
    return r.erase(r.find_last_not_of(' ') + 1);
  }
};

}  // namespace pricing_testing
