#include "cli/price_query.h"

#include <memory>

#include "cli/command_line.h"
#include "cli/length_report.h"
#include "cli/price_report.h"
#include "cli/week_report.h"
#include "platform/text.h"
#include "platform/time_zones.h"
#include "quotes/length_costs.h"
#include "rates/comparison_text.h"
#include "rates/period_clock.h"
#include "rates/periods.h"
#include "rates/place_clock.h"
#include "refdata/phone_number.h"
#include "refdata/zones.h"

namespace cli {
namespace {

// The zone of the caller's clock, in which now, --date and --at are read: the setup's
// place's, else the machine's.
platform::TimeZone CallerClock(const Caller& caller) {
  std::optional<platform::TimeZone> zone =
      caller.zones ? rates::LoadCallerZone(caller.setup, *caller.zones) : rates::LoadCallerZone(caller.setup);
  return zone ? *zone : platform::TimeZone::MachineLocal();
}

// Each description of the period texts used whose hours cannot be read, one line: the
// services of that key are priced without saying which period applies.
void ReportUnreadPeriods(const PeriodTexts& periodTexts, std::ostream& err) {
  for (const auto& [key, periods] : periodTexts) {
    if (!periods) continue;
    const rates::PeriodClock clock(*periods);
    for (int k : clock.Unread()) {
      const rates::RatePeriod& p = (*periods)[static_cast<std::size_t>(k)];
      err << "telo: " << rates::kPeriodFile << " key " << key << ": cannot tell when " << p.name
          << " applies from \"" << p.description << "\"\n";
    }
  }
}

// When the call starts on the caller's clock, and so on the world's: the date and time
// asked for, or now (the machine's moment on the caller's clock).
platform::DateTime CallStart(const PriceOptions& o, const platform::DateTime& now, const platform::TimeZone& caller) {
  platform::DateTime start = caller.At(now.instant);
  start.second = 0;
  if (!o.date && !o.at) return start;
  if (o.date) {
    start.year = o.date->year;
    start.month = o.date->month;
    start.day = o.date->day;
  }
  if (o.at) {
    const int at = static_cast<int>(*o.at);
    start.hour = at / 3600;
    start.minute = at / 60 % 60;
  }
  start.secondsSinceMidnight = start.hour * 3600.0 + start.minute * 60.0;
  start.instant = caller.InstantOf(start);
  start.utcOffsetSeconds = caller.At(start.instant).utcOffsetSeconds;
  return start;
}

// A local call: asked for by --kind local, or, without --kind, a whole number of the
// county from a caller in the county.
bool LocalCall(const PriceOptions& o, const refdata::PhoneNumber& dialled, const Caller& caller) {
  return o.local || (!o.kindGiven && CountyNumber(dialled, caller));
}

}  // namespace

platform::Result<> PriceQuery(const PriceOptions& o, const platform::DateTime& now, std::ostream& out,
                              std::ostream& err) {
  const refdata::PhoneNumber dialled = refdata::ParsePhoneNumber(*o.number);
  if (!dialled.extension.empty())
    err << "telo: extension " << dialled.extension << " left out of " << platform::TrimBlanks(*o.number) << "\n";
  // Three digits alone are an area code here, as a long-distance query reads them: 844
  // is no Mexican city code but a toll-free code.
  if (const std::string code = AreaCodeOf(*o.number);
      dialled.lineNumber.empty() && code.size() == 3 && refdata::TollFreeAreaCode(code)) {
    out << code << " is a toll-free code: calls to its numbers cost you nothing.\n";
    return platform::Done();
  }
  if (dialled.TollFree()) {
    out << platform::TrimBlanks(*o.number) << " is a toll-free number (" << dialled.areaCode
        << "): the call costs you nothing.\n";
    return platform::Done();
  }

  platform::Result<Caller> loaded = LoadCaller();
  if (!loaded) return loaded.Problem();
  Caller& caller = *loaded;
  // Its digits would be read as a country code: (212) 555-0142 as Morocco's 212.
  if (o.kind == quotes::CallKind::kInternational && dialled.NorthAmerican())
    return platform::Problem{kQueryUsage, platform::TrimBlanks(*o.number) +
                                              " is a North American number, not a call abroad: give --kind " +
                                              (CountyNumber(dialled, caller) ? "local" : "residential or business") +
                                              ", or no --kind"};
  bool local = LocalCall(o, dialled, caller);
  platform::Result<std::vector<Place>> found = platform::Problem{};
  if (local) found = LocalPlace(*o.number, caller);
  // A county code and prefix that the local files do not hold (or without them) are another
  // town's number (760-202, Cathedral City), answered as long distance answers it, unless
  // that town is in the caller's own LATA: then it is a local call they cannot price.
  if (local && !found && !o.local) {
    if (!dialled.areaCode.empty() && LongDistanceTown(*o.number, o.city, caller)) {
      local = false;
    } else {
      const platform::Problem& why = found.Problem();
      found = platform::Problem{why.status == kNoCountyExchange ? kQueryNotPriced : why.status,
                                platform::TrimBlanks(*o.number) + " is a local call, but " + why.text};
    }
  } else if (local && !found && found.Problem().status == kNoCountyExchange) {
    found = platform::Problem{kQueryUnknownPlace, found.Problem().text};
  }
  if (!local && !o.kindGiven)
    if (const std::optional<std::string> why = UnpricedLocalCall(dialled))
      return platform::Problem{kQueryNotPriced, platform::TrimBlanks(*o.number) + " is " + *why};
  if (!local) found = FindPlaces(*o.number, o.kind, o.city, caller);
  // A Mexican city dialled abroad is reached by the long-distance services that serve
  // Mexico too (its cities stand under 52 in AREACODE.BIN): they are priced beside the
  // international ones, as the full screen prices the city.
  std::vector<Place> mexico;
  if (!local && o.kind == quotes::CallKind::kInternational && o.city.empty()) mexico = FindMexicanCity(dialled, caller);
  if (!found && !mexico.empty()) found = std::vector<Place>{};
  ReportUnreadFiles(caller, err);
  if (!found) return found.Problem();
  std::vector<Place>& places = *found;
  for (Place& p : mexico) places.push_back(std::move(p));
  ReportUnreadPeriods(caller.periodTexts, err);
  const std::string kindWord = local             ? "LOCAL"
                               : mexico.empty() ? quotes::KindWord(o.kind)
                                                : quotes::KindWord(o.kind) + " and RESIDENTIAL";

  const platform::TimeZone callerZone = CallerClock(caller);
  const platform::DateTime start = CallStart(o, now, callerZone);
  if (o.when) {
    quotes::WeekQuery week;
    week.minutes = o.minutes;
    week.start = start;
    week.awakeFrom = o.awake.first;
    week.awakeTo = o.awake.second;
    WriteWeek(kindWord, week, callerZone, places, o.csv, out);
    return platform::Done();
  }
  rates::ComparisonQuery q;
  q.minutes = o.minutes;
  q.start.day = o.day ? *o.day : rates::Weekday(start.year, start.month, start.day);
  q.start.second = start.hour * 3600.0 + start.minute * 60.0;
  for (Place& p : places) {
    p.rows = rates::CompareServices(p.tariffs, q);
    p.timeThere = rates::ClockAt(p.clock, start);
  }
  if (o.lengths) {
    const std::unique_ptr<LengthReport> report = MakeLengthReport(o.csv, out);
    report->Begin(kindWord, q.start);
    for (const Place& p : places) {
      const quotes::LengthCosts costs = quotes::CostsByLength(p.tariffs, q.start, o.lengths->first, o.lengths->second);
      report->Priced(p, costs, quotes::CheapestRuns(costs));
    }
    return platform::Done();
  }
  Report report{kindWord, q.minutes, q.start, std::move(places)};
  if (o.csv) {
    WriteCsv(report, out);
  } else {
    WriteText(report, out);
  }
  return platform::Done();
}

}  // namespace cli
