#pragma once
// `telo --price NUMBER ...`: every service of one kind priced for the number, cheapest
// first, as text or CSV, for the caller of the setup stored in the folder of the user's files.
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "cli/places.h"
#include "platform/clock.h"
#include "quotes/call_kind.h"

namespace cli {

// What the query asks: the number, the kind of service, the call's length and start.
struct PriceOptions {
  std::optional<std::string> number;
  quotes::CallKind kind = quotes::CallKind::kResidential;
  // How the kind was given: --kind local; no --kind at all (a whole number of the county,
  // from a caller in the county, is then a local call).
  bool local = false;
  bool kindGiven = false;
  float minutes = 3;
  std::optional<double> at;  // seconds since midnight on the caller's clock
  std::optional<int> day;    // 0 Sunday ... 6 Saturday
  std::optional<platform::DateTime> date;  // year, month and day only
  bool csv = false;
  std::string city;  // upper case; empty: every city
  std::optional<std::pair<int, int>> lengths;  // whole minutes, from and to
  bool when = false;                           // the call at each hour of the week
  std::pair<int, int> awake{8, 22};            // hours at the called place, [from, to)
};

// Prints the services priced for the query's places to `out`, each description of a rate
// period that cannot be read to `err`; a problem when there is nothing to price. `now` is the
// machine's moment, for a call made now.
platform::Result<> PriceQuery(const PriceOptions& o, const platform::DateTime& now, std::ostream& out,
                              std::ostream& err);

}  // namespace cli
