#include "cli/places.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "cli/command_line.h"
#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/text.h"
#include "quotes/call_routes.h"
#include "quotes/local_call.h"
#include "quotes/service_comparison.h"
#include "rates/cost_table.h"
#include "rates/periods.h"
#include "rates/place_clock.h"
#include "refdata/area_codes.h"
#include "refdata/city_text.h"
#include "refdata/countries.h"
#include "refdata/local_exchanges.h"
#include "refdata/phone_number.h"
#include "refdata/prefix_towns.h"
#include "refdata/setup_file.h"

namespace cli {

// What a run has read of the reference files, kept for every later place: the files that
// a kind needs, its services, each area code's and each country's cities, and each city
// priced once. Its size follows the places of the reference files, never the number of
// calls asked about.
struct KeptFiles {
  std::map<std::string, platform::Result<>> required;  // each file looked for once
  std::map<quotes::CallKind, platform::Result<>> kinds;  // the files of each kind
  std::map<quotes::CallKind, quotes::OfferedHeaders> services;
  std::optional<refdata::AreaCodeFile> areaFile;  // open once asked for
  std::optional<refdata::CountryFile> countryFile;
  std::optional<refdata::PrefixTownTable> prefixTowns;  // read once a whole number is asked for
  std::optional<refdata::LocalExchangeTable> localExchanges;  // read once a local call is asked for

  // A city of AREACODE.BIN for one kind, or of INTLCODE.BIN.
  struct City {
    bool read = false;  // the record is one of the file's
    quotes::Route::Outcome outcome = quotes::Route::kPriced;
    std::string lataLetter;
    platform::Result<> stateFile;  // its state rate file can be read
    std::optional<Place> place;    // without its clock, which only a price query shows
    std::string zoneName;          // of the clock
    float zoneOffsetHours = 0;
    bool reached = false;  // some service prices calls there
  };
  // Each city of a list, priced the first time it is asked for.
  using Cities = std::vector<std::unique_ptr<City>>;

  // What a typed city is matched with: a city's name, and the name after its city code,
  // trimmed and in upper case.
  struct Names {
    std::string name, afterCode;
  };
  struct Area {
    std::optional<std::int64_t> first;  // nothing: the area code is not in the file
    refdata::CityList cities;
    std::vector<Names> names;  // one for each city
    std::map<std::int64_t, std::string> zones;
    // The cities that a typed name asks for, in order, for each name that asks for one: a
    // log names the same few again and again.
    std::unordered_map<std::string, std::vector<std::size_t>> asked;
    Cities residential, business;
  };
  std::unordered_map<std::string, Area> areas;  // by area code


