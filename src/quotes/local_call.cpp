/*
 * Builds the rate request of a local call from two prefixes. LocalRequest goes from prefixes to
 * exchanges, from exchanges to the first-minute charge, and from that charge to a tariff, each
 * step needing the one before; SetLocalRates then spreads the charges over the periods. The first
 * step that finds nothing ends the work with a Problem.
 */
#include "quotes/local_call.h"

#include "platform/text.h"
#include "rates/cost_table.h"
#include "rates/periods.h"
#include "rates/quote.h"
#include "refdata/local_exchanges.h"

namespace quotes {

void SetLocalRates(float firstMinute, float additionalMinute, rates::RatePeriods& periods) {
  // A first minute of 0.10 gives 0.10, 0.07 and 0.04. There are three shares, so periods must not
  // hold more than three entries.
  static constexpr float kShare[] = {1, 0.7f, 0.4f};
  for (std::size_t k = 0; k < periods.size(); ++k) {
    periods[k].first = kShare[k] * firstMinute;
    periods[k].additional = kShare[k] * additionalMinute;
  }
}

platform::Result<rates::RateRequest> LocalRequest(const std::string& fromArea, float fromPrefix,
                                                  const std::string& toArea, float toPrefix,
                                                  refdata::LocalExchangeTable& exchanges) {
  // The county's own lists first, under each code; PFIX619.DAT for what they lack where it
  // may answer (for the caller's own prefix, as the setup found it: under 619, or under any
  // code without PFIXAREA.DAT).
  const std::string& underArea = toArea.empty() ? fromArea : toArea;
  refdata::PrefixSearch known = exchanges.CountyPair(fromArea, fromPrefix, toPrefix);
  // Only the called side of this second search is kept, so toPrefix merely fills the caller's
  // place in it.
  if (underArea != fromArea) known.to = exchanges.CountyPair(underArea, toPrefix, toPrefix).to;
  const bool countyListed = exchanges.CountyListed();
  // A paired side must be found under its own code: with the county lists present, a caller's
  // prefix missing under 760 is final and is not looked for by prefix alone.
  const bool fromPaired = countyListed && fromArea != "619";
  const bool toPaired = !refdata::PrefixAloneAnswers(toArea, countyListed);
  refdata::PrefixSearch search = known;
  // Pair runs only when no paired side is missing. Otherwise the county result stands with its
  // gap, which the message below reports.
  if (!(fromPaired && !known.from) && !(toPaired && !known.to)) search = exchanges.Pair(fromPrefix, toPrefix, known);
  const std::optional<refdata::PrefixPair> pair = search.Pair();
  if (!pair) {
    // When both prefixes are missing, the caller's own is the one named.
    const bool fromMissing = !search.from;
    const std::string missing = platform::TrimBlanks(platform::NumberText(fromMissing ? fromPrefix : toPrefix));
    if (fromMissing) return platform::Problem{kNoLocalExchange, "your prefix " + missing + " is not in the local files"};
    return platform::Problem{kNoLocalExchange, "prefix " + missing + (toArea.empty() ? "" : " of area code " + toArea) +
                                                   " is not in the local files"};
  }
  const std::optional<float> first = refdata::FindExchangeRate(pair->fromCode, pair->toCode);
  if (!first)
    return platform::Problem{0, std::string(refdata::kMatrixFile) + " holds no charge between " + pair->fromName +
                                    " and " + pair->toName};
  const std::string carrier(rates::kLocalCarrier);
  // The tariff is found by the first-minute charge itself, so the matrix lookup has to come before
  // it.
  const std::optional<refdata::LocalTariff> tariff = refdata::FindLocalTariff(carrier, *first);
  if (!tariff || !tariff->additionalCharge)
    return platform::Problem{0, std::string(refdata::kLocalRatesFile) + " holds no tariff of " + carrier +
                                    " for that charge"};
  rates::RateRequest r;
  rates::PutPeriodLines(rates::FindPeriodText(tariff->periodKey), r.periods);
  // Sets just the two charges of each period, leaving the texts put in above as they are.
  SetLocalRates(*first, *tariff->additionalCharge, r.periods);
  r.fromLine = "Calling from: " + platform::NumberText(fromPrefix) + " (" + pair->fromName + ")";
  r.toLine = rates::ToLineOfRequest("Calling to:   " + platform::NumberText(toPrefix) + " (" + pair->toName + ")");
  r.carrierName = carrier;
  r.firstPeriodSeconds = 60;
  r.additionalPeriodSeconds = 60;
  r.effectiveDate = tariff->effectiveDate;
  // Checked last, once the periods, charges and billing lengths are all in place.
  if (rates::TariffDamaged(r)) return platform::Problem{0, "the local tariff's rates are damaged"};
  return r;
}

}  // namespace quotes
