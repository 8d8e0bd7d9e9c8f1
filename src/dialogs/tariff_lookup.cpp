/*
 * Puts the rate and period readers behind the screen: both get a ProgressBar, and a failed lookup
 * becomes an empty optional. Missing rates are reported to the user here, a missing period text is
 * left to the caller.
 */
#include "dialogs/tariff_lookup.h"

#include "dialogs/not_available.h"
#include "dialogs/progress_bar.h"
#include "ui/message.h"
#include "ui/status_line.h"

namespace dialogs {

std::optional<rates::RowRates> LookupRates(ui::Kit& kit, const std::string& fileName, const std::string& serviceName,
                                           const std::string& rowKey, float rowValue, refdata::LookupStats* stats) {
  ui::ShowMessage(kit, "Looking up rate data... ", ui::MessageMode::kShow);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  std::optional<rates::RowRates> found =
      rates::FindRates(fileName, serviceName, rowKey, rowValue, stats, ProgressBar(kit));
  // A row that was found but is not usable ends in the same message as a missing one.
  if (found && rates::RowRatesUsable(*found)) return found;
  ShowNotAvailable(kit);
  return std::nullopt;
}

std::optional<rates::RatePeriods> LoadPeriodText(ui::Kit& kit, const std::string& periodKey,
                                                 rates::RatePeriods& periods, refdata::LookupStats* stats) {
  const rates::PeriodLines lines = rates::FindPeriodText(periodKey, rates::kPeriodFile, stats, ProgressBar(kit));
  // The lines go into the caller's own periods; the result is a copy of them.
  if (!rates::PutPeriodLines(lines, periods)) return std::nullopt;
  return periods;
}

}  // namespace dialogs
