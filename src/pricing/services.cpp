#include "pricing/services.h"

#include "rates/quote.h"
#include "rates/rate_display.h"
#include "rates/tariff_lookup.h"
#include "refdata/not_available.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/input.h"
#include "ui/status_line.h"

namespace pricing {

void GatherServices(ui::Kit& kit, const std::string& message, const std::string& file, int localFlag,
                    ServiceList& list, bool keepCount) {
  ui::ShowMessage(kit, message, ui::MessageMode::kShow);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  const int count = keepCount && list.servicesInFile > 0 ? list.servicesInFile : ServiceCount(file);
  list = OfferedServices(file, count, localFlag == 1);
  list.builtFor = localFlag;
  // The bar reaches i / N after index record i: full once the index has been read.
  if (count > 0) ui::ShowProgress(kit, ui::ProgressStep::Set(1));
}

std::optional<rates::RateRequest> ServiceRequest(ui::Kit& kit, const ServiceHeader& header, const std::string& rateFile,
                                                 const std::string& rowKey, float miles,
                                                 const std::string& periodKey, rates::RatePeriods& periods) {
  const std::optional<rates::RowRates> found = rates::LookupRates(kit, rateFile, header.name, rowKey, miles);
  if (!found) return std::nullopt;
  if (!rates::LoadPeriodText(kit, periodKey, periods)) return std::nullopt;
  rates::RateRequest request = TariffRequest(header, *found, periods);
  if (rates::TariffDamaged(request)) {
    refdata::ShowNotAvailable(kit);
    return std::nullopt;
  }
  return request;
}

rates::RateRequest TariffRequest(const ServiceHeader& header, const rates::RowRates& found,
                                 const rates::RatePeriods& periods) {
  rates::RateRequest r;
  r.carrierName = header.name;
  r.periods = periods;
  r.firstPeriodSeconds = header.firstSeconds;
  r.additionalPeriodSeconds = header.additionalSeconds;
  // Hundredths of a cent to cents per minute.
  for (std::size_t k = 0; k < r.periods.size(); ++k) {
    r.periods[k].first = found[k].first / 100;
    r.periods[k].additional = found[k].additional / 100;
  }
  r.effectiveDate = header.effectiveDate;
  r.noteLine = header.note;
  return r;
}

void ApplyEnds(rates::RateRequest& request, const CallEnds& ends) {
  request.fromLine = ends.fromLine;
  request.toLine = ends.toLine;
  request.zoneOffsetHours = ends.zoneOffsetHours;
}

void RunServiceLoop(ui::Kit& kit, rates::AnswerSource& source,
                    const ServiceList& list, const FrontEnd& frontEnd, rates::RatesSession& session) {
  const bool playback = source.Playback();
  const float lastChoice = static_cast<float>(list.ListedCount() - 1);
  for (;;) {
    std::optional<float> choice = source.Answer(
        1,
        [&]() -> std::optional<float> {
          const int c = ui::RunMenu(kit, frontEnd.menuTitle, list.names, list.ListedCount());
          if (c < 0) return std::nullopt;
          return static_cast<float>(c);
        },
        [&](float c) { return WholeNumberIn(c, 0, lastChoice); });
    if (!choice) {
      // A recorded choice that the current list does not hold.
      if (playback) refdata::ShowNotAvailable(kit);
      return;
    }
    const std::size_t index = static_cast<std::size_t>(*choice);
    std::optional<ServiceHeader> header = frontEnd.header(list.records[index], list.names[index]);
    if (!header) {
      refdata::ShowNotAvailable(kit);
      if (playback) return;
      continue;
    }
    for (;;) {
      std::optional<float> record =
          source.Answer(2, [&] { return frontEnd.askPlace(*header); }, frontEnd.placeExists);
      if (!record) {
        if (playback) {
          refdata::ShowNotAvailable(kit);
          return;
        }
        break;  // an empty answer: the services menu again
      }
      std::optional<rates::RateRequest> request = frontEnd.price(*header, static_cast<std::int64_t>(*record));
      if (request) rates::RateDisplay(kit, *request, session);
      // The recorded answers would only fail again: playback ends after one pass.
      if (playback) return;
    }
  }
}

}  // namespace pricing
