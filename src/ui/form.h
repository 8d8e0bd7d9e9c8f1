#pragma once
// The data-entry form: labelled 30-character fields, values returned trimmed, in upper case.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/kit.h"

namespace ui {

// Edits `values` (entries 0 to count-1; missing entries start empty) until ESC or RETURN
// on the last field.
void EditForm(Kit& kit, std::string_view title1, std::string_view title2, int count,
              const std::vector<std::string>& labels, std::vector<std::string>& values);

// A form of a few fields, each answer named where it is taken apart:
// `auto [to, from] = AskFields(kit, title1, title2, {"TO", "FROM"}, {"", prefix})`. The
// answers come in the order of the labels, each field starting from `start`.
template <std::size_t N>
std::array<std::string, N> AskFields(Kit& kit, std::string_view title1, std::string_view title2,
                                     const std::string (&labels)[N], const std::array<std::string, N>& start = {}) {
  std::vector<std::string> values(start.begin(), start.end());
  EditForm(kit, title1, title2, static_cast<int>(N), std::vector<std::string>(labels, labels + N), values);
  std::array<std::string, N> answers;
  for (std::size_t i = 0; i < N; ++i) answers[i] = std::move(values[i]);
  return answers;
}

// A form of one field: its answer.
std::string AskField(Kit& kit, std::string_view title1, std::string_view title2, const std::string& label,
                     const std::string& start = "");

}  // namespace ui
