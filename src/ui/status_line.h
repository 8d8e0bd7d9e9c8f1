#pragma once
// Row 25, which no frame covers: the progress bar and the status line.
#include <string_view>

#include "ui/kit.h"

namespace ui {

// What ShowProgress does with the bar.
class ProgressStep {
 public:
  // The bar stands at `fraction` (at most 1); 0 draws the empty bar of light shade.
  static ProgressStep Set(float fraction) { return {Kind::kSet, fraction}; }
  // The bar grows by `amount` from where it stands, up to full.
  static ProgressStep Grow(float amount) { return {Kind::kGrow, amount}; }
  // The row is blanked.
  static ProgressStep Remove() { return {Kind::kRemove, 0}; }

  enum class Kind { kSet, kGrow, kRemove };
  Kind kind() const { return kind_; }
  float amount() const { return amount_; }

 private:
  ProgressStep(Kind kind, float amount) : kind_(kind), amount_(amount) {}
  Kind kind_;
  float amount_;
};

// Draws only the first cells: the rest of the row keeps the shade, or the blocks of an
// earlier, longer bar.
void ShowProgress(Kit& kit, ProgressStep step);
// The first 80 characters of the text, blank-filled to 80.
void ShowStatusLine(Kit& kit, std::string_view text);

}  // namespace ui
