/*
 * Turns charges into fixed-width text and composes the wording around the cost table. InDollars
 * picks between the two pictures, each of which rounds for itself and then pads on the left.
 */
#include "rates/cost_table.h"

#include <cmath>
#include <cstdio>

#include "platform/codepage.h"
#include "platform/text.h"
#include "rates/dates.h"

namespace rates {

// The limit lies where cents would round up to 100.0: 0.9995 is shown as $1.00, while 0.999 stays
// 99.9 cents.
bool InDollars(float cost) { return cost > 0.999f; }

std::string DollarPicture(float cost) {
  char digits[48];
  // Rounding before printing sends halves away from zero, so 1.125 gives 1.13 whatever the library
  // does with ties.
  std::snprintf(digits, sizeof digits, "%.2f", std::round(static_cast<double>(cost) * 100.0) / 100.0);
  std::string text = std::string("$") + digits;
  // Amounts with more than five digits before the point do not fit; they are shown whole.
  if (text.size() < 9) text.insert(0, 9 - text.size(), ' ');
  return text;
}

std::string CentsPicture(float cost) {
  char digits[48];
  std::snprintf(digits, sizeof digits, "%.1f", std::round(static_cast<double>(cost) * 1000.0) / 10.0);
  std::string text = digits;
  // The size test also keeps the unsigned subtraction from wrapping when the text is already
  // wider.
  if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
  return text;
}

std::string CostText(float cost) {
  if (InDollars(cost)) return DollarPicture(cost) + "   ";
  return std::string(7, ' ') + CentsPicture(cost) + " " + platform::kCentSign;
}

HeadingSentence BuildHeadingSentence(const std::string& carrierName, float firstRate) {
  bool local = carrierName == kLocalCarrier;
  HeadingSentence h;
  h.first = "The approximate " + carrierName + " direct dial ";
  if (local) h.first += "MEASURED RATE ";
  h.first += "charges ";
  // The fixed words take 37 characters, so a carrier name over 23 breaks the line; the local one
  // does too, with its extra words.
  h.broken = h.first.size() > 60;
  h.rest = "for this ";
  if (local) {
    // A rate such as 5 matches no branch and gets no zone word, leaving "for this call are:".
    if (firstRate == 4) {
      h.rest += "ZONE 1 ";
    } else if (firstRate == 8) {
      h.rest += "ZONE 2 ";
    } else if (firstRate == 10) {
      h.rest += "ZONE 3 ";
    } else if (firstRate > 10) {
      h.rest += "TOLL ";
    }
  }
  h.rest += "call are:";
  return h;
}

std::string SampleLabel(float minutes) {
  return "Sample" + FormatDuration(minutes * 60.0f) + " call:";
}

std::string BareNumberText(float value) {
  std::string text = platform::NumberText(value);
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

}  // namespace rates
