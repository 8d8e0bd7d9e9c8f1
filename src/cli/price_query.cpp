#include "cli/price_query.h"

#include <cctype>
#include <chrono>
#include <map>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "platform/data_folder.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/text.h"
#include "quotes/call_log.h"
#include "quotes/call_routes.h"
#include "quotes/service_comparison.h"
#include "rates/comparison_text.h"
#include "rates/period_clock.h"
#include "rates/periods.h"
#include "refdata/abbreviations.h"
#include "refdata/area_codes.h"
#include "refdata/countries.h"
#include "refdata/phone_number.h"
#include "cli/places.h"
#include "cli/price_report.h"
#include "cli/tariff_options.h"
#include "cli/call_log_query.h"
#include "cli/length_report.h"
#include "refdata/setup_file.h"
#include "refdata/zones.h"
#include "rates/place_clock.h"
#include "platform/time_zones.h"

namespace cli {
namespace {

const char kHelp[] =
    "Usage: telo                 the full-screen program (run it in the folder that\n"
    "                            keeps your setup, directory and stored lookups)\n"
    "       telo --price NUMBER [--kind residential|business|international]\n"
    "                   [--minutes M] [--at HH:MM] [--date YYYY-MM-DD | --day DAY]\n"
    "                   [--csv] [--city NAME] [--lengths [A-B]]\n"
    "       telo --calls FILE [--kind residential|business] [--csv] [--detail]\n"
    "       telo --export-directory FILE.vcf|FILE.csv\n"
    "       telo --import-directory FILE\n"
    "       telo --tariff-export \"SERVICE NAME\" [--kind KIND] [--state XX] [FILE]\n"
    "       telo --tariff-import FILE\n"
    "       telo --help | --version\n"
    "\n"
    "--price NUMBER  every service of the kind priced for NUMBER, cheapest first,\n"
    "                for the caller of the stored setup (TLSETUP.BIN here). NUMBER\n"
    "                is an area code or a whole number, letters allowed\n"
    "                (1-800-FLOWERS: toll-free numbers, 800, 888, 877, 866, 855,\n"
    "                844 and 833, cost you nothing), or 011 or + and a country\n"
    "                code (a whole number, +44 20 7946 0000, prices the city\n"
    "                whose code begins the national number); with --kind\n"
    "                international also the beginning of a country name.\n"
    "--kind KIND     residential (the default), business, or international (the\n"
    "                default for a NUMBER that begins with 011 or +).\n"
    "--minutes M     the length of the call in minutes, a decimal number from one\n"
    "                second (0.0167) up to a week (10080; default 3).\n"
    "--at HH:MM      when the call starts, on your clock, 24-hour (default now).\n"
    "--date DATE     the date it starts, YYYY-MM-DD (default today).\n"
    "--day DAY       or only the day of the week it starts: Monday ... Sunday, or\n"
    "                its first three letters.\n"
    "--csv           comma-separated values with a header row, one row for each\n"
    "                service and rate period; money in US dollars (first_usd,\n"
    "                additional_usd, call_usd, cost_usd).\n"
    "--city NAME     only the cities of the area code or country whose name begins\n"
    "                with NAME (default every city).\n"
    "--calls FILE    every call of a call log (FILE, or - for standard input)\n"
    "                priced by every service of the kind, and the services\n"
    "                cheapest first by the total of the log: calls priced, total\n"
    "                cost, how much more than the cheapest. The log is CSV with a\n"
    "                header row; the columns are found by name: number (as for\n"
    "                --price), start (YYYY-MM-DD HH:MM, seconds and a T allowed,\n"
    "                on your clock), and minutes or duration (H:MM:SS or M:SS),\n"
    "                with city, when there is one, as for --city (default the\n"
    "                first city of the area code or country); other columns are\n"
    "                ignored. A number beginning 011 or + is international,\n"
    "                whatever the kind. A row that is no call is reported with\n"
    "                its line number and left out; a service that cannot price a\n"
    "                call counts it as not priced and is ranked after those that\n"
    "                price every call.\n"
    "--lengths [A-B] with --price, the cost of each service for every whole\n"
    "                minute from 1 to 60 (or A to B) in the rate period in force\n"
    "                at the start (--at, --date, --day), and the lengths at which\n"
    "                the cheapest service changes.\n"
    "--detail        with --calls, one row more for each call: the cheapest\n"
    "                service for it and its cost.\n"
    "--export-directory FILE  the live entries of your directory (TELODIR3.BIN\n"
    "                here) as vCard 3.0 (FILE.vcf) or as CSV with a header of the\n"
    "                field labels (FILE.csv), in UTF-8.\n"
    "--import-directory FILE  adds the contacts of a vCard (2.1, 3.0, 4.0) or CSV\n"
    "                file with such a header to the directory, 100 entries at\n"
    "                most; fields are cut to 30 characters, a character the\n"
    "                directory cannot hold becomes its nearest letter or \"?\", a\n"
    "                contact with neither name nor company is skipped. TELODIR3.BIN\n"
    "                is replaced whole, or left as it was when FILE is refused.\n"
    "--tariff-export \"SERVICE NAME\"  one service of a rate file as a tariff file\n"
    "                (plain text, to FILE or standard output): INTERRTS.BIN,\n"
    "                INTERWTS.BIN with --kind business, INTLRTS.BIN with --kind\n"
    "                international, the state's own file (CARTS.BIN) with --state.\n"
    "--state XX      with --tariff-export: the rate file of calls within state XX.\n"
    "--tariff-import FILE  adds the service of a tariff file to its rate file, or\n"
    "                replaces the service of that name; its period texts are\n"
    "                added to HOUR.DAT under a new key unless a key has them.\n"
    "                Everything is checked first: on an error nothing changes.\n"
    "                The changed files are written whole, in this folder.\n"
    "--help          this text, wherever it stands on the line.\n"
    "--version       the version.\n"
    "\n"
    "A call that runs from one rate period into another is priced period by\n"
    "period: each billing period at the rate of the period in which it starts.\n"
    "Which period applies is read from the period descriptions in HOUR.DAT\n"
    "(\"8 AM to 5 PM, Monday through Friday\", \"Mon-Fri 8am-5pm\", \"all weekend\");\n"
    "outside every hour range named there, the period of \"all other times\" or\n"
    "else the last period applies. A description that cannot be read is named\n"
    "on standard error, and its services are shown with \"period unknown\".\n"
    "\n"
    "The time at the other end when the call starts is the time there by the\n"
    "system's time-zone database (daylight time included) for the place's zone\n"
    "in ZONES.DAT; a place without one is taken at the standard-time offset of\n"
    "its record file.\n"
    "\n"
    "Exit status: 0 done, 1 a file that cannot be read, 2 wrong options, 3 no\n"
    "stored setup, 4 a reference file missing, 5 an area code, country or city\n"
    "that the files do not hold, 6 a call that is not priced (inside your own\n"
    "LATA, between Alaska and Hawaii, abroad from area 808, 809 or 907, or no\n"
    "service reaches it), 7 a file to import that is not contacts (a vCard\n"
    "without END, binary bytes, a line over 1 MB, CSV without the field labels),\n"
    "8 contacts that did not fit in the directory, 9 a tariff file refused or a\n"
    "service that the rate file does not hold, 10 rows of a call log that are no\n"
    "calls (the rest priced).\n";

// The zone of the caller's clock, in which now, --date and --at are read: the setup's
// place's, else the machine's.
platform::TimeZone CallerClock(const refdata::SetupValues& setup) {
  std::optional<platform::TimeZone> zone = rates::LoadCallerZone(setup);
  return zone ? *zone : platform::TimeZone::MachineLocal();
}


struct Options {
  std::optional<std::string> number;
  std::string kind;
  float minutes = 3;
  std::optional<double> at;
  std::optional<int> day;
  std::optional<platform::DateTime> date;  // year, month and day only
  bool csv = false;
  std::string city;
  std::optional<std::string> calls;  // the call log to price
  bool detail = false;
  std::optional<std::pair<int, int>> lengths;  // whole minutes, from and to
};

std::string Upper(std::string text) { return platform::UpperCase(platform::TrimBlanks(text)); }

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A decimal number as a person writes it (digits with at most one point: no sign, no
// exponent, no 0x), of at least one second and at most a week.
std::optional<float> Minutes(const std::string& text) {
  if (!quotes::ParseLogMinutes(text)) return std::nullopt;
  return std::strtof(text.c_str(), nullptr);
}

std::optional<double> ClockAt(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string h = text.substr(0, colon), m = text.substr(colon + 1);
  if (!AllDigits(h) || !AllDigits(m) || h.size() > 2 || m.size() != 2) return std::nullopt;
  const int hour = std::atoi(h.c_str()), minute = std::atoi(m.c_str());
  if (hour > 23 || minute > 59) return std::nullopt;
  return hour * 3600.0 + minute * 60.0;
}

std::optional<int> DayOf(const std::string& text) {
  const std::string typed = Upper(text);
  if (typed.size() < 3) return std::nullopt;
  for (int d = 0; d < 7; ++d)
    if (Upper(rates::DayName(d)).compare(0, typed.size(), typed) == 0) return d;
  return std::nullopt;
}

// A calendar date written YYYY-MM-DD.
std::optional<platform::DateTime> DateOf(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::string y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
  if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d)) return std::nullopt;
  platform::DateTime date;
  date.year = std::atoi(y.c_str());
  date.month = std::atoi(m.c_str());
  date.day = std::atoi(d.c_str());
  const std::chrono::year_month_day ymd{std::chrono::year{date.year},
                                        std::chrono::month{static_cast<unsigned>(date.month)},
                                        std::chrono::day{static_cast<unsigned>(date.day)}};
  if (!ymd.ok()) return std::nullopt;
  return date;
}

// One option of the command line: its name, whether a value follows it (as the next
// argument or after "="), and how the value is taken; a refused value gives the reason.
struct OptionRow {
  const char* name;
  bool takesValue;
  std::function<std::optional<std::string>(const std::string& value, Options& o)> take;
  // A value that may follow as the next argument too, when it reads as one.
  std::function<bool(const std::string& next)> valueFollows = nullptr;
};

// "A-B", whole minutes from 1 up to 600, A at most B.
std::optional<std::pair<int, int>> LengthRange(const std::string& text) {
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) return std::nullopt;
  const std::string a = text.substr(0, dash), b = text.substr(dash + 1);
  if (!AllDigits(a) || !AllDigits(b) || a.size() > 3 || b.size() > 3) return std::nullopt;
  const int from = std::atoi(a.c_str()), to = std::atoi(b.c_str());
  if (from < 1 || to > 600 || from > to) return std::nullopt;
  return std::pair{from, to};
}


