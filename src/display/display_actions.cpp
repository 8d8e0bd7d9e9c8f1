/*
 * Carries out three key actions of the rate display, each taking over the screen and leaving the
 * redraw to its caller. The discount goes into the state of this one display, while the sample
 * lengths go into the session and so hold for later displays as well. Input out of range is never
 * kept: it is replaced by a default before the function returns.
 */
#include "display/display_actions.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/text.h"
#include "rates/cost_table.h"
#include "rates/quote.h"
#include "ui/form.h"
#include "ui/message.h"
#include "ui/drawing.h"

namespace display {

void EditDiscount(DisplayContext& display) {
  DisplayState& state = display.state;
  const float d = platform::NumericValue(ui::AskField(display.kit, "Discount Rate Screen",
                                                     "Specify the discount rate you desire to display",
                                                     "The discount rate (in percent)",
                                                     rates::BareNumberText(state.discountPercent)));
  // Percent and factor change together to stay in step: 15 gives 0.85. At 100 the factor would be
  // 0, so 100 resets the discount, as does a value that is not a number, since it fails both
  // comparisons.
  if (d >= 0 && d < 100) {
    state.discountPercent = d;
    state.discountFactor = (100 - d) / 100;
  } else {
    state.discountPercent = 0;
    state.discountFactor = 1;
  }
}

void EditSampleTimes(DisplayContext& display) {
  auto& minutes = display.session.sampleMinutes;
  std::vector<std::string> labels;
  std::vector<std::string> values;
  for (int s = 0; s < 3; ++s) {
    labels.push_back("Sample call" + platform::NumberText(static_cast<float>(s + 1)));
    values.push_back(rates::BareNumberText(minutes[s]));
  }
  ui::EditForm(display.kit, "Change Sample Call Times",
               "Specify the sample call times you desire to display (in minutes)", 3, labels, values);
  bool invalid = false;
  for (std::size_t s = 0; s < 3; ++s) {
    // In seconds, 0.02 minutes is 1.2 and passes, while 0.01 is 0.6 and falls back to the default
    // for its place.
    float v = platform::NumericValue(s < values.size() ? values[s] : "");
    // At least a second, and a label that ends before the costs: 1E-30 minutes or
    // 9,999,999 minutes would garble the row.
    if (v * 60.0f >= 1 && std::isfinite(v * 60.0f) && rates::SampleLabel(v).size() <= rates::kSampleLabelWidth) {
      minutes[s] = v;
    } else {
      minutes[s] = kDefaultSampleMinutes[s];
      invalid = true;
    }
  }
  // Nor a cost wider than its column, at any rate period of this display.
  const rates::Quote quote =
      rates::PriceService(display.request, rates::SampleQuery(minutes, display.state.discountFactor));
  // This pass needs the lengths already repaired above, as they are what was priced. One cost too
  // wide in a single period resets that length for all periods.
  for (const rates::PeriodQuote& p : quote.periods) {
    for (std::size_t s = 0; s < 3; ++s) {
      if (rates::CostText(p.samples[s]).size() > rates::kCostWidth) {
        minutes[s] = kDefaultSampleMinutes[s];
        invalid = true;
      }
    }
  }
  if (invalid) ui::ShowMessage(display.kit, "One or more times were invalid,|and were set to default values.", ui::MessageMode::kWaitKey);
}

void RunDisplayShell(DisplayContext& display) {
  ui::Kit& kit = display.kit;
  // The notice has to be complete before the shell takes the terminal. It fills rows 1 to 6, and
  // the cursor is set below it on row 8.
  kit.console.Clear();
  ui::DrawBox(kit, 1, 1, 6, 80, "");
  // The shells of this system know "exit" in lower case only.
  kit.console.WriteAt(2, 3, "Type exit to return to the TELO(tm) program.");
  kit.console.WriteAt(3, 3, "Do not adjust the system calendar or clock.");
  kit.console.WriteAt(4, 3, "If you change directories, you must change back to this directory,");
  kit.console.WriteAt(5, 3, "before typing exit to return to TELO(tm).");
  kit.console.Locate(8, 1);
  kit.console.RunCommandShell(8);
}

}  // namespace display
