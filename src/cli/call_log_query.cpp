#include "cli/call_log_query.h"

#include <algorithm>
#include <iostream>
#include <set>
#include <map>
#include <span>
#include <unordered_map>

#include "cli/call_log_report.h"
#include "cli/command_line.h"
#include "platform/codepage.h"
#include "platform/exit_memory.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/text.h"
#include "quotes/call_log.h"
#include "rates/quote.h"
#include "refdata/phone_number.h"

namespace cli {
namespace {

const std::optional<std::string> kNoReason;

// The number as the places are looked up by: in upper case, `number` itself where it is.
const std::string& Typed(const std::string& number, std::string& upper) {
  if (std::none_of(number.begin(), number.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return number;
  return upper = platform::UpperTrimmed(number);
}

// What a number of the log comes to. Its reasons stay texts of the row's verdict: the log
// is read on past them, a refusal said on the row's own line, the unpriced in the report.
struct Resolved {
  std::optional<std::string> refusal;  // the row is no call: the files do not hold the number
  std::optional<std::string> unpriced;  // no service prices the call, and why
  // Each service of the place, side by side, as a call is priced by all of them.
  struct Service {
    std::string_view name;  // of its tariff, kept for the run
    // Its clock, made once, or nothing where the service cannot price the place, its
    // tariff is damaged, or a description of its periods cannot be read (which rate a
    // call runs at is not known, so its cost is not either).
    const rates::PeriodClock* clock = nullptr;
    rates::CallRates rates;
    const rates::RatePeriods* periods = nullptr;  // of its tariff, where it has a clock
  };
  std::vector<Service> services;
  std::string name;  // the place as the rate display words it
  // A call of the local company: priced by the local tariff apart from the ranking, or,
  // where the reference files hold no tariff for it (`unpriced` says why), not priced.
  bool local = false;
  std::size_t number = 0;  // from 1, one for each place priced in the run; 0 for none
};

// The places found by the keys that name them. A log asks for one with each call, so the
// keys stand side by side in one text and the table is open: a lookup reads a slot and the
// key's bytes, not a chain of nodes spread over the memory.
class KeyedPlaces {
 public:
  const Resolved* Find(std::string_view key) const {
    if (slots_.empty()) return nullptr;
    const std::size_t hash = std::hash<std::string_view>{}(key);
    for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[i];
      if (!slot.place) return nullptr;
      if (slot.hash == hash && std::string_view(keys_).substr(slot.at, slot.size) == key) return slot.place;
    }
  }
  // A key not yet in the table.
  void Add(std::string_view key, const Resolved* place) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Put(Slot{std::hash<std::string_view>{}(key), keys_.size(), key.size(), place});
    keys_ += key;
    ++used_;
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    std::size_t at = 0, size = 0;  // of the key in keys_
    const Resolved* place = nullptr;  // nothing: the slot is free
  };
  void Put(const Slot& slot) {
    std::size_t i = slot.hash & (slots_.size() - 1);
    while (slots_[i].place) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = slot;
  }
  void Grow() {
    std::vector<Slot> old(std::max<std::size_t>(1024, 2 * slots_.size()));
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.place) Put(slot);
  }
  std::vector<Slot> slots_;  // a power of two of them, at most half of them taken
  std::string keys_;
  std::size_t used_ = 0;
};

// Each place that a log reaches is read and priced once (the caller keeps it for the run,
// so that the memory follows the places of the reference files, not the calls), and its
// clocks are made once.
class Pricer {
 public:
  // `longDistance`: the kind of the log's calls that are not dialled abroad, whose services
  // price a Mexican city too.
  Pricer(Caller& caller, quotes::CallKind longDistance) : caller_(caller), longDistance_(longDistance) {}
  // A number dialled to Mexico reaches a Mexican city that long-distance services serve
  // too: its place is priced by the international services and by those (as the price
  // query prices both), and counts with the international calls; a service that does not
  // reach the city simply does not price the call, as at any place it does not reach.
  // `dialled`: the parts of `number` (trimmed).
  const Resolved& Resolve(quotes::CallKind kind, const std::string& number, const std::string& city,
                          const refdata::PhoneNumber& dialled) {
    // Seven digits from outside the county, or a number inside the caller's own LATA, are
    // the local company's calls, which no tariff of the reference files prices (told
    // before a place is found by its key, which names the place and not the call).
    if (kind != quotes::CallKind::kInternational)
      if (const std::optional<std::string> why = UnpricedLocalCall(dialled)) return Unpriced(*why, true);
    // Most numbers of a log are new, but their places are not: a place is found again by
    // the key of what names it, without reading the number's way to it again.
    const std::string& typed = Typed(number, upper_);
    const bool keyed = &typed == &number || typed == number
                           ? FirstPlaceKey(typed, dialled, kind, city, caller_, key_)
                           : FirstPlaceKey(typed, refdata::ParsePhoneNumber(typed), kind, city, caller_, key_);
    if (keyed)
      if (const Resolved* known = byKey_.Find(key_)) return *known;
    const Place* mexico = kind == quotes::CallKind::kInternational && city.empty()
                              ? FindFirstMexicanCity(dialled, caller_, longDistance_)
                              : nullptr;
    const platform::Result<const Place*> found = FindFirstPlace(number, kind, city, caller_);
    if (!found && !mexico) {
      if (found.Problem().status == kOwnLataCall) return Unpriced(found.Problem().text, true);
      if (found.Problem().status == kQueryNotPriced) return Unpriced(found.Problem().text, false);
      last_ = Resolved{};
      last_.refusal = found.Problem().text;
      return last_;
    }
    const Place* place = found ? *found : nullptr;
    if (!mexico) {
      auto [at, added] = kept_.try_emplace(place);
      if (added) Price(place->toLine, place->tariffs, at->second);
      if (keyed) byKey_.Add(key_, &at->second);
      return at->second;
    }
    auto [at, added] = both_.try_emplace({place, mexico});
    if (added) {
      BothKept& both = at->second;
      if (place) both.tariffs = place->tariffs;
      // Only the long-distance services that reach the city join: the others have no
      // part in calls abroad.
      for (const rates::ServiceTariff& t : mexico->tariffs)
        if (t.tariff) both.tariffs.push_back(t);
      Price((place ? place : mexico)->toLine, both.tariffs, both.resolved);
    }
    if (keyed) byKey_.Add(key_, &at->second.resolved);
    return at->second.resolved;
  }

