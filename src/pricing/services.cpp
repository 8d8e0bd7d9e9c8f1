#include "pricing/services.h"

#include "rates/quote.h"
#include "display/rate_display.h"
#include "quotes/service_comparison.h"
#include "dialogs/tariff_lookup.h"
#include "dialogs/not_available.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/input.h"
#include "ui/status_line.h"

namespace pricing {

void GatherServices(ui::Kit& kit, const std::string& message, const std::string& file, bool localFlag,
                    quotes::ServiceList& list, bool keepCount) {
  ui::ShowMessage(kit, message, ui::MessageMode::kShow);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  const int count = keepCount && list.servicesInFile > 0 ? list.servicesInFile : quotes::ServiceCount(file);
  list = quotes::OfferedServices(file, count, localFlag);
  list.builtFor = localFlag;
  // The bar reaches i / N after index record i: full once the index has been read.
  if (count > 0) ui::ShowProgress(kit, ui::ProgressStep::Set(1));
}

std::optional<rates::RateRequest> ServiceRequest(ui::Kit& kit, const quotes::ServiceHeader& header,
                                                 const std::string& rateFile, const std::string& rowKey, float miles,
                                                 const std::string& periodKey, rates::RatePeriods& periods) {
  const std::optional<rates::RowRates> found = dialogs::LookupRates(kit, rateFile, header.name, rowKey, miles);
  if (!found) return std::nullopt;
  if (!dialogs::LoadPeriodText(kit, periodKey, periods)) return std::nullopt;
  rates::RateRequest request = quotes::TariffRequest(header, *found, periods);
  if (rates::TariffDamaged(request)) {
    dialogs::ShowNotAvailable(kit);
    return std::nullopt;
  }
  return request;
}

namespace {

// The place of answer 2, and its check kept as answer 3 where the front end has one; in
// playback the record of the stored check when the stored record no longer holds it.
std::optional<display::AnswerValue> PlaceAnswer(display::AnswerSource& source, const quotes::ServiceHeader& header,
                                                const FrontEnd& frontEnd) {
  const bool checked = static_cast<bool>(frontEnd.placeCheck);
  std::optional<display::AnswerValue> record = source.Answer(
      2, [&] { return frontEnd.askPlace(header); },
      checked ? display::AnswerSource::Exists{} : frontEnd.placeExists);
  if (!record || !checked) return record;
  const std::optional<display::AnswerValue> check = source.Answer(3, [&] { return frontEnd.placeCheck(*record); });
  if (!source.Playback()) return record;
  if (!check) return frontEnd.placeExists(*record) ? record : std::nullopt;
  if (frontEnd.placeExists(*record) && frontEnd.placeCheck(*record) == check) return record;
  return frontEnd.placeOfCheck(*check);
}

}  // namespace

void RunServiceLoop(ui::Kit& kit, display::AnswerSource& source,
                    const quotes::ServiceList& list, const FrontEnd& frontEnd, display::RatesSession& session) {
  const bool playback = source.Playback();
  // A stored choice is recognised by its service's name, not by where it stands in a list
  // that another setup may offer shorter.
  std::vector<std::string> keys;
  for (const std::string& name : list.names) keys.push_back(display::ServiceKey(name));
  for (;;) {
    std::optional<display::AnswerValue> choice = source.Pick(
        1,
        [&]() -> std::optional<display::AnswerValue> {
          const int c = ui::RunMenu(kit, frontEnd.menuTitle, list.names, list.ListedCount());
          if (c < 0) return std::nullopt;
          return c;
        },
        keys);
    if (!choice) {
      if (playback && source.Lookup().countedAgainst) {
        dialogs::ShowStoredForAnotherSetup(kit, source.PlaybackName());
      } else if (playback) {
        dialogs::ShowNotAvailable(kit);  // a recorded choice that the current list does not hold
      }
      return;
    }
    const std::size_t index = static_cast<std::size_t>(*choice);
    std::optional<quotes::ServiceHeader> header = frontEnd.header(list.records[index], list.names[index]);
    if (!header) {
      dialogs::ShowNotAvailable(kit);
      if (playback) return;
      continue;
    }
    for (;;) {
      std::optional<display::AnswerValue> record = PlaceAnswer(source, *header, frontEnd);
      if (!record) {
        if (playback) {
          dialogs::ShowNotAvailable(kit);
          return;
        }
        break;  // an empty answer: the services menu again
      }
      std::optional<rates::RateRequest> request = frontEnd.price(*header, *record);
      if (request) display::RateDisplay(kit, *request, session);
      // The recorded answers would only fail again: playback ends after one pass.
      if (playback) return;
    }
  }
}

}  // namespace pricing