  // The first record of each country code of one to three digits, by its digits' count
  // and value (1 and 001 are two codes), once asked for: a log dials them call after call.
  static constexpr std::size_t kCountryCodes = 4000;
  std::vector<std::optional<std::optional<std::int64_t>>> countryCodes;
  struct Country {
    refdata::CountryCities cities;
    std::vector<std::string> names;  // trimmed
    std::vector<Names> asked;        // one for each city
    std::vector<std::string> codes;  // the city code leading each name
    std::map<std::int64_t, std::string> zones;
    Cities kept;
    std::size_t longestCode = 0;  // of the city codes: what of a national number can name its city
  };
  std::map<std::int64_t, Country> countries;  // by first record
};

namespace {

// The zone names of records first..last of the record file: from the table when the run
// keeps one, else from a reading of ZONES.DAT up to the last of them.
std::map<std::int64_t, std::string> ZoneNames(Caller& caller, std::string_view recordFile, std::int64_t first,
                                              std::int64_t last) {
  if (caller.zones) return caller.zones->Names(recordFile, first, last);
  if (first > last) return {};
  const refdata::ZoneTable zones(refdata::kZoneFile, recordFile, {first, last});
  if (!zones.Read()) caller.zoneProblem = zones.Read().Problem();
  return zones.Names(recordFile, first, last);
}

// The zone name of one record: from the run's table, or from the zones read for its list.
std::string ZoneName(const Caller& caller, const std::map<std::int64_t, std::string>& listed,
                     std::string_view recordFile, std::int64_t record) {
  if (caller.zones) return caller.zones->Name(recordFile, record).value_or("");
  const auto zone = listed.find(record);
  return zone == listed.end() ? "" : zone->second;
}

// A city text may lead with its city code, "1 (PARIS)", "844 (SALTILLO)": the code or the
// name alone is what a user types.
KeptFiles::Names NamesOf(const std::string& city) {
  return {platform::UpperTrimmed(city), platform::UpperTrimmed(refdata::NameAfterCityCode(city))};
}

// A city of the query: taken when its name, or its name after its city code, is the one
// asked for or begins with it.
bool CityOrCodeAsked(const std::string& asked, const KeptFiles::Names& city) {
  return asked.empty() || city.name.compare(0, asked.size(), asked) == 0 ||
         city.afterCode.compare(0, asked.size(), asked) == 0;
}

// The area code a long-distance number names, typed (trimmed, upper case) and read: that of
// a whole number, or up to three digits alone (a Mexican city code); "" when there is none.
std::string AreaCodeOf(const std::string& typed, const refdata::PhoneNumber& number) {
  if (number.areaCode.empty() && platform::AllDigits(typed) && typed.size() <= 3) return typed;
  return number.areaCode;
}

// What a query asks of the reference files.
struct Query {
  const std::string& number;
  quotes::CallKind kind;
  const std::string& city;  // upper case; empty: every city
  bool firstOnly;           // only the first place that a service reaches
};

// The places found, kept by the run's KeptFiles.
using PlaceList = std::vector<const KeptFiles::City*>;

KeptFiles& Kept(Caller& caller) {
  if (!caller.kept) caller.kept = std::make_shared<KeptFiles>();
  return *caller.kept;
}

// A place that some service prices; one that none reaches says nothing about the services.
bool Reached(const Place& place) {
  for (const rates::ServiceTariff& t : place.tariffs)
    if (t.tariff) return true;
  return false;
}

quotes::OfferedHeaders& Services(Caller& caller, quotes::CallKind kind) {
  KeptFiles& kept = Kept(caller);
  auto at = kept.services.find(kind);
  if (at == kept.services.end())
    at = kept.services
             .emplace(kind, kind == quotes::CallKind::kInternational
                                ? quotes::InternationalServices(caller.setup)
                                : quotes::LongDistanceServices(quotes::KindOf(kind), caller.setup))
             .first;
  return at->second;
}

// The period texts that the services have read so far, for the report of those that cannot
// be read.
void NotePeriodTexts(Caller& caller, const quotes::OfferedHeaders& services) {
  caller.periodTexts.insert(services.periodTexts.begin(), services.periodTexts.end());
}

// A city's place, its services priced by `tariffs`, kept for the run with its zone.
void KeepPlace(Caller& caller, KeptFiles::City& kept, const quotes::CallEnds& ends,
               const quotes::OfferedHeaders& services, std::vector<rates::ServiceTariff> tariffs) {
  kept.place = Place{ends.fromLine, ends.toLine, std::move(tariffs), {}, {}, {}, {}};
  kept.zoneName = ends.zoneName;
  kept.zoneOffsetHours = ends.zoneOffsetHours;
  kept.reached = Reached(*kept.place);
  NotePeriodTexts(caller, services);
}

// RequireFiles, each file looked for once in the run.
platform::Result<> Required(Caller& caller, const std::vector<std::string>& files);

// The files that the calls of a kind need, looked for once in the run.
const platform::Result<>& KindFiles(Caller& caller, quotes::CallKind kind) {
  KeptFiles& kept = Kept(caller);
  auto at = kept.kinds.find(kind);
  if (at == kept.kinds.end()) {
    const std::vector<std::string> files =
        kind == quotes::CallKind::kInternational
            ? std::vector<std::string>{refdata::kCountryFile, quotes::kInternationalRates, rates::kPeriodFile}
            : std::vector<std::string>{refdata::kAreaCodeFile, quotes::KindOf(kind).interFile, rates::kPeriodFile};
    at = kept.kinds.emplace(kind, Required(caller, files)).first;
  }
  return at->second;
}

platform::Result<> Required(Caller& caller, const std::vector<std::string>& files) {
  KeptFiles& kept = Kept(caller);
  for (const std::string& file : files) {
    auto at = kept.required.find(file);
    if (at == kept.required.end()) at = kept.required.emplace(file, RequireFiles({file})).first;
    if (!at->second) return at->second;
  }
  return platform::Done();
}

refdata::AreaCodeFile& AreaFile(Caller& caller) {
  KeptFiles& kept = Kept(caller);
  if (!kept.areaFile) kept.areaFile.emplace();
  return *kept.areaFile;
}

refdata::CountryFile& CountryFile(Caller& caller) {
  KeptFiles& kept = Kept(caller);
  if (!kept.countryFile) kept.countryFile.emplace();
  return *kept.countryFile;
}

// Why no service prices a call to a city whose route is kIntraLata or kAlaskaHawaii;
// `called` names the city or its area code in the reason.
std::string NotPriced(quotes::Route::Outcome outcome, const std::string& lataLetter, const std::string& called) {
  if (outcome == quotes::Route::kIntraLata)
    return "calls to " + called + " stay inside your own LATA (" + lataLetter + "); they are not long-distance calls";
  return "calls between ALASKA and HAWAII are not priced";
}

KeptFiles::Area& AreaOf(Caller& caller, const std::string& code) {
  KeptFiles& kept = Kept(caller);
  auto [at, added] = kept.areas.try_emplace(code);
  KeptFiles::Area& area = at->second;
  if (!added) return area;
  area.first = AreaFile(caller).FindAreaCode(platform::NumericValue(code));
  if (!area.first) return area;
  area.cities = AreaFile(caller).FindCities(*area.first);
  for (const refdata::City& c : area.cities.cities) area.names.push_back(NamesOf(c.name));
  // A run that keeps the whole zone table asks it for each city instead.
  if (!caller.zones && !area.cities.cities.empty())
    area.zones = ZoneNames(caller, refdata::kAreaCodeFile, area.cities.cities.front().record,
                           area.cities.cities.back().record);
  return area;
}

// The town that a whole number's prefix names among the cities of its area code, by
// PFIXNANP.DAT; nothing for a number without its prefix, a prefix the file does not list,
// or a record that is none of the code's cities (a file made for another AREACODE.BIN).
std::optional<std::size_t> DialledTown(Caller& caller, const refdata::PhoneNumber& number,
                                       const KeptFiles::Area& area) {
  if (number.areaCode.empty() || number.prefix.empty() || area.cities.cities.empty()) return std::nullopt;
  KeptFiles& kept = Kept(caller);
  if (!kept.prefixTowns) {
    kept.prefixTowns.emplace();
    if (const platform::Result<>& read = kept.prefixTowns->Read(); !read) caller.prefixTownProblem = read.Problem();
  }
  const std::optional<std::int64_t> town =
      kept.prefixTowns->Town(std::stoi(number.areaCode), std::stoi(number.prefix));
  if (!town || *town < area.cities.cities.front().record || *town > area.cities.cities.back().record)
    return std::nullopt;
  // The cities of a code stand on consecutive records.
  const std::size_t at = static_cast<std::size_t>(*town - area.cities.cities.front().record);
  if (area.cities.cities[at].record != *town) return std::nullopt;
  return at;
}

// The city record priced by every service of the kind, once for the run.
// The entry of city `n` of a list, made the first time; `added` tells whether it is new.
KeptFiles::City& Entry(KeptFiles::Cities& cities, std::size_t size, std::size_t n, bool& added) {
  if (cities.size() < size) cities.resize(size);
  added = !cities[n];
  if (added) cities[n] = std::make_unique<KeptFiles::City>();
  return *cities[n];
}

const KeptFiles::City& LongDistanceCity(Caller& caller, quotes::CallKind kind, KeptFiles::Area& area, std::size_t n) {
  bool added = false;
  KeptFiles::City& kept = Entry(kind == quotes::CallKind::kBusiness ? area.business : area.residential,
                                area.cities.cities.size(), n, added);
  if (!added) return kept;
  const std::int64_t record = area.cities.cities[n].record;
  const std::optional<refdata::AreaRecord> city = AreaFile(caller).ReadAreaRecord(record);
  if (!city) return kept;
  kept.read = true;
  const refdata::SetupValues& setup = caller.setup;
  const quotes::LongDistanceKind& words = quotes::KindOf(kind);
  const std::string cityState = refdata::ExpandAbbreviation(caller.abbreviations, city->state);
  // Whether the call is priced at all, and from which rate file, does not depend on the
  // service.
  const quotes::Route route = quotes::RouteCall(words, setup, *city, cityState, 1);
  kept.outcome = route.outcome;
  kept.lataLetter = city->lataLetter;
  if (route.outcome == quotes::Route::kIntraLata || route.outcome == quotes::Route::kAlaskaHawaii) return kept;
  // A missing state rate file would leave the city's prices out without a word.
  if (route.outcome == quotes::Route::kPriced) {
    kept.stateFile = Required(caller, {route.rateFile});
    if (!kept.stateFile) return kept;
  }
  const std::string zoneName = ZoneName(caller, area.zones, refdata::kAreaCodeFile, record);
  const quotes::CallEnds ends =
      quotes::LongDistanceEnds(setup, *city, cityState, zoneName);
  quotes::OfferedHeaders& services = Services(caller, kind);
  KeepPlace(caller, kept, ends, services, quotes::CityTariffs(words, setup, services, *city, cityState));
  return kept;
}

// The cities of the area code that a service reaches, each with every service priced for
// it; refused calls noted.
platform::Result<PlaceList> LongDistancePlaces(const Query& q, Caller& caller) {
  if (const platform::Result<>& files = KindFiles(caller, q.kind); !files) return files.Problem();
  const std::string typed = platform::UpperTrimmed(q.number);
  const refdata::PhoneNumber number = refdata::ParsePhoneNumber(typed);
  const std::string code = AreaCodeOf(typed, number);
  if (code.empty()) return platform::Problem{kQueryUsage, "no area code in " + q.number};
  KeptFiles::Area& area = AreaOf(caller, code);
  if (!area.first) return platform::Problem{kQueryUnknownPlace, "area code " + code + " is not in " + refdata::kAreaCodeFile};
  // A whole number is priced as its own town where its prefix names one, unless a city
  // is asked for by name.
  const std::optional<std::size_t> town = q.city.empty() ? DialledTown(caller, number, area) : std::nullopt;
  const std::vector<std::size_t>* asked = nullptr;
  if (!q.city.empty()) {
    auto at = area.asked.find(q.city);
    if (at == area.asked.end()) {
      std::vector<std::size_t> found;
      for (std::size_t i = 0; i < area.names.size(); ++i)
        if (CityOrCodeAsked(q.city, area.names[i])) found.push_back(i);
      // A name that asks for no city is not kept: what a log may type is endless.
      if (!found.empty()) at = area.asked.emplace(q.city, std::move(found)).first;
    }
    static const std::vector<std::size_t> kNone;
    asked = at == area.asked.end() ? &kNone : &at->second;
  }
  PlaceList places;
  // The last city's reason for pricing no call: the problem only when no other city is
  // priced, its status from all the cities refused.
  std::optional<std::string> refusal;
  bool ownLata = true;  // every refusal is of a city inside the caller's own LATA
  bool any = false;  // a city that is priced, reached or not
  const std::size_t candidates = town ? 1 : asked ? asked->size() : area.cities.cities.size();
  for (std::size_t n = 0; n < candidates; ++n) {
    const std::size_t at = town ? *town : asked ? (*asked)[n] : n;
    const refdata::City& c = area.cities.cities[at];
    const KeptFiles::City& city = LongDistanceCity(caller, q.kind, area, at);
    if (!city.read) continue;
    if (city.outcome != quotes::Route::kPriced && city.outcome != quotes::Route::kNoStateFile) {
      refusal = NotPriced(city.outcome, city.lataLetter, q.city.empty() && !town ? "area code " + code : c.name);
      ownLata = ownLata && city.outcome == quotes::Route::kIntraLata;
      continue;
    }
    if (!city.stateFile) return city.stateFile.Problem();
    any = true;
    if (!city.reached) continue;
    places.push_back(&city);
    if (q.firstOnly) return places;
  }
  if (!any && refusal) return platform::Problem{ownLata ? kOwnLataCall : kQueryNotPriced, *refusal};
  if (!any && !q.city.empty()) {
    std::string names;
    for (const refdata::City& c : area.cities.cities) names += (names.empty() ? "" : ", ") + c.name;
    return platform::Problem{kQueryUnknownPlace,
                             "no city " + q.city + " under area code " + code + " (cities: " + names + ")"};
  }
  return places;
}

// The first record of a country code, or nothing; found once for the run.
std::optional<std::int64_t> CountryCode(Caller& caller, std::string_view digits) {
  std::vector<std::optional<std::optional<std::int64_t>>>& codes = Kept(caller).countryCodes;
  if (codes.empty()) codes.resize(KeptFiles::kCountryCodes);
  const std::size_t at = digits.size() * 1000;  // one to three digits alone
  std::size_t value = 0;
  for (char c : digits) value = value * 10 + static_cast<std::size_t>(c - '0');
  std::optional<std::optional<std::int64_t>>& code = codes[at + value];
  if (!code) code = CountryFile(caller).FindCountryCode(platform::NumericValue(digits));
  return *code;
}

// The country the number or name names.
struct CountryFound {
  std::int64_t first = 0;  // its first record
  std::string national;    // the digits after the country code of a whole number
};
// The country whose code begins the digits.
platform::Result<CountryFound> CountryByDigits(const std::string& digits, Caller& caller) {
  // Country codes are one to three digits and none begins another.
  for (std::size_t n = 1; n <= 3 && n <= digits.size(); ++n) {
    if (std::optional<std::int64_t> found = CountryCode(caller, std::string_view(digits).substr(0, n)))
      return CountryFound{*found, digits.substr(n)};
  }
  return platform::Problem{kQueryUnknownPlace, "country code " + digits + " is not in " + refdata::kCountryFile};
}

// `parsed`, where given, is the number already read (trimmed and in upper case).
platform::Result<CountryFound> FindCountry(const Query& q, Caller& caller,
                                           const refdata::PhoneNumber* parsed = nullptr) {
  if (parsed && parsed->Abroad()) return CountryByDigits(parsed->abroad, caller);
  std::string typed = platform::UpperTrimmed(q.number);
  const bool dialled = refdata::DialledAbroad(typed);
  std::string digits;
  if (dialled) {
    digits = parsed ? parsed->abroad : refdata::ParsePhoneNumber(typed).abroad;
    typed = typed.substr(typed[0] == '+' ? 1 : 3);
  } else {
    digits = refdata::DigitsAbroad(typed);
  }
  if (!digits.empty()) return CountryByDigits(digits, caller);
  if (dialled || typed.empty()) return platform::Problem{kQueryUsage, "no country code after 011 or + in " + q.number};
  const std::vector<refdata::CountryMatch> matches = CountryFile(caller).FindCountriesByName(typed);
  if (matches.empty()) return platform::Problem{kQueryUnknownPlace, "no country name begins with " + typed};
  if (matches.size() > 1) {
    std::string list;
    for (const refdata::CountryMatch& m : matches) list += (list.empty() ? "" : ", ") + platform::TrimBlanks(m.item);
    return platform::Problem{kQueryUnknownPlace, "several countries begin with " + typed + ": " + list + "; give the code"};
  }
  return CountryFound{matches[0].record, ""};
}

KeptFiles::Country& CountryOf(Caller& caller, std::int64_t first) {
  auto [at, added] = Kept(caller).countries.try_emplace(first);
  KeptFiles::Country& country = at->second;
  if (!added) return country;
  country.cities = CountryFile(caller).FindCountryCities(first);
  for (const std::string& city : country.cities.cities) {
    country.names.push_back(platform::TrimBlanks(city));
    country.asked.push_back(NamesOf(country.names.back()));
    country.codes.push_back(refdata::LeadingCityCode(country.names.back()));
    country.longestCode = std::max(country.longestCode, country.codes.back().size());
  }
  if (!caller.zones)
    country.zones = ZoneNames(caller, refdata::kCountryFile, first,
                            first + static_cast<std::int64_t>(country.cities.cities.size()) - 1);
  return country;
}

// The longest city code of the country that begins the national number; nothing when none
// does.
std::optional<std::string> CityDialled(const KeptFiles::Country& country, const std::string& national) {
  std::optional<std::string> found;
  for (const std::string& code : country.codes) {
    if (!code.empty() && national.size() > code.size() && national.compare(0, code.size(), code) == 0 &&
        (!found || code.size() > found->size()))
      found = code;
  }
  return found;
}

// The country record priced by every international service, once for the run.
const KeptFiles::City& CountryCity(Caller& caller, KeptFiles::Country& country, std::int64_t first, std::size_t n) {
  bool added = false;
  KeptFiles::City& kept = Entry(country.kept, country.names.size(), n, added);
  if (!added) return kept;
  const std::int64_t record = first + static_cast<std::int64_t>(n);
  const std::optional<refdata::CountryRecord> city = CountryFile(caller).ReadCountryRecord(record);
  if (!city) return kept;
  kept.read = true;
  const std::string zoneName = ZoneName(caller, country.zones, refdata::kCountryFile, record);
  const quotes::CallEnds ends =
      quotes::InternationalEnds(caller.setup, *city, zoneName);
  quotes::OfferedHeaders& services = Services(caller, quotes::CallKind::kInternational);
  KeepPlace(caller, kept, ends, services, quotes::CountryTariffs(services, *city));
  return kept;
}

platform::Result<PlaceList> InternationalPlaces(const Query& q, Caller& caller) {
  if (!quotes::InternationalOfferedFrom(caller.setup.areaCode))
    return platform::Problem{kQueryNotPriced, "International data not available for calls from this area code."};
  if (const platform::Result<>& files = KindFiles(caller, q.kind); !files) return files.Problem();
  const platform::Result<CountryFound> found = FindCountry(q, caller);
  if (!found) return found.Problem();
  const std::int64_t first = found->first;
  const std::string& national = found->national;
  KeptFiles::Country& country = CountryOf(caller, first);
  PlaceList places;
  // A whole number names its city by the city code that begins the national number.
  const std::optional<std::string> dialledCity = q.city.empty() ? CityDialled(country, national) : std::nullopt;
  bool any = false;  // a city that is priced, reached or not
  for (std::size_t i = 0; i < country.names.size(); ++i) {
    if (dialledCity ? country.codes[i] != *dialledCity : !CityOrCodeAsked(q.city, country.asked[i])) continue;
    const KeptFiles::City& city = CountryCity(caller, country, first, i);
    if (!city.read) continue;
    any = true;
    if (!city.reached) continue;
    places.push_back(&city);
    if (q.firstOnly) return places;
  }
  if (!any && !q.city.empty()) {
    std::string names;
    for (const std::string& name : country.names) names += (names.empty() ? "" : ", ") + name;
    return platform::Problem{kQueryUnknownPlace,
                             "no city " + q.city + " in " + country.cities.name + " (cities: " + names + ")"};
  }
  return places;
}

platform::Result<PlaceList> Places(const Query& q, Caller& caller) {
  platform::Result<PlaceList> places =
      q.kind == quotes::CallKind::kInternational ? InternationalPlaces(q, caller) : LongDistancePlaces(q, caller);
  if (places && places->empty())
    return platform::Problem{kQueryNotPriced,
                             "no " + quotes::KindWord(q.kind) + " service offered to you prices calls to " + q.number};
  return places;
}

// The places found, each with its clock, for an answer that shows them.
std::vector<Place> Copies(const PlaceList& found) {
  std::vector<Place> places;
  for (const KeptFiles::City* c : found) {
    places.push_back(*c->place);
    places.back().clock = rates::LoadPlaceClock(c->zoneName, c->zoneOffsetHours);
  }
  return places;
}

const std::string kMexico = "52";

// The places of the Mexican city that a number dialled to Mexico reaches, for the
// long-distance services of `kind`; nothing where AREACODE.BIN holds no such city or no
// such service reaches it.
std::optional<PlaceList> MexicanCity(const refdata::PhoneNumber& dialled, Caller& caller, bool firstOnly,
                                     quotes::CallKind kind) {
  if (dialled.abroad.size() <= kMexico.size() || dialled.abroad.compare(0, kMexico.size(), kMexico) != 0)
    return std::nullopt;
  const std::string national = dialled.abroad.substr(kMexico.size());
  // City codes are two or three digits; the longest that names a city counts. A city's
  // name leads with its code and a blank, "844 (SALTILLO)".
  for (std::size_t digits = 3; digits >= 2; --digits) {
    if (national.size() <= digits) continue;
    const std::string code = national.substr(0, digits) + " ";
    platform::Result<PlaceList> found = Places(Query{kMexico, kind, code, firstOnly}, caller);
    if (found) return std::move(*found);
  }
  return std::nullopt;
}

}  // namespace

platform::Result<> RequireFiles(const std::vector<std::string>& files) {
  for (const std::string& f : files)
    if (!platform::CanOpenForReading(platform::ReferenceFile(f)))
      return platform::Problem{kQueryMissingFile, f + " is missing from " + platform::CurrentFolderName() + " and from " +
                                                      platform::DataFolder()};
  return platform::Done();
}

std::string AreaCodeOf(const std::string& number) {
  const std::string typed = platform::UpperTrimmed(number);
  return AreaCodeOf(typed, refdata::ParsePhoneNumber(typed));
}

platform::Result<Caller> LoadCaller() {
  if (platform::FileLength(refdata::kSetupFile) == 0)
    return platform::Problem{kQueryNoSetup, std::string("no stored setup (") + refdata::kSetupFile + ") in " +
                                                platform::CurrentFolderName() + "; run telo once to make it"};
  if (platform::Result<> files = RequireFiles({refdata::kAbbreviationFile}); !files) return files.Problem();
  Caller caller;
  const std::optional<refdata::SetupValues> setup = refdata::ReadSetupFile(caller.abbreviations);
  if (!setup)
    return platform::Problem{kQueryNoSetup, std::string(refdata::kSetupFile) + " holds no setup; run telo to make it again"};
  caller.setup = *setup;
  return caller;
}

void KeepZones(Caller& caller) {
  caller.zones.emplace();
  const platform::Result<>& read = caller.zones->Read();
  caller.zoneProblem = read ? std::nullopt : std::optional(read.Problem());
}

void ReportUnreadFiles(Caller& caller, std::ostream& err) {
  if (caller.zoneProblem) {
    err << "telo: " << caller.zoneProblem->text << "; the clocks there are those of the record files' offsets\n";
    caller.zoneProblem.reset();
  }
  if (caller.prefixTownProblem) {
    err << "telo: " << caller.prefixTownProblem->text << "; whole numbers are priced as their area codes' cities\n";
    caller.prefixTownProblem.reset();
  }
}

platform::Result<std::vector<Place>> FindPlaces(const std::string& number, quotes::CallKind kind,
                                                const std::string& city, Caller& caller) {
  const platform::Result<PlaceList> found = Places(Query{number, kind, city, false}, caller);
  if (!found && found.Problem().status == kOwnLataCall) {
    // A county caller asking for a code or town of the county wants its local tariff.
    const bool county = refdata::CountyAreaCode(caller.setup.areaCode.Text()) &&
                        refdata::CountyAreaCode(AreaCodeOf(number)).has_value();
    return platform::Problem{kQueryNotPriced,
                             found.Problem().text + (county ? "; the local tariff prices a whole number of the "
                                                              "county, or --kind local a prefix"
                                                            : ""),
                             found.Problem().line};
  }
  if (!found) return found.Problem();
  return Copies(*found);
}

bool FirstPlaceKey(const std::string& typed, const refdata::PhoneNumber& number, quotes::CallKind kind,
                   const std::string& city, Caller& caller, std::string& key) {
  key.clear();
  if (kind != quotes::CallKind::kInternational) {
    // The area code, and where no city is asked for, the town its prefix may name.
    if (number.areaCode.empty() || !KindFiles(caller, kind)) return false;
    key += static_cast<char>('0' + static_cast<int>(kind));
    key += number.areaCode;
    if (city.empty()) {
      const KeptFiles::Area& area = AreaOf(caller, number.areaCode);
      if (!area.first) return false;
      const std::optional<std::size_t> town = DialledTown(caller, number, area);
      key += '#';
      if (town) key += std::to_string(*town);
    } else {
      key += '|';
      key += city;
    }
    return true;
  }
  if (!quotes::InternationalOfferedFrom(caller.setup.areaCode) || !KindFiles(caller, kind)) return false;
  const platform::Result<CountryFound> found = FindCountry(Query{typed, kind, city, true}, caller, &number);
  if (!found) return false;
  key += 'I';
  key += std::to_string(found->first);
  if (!city.empty()) {
    key += '|';
    key += city;
    return true;
  }
  // The city codes that can begin the national number are those no longer than the
  // longest, and shorter than the number itself.
  const std::size_t longest = CountryOf(caller, found->first).longestCode;
  key += '#';
  key.append(found->national, 0, longest);
  key += found->national.size() > longest ? '>' : '.';
  // A number dialled to Mexico names its Mexican city by up to three digits after 52.
  if (number.abroad.size() > kMexico.size() && number.abroad.starts_with(kMexico)) {
    constexpr std::size_t kMexicanCode = 3;
    key += '|';
    key.append(number.abroad, kMexico.size(), kMexicanCode);
    key += number.abroad.size() - kMexico.size() > kMexicanCode ? '>' : '.';
  }
  return true;
}

platform::Result<const Place*> FindFirstPlace(const std::string& number, quotes::CallKind kind,
                                              const std::string& city, Caller& caller) {
  const platform::Result<PlaceList> found = Places(Query{number, kind, city, true}, caller);
  if (!found) return found.Problem();
  return &*found->front()->place;
}

std::vector<Place> FindMexicanCity(const refdata::PhoneNumber& dialled, Caller& caller, quotes::CallKind kind) {
  std::vector<Place> places;
  if (const std::optional<PlaceList> found = MexicanCity(dialled, caller, false, kind)) places = Copies(*found);
  return places;
}

const Place* FindFirstMexicanCity(const refdata::PhoneNumber& dialled, Caller& caller, quotes::CallKind kind) {
  const std::optional<PlaceList> found = MexicanCity(dialled, caller, true, kind);
  return found ? &*found->front()->place : nullptr;
}

bool CountyNumber(const refdata::PhoneNumber& dialled, const Caller& caller) {
  // Three digits alone are an area code's as often as a prefix's: a whole number only.
  if (dialled.Abroad() || dialled.lineNumber.empty() || dialled.prefix.empty()) return false;
  // The number's own code first: most numbers of a log are not the county's.
  if (!dialled.areaCode.empty() && !refdata::CountyAreaCode(dialled.areaCode)) return false;
  return refdata::CountyAreaCode(caller.setup.areaCode.Text()).has_value();
}

bool LongDistanceTown(const std::string& number, const std::string& city, Caller& caller) {
  const platform::Result<PlaceList> found = Places(Query{number, quotes::CallKind::kResidential, city, true}, caller);
  return found || found.Problem().status != kOwnLataCall;
}

std::optional<std::string> UnpricedLocalCall(const refdata::PhoneNumber& dialled) {
  if (dialled.Abroad() || !dialled.areaCode.empty() || dialled.prefix.empty() || dialled.lineNumber.empty())
    return std::nullopt;
  return "a local call: the reference files hold the local tariff of San Diego County only";
}

// The local tariff priced from the caller's prefix to the number's, as the one place of
// the answer.
platform::Result<std::vector<Place>> LocalPlace(const std::string& number, Caller& caller) {
  const std::string ownArea = caller.setup.areaCode.Text();
  if (!refdata::CountyAreaCode(ownArea))
    return platform::Problem{kQueryNotPriced, "local calls are priced for a caller in San Diego County, not from " +
                                                  ownArea};
  const refdata::PhoneNumber to = refdata::ParsePhoneNumber(number, refdata::ThreeDigits::kPrefix);
  const float toPrefix = platform::NumericValue(to.prefix);
  if (to.prefix.empty() || toPrefix < 200)
    return platform::Problem{kQueryUsage, "no prefix of a local number in " + number};
  const std::string toArea = to.areaCode.empty() ? ownArea : to.areaCode;
  if (!refdata::CountyAreaCode(toArea))
    return platform::Problem{kQueryNotPriced, "area code " + toArea + " is not in San Diego County: no local call"};
  if (platform::Result<> files =
          Required(caller, {refdata::kPrefixFile, refdata::kMatrixFile, refdata::kLocalRatesFile, rates::kPeriodFile});
      !files)
    return files.Problem();
  KeptFiles& kept = Kept(caller);
  refdata::LocalExchangeTable& exchanges = kept.localExchanges ? *kept.localExchanges : kept.localExchanges.emplace();
  platform::Result<rates::RateRequest> request =
      quotes::LocalRequest(ownArea, platform::NumericValue(caller.setup.prefix), to.areaCode, toPrefix, exchanges);
  if (!request)
    return platform::Problem{request.Problem().status == quotes::kNoLocalExchange ? kNoCountyExchange
                                                                                  : kQueryUnknownPlace,
                             request.Problem().text};
  const rates::RateRequest& r = *request;
  const rates::HeadingSentence heading = rates::BuildHeadingSentence(r.carrierName, r.periods[0].first);
  return std::vector<Place>{Place{r.fromLine, r.toLine, {rates::ServiceTariff{r.carrierName, rates::Tariff(r)}}, {},
                                  rates::LoadPlaceClock("", 0), {},
                                  heading.first + heading.rest + " (rates effective " + r.effectiveDate + ")"}};
}


}  // namespace cli
