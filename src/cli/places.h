#pragma once
// The places a typed number names, each with every service of a kind priced for it: what
// the price query and the call log both ask of the reference files.
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/price_report.h"
#include "platform/result.h"
#include "quotes/call_kind.h"
#include "rates/tariff.h"
#include "refdata/abbreviations.h"
#include "refdata/phone_number.h"
#include "refdata/setup_values.h"
#include "refdata/zones.h"

namespace cli {

// The period texts of HOUR.DAT by key; nothing for a key the file does not hold.
using PeriodTexts = std::map<std::string, std::optional<rates::RatePeriods>>;

// The caller of the setup stored in the user's folder, and what a run has read of the reference
// files to price its places.
struct Caller {
  refdata::AbbreviationTable abbreviations;
  refdata::SetupValues setup;
  PeriodTexts periodTexts;  // those the places found so far were priced with, by key
  // ZONES.DAT read whole once, for a run of many places (KeepZones); without it each query
  // reads the file up to the places it asks for.
  std::optional<refdata::ZoneTable> zones;
  // Why ZONES.DAT gave no zones although it is there, until it has been said: a warning,
  // as the run goes on without them (optional: it is said once).
  std::optional<platform::Problem> zoneProblem;
  // Why PFIXNANP.DAT named no towns although it is there, until it has been said (a warning
  // too: whole numbers are priced as their area codes).
  std::optional<platform::Problem> prefixTownProblem;
  // What the run has read of the other reference files, for the places asked about later.
  std::shared_ptr<struct KeptFiles> kept;
};
// The caller of TLSETUP.BIN; a problem when there is no setup to price for.
platform::Result<Caller> LoadCaller();

// Reads ZONES.DAT whole for the rest of the run.
void KeepZones(Caller& caller);
// Writes the lines that name a ZONES.DAT or a PFIXNANP.DAT that was not read, once each.
void ReportUnreadFiles(Caller& caller, std::ostream& err);

// Done when every one of the reference files can be read here or from the data folder;
// else the problem that names the first that cannot.
platform::Result<> RequireFiles(const std::vector<std::string>& files);

// The area code a long-distance number is priced by: that of a whole number, or the
// number itself when it is three digits or fewer; empty when there is none.
std::string AreaCodeOf(const std::string& number);

// The places of `number` for services of `kind`, only the cities
// whose name begins with `city` (upper case; empty: every city, or the town of a whole
// number's prefix where PFIXNANP.DAT names one), with the tariffs of every service
// offered; a place that no service reaches is left out, and none left is a problem.
// Each place is read and priced once for the run: asking again costs no reading.
platform::Result<std::vector<Place>> FindPlaces(const std::string& number, quotes::CallKind kind,
                                                const std::string& city, Caller& caller);
// The status of FindFirstPlace's problem for a number whose every city asked for stays
// inside the caller's own LATA: a call of the local company, which no long-distance service
// prices (FindPlaces gives kQueryNotPriced for it, as the command line's answer).
inline constexpr int kOwnLataCall = 100;
// The first of those places (a whole number's town, else the first city of the area code
// or country, as its menu starts, when no city is asked), kept by `caller` for the rest of
// the run, without its clock (what a call log does not show); the cities after it are not
// read.
platform::Result<const Place*> FindFirstPlace(const std::string& number, quotes::CallKind kind,
                                              const std::string& city, Caller& caller);

// A number dialled abroad to Mexico (+52, 011 52) reaches a Mexican city that the
// long-distance services of a kind (residential or business) serve too: AREACODE.BIN holds
// Mexico's cities under 52, each led by its city code, and the longest city code that
// begins the national number names the city. Its places for those services, kept as
// FindPlaces keeps them; none for a number that is not Mexico's, or a city that no such
// service reaches.
std::vector<Place> FindMexicanCity(const refdata::PhoneNumber& dialled, Caller& caller,
                                   quotes::CallKind kind = quotes::CallKind::kResidential);
// The first of them, kept by `caller` for the rest of the run (as FindFirstPlace keeps it);
// nothing where there is none.
const Place* FindFirstMexicanCity(const refdata::PhoneNumber& dialled, Caller& caller,
                                  quotes::CallKind kind = quotes::CallKind::kResidential);

// Sets `key` to a text that names the first place FindFirstPlace finds for the query of
// `typed` (the number trimmed and in upper case, `number` its parts): two queries of one
// key that find a place find the same one, and the same Mexican city (FindFirstMexicanCity).
// False where the number makes no key; the query then has to be asked in full.
bool FirstPlaceKey(const std::string& typed, const refdata::PhoneNumber& number, quotes::CallKind kind,
                   const std::string& city, Caller& caller, std::string& key);

// A whole number of San Diego County (seven digits, or ten under a county code) asked for
// by a caller in the county: a local call.
bool CountyNumber(const refdata::PhoneNumber& dialled, const Caller& caller);
// A number of seven digits that is no county number from a county caller (CountyNumber
// says which are): a call of the caller's local company, which no tariff of the reference
// files prices outside the county, and why; nothing for any other number.
std::optional<std::string> UnpricedLocalCall(const refdata::PhoneNumber& dialled);
// The local tariff priced from the caller's prefix to the number's, as the one place of
// the answer; a problem for a caller or a number outside the county, or a prefix that the
// local files do not hold (kNoCountyExchange; for the command line, kQueryUnknownPlace).
platform::Result<std::vector<Place>> LocalPlace(const std::string& number, Caller& caller);
inline constexpr int kNoCountyExchange = 101;
// Whether a whole county number that the local tariff does not price (its code and
// prefix are no exchange of the local files, or the files are missing) is a long-distance
// call to the town it names (760-202, Cathedral City): it is, unless that town, or every
// city of its code, is inside the caller's own LATA (619-465), where it is a local call.
// `city` (upper case) names the town, as it does for FindPlaces; empty: the number's own.
bool LongDistanceTown(const std::string& number, const std::string& city, Caller& caller);

}  // namespace cli
