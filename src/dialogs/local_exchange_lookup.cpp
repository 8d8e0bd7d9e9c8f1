#include "dialogs/local_exchange_lookup.h"

#include <string>

#include "platform/text.h"
#include "dialogs/not_available.h"
#include "dialogs/progress_bar.h"
#include "ui/message.h"

namespace dialogs {
namespace {

std::string PrefixSentence(float prefix) {
  return "Prefix " + platform::NumberText(prefix) + " is not available in the" +
         "|TELO(tm) database at this time";
}

}  // namespace

std::optional<refdata::PrefixPair> LookupPrefixPair(ui::Kit& kit, std::string_view areaCode, float fromPrefix,
                                                    float toPrefix, refdata::LookupStats* stats) {
  const refdata::PrefixSearch search = refdata::FindPrefixPair(
      fromPrefix, toPrefix, refdata::kPrefixFile, stats, ProgressBar(kit),
      refdata::FindCountyPrefixPair(areaCode, fromPrefix, toPrefix, refdata::kCountyPrefixFile, stats));
  if (search.endRecord) {
    std::string message;
    if (!search.from) message = PrefixSentence(fromPrefix) + ".";
    if (toPrefix != fromPrefix && !search.to) {
      if (!search.from) message += "|";
      message += PrefixSentence(toPrefix);
      if (!search.from) message += " either";
      message += ".";
    }
    if (!message.empty()) ui::ShowMessage(kit, message, ui::MessageMode::kWaitKey);
  }
  return search.Pair();
}

std::optional<float> LookupExchangeRate(ui::Kit& kit, std::string_view fromCode, std::string_view toCode,
                                        refdata::LookupStats* stats) {
  std::optional<float> charge =
      refdata::FindExchangeRate(fromCode, toCode, refdata::kMatrixFile, stats, ProgressBar(kit));
  if (!charge) ShowNotAvailable(kit);
  return charge;
}

std::optional<refdata::LocalTariff> LookupLocalTariff(ui::Kit& kit, std::string_view sectionName,
                                                      float firstMinuteCharge, refdata::LookupStats* stats) {
  std::optional<refdata::LocalTariff> tariff =
      refdata::FindLocalTariff(sectionName, firstMinuteCharge, refdata::kLocalRatesFile, stats, ProgressBar(kit));
  if (!tariff) return std::nullopt;
  if (!tariff->additionalCharge) {
    ShowNotAvailable(kit);
    return std::nullopt;
  }
  return tariff;
}

}  // namespace dialogs
