#pragma once
// One service of a rate file as a plain, commented text that a person can read and edit
// (a tariff file), and back: the writer, and the reader with its checks. Pure: text in,
// text out; rates/rate_file_service.h takes the service from the rate file and puts it in.
//
// A tariff file is made of `name = value` lines; "#" starts a comment, blank lines are
// skipped. Texts are written in double quotes (a text cannot hold one), lists in square
// brackets, rates in cents per minute:
//
//   file = "INTERRTS.BIN"
//   service = "PELICAN LONG LINES"
//   offered_to = "every caller"            (or "local exchange callers")
//   effective = "890701"                   (YYMMDD)
//   first_period_seconds = 60
//   additional_period_seconds = 60
//   period_key = "LDR"
//   period_names = ["DAY", "EVENING", "NIGHT/WEEKEND"]
//   period_descriptions = ["8 AM to 5 PM, ...", "...", "..."]
//   note = "Rates include federal excise tax."
//   reach = "PELICAN LONG LINES"
//   row = ["*", 10, 18.00, 17.00, 12.06, 11.39, 9.36, 8.84]
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "rates/rate_file_service.h"

namespace rates {

// The tariff file of a service.
std::string WriteTariffText(const TariffService& service);

// Reads and checks a tariff file: every value present, names within their fields, rates
// not negative, billing periods of a second at least, bounds ascending. The service (its
// reach unresolved: reachField is 0), or every error of the file, each with its line (0 for
// the file as a whole).
platform::Result<TariffService> ReadTariffText(std::string_view text);

}  // namespace rates
