#pragma once
// The printed rate information (F6): the same table as the screen, the period
// descriptions and a page of lines for notes, sent to the printer as one job.
#include <array>
#include <string>

#include "display/display_session.h"
#include "display/display_state.h"

namespace display {

struct PrintoutValues {
  float discountPercent = 0;
  float discountFactor = 1;
  std::array<float, 3> sampleMinutes = kDefaultSampleMinutes;
  std::string today;  // the long date of today
  std::string time;   // HH:MM, 24-hour
  // The called place's clock then and how far it is from the caller's, "13:30 (3 hours
  // later)"; "" when the clocks are alike.
  std::string timeThere;
};

// The whole job: lines ended by a line end, the last of them the form feed that ejects the page.
std::string RatePrintout(const rates::RateRequest& request, const PrintoutValues& values);

// Asks whether the paper is ready; on Y prints the rates.
void PrintRates(DisplayContext& display);

}  // namespace display