 private:
  // The tariffs of a place kept for the run, with their clocks.
  void Price(const std::string& toLine, std::span<const rates::ServiceTariff> tariffs, Resolved& r) {
    r.number = ++priced_;
    r.name = PlaceName(toLine);
    // A local call's to-line reads "Calling to:    420 (CHULA VISTA)".
    if (const std::string local = "Calling to:"; r.name.starts_with(local))
      r.name = platform::TrimBlanks(std::string_view(r.name).substr(local.size()));
    for (const rates::ServiceTariff& t : tariffs) {
      const rates::PeriodClock* clock =
          t.tariff && !rates::TariffDamaged(*t.tariff) ? &clocks_.Of(t.tariff->periods) : nullptr;
      Resolved::Service& service = r.services.emplace_back();
      // One text for each name, whatever the place: the totals know a list of names by
      // where its texts stand.
      service.name = *names_.insert(t.name).first;
      if (!clock || !clock->Known()) continue;
      service.clock = clock;
      service.rates = rates::RatesOf(*t.tariff);
      service.periods = &t.tariff->periods;
    }
  }

  // A call that no tariff prices, and why.
  const Resolved& Unpriced(const std::string& why, bool local) {
    last_ = Resolved{};
    last_.unpriced = why;
    last_.local = local;
    return last_;
  }

  // A Mexican city's international place (or none) and its long-distance one, priced
  // together once for the run.
  struct BothKept {
    std::vector<rates::ServiceTariff> tariffs;
    Resolved resolved;
  };
  std::map<std::pair<const Place*, const Place*>, BothKept> both_;
  Caller& caller_;
  quotes::CallKind longDistance_;
  std::size_t priced_ = 0;  // places
  std::unordered_map<const Place*, Resolved> kept_;
  KeyedPlaces byKey_;  // by FirstPlaceKey, for the places found
  std::string key_;
  std::string upper_;
  std::set<std::string, std::less<>> names_;  // of the services, once each
  quotes::PeriodClocks clocks_;
  Resolved last_;

 public:
  // A county number from a county caller, priced by the local tariff from the caller's
  // prefix, once for each prefix called (seven digits apart from the same prefix under the
  // caller's code: a prefix dialled alone may be any of the county's). One that the local
  // files do not hold (or without them) is a local call not priced, unless its code and
  // prefix are another town's (nothing then: it is priced as long distance prices that
  // town).
  const Resolved* ResolveLocal(const std::string& number, const refdata::PhoneNumber& dialled,
                               const std::string& city) {
    if (!CountyNumber(dialled, caller_)) return nullptr;
    const std::string key = dialled.areaCode + dialled.prefix;
    auto [at, added] = local_.try_emplace(key);
    LocalPlaceKept& kept = at->second;
    if (added) {
      platform::Result<std::vector<Place>> found = LocalPlace(number, caller_);
      if (found) {
        kept.place = std::move(found->front());
        Price(kept.place->toLine, kept.place->tariffs, kept.resolved);
      } else {
        kept.resolved.unpriced = "a local call, but " + found.Problem().text;
      }
      kept.resolved.local = true;
    }
    if (kept.place || dialled.areaCode.empty()) return &kept.resolved;
    // Whose number it is depends on the town the row names, where it names one (a county
    // town of 760 for a prefix the files lack is still a local call).
    auto [town, asked] = anotherTown_.try_emplace(key + '|' + city);
    if (asked) town->second = LongDistanceTown(number, city, caller_);
    return town->second ? nullptr : &kept.resolved;
  }

