#pragma once
// The texts of the cost table, shared by the screen, the call timing and the printout:
// the cost pictures, the heading sentence, the sample labels. The figures come from the
// price function (quote.h).
#include <cstddef>
#include <string>
#include <string_view>


namespace rates {

// The carrier name that marks the local measured-rate tariff.
inline constexpr std::string_view kLocalCarrier = "PACIFIC BELL OF SAN DIEGO";

// A cost above 0.999 dollars is written in dollars, any other in cents.
bool InDollars(float cost);
// The picture "$$####.##": rounded to cents, right-aligned in nine characters with the
// dollar sign just before the first digit.
std::string DollarPicture(float cost);
// cost x 100 rounded to one decimal, right-aligned in four characters ("##.#").
std::string CentsPicture(float cost);
// The screen's form of a charge: "    $1.50   " or "       12.5 " + cent sign.
std::string CostText(float cost);

// The heading sentence over the cost table, in two parts: the text up to and including
// "charges " and the rest. When the first part is longer than 60 characters it stands
// on a line of its own; otherwise both parts make one line.
struct HeadingSentence {
  std::string first;
  std::string rest;
  bool broken = false;
};
HeadingSentence BuildHeadingSentence(const std::string& carrierName, float firstRate);

// "Sample" + duration + " call:" for a sample of `minutes`.
std::string SampleLabel(float minutes);
// A sample row holds the label from column 3 up to a blank before the first cost (column
// 35), and each cost in a column of 15.
inline constexpr std::size_t kSampleLabelWidth = 31;
inline constexpr std::size_t kCostWidth = 15;

// The number text of a value without the blank that stands before a non-negative number.
std::string BareNumberText(float value);

}  // namespace rates
