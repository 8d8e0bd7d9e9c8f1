/*
 * Runs the tariff searches for the screens: each function hands the kit's progress bar to a search
 * and turns an unusable result into nothing.
 */
#include "rates/tariff_lookup.h"

#include <algorithm>

#include "refdata/not_available.h"
#include "refdata/progress_bar.h"
#include "ui/message.h"
#include "ui/status_line.h"

namespace rates {

std::optional<RowRates> LookupRates(ui::Kit& kit, const std::string& fileName, const std::string& serviceName,
                                    const std::string& rowKey, float rowValue, refdata::LookupStats* stats) {
  ui::ShowMessage(kit, "Looking up rate data... ", ui::MessageMode::kShow);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  std::optional<RowRates> rates = FindRates(fileName, serviceName, rowKey, rowValue, stats, refdata::ProgressBar(kit));
  // A row found with unusable rates ends like a missing one: the not-available notice and no
  // result.
  if (rates && RowRatesUsable(*rates)) return rates;
  refdata::ShowNotAvailable(kit);
  return std::nullopt;
}

std::optional<RatePeriods> LoadPeriodText(ui::Kit& kit, const std::string& periodKey, RatePeriods& periods,
                                          refdata::LookupStats* stats) {
  const PeriodLines lines = FindPeriodText(periodKey, kPeriodFile, stats, refdata::ProgressBar(kit));
  // The caller gets a copy of `periods`, and only when PutPeriodLines accepts the lines.
  if (!PutPeriodLines(lines, periods)) return std::nullopt;
  return periods;
}

}  // namespace rates