 private:

  struct LocalPlaceKept {
    std::optional<Place> place;
    Resolved resolved;  // priced, or why the local files cannot price it
  };
  // Whether a county number that the local files cannot price is another town's, by its
  // area code and prefix and the city its row names.
  std::unordered_map<std::string, bool> anotherTown_;
  std::unordered_map<std::string, LocalPlaceKept> local_;  // by area code and prefix
};

// The number as it is looked up: without blanks around it (ParsePhoneNumber reads a + or
// 011 before it); `written` itself where it has none, else its copy in `trimmed`.
const std::string& LookedUp(const std::string& written, std::string& trimmed) {
  if (written.empty() || (written.front() != ' ' && written.back() != ' ')) return written;
  return trimmed = platform::TrimBlanks(written);
}


// The city asked for, in upper case, in `upper` (whose storage serves row after row).
const std::string& UpperCity(const std::string& city, std::string& upper) {
  upper.assign(city);
  platform::MakeUpperCase(upper);
  return upper;
}

// The services' names stay those of the place, kept for the run.
using Costs = std::vector<std::pair<std::string_view, std::optional<float>>>;

// Each service's cost of the call at the place (nothing where one cannot price it), kept
// in `costs`; the cheapest of them.
std::optional<std::pair<std::string_view, float>> PriceAtPlace(const Resolved& place, const quotes::LoggedCall& logged,
                                                          Costs& costs, std::vector<quotes::PeriodSplit>& splits) {
  costs.clear();
  splits.clear();
  if (place.unpriced) return std::nullopt;
  rates::QuoteQuery::Call call;
  call.start = logged.start;
  call.seconds = logged.seconds;
  std::optional<std::size_t> cheapest;
  for (std::size_t i = 0; i < place.services.size(); ++i) {
    const Resolved::Service& service = place.services[i];
    std::optional<float> cost;
    quotes::PeriodSplit& split = splits.emplace_back();
    if (service.clock) {
      cost = rates::CallCost(service.rates, *service.clock, call, &split.dollars);
      split.periods = service.periods;
    }
    costs.emplace_back(service.name, cost);
    if (cost && (!cheapest || *cost < *costs[*cheapest].second)) cheapest = i;
  }
  if (!cheapest) return std::nullopt;
  return std::pair{costs[*cheapest].first, *costs[*cheapest].second};
}

// The totals of a kind, a new one at its first call.
quotes::LogTotals& TotalsOf(std::vector<KindTotals>& kinds, quotes::CallKind kind, bool local) {
  for (KindTotals& k : kinds)
    if (k.kind == kind && k.local == local) return k.totals;
  return kinds.emplace_back(KindTotals{kind, {}, local}).totals;
}

}  // namespace

