/*
 * Finds the exchanges, rates and local tariffs behind typed prefixes and codes, and tells the user
 * when some of them are missing. A pair of prefixes goes through two sources in turn: the county
 * list, searched under the area codes, and then the prefix file, whose search starts from what the
 * list gave. The town menu settles a prefix that several area codes share by giving back the
 * chosen town's code.
 */
#include "dialogs/local_exchange_lookup.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "dialogs/not_available.h"
#include "dialogs/progress_bar.h"
#include "ui/menu.h"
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
  return LookupPrefixPair(kit, areaCode, fromPrefix, "", toPrefix, stats);
}

std::optional<refdata::PrefixPair> LookupPrefixPair(ui::Kit& kit, std::string_view fromArea, float fromPrefix,
                                                    std::string_view toArea, float toPrefix,
                                                    refdata::LookupStats* stats) {
  // Without a code of its own the called prefix is looked up under the caller's. The checks below
  // still get toArea itself, not this fallback.
  const std::string_view underArea = toArea.empty() ? fromArea : toArea;
  refdata::PrefixSearch known =
      refdata::FindCountyPrefixPair(fromArea, fromPrefix, toPrefix, refdata::kCountyPrefixFile, stats);
  // The first search looked for both prefixes under fromArea, so its `to` would be a town of the
  // wrong area code; `from` stays as found.
  if (underArea != fromArea)
    known.to = refdata::FindCountyPrefixPair(underArea, toPrefix, toPrefix, refdata::kCountyPrefixFile, stats).to;
  // A prefix typed with its code is that code's exchange or none; PFIX619.DAT, which keys
  // the prefix alone, must not give it another town of the same digits.
  const bool toPaired =
      !known.to && !refdata::PrefixAloneAnswers(toArea, refdata::CountyFileListed(refdata::kCountyPrefixFile));
  // When the called prefix must not be answered by its digits alone, fromPrefix is passed twice,
  // so the file is not searched for the other one.
  refdata::PrefixSearch search = refdata::FindPrefixPair(fromPrefix, toPaired ? fromPrefix : toPrefix,
                                                         refdata::kPrefixFile, stats, ProgressBar(kit),
                                                         std::move(known));
  if (toPaired) {
    // Whatever the search put here was found for fromPrefix, not for the called prefix.
    search.to.reset();
    search.endRecord = true;  // the county list has told: nothing to say about the end
  }
  if (search.endRecord) {
    std::string message;
    if (!search.from) message = PrefixSentence(fromPrefix) + ".";
    if (toPrefix != fromPrefix && !search.to) {
      // With 555 and 556 both missing, the text is a sentence for 555, a line break, and one for
      // 556 ending in "either". If 556 alone is missing, its sentence stands by itself.
      if (!search.from) message += "|";
      message += PrefixSentence(toPrefix);
      if (!search.from) message += " either";
      message += ".";
    }
    if (!message.empty()) ui::ShowMessage(kit, message, ui::MessageMode::kWaitKey);
  }
  return search.Pair();
}

std::optional<float> ChooseCountyTown(ui::Kit& kit, float prefix,
                                      const std::vector<refdata::CountyExchange>& towns) {
  std::vector<std::string> items;
  std::string title = platform::NumberText(prefix).substr(1) + ":";
  for (std::size_t k = 0; k < towns.size(); ++k) {
    items.push_back(towns[k].exchange.name + " (" + platform::NumberText(towns[k].areaCode).substr(1) + ")");
    // Three towns give "555: A (619), B (760) or C (858)", two give "555: A (619) or B (760)". The
    // substr(1) calls drop the blank that NumberText puts before a number.
    title += (k == 0 ? " " : k + 1 == towns.size() ? " or " : ", ") + items.back();
  }
  const int choice = ui::RunMenu(kit, title, items, static_cast<int>(items.size()));
  if (choice < 0 || choice >= static_cast<int>(towns.size())) return std::nullopt;
  return towns[static_cast<std::size_t>(choice)].areaCode;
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
  // No tariff at all is passed on silently, while one without an additional charge brings the
  // message. A tariff that is returned therefore has additionalCharge set.
  if (!tariff) return std::nullopt;
  if (!tariff->additionalCharge) {
    ShowNotAvailable(kit);
    return std::nullopt;
  }
  return tariff;
}

}  // namespace dialogs