const std::vector<OptionRow>& OptionTable() {
  using Refusal = std::optional<std::string>;
  static const std::vector<OptionRow> table = {
      {"--csv", false, [](const std::string&, Options& o) -> Refusal {
         o.csv = true;
         return std::nullopt;
       }},
      {"--price", true, [](const std::string& value, Options& o) -> Refusal {
         o.number = value;
         return std::nullopt;
       }},
      {"--kind", true, [](const std::string& value, Options& o) -> Refusal {
         o.kind = platform::UpperCase(value);
         if (o.kind != "RESIDENTIAL" && o.kind != "BUSINESS" && o.kind != "INTERNATIONAL")
           return "--kind is residential, business or international, not " + value;
         return std::nullopt;
       }},
      {"--minutes", true, [](const std::string& value, Options& o) -> Refusal {
         std::optional<float> m = Minutes(value);
         if (!m) return "--minutes takes a decimal number from 0.0167 (one second) up to 10080, not " + value;
         o.minutes = *m;
         return std::nullopt;
       }},
      {"--at", true, [](const std::string& value, Options& o) -> Refusal {
         o.at = ClockAt(value);
         if (!o.at) return "--at takes a time of day as HH:MM, from 00:00 to 23:59, not " + value;
         return std::nullopt;
       }},
      {"--day", true, [](const std::string& value, Options& o) -> Refusal {
         o.day = DayOf(value);
         if (!o.day) return "--day takes a day of the week (Monday, or MON), not " + value;
         return std::nullopt;
       }},
      {"--date", true, [](const std::string& value, Options& o) -> Refusal {
         o.date = DateOf(value);
         if (!o.date) return "--date takes a date as YYYY-MM-DD, such as 2027-03-20, not " + value;
         return std::nullopt;
       }},
      {"--city", true, [](const std::string& value, Options& o) -> Refusal {
         o.city = Upper(value);
         return std::nullopt;
       }},
      {"--calls", true, [](const std::string& value, Options& o) -> Refusal {
         o.calls = value;
         return std::nullopt;
       }},
      {"--detail", false, [](const std::string&, Options& o) -> Refusal {
         o.detail = true;
         return std::nullopt;
       }},
      {"--lengths", false,
       [](const std::string& value, Options& o) -> Refusal {
         o.lengths = value.empty() ? std::optional(std::pair{1, 60}) : LengthRange(value);
         if (!o.lengths) return "--lengths takes whole minutes A-B, from 1 up to 600, not " + value;
         return std::nullopt;
       },
       [](const std::string& next) { return LengthRange(next).has_value(); }},
  };
  return table;
}

