#include "cli/price_query.h"

#include <cctype>
#include <map>

#include "cli/command_line.h"
#include "cli/length_report.h"
#include "cli/price_report.h"
#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/time_zones.h"
#include "quotes/call_routes.h"
#include "quotes/service_comparison.h"
#include "rates/comparison_text.h"
#include "rates/period_clock.h"
#include "rates/periods.h"
#include "rates/place_clock.h"
#include "refdata/abbreviations.h"
#include "refdata/area_codes.h"
#include "refdata/city_text.h"
#include "refdata/countries.h"
#include "refdata/phone_number.h"
#include "refdata/setup_file.h"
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

// The zone names of records first..last of the record file: from the table when the run
// keeps one, else from a reading of ZONES.DAT up to the last of them.
std::map<std::int64_t, std::string> ZoneNames(Caller& caller, std::string_view recordFile, std::int64_t first,
                                              std::int64_t last) {
  if (caller.zones) return caller.zones->Names(recordFile, first, last);
  if (first > last) return {};
  const refdata::ZoneTable zones(refdata::kZoneFile, recordFile, last);
  if (zones.Problem()) caller.zoneProblem = zones.Problem();
  return zones.Names(recordFile, first, last);
}


// A city of the query: taken when its name is the one asked for, or begins with it.
bool CityAsked(const std::string& asked, const std::string& city) {
  return asked.empty() || platform::UpperTrimmed(city).compare(0, asked.size(), asked) == 0;
}

// A city text may lead with its city code, "1 (PARIS)", "844 (SALTILLO)": the code or the
// name alone is what a user types.
bool CityOrCodeAsked(const std::string& asked, const std::string& city) {
  return CityAsked(asked, city) || CityAsked(asked, refdata::NameAfterCityCode(city));
}

}  // namespace

std::optional<Stop> RequireFiles(const std::vector<std::string>& files) {
  for (const std::string& f : files)
    if (!platform::CanOpenForReading(platform::ReferenceFile(f)))
      return Stop{kQueryMissingFile, f + " is missing from this folder and from " + platform::DataFolder()};
  return std::nullopt;
}

bool DialledAbroad(const std::string& number) {
  const std::string typed = platform::TrimBlanks(number);
  return typed.rfind("011", 0) == 0 || typed.rfind("+", 0) == 0;
}

// The area code a long-distance NUMBER names: that of a whole number, or up to three digits
// alone (a Mexican city code); "" when there is none.
std::string AreaCodeOf(const std::string& number) {
  const std::string typed = platform::UpperTrimmed(number);
  const std::string code = refdata::ParsePhoneNumber(typed).areaCode;
  if (code.empty() && platform::AllDigits(typed) && typed.size() <= 3) return typed;
  return code;
}

