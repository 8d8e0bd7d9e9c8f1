#pragma once
// What the tests of the long-distance and international front ends share: a temporary
// directory for their files, the answers and their source, the run-long service lists,
// and each rate display captured as F7 sees it.
#include <string>
#include <vector>

#include "pricing/services.h"
#include "platform/text.h"
#include "rates/answer_source.h"
#include "rates/rate_request.h"
#include "refdata/setup_values.h"
#include "support/kit_fixture.h"

namespace pricing_testing {

class FrontEndTest : public testing_support::KitTest {
 protected:
  testing_support::TempDir dir;
  refdata::SetupValues setup{};
  refdata::FastSequence fast{" 1", "", "", "", "", ""};
  refdata::PlaybackMode playback = rates::kPlaybackOff;
  rates::AnswerSource answers{fast, playback};
  quotes::ServiceLists lists;
  display::RatesSession session;
  std::vector<platform::Screen> screens;  // each rate display as F7 saw it
  std::vector<rates::FastSequence> stored;

  FrontEndTest() {
    setup.city = "SAN DIEGO";
    setup.stateName = "CALIFORNIA";
    setup.timeZone = -8;
    setup.localExchange = 1;
    session.environment = {&answers, "1"};  // as the shell lends it for the lookup
    session.hooks.fastAdd = [this](ui::Kit&, const rates::FastSequence& s) {
      screens.push_back(console.screen());
      stored.push_back(s);
    };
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
