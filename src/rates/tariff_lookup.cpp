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
  if (rates && (*rates)[0] > 0) return rates;
  refdata::ShowNotAvailable(kit);
  return std::nullopt;
}

std::optional<PeriodText> LoadPeriodText(ui::Kit& kit, const std::string& periodKey, PeriodText& periodText,
                                         refdata::LookupStats* stats) {
  const PeriodLines lines = FindPeriodText(periodKey, kPeriodFile, stats, refdata::ProgressBar(kit));
  if (lines.names) std::copy(lines.names->begin(), lines.names->end(), periodText.begin());
  if (!lines.descriptions) return std::nullopt;
  std::copy(lines.descriptions->begin(), lines.descriptions->end(), periodText.begin() + 3);
  return periodText;
}

}  // namespace rates