namespace {
// Calls to these area codes are paid by the number called.
bool TollFree(const std::string& areaCode) {
  for (const char* code : {"800", "888", "877", "866", "855", "844", "833"})
    if (areaCode == code) return true;
  return false;
}

// Why a call to the city is not priced at all, whatever the service, or nothing when it is;
// `called` names the city or its area code in the reason.
std::optional<std::string> NotPriced(quotes::Route::Outcome outcome, const refdata::AreaRecord& city,
                                     const std::string& called) {
  if (outcome == quotes::Route::kIntraLata)
    return "calls to " + called + " stay inside your own LATA (" + city.lataLetter +
           "); they are not long-distance calls";
  if (outcome == quotes::Route::kAlaskaHawaii) return "calls between ALASKA and HAWAII are not priced";
  return std::nullopt;
}

// The cities of the area code, each with every service priced for it; refused calls noted.
std::optional<Stop> LongDistancePlaces(const PriceOptions& o, Caller& caller, std::vector<Place>& places) {
  const refdata::SetupValues& setup = caller.setup;
  const quotes::LongDistanceKind& kind = quotes::KindOf(o.kind);
  if (auto missing = RequireFiles({refdata::kAreaCodeFile, kind.interFile, rates::kPeriodFile})) return missing;
  const std::string code = AreaCodeOf(*o.number);
  if (code.empty()) return Stop{kQueryUsage, "no area code in " + *o.number};
  const std::optional<std::int64_t> first = refdata::FindAreaCode(platform::NumericValue(code));
  if (!first) return Stop{kQueryUnknownPlace, "area code " + code + " is not in " + refdata::kAreaCodeFile};
  const refdata::CityList cities = refdata::FindCities(*first, 0, "", "");
  quotes::OfferedHeaders services = quotes::LongDistanceServices(kind, setup);
  std::optional<std::string> refusal;
  std::string names;
  const std::map<std::int64_t, std::string> zones =
      cities.cities.empty() ? std::map<std::int64_t, std::string>{}
                            : ZoneNames(caller, refdata::kAreaCodeFile, cities.cities.front().record,
                                        cities.cities.back().record);
  for (const refdata::City& c : cities.cities) {
    names += (names.empty() ? "" : ", ") + c.name;
    if (!CityOrCodeAsked(o.city, c.name)) continue;
    const std::optional<refdata::AreaRecord> city = refdata::ReadAreaRecord(c.record);
    if (!city) continue;
    const std::string cityState = refdata::ExpandAbbreviation(caller.abbreviations, city->state);
    const std::string called = o.city.empty() ? "area code " + code : c.name;
    // Whether the call is priced at all, and from which rate file, does not depend on the
    // service.
    const quotes::Route route = quotes::RouteCall(kind, setup, *city, cityState, 1);
    if (std::optional<std::string> why = NotPriced(route.outcome, *city, called)) {
      refusal = *why;
      continue;
    }
    // A missing state rate file would leave the city's prices out without a word.
    if (route.outcome == quotes::Route::kPriced)
      if (auto missing = RequireFiles({route.rateFile})) return missing;
    const auto zone = zones.find(c.record);
    const quotes::CallEnds ends =
        quotes::LongDistanceEnds(setup, *city, cityState, zone == zones.end() ? "" : zone->second);
    places.push_back(Place{ends.fromLine, ends.toLine, quotes::CityTariffs(kind, setup, services, *city, cityState),
                           {}, rates::LoadPlaceClock(ends.zoneName, ends.zoneOffsetHours), {}});
  }
  caller.periodTexts.insert(services.periodTexts.begin(), services.periodTexts.end());
  if (places.empty() && refusal) return Stop{kQueryNotPriced, *refusal};
  if (places.empty() && !o.city.empty())
    return Stop{kQueryUnknownPlace, "no city " + o.city + " under area code " + code + " (cities: " + names + ")"};
  return std::nullopt;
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

// The first record of the country the number or name names.
// national: the digits after the country code of a whole number.
std::optional<Stop> FindCountry(const PriceOptions& o, std::int64_t& first, std::string& national) {
  std::string typed = platform::UpperTrimmed(*o.number);
  const bool dialled = DialledAbroad(typed);
  if (dialled) typed = typed.substr(typed[0] == '+' ? 1 : 3);
  std::string digits;
  for (char c : typed)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  if (!digits.empty()) {
    // Country codes are one to three digits and none begins another.
    for (std::size_t n = 1; n <= 3 && n <= digits.size(); ++n) {
      if (std::optional<std::int64_t> found = refdata::FindCountryCode(platform::NumericValue(digits.substr(0, n)))) {
        first = *found;
        national = digits.substr(n);
        return std::nullopt;
      }
    }
    return Stop{kQueryUnknownPlace, "country code " + digits + " is not in " + refdata::kCountryFile};
  }
  if (dialled || typed.empty()) return Stop{kQueryUsage, "no country code after 011 or + in " + *o.number};
  const std::vector<refdata::CountryMatch> matches = refdata::FindCountriesByName(typed);
  if (matches.empty()) return Stop{kQueryUnknownPlace, "no country name begins with " + typed};
  if (matches.size() > 1) {
    std::string list;
    for (const refdata::CountryMatch& m : matches) list += (list.empty() ? "" : ", ") + platform::TrimBlanks(m.item);
    return Stop{kQueryUnknownPlace, "several countries begin with " + typed + ": " + list + "; give the code"};
  }
  first = matches[0].record;
  return std::nullopt;
}

// The longest city code of the country that begins the national number; nothing when none
// does.
std::optional<std::string> CityDialled(const refdata::CountryCities& country, const std::string& national) {
  std::optional<std::string> found;
  for (const std::string& city : country.cities) {
    const std::string code = refdata::LeadingCityCode(city);
    if (!code.empty() && national.size() > code.size() && national.compare(0, code.size(), code) == 0 &&
        (!found || code.size() > found->size()))
      found = code;
  }
  return found;
}

std::optional<Stop> InternationalPlaces(const PriceOptions& o, Caller& caller, std::vector<Place>& places) {
  const refdata::SetupValues& setup = caller.setup;
  if (!quotes::InternationalOfferedFrom(setup.areaCode))
    return Stop{kQueryNotPriced, "International data not available for calls from this area code."};
  if (auto missing = RequireFiles({refdata::kCountryFile, quotes::kInternationalRates, rates::kPeriodFile}))
    return missing;
  std::int64_t first = 0;
  std::string national;
  if (auto stop = FindCountry(o, first, national)) return stop;
  const refdata::CountryCities country = refdata::FindCountryCities(first);
  // A whole number names its city by the city code that begins the national number.
  const std::optional<std::string> dialledCity = o.city.empty() ? CityDialled(country, national) : std::nullopt;
  quotes::OfferedHeaders services = quotes::InternationalServices(setup);
  std::string names;
  const std::map<std::int64_t, std::string> zones =
      ZoneNames(caller, refdata::kCountryFile, first, first + static_cast<std::int64_t>(country.cities.size()) - 1);
  for (std::size_t i = 0; i < country.cities.size(); ++i) {
    const std::string name = platform::TrimBlanks(country.cities[i]);
    names += (names.empty() ? "" : ", ") + name;
    if (dialledCity ? refdata::LeadingCityCode(name) != *dialledCity : !CityOrCodeAsked(o.city, name))
      continue;
    const std::optional<refdata::CountryRecord> record =
        refdata::ReadCountryRecord(first + static_cast<std::int64_t>(i));
    if (!record) continue;
    const auto zone = zones.find(first + static_cast<std::int64_t>(i));
    const quotes::CallEnds ends = quotes::InternationalEnds(setup, *record, zone == zones.end() ? "" : zone->second);
    places.push_back(Place{ends.fromLine, ends.toLine, quotes::CountryTariffs(services, *record), {},
                           rates::LoadPlaceClock(ends.zoneName, ends.zoneOffsetHours), {}});
  }
  caller.periodTexts.insert(services.periodTexts.begin(), services.periodTexts.end());
  if (places.empty() && !o.city.empty())
    return Stop{kQueryUnknownPlace, "no city " + o.city + " in " + country.name + " (cities: " + names + ")"};
  return std::nullopt;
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

}  // namespace

std::optional<Stop> PriceQuery(const PriceOptions& o, const platform::DateTime& now, std::ostream& out,
                               std::ostream& err) {
  if (o.kind != quotes::CallKind::kInternational && TollFree(AreaCodeOf(*o.number))) {
    out << platform::TrimBlanks(*o.number) << " is a toll-free number (" << AreaCodeOf(*o.number)
        << "): the call costs you nothing.\n";
    return std::nullopt;
  }
  Caller caller;
  if (auto stop = LoadCaller(caller)) return stop;
  std::vector<Place> places;
  std::optional<Stop> stop = FindPlaces(*o.number, o.kind, o.city, caller, places);
  ReportZoneProblem(caller, err);
  if (stop) return stop;
  ReportUnreadPeriods(caller.periodTexts, err);

  const platform::DateTime start = CallStart(o, now, CallerClock(caller));
  rates::ComparisonQuery q;
  q.minutes = o.minutes;
  q.start.day = o.day ? *o.day : rates::Weekday(start.year, start.month, start.day);
  q.start.second = start.hour * 3600.0 + start.minute * 60.0;
  for (Place& p : places) {
    p.rows = rates::CompareServices(p.tariffs, q);
    p.timeThere = rates::ClockAt(p.clock, start);
  }
  if (o.lengths) {
    WriteLengths(quotes::KindWord(o.kind), q.start, *o.lengths, places, o.csv, out);
    return std::nullopt;
  }
  Report report{quotes::KindWord(o.kind), q.minutes, q.start, std::move(places)};
  if (o.csv) {
    WriteCsv(report, out);
  } else {
    WriteText(report, out);
  }
  return std::nullopt;
}


std::optional<Stop> LoadCaller(Caller& caller) {
  if (platform::FileLength(refdata::kSetupFile) == 0)
    return Stop{kQueryNoSetup, std::string("no stored setup (") + refdata::kSetupFile +
                                   ") in this folder; run telo here once to make it"};
  if (auto missing = RequireFiles({refdata::kAbbreviationFile})) return missing;
  const std::optional<refdata::SetupValues> setup = refdata::ReadSetupFile(caller.abbreviations);
  if (!setup)
    return Stop{kQueryNoSetup, std::string(refdata::kSetupFile) + " holds no setup; run telo here to make it again"};
  caller.setup = *setup;
  return std::nullopt;
}

void KeepZones(Caller& caller) {
  caller.zones.emplace();
  caller.zoneProblem = caller.zones->Problem();
}

void ReportZoneProblem(Caller& caller, std::ostream& err) {
  if (!caller.zoneProblem) return;
  err << "telo: " << *caller.zoneProblem << "; the clocks there are those of the record files' offsets\n";
  caller.zoneProblem.reset();
}

std::optional<Stop> FindPlaces(const std::string& number, quotes::CallKind kind, const std::string& city,
                               Caller& caller, std::vector<Place>& places) {
  PriceOptions o;
  o.number = number;
  o.kind = kind;
  o.city = city;
  std::optional<Stop> stop =
      kind == quotes::CallKind::kInternational ? InternationalPlaces(o, caller, places) : LongDistancePlaces(o, caller, places);
  if (stop) return stop;
  // A city that no service reaches says nothing about the services.
  std::erase_if(places, [](const Place& p) {
    for (const rates::ServiceTariff& t : p.tariffs)
      if (t.tariff) return false;
    return true;
  });
  if (places.empty()) return Stop{kQueryNotPriced, "no " + quotes::KindWord(kind) + " service offered to you prices calls to " + number};
  return std::nullopt;
}

}  // namespace cli
