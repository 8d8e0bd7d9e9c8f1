/*
 * Puts messages and a progress bar around the local tariff searches. Each function runs one pure
 * search, shows a message for certain misses and returns an empty optional when it has no answer.
 * The three build on each other: the codes of a prefix pair select the first-minute charge, and
 * that charge selects the additional-minute one.
 */
#include "refdata/local_exchange_lookup.h"

#include <string>

#include "platform/text.h"
#include "refdata/not_available.h"
#include "refdata/progress_bar.h"
#include "ui/message.h"

namespace refdata {
namespace {

std::string PrefixSentence(float prefix) {
  return "Prefix " + platform::NumberText(prefix) + " is not available in the" +
         "|TELO(tm) database at this time";
}

}  // namespace

std::optional<PrefixPair> LookupPrefixPair(ui::Kit& kit, float fromPrefix, float toPrefix, LookupStats* stats) {
  const PrefixSearch search = FindPrefixPair(fromPrefix, toPrefix, kPrefixFile, stats, ProgressBar(kit));
  // A file that runs out before prefix 999 gives no message here, only an empty result.
  if (search.endRecord) {
    std::string message;
    if (!search.from) message = PrefixSentence(fromPrefix) + ".";
    // Equal prefixes are reported once, by the sentence above.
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
                                        LookupStats* stats) {
  std::optional<float> charge = FindExchangeRate(fromCode, toCode, kMatrixFile, stats, ProgressBar(kit));
  if (!charge) ShowNotAvailable(kit);
  return charge;
}

std::optional<LocalTariff> LookupLocalTariff(ui::Kit& kit, std::string_view sectionName, float firstMinuteCharge,
                                             LookupStats* stats) {
  std::optional<LocalTariff> tariff =
      FindLocalTariff(sectionName, firstMinuteCharge, kLocalRatesFile, stats, ProgressBar(kit));
  // A missing section returns without a message from here; a section that lacks the charge shows
  // one.
  if (!tariff) return std::nullopt;
  if (!tariff->additionalCharge) {
    ShowNotAvailable(kit);
    return std::nullopt;
  }
  return tariff;
}

}  // namespace refdata
