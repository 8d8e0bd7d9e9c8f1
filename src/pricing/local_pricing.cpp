#include "pricing/local_pricing.h"

#include <optional>
#include <vector>

#include "platform/text.h"
#include "quotes/local_call.h"
#include "rates/cost_table.h"
#include "rates/quote.h"
#include "display/rate_display.h"
#include "dialogs/tariff_lookup.h"
#include "dialogs/local_exchange_lookup.h"
#include "dialogs/not_available.h"
#include "refdata/phone_number.h"
#include "ui/form.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/status_line.h"

namespace pricing {
namespace {

const std::string kCarrier(rates::kLocalCarrier);

// A prefix with the area code it was typed with or chosen under (0: the caller's own).
struct Dialled {
  float area = 0;
  float prefix = 0;

  // As one recorded answer: the code's digits before the prefix's (760435), so that a stored
  // lookup keeps the town in the field where a bare prefix stands.
  display::AnswerValue Answer() const {
    return static_cast<display::AnswerValue>(area) * 1000 + static_cast<display::AnswerValue>(prefix);
  }
  static Dialled Of(display::AnswerValue answer) {
    if (answer < 1000) return {0, static_cast<float>(answer)};
    return {static_cast<float>(answer / 1000), static_cast<float>(answer % 1000)};
  }
};

struct Prefixes {
  Dialled from, to;
};

bool PrefixInRange(float prefix) { return prefix >= 200 && prefix <= 999; }

// A bare prefix that is more than one town of the county is asked about by a menu of the
// towns, except the caller's own prefix, which the caller's own code decides. False when
// the user left the menu.
bool ChooseTown(ui::Kit& kit, const refdata::SetupValues& setup, Dialled& d) {
  if (d.area != 0) return true;
  if (d.prefix == platform::NumericValue(setup.prefix) && refdata::CountyAreaCode(setup.areaCode.Text())) return true;
  const std::vector<refdata::CountyExchange> towns = refdata::FindCountyTowns(d.prefix);
  if (towns.size() < 2) return true;
  const std::optional<float> area = dialogs::ChooseCountyTown(kit, d.prefix, towns);
  if (!area) return false;
  d.area = *area;
  return true;
}

// The form; nothing when TO is left empty. An answer without a prefix part counts as 0
// and, like any prefix out of range, rings the bell and asks again from a fresh form, as
// does leaving the menu of a prefix's towns.
std::optional<Prefixes> AskPrefixes(ui::Kit& kit, const refdata::SetupValues& setup) {
  for (;;) {
    const auto [to, from] = ui::AskFields(
        kit, kCarrier + " LOCAL call pricing information.", "For the local call you would like to price, please enter:",
        {"Prefix of the number you are calling TO", "Prefix of the number you are calling FROM"}, {"", setup.prefix});
    if (to.empty()) return std::nullopt;
    // Both fields ask for a prefix: three digits are one whatever their middle digit, six
    // an area code and its prefix; a full number brings its area code too.
    auto dialled = [](const std::string& answer) {
      const refdata::PhoneNumber n = refdata::ParsePhoneNumber(answer, refdata::ThreeDigits::kPrefix);
      const float prefix = platform::NumericValue(n.prefix);
      return Dialled{n.prefix.empty() ? 0 : platform::NumericValue(n.areaCode), prefix};
    };
    Prefixes p{dialled(from), dialled(to)};
    if (!PrefixInRange(p.to.prefix) || !PrefixInRange(p.from.prefix)) {
      ui::ConsoleBell(kit);
      continue;
    }
    if (ChooseTown(kit, setup, p.to) && ChooseTown(kit, setup, p.from)) return p;
  }
}

// One pass after the prefixes are asked: the exchange pair, the charge between them, the
// tariff and its periods, as one request. Nothing when a lookup failed (its message, if
// it has one, has been shown).
// A prefix without its area code is the one under `ownArea`.
std::optional<rates::RateRequest> LookUp(ui::Kit& kit, const std::string& ownArea, const Prefixes& p,
                                         rates::RatePeriods& periods) {
  ui::ShowMessage(kit, "Looking up LOCAL call prefixes and rates...", ui::MessageMode::kShow);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  auto typed = [](const Dialled& d) { return d.area != 0 ? platform::NumberText(d.area).substr(1) : std::string(); };
  const std::string fromArea = p.from.area != 0 ? typed(p.from) : ownArea;
  std::optional<refdata::PrefixPair> pair = dialogs::LookupPrefixPair(kit, fromArea, p.from.prefix, typed(p.to), p.to.prefix);
  if (!pair) return std::nullopt;
  ui::ShowProgress(kit, ui::ProgressStep::Set(0.6f));
  std::optional<float> first = dialogs::LookupExchangeRate(kit, pair->fromCode, pair->toCode);
  if (!first) return std::nullopt;
  ui::ShowProgress(kit, ui::ProgressStep::Set(0.75f));
  std::optional<refdata::LocalTariff> tariff = dialogs::LookupLocalTariff(kit, kCarrier, *first);
  if (!tariff) return std::nullopt;
  ui::ShowProgress(kit, ui::ProgressStep::Set(0.9f));
  if (!dialogs::LoadPeriodText(kit, tariff->periodKey, periods)) return std::nullopt;
  ui::ShowProgress(kit, ui::ProgressStep::Set(1));

  rates::RateRequest r;
  r.fromLine = "Calling from: " + platform::NumberText(p.from.prefix) + " (" + pair->fromName + ")";
  r.toLine = rates::ToLineOfRequest("Calling to:   " + platform::NumberText(p.to.prefix) + " (" + pair->toName + ")");
  r.carrierName = kCarrier;
  r.periods = periods;
  quotes::SetLocalRates(*first, *tariff->additionalCharge, r.periods);
  r.firstPeriodSeconds = 60;
  r.additionalPeriodSeconds = 60;
  r.zoneOffsetHours = 0;
  r.effectiveDate = tariff->effectiveDate;
  r.noteLine = "";
  if (rates::TariffDamaged(r)) {
    dialogs::ShowNotAvailable(kit);
    return std::nullopt;
  }
  return r;
}

}  // namespace

void RunLocalPricing(ui::Kit& kit, const refdata::SetupValues& setup, display::AnswerSource& answers,
                     display::RatesSession& session) {
  rates::RatePeriods periods;  // reused from one pass to the next
  for (;;) {
    std::optional<std::vector<display::AnswerValue>> answered =
        answers.Answers({1, 2}, [&]() -> std::optional<std::vector<display::AnswerValue>> {
      std::optional<Prefixes> asked = AskPrefixes(kit, setup);
      if (!asked) return std::nullopt;
      return std::vector<display::AnswerValue>{asked->from.Answer(), asked->to.Answer()};
    });
    if (!answered && !answers.Playback()) return;  // TO left empty
    // A prefix typed alone stands under the caller's code: a stored lookup keeps that code,
    // so that it prices the same towns for a caller of another code.
    answers.KeepKey(setup.areaCode.Text());
    const std::string ownArea = answers.Playback() ? answers.StoredKey().value_or(setup.areaCode.Text()) : setup.areaCode.Text();
    // A recording without its prefixes counts them as 0, like an answer without a prefix
    // part, and so fails on the lookup's own message.
    Prefixes p = answered ? Prefixes{Dialled::Of(answered->front()), Dialled::Of(answered->back())} : Prefixes{};
    std::optional<rates::RateRequest> request = LookUp(kit, ownArea, p, periods);
    if (request) display::RateDisplay(kit, *request, session);
    // The recorded prefixes would only fail again: playback ends after one pass.
    if (answers.Playback()) return;
  }
}

}  // namespace pricing