const OptionRow* FindOption(const std::string& name) {
  for (const OptionRow& row : OptionTable())
    if (name == row.name) return &row;
  return nullptr;
}

// A number dialled abroad: 011 or + and then the country code.
bool DialledAbroad(const std::string& number) {
  const std::string typed = platform::TrimBlanks(number);
  return typed.rfind("011", 0) == 0 || typed.rfind("+", 0) == 0;
}

std::optional<Stop> ParseOptions(const std::vector<std::string>& args, Options& o) {
  auto usage = [](const std::string& why) { return Stop{kQueryUsage, why + " (telo --help lists the options)"}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool hasValue = false;
    if (const std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    const OptionRow* option = FindOption(name);
    if (!option) return usage("unknown option " + args[i]);
    if (option->takesValue && !hasValue) {
      if (i + 1 >= args.size()) return usage(name + " needs a value");
      value = args[++i];
    } else if (option->valueFollows && !hasValue && i + 1 < args.size() && option->valueFollows(args[i + 1])) {
      value = args[++i];
    }
    // A number written with blanks may come as several words: "--price 011 44 20 7946 0000".
    if (name == "--price" && !hasValue)
      while (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) value += " " + args[++i];
    if (std::optional<std::string> refused = option->take(value, o)) return usage(*refused);
  }
  if (o.calls) {
    if (o.number || o.lengths) return usage("--calls prices a log; --price and --lengths ask of one number");
    if (o.calls->empty()) return usage("--calls needs a FILE (- for standard input)");
    if (o.kind.empty()) o.kind = "RESIDENTIAL";
    return std::nullopt;
  }
  if (o.detail) return usage("--detail goes with --calls");
  if (!o.number || platform::TrimBlanks(*o.number).empty()) return usage("--price needs a NUMBER");
  if (o.date && o.day) return usage("--date names the day already; give --date or --day, not both");
  if (o.kind.empty()) o.kind = DialledAbroad(*o.number) ? "INTERNATIONAL" : "RESIDENTIAL";
  return std::nullopt;
}

std::optional<Stop> RequireFiles(const std::vector<std::string>& files) {
  for (const std::string& f : files)
    if (!platform::CanOpenForReading(platform::ReferenceFile(f)))
      return Stop{kQueryMissingFile, f + " is missing from this folder and from " + platform::DataFolder()};
  return std::nullopt;
}

// A city of the query: taken when its name is the one asked for, or begins with it.
bool CityAsked(const std::string& asked, const std::string& city) {
  return asked.empty() || Upper(city).compare(0, asked.size(), asked) == 0;
}

// A country's city text may lead with its city code, "1 (PARIS)"; the name alone is what a
// user types.
std::string NameAfterCityCode(const std::string& city) {
  const std::size_t open = city.find('(');
  if (open == std::string::npos) return city;
  const std::size_t close = city.find(')', open);
  return city.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

}  // namespace

// The area code a long-distance NUMBER names: that of a whole number, or up to three digits
// alone (a Mexican city code); "" when there is none.
std::string AreaCodeOf(const std::string& number) {
  const std::string typed = Upper(number);
  const std::string code = refdata::ParsePhoneNumber(typed).areaCode;
  if (code.empty() && AllDigits(typed) && typed.size() <= 3) return typed;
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
std::optional<Stop> LongDistancePlaces(const Options& o, const refdata::SetupValues& setup,
                                       refdata::AbbreviationTable& abbreviations, std::vector<Place>& places,
                                       PeriodTexts& periodTexts) {
  const quotes::LongDistanceKind& kind = quotes::KindOf(o.kind == "RESIDENTIAL");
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
                            : refdata::FindZoneNames(refdata::kAreaCodeFile, cities.cities.front().record,
                                                     cities.cities.back().record);
  for (const refdata::City& c : cities.cities) {
    names += (names.empty() ? "" : ", ") + c.name;
    if (!CityAsked(o.city, c.name)) continue;
    const std::optional<refdata::AreaRecord> city = refdata::ReadAreaRecord(c.record);
    if (!city) continue;
    const std::string cityState = refdata::ExpandAbbreviation(abbreviations, city->state);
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
  periodTexts.insert(services.periodTexts.begin(), services.periodTexts.end());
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
std::optional<Stop> FindCountry(const Options& o, std::int64_t& first, std::string& national) {
  std::string typed = Upper(*o.number);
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

// The city code that leads a country's city text: "20" of "20 (LONDON)".
std::string CityCode(const std::string& city) {
  const std::string name = platform::TrimBlanks(city);
  std::size_t n = 0;
  while (n < name.size() && std::isdigit(static_cast<unsigned char>(name[n]))) ++n;
  return name.substr(0, n);
}

// The longest city code of the country that begins the national number; nothing when none
// does.
std::optional<std::string> CityDialled(const refdata::CountryCities& country, const std::string& national) {
  std::optional<std::string> found;
  for (const std::string& city : country.cities) {
    const std::string code = CityCode(city);
    if (!code.empty() && national.size() > code.size() && national.compare(0, code.size(), code) == 0 &&
        (!found || code.size() > found->size()))
      found = code;
  }
  return found;
}

std::optional<Stop> InternationalPlaces(const Options& o, const refdata::SetupValues& setup,
                                        std::vector<Place>& places, PeriodTexts& periodTexts) {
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
  const std::map<std::int64_t, std::string> zones = refdata::FindZoneNames(
      refdata::kCountryFile, first, first + static_cast<std::int64_t>(country.cities.size()) - 1);
  for (std::size_t i = 0; i < country.cities.size(); ++i) {
    const std::string name = platform::TrimBlanks(country.cities[i]);
    names += (names.empty() ? "" : ", ") + name;
    if (dialledCity ? CityCode(name) != *dialledCity
                    : !CityAsked(o.city, name) && !CityAsked(o.city, NameAfterCityCode(name)))
      continue;
    const std::optional<refdata::CountryRecord> record =
        refdata::ReadCountryRecord(first + static_cast<std::int64_t>(i));
    if (!record) continue;
    const auto zone = zones.find(first + static_cast<std::int64_t>(i));
    const quotes::CallEnds ends = quotes::InternationalEnds(setup, *record, zone == zones.end() ? "" : zone->second);
    places.push_back(Place{ends.fromLine, ends.toLine, quotes::CountryTariffs(services, *record), {},
                           rates::LoadPlaceClock(ends.zoneName, ends.zoneOffsetHours), {}});
  }
  periodTexts.insert(services.periodTexts.begin(), services.periodTexts.end());
  if (places.empty() && !o.city.empty())
    return Stop{kQueryUnknownPlace, "no city " + o.city + " in " + country.name + " (cities: " + names + ")"};
  return std::nullopt;
}

// When the call starts on the caller's clock, and so on the world's: the date and time
// asked for, or now (the machine's moment on the caller's clock).
platform::DateTime CallStart(const Options& o, const platform::DateTime& now, const platform::TimeZone& caller) {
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
  start.seconds_since_midnight = start.hour * 3600.0 + start.minute * 60.0;
  start.instant = caller.InstantOf(start);
  start.utcOffsetSeconds = caller.At(start.instant).utcOffsetSeconds;
  return start;
}

std::optional<Stop> PriceQuery(const Options& o, const platform::DateTime& now, std::ostream& out,
                               std::ostream& err) {
  if (o.kind != "INTERNATIONAL" && TollFree(AreaCodeOf(*o.number))) {
    out << platform::TrimBlanks(*o.number) << " is a toll-free number (" << AreaCodeOf(*o.number)
        << "): the call costs you nothing.\n";
    return std::nullopt;
  }
  Caller caller;
  if (auto stop = LoadCaller(caller)) return stop;
  std::vector<Place> places;
  if (auto stop = FindPlaces(*o.number, o.kind, o.city, caller, places)) return stop;
  ReportUnreadPeriods(caller.periodTexts, err);

  const platform::DateTime start = CallStart(o, now, CallerClock(caller.setup));
  rates::ComparisonQuery q;
  q.minutes = o.minutes;
  q.start.day = o.day ? *o.day : rates::Weekday(start.year, start.month, start.day);
  q.start.second = start.hour * 3600.0 + start.minute * 60.0;
  for (Place& p : places) {
    p.rows = rates::CompareServices(p.tariffs, q);
    p.timeThere = rates::ClockAt(p.clock, start);
  }
  if (o.lengths) {
    WriteLengths(o.kind, q.start, *o.lengths, places, o.csv, out);
    return std::nullopt;
  }
  Report report{o.kind, q.minutes, q.start, std::move(places)};
  if (o.csv) {
    WriteCsv(report, out);
  } else {
    WriteText(report, out);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Stop> LoadCaller(Caller& caller) {
  if (platform::FileLength(refdata::kSetupFile) == 0)
    return Stop{kQueryNoSetup, std::string("no stored setup (") + refdata::kSetupFile +
                                   ") in this folder; run telo here once to make it"};
  if (auto missing = RequireFiles({refdata::kAbbreviationFile})) return missing;
  const std::optional<refdata::SetupValues> setup = refdata::ReadSetupFile(caller.abbreviations);
  if (!setup || setup->areaCode.empty())
    return Stop{kQueryNoSetup, std::string(refdata::kSetupFile) + " holds no setup; run telo here to make it again"};
  caller.setup = *setup;
  return std::nullopt;
}

std::optional<Stop> FindPlaces(const std::string& number, const std::string& kind, const std::string& city,
                               Caller& caller, std::vector<Place>& places) {
  Options o;
  o.number = number;
  o.kind = kind;
  o.city = city;
  std::optional<Stop> stop =
      kind == "INTERNATIONAL" ? InternationalPlaces(o, caller.setup, places, caller.periodTexts)
                              : LongDistancePlaces(o, caller.setup, caller.abbreviations, places, caller.periodTexts);
  if (stop) return stop;
  // A city that no service reaches says nothing about the services.
  std::erase_if(places, [](const Place& p) {
    for (const rates::ServiceTariff& t : p.tariffs)
      if (t.tariff) return false;
    return true;
  });
  if (places.empty()) return Stop{kQueryNotPriced, "no " + kind + " service offered to you prices calls to " + number};
  return std::nullopt;
}

bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

std::optional<int> RunCommandLine(const std::vector<std::string>& args, const platform::DateTime& now,
                                  std::ostream& out, std::ostream& err) {
  if (args.empty()) return std::nullopt;
  if (AsksForHelp(args)) {
    out << kHelp << "\nReference files missing from the current folder are read from $TELO_DATA,\nelse from "
        << platform::InstalledDataFolder() << ".\n";
    return kQueryDone;
  }
  if (std::optional<int> status = RunTariffOption(args, out, err)) return status;
  if (args.size() == 1 && args[0] == "--version") {
    out << "TELO(tm) 5.3\n";
    return kQueryDone;
  }
  Options options;
  std::optional<Stop> stop = ParseOptions(args, options);
  try {
    if (!stop && options.calls)
      stop = PriceCallLog(CallLogOptions{*options.calls, options.kind, options.csv, options.detail}, out, err);
    else if (!stop)
      stop = PriceQuery(options, now, out, err);
  } catch (const platform::RuntimeFailure& f) {
    stop = Stop{f.code() == 53 ? kQueryMissingFile : kQueryFailed,
                "a reference file cannot be read (run-time failure " + std::to_string(f.code()) + ")"};
  }
  if (!stop) return kQueryDone;
  err << "telo: " << stop->line << "\n";
  return stop->status;
}

}  // namespace cli