platform::Result<> PriceCallLog(const CallLogOptions& options, std::ostream& out, std::ostream& err) {
  platform::Result<Caller> loaded = LoadCaller();
  if (!loaded) return loaded.Problem();
  Caller& caller = *loaded;
  // A log reaches places all over the zone file: it is read once, whole.
  KeepZones(caller);
  ReportUnreadFiles(caller, err);
  const bool fromStdin = options.file == "-";
  const std::string shownName = fromStdin ? "standard input" : options.file;
  std::optional<platform::InputText> input;
  try {
    input.emplace(options.file);
  } catch (const platform::RuntimeFailure& f) {
    return platform::Problem{kQueryFailed, std::string("cannot read the call log ") + f.what()};
  }
  std::istream in(&*input);
  quotes::CallLogReader reader(in, options.format);
  if (!input->Read()) return platform::Problem{kQueryFailed, "cannot read the call log " + input->Read().Problem().text};
  if (!reader.Header()) return platform::Problem{kQueryFailed, shownName + ": " + reader.Header().Problem().text};
  for (const std::string& note : reader.HeaderNotes()) err << "telo: " << shownName << ": " << note << "\n";

  // The Mexican cities of calls abroad are priced by the log's long-distance kind too.
  std::shared_ptr<Pricer> pricer = std::make_shared<Pricer>(
      caller, options.kind == quotes::CallKind::kInternational ? quotes::CallKind::kResidential : options.kind);
  // The places the run priced, and the files it read for them, are left to the end of the
  // program where it ends with the log: tearing them down took a tenth of a long log's run.
  const struct LeftToExit {
    Caller& caller;
    std::shared_ptr<Pricer>& pricer;
    ~LeftToExit() {
      platform::LeaveToExit(std::move(pricer));
      platform::LeaveToExit(std::move(caller.kept));
    }
  } leftToExit{caller, pricer};
  // A file holds no more lines than bytes and one: what the column of line numbers holds.
  const std::int64_t length = fromStdin ? 0 : platform::FileLength(options.file);
  const std::unique_ptr<CallLogReport> report = MakeCallLogReport(
      options.csv, options.detail, out, options.current, platform::LocaleTakesUtf8(), length > 0 ? length + 1 : 0);
  std::vector<KindTotals> kinds;
  LogCounts counts{shownName};
  Costs costs;
  std::vector<quotes::PeriodSplit> splits;
  std::string trimmed, city;
  report->Begin();
  for (quotes::LogRow row; reader.Next(row);) {
    ++counts.rows;
    if (!row.notMade.empty()) {
      ++counts.notMade;
      continue;
    }
    // Never answered: whatever the number, the call cost nothing.
    if (row.notConnected) {
      ++counts.notConnected;
      continue;
    }
    std::optional<std::string> refusal;
    if (!row.call) refusal = row.call.Problem().text;
    const Resolved* place = nullptr;
    bool local = false;
    quotes::CallKind kind = options.kind;
    if (row.call) {
      const std::string& number = LookedUp(row.call->number, trimmed);
      const refdata::PhoneNumber parsed = refdata::ParsePhoneNumber(number);
      if (!parsed.extension.empty())
        err << "telo: " << shownName << " line " << row.line << ": extension " << parsed.extension
            << " left out of the number\n";
      if (parsed.TollFree()) {
        ++counts.tollFree;
        report->Call(CallVerdict{row.line, *row.call, kind, std::nullopt, kNoReason, true});
        continue;
      }
      // A number dialled abroad is a call abroad whatever the kind asked for, and a North
      // American one never is: with --kind international, (212) 555-0142 is New York's,
      // priced by the residential services, not Morocco's 212.
      if (parsed.Abroad() || refdata::DialledAbroad(number))
        kind = quotes::CallKind::kInternational;
      else if (kind == quotes::CallKind::kInternational && parsed.NorthAmerican())
        kind = quotes::CallKind::kResidential;
      const std::string& upperCity = UpperCity(row.call->city, city);
      place = pricer->ResolveLocal(number, parsed, upperCity);
      if (!place) place = &pricer->Resolve(kind, number, upperCity, parsed);
      ReportUnreadFiles(caller, err);  // once each, at the first row that reads a file
      refusal = place->refusal;
      local = place->local;
    }
    if (refusal) {
      ++counts.refused;
      err << "telo: " << shownName << " line " << row.line << ": " << *refusal << "\n";
      continue;
    }
    const std::optional<std::pair<std::string_view, float>> cheapest = PriceAtPlace(*place, *row.call, costs, splits);
    // A call that no service of its kind prices (no such place), or a local call that no
    // tariff of the reference files prices, is counted apart: it would leave every service
    // of the ranking a call short.
    if (place->unpriced)
      ++(local ? counts.localNotPriced : counts.notPriced);
    else
      TotalsOf(kinds, kind, local).Add(costs, &splits);
    report->Call(CallVerdict{row.line, *row.call, kind, cheapest, place->unpriced, false, local, place->name,
                             place->number});
  }
  // A log whose dates are misread is refused whole: no total of it is true.
  if (!reader.Refusal())
    return platform::Problem{kQueryFailed, shownName + " line " + std::to_string(reader.Refusal().Problem().line) +
                                               ": " + reader.Refusal().Problem().text};
  counts.cutAt = reader.CutAt();
  report->End(kinds, counts);
  if (!input->Read())
    return platform::Problem{kQueryFailed, "cannot read the call log to its end: " + input->Read().Problem().text};
  if (reader.CutAt() > 0)
    return platform::Problem{kQueryFailed, shownName + " line " + std::to_string(reader.CutAt()) +
                                               ": a line longer than 64 KB, where the reading ends; the rows before it "
                                               "are priced"};
  // A name mistyped would otherwise leave the savings unsaid under a success.
  if (options.current && !FindCurrent(kinds, *options.current))
    return platform::Problem{kQueryNotTariff, NoCurrentService(kinds, *options.current, shownName)};
  if (counts.refused > 0 && counts.refused == counts.rows)
    return platform::Problem{kQueryRowsRefused, (counts.rows == 1 ? std::string("the one row of ")
                                                                    : "all " + std::to_string(counts.rows) + " rows of ") +
                                                    shownName + " refused, no call priced"};
  if (counts.refused > 0)
    return platform::Problem{kQueryRowsRefused, std::to_string(counts.refused) + " of the " +
                                                    std::to_string(counts.rows) + " rows of " + shownName +
                                                    " refused, the rest priced"};
  return platform::Done();
}

}  // namespace cli
