#pragma once
// The data-entry form: labelled 30-character fields, values returned trimmed, in upper case.
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit.h"

namespace ui {

// Edits `values` (entries 0 to count-1; missing entries start empty) until ESC or RETURN
// on the last field.
void EditForm(Kit& kit, std::string_view title1, std::string_view title2, int count,
              const std::vector<std::string>& labels, std::vector<std::string>& values);

}  // namespace ui
