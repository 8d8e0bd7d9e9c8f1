#pragma once
// The progress bar on row 25 as the Progress of a pure reader, for the interactive forms.
#include "refdata/lookup.h"
#include "ui/kit.h"
#include "ui/status_line.h"

namespace dialogs {

inline refdata::Progress ProgressBar(ui::Kit& kit) {
  return refdata::Progress{[&kit](float f) { ui::ShowProgress(kit, ui::ProgressStep::Set(f)); },
                  [&kit](float f) { ui::ShowProgress(kit, ui::ProgressStep::Grow(f)); }};
}

}  // namespace dialogs
