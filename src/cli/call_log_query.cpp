#include "cli/call_log_query.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <span>
#include <unordered_map>

#include "cli/command_line.h"
#include "platform/csv.h"
#include "platform/text.h"
#include "quotes/call_log.h"
#include "rates/dates.h"
#include "rates/quote.h"

namespace cli {
namespace {

constexpr std::size_t kNameColumn = 25;

// What a number of the log comes to.
struct Resolved {
  std::optional<std::string> refusal;  // the row is no call: the files do not hold the number
  std::optional<std::string> unpriced;  // no service prices the call, and why
  std::span<const rates::ServiceTariff> tariffs;  // of the place, kept for the run
  std::vector<const rates::PeriodClock*> clocks;  // one for each tariff that prices the place
};

struct Group {
  quotes::CallKind kind;
  quotes::LogTotals totals;
};

std::string Text(double dollars) {
  char text[32];
  std::snprintf(text, sizeof text, "$%.2f", dollars);
  return text;
}

// The cents of an amount as Text shows it, so that a difference of two shown amounts is
// the difference shown.
long long ShownCents(double dollars) { return std::llround(std::strtod(Text(dollars).c_str() + 1, nullptr) * 100); }

std::string Padded(std::string text, std::size_t width, bool right = false) {
  if (text.size() >= width) return text + " ";
  const std::string blanks(width - text.size(), ' ');
  return right ? blanks + text : text + blanks;
}

// Each place that a log reaches is read and priced once (the caller keeps it for the run,
// so that the memory follows the places of the reference files, not the calls), and its
// clocks are made once.
class Pricer {
 public:
  explicit Pricer(Caller& caller) : caller_(caller) {}
  const Resolved& Resolve(quotes::CallKind kind, const std::string& number, const std::string& city) {
    const Place* place = nullptr;
    if (std::optional<Stop> stop = FindFirstPlace(number, kind, city, caller_, place)) {
      last_ = Resolved{};
      if (stop->status == kQueryNotPriced) {
        last_.unpriced = stop->line;
      } else {
        last_.refusal = stop->line;
      }
      return last_;
    }
    auto [at, added] = kept_.try_emplace(place);
    if (added) {
      Resolved& r = at->second;
      r.tariffs = place->tariffs;
      for (const rates::ServiceTariff& t : r.tariffs) r.clocks.push_back(t.tariff ? &clocks_.Of(t.tariff->periods) : nullptr);
    }
    return at->second;
  }

 private:
  Caller& caller_;
  std::unordered_map<const Place*, Resolved> kept_;
  quotes::PeriodClocks clocks_;
  Resolved last_;
};

void WriteTotals(const std::vector<Group>& groups, const std::string& file, bool csv, std::ostream& out) {
  if (csv) out << "kind,service,rank,calls,priced,not_priced,total_usd,more_usd\n";
  for (const Group& g : groups) {
    const std::vector<quotes::ServiceTotal> ranked = g.totals.Ranked();
    const bool anyComplete = !ranked.empty() && quotes::Complete(ranked.front());
    const double cheapest = anyComplete ? ranked.front().total : 0;
    // The delivered names run to 24 letters and a customer's own tariff may be longer:
    // the name column is as wide as the longest name and one blank.
    std::size_t nameWidth = kNameColumn;
    for (const quotes::ServiceTotal& t : ranked) nameWidth = std::max(nameWidth, t.name.size() + 1);
    if (!csv) {
      out << "\n" << quotes::KindWord(g.kind) << " services for the " << g.totals.calls() << " calls of " << file
          << ", cheapest first\n"
          << Padded("SERVICE", nameWidth) << Padded("PRICED", 8, true) << Padded("NOT PRICED", 12, true)
          << Padded("TOTAL", 12, true) << Padded("MORE", 12, true) << "\n"
          << std::string(nameWidth + 44, '-') << "\n";
      if (!anyComplete) out << "(no service prices every call)\n";
    }
    int rank = 0;
    for (const quotes::ServiceTotal& t : ranked) {
      ++rank;
      const bool complete = quotes::Complete(t);
      if (csv) {
        out << platform::CsvField(quotes::KindWord(g.kind)) << "," << platform::CsvField(t.name) << "," << rank << "," << g.totals.calls() << ","
            << t.priced << "," << t.notPriced << "," << Dollars(t.total) << ","
            << (complete ? Dollars(t.total - cheapest) : "") << "\n";
        continue;
      }
      out << Padded(t.name, nameWidth) << Padded(std::to_string(t.priced), 8, true)
          << Padded(std::to_string(t.notPriced), 12, true);
      if (t.priced == 0) {
        // A total of $0.00 would read as a free service.
        out << Padded("-", 12, true) << "  priced no call\n";
        continue;
      }
      out << Padded(Text(t.total), 12, true);
      if (!complete)
        out << "  over the calls it priced";
      else if (rank > 1)
        out << Padded("+" + Text(static_cast<double>(ShownCents(t.total) - ShownCents(cheapest)) / 100), 12, true);
      else
        out << Padded("cheapest", 12, true);
      out << "\n";
    }
  }
}

}  // namespace

std::optional<Stop> PriceCallLog(const CallLogOptions& options, std::ostream& out, std::ostream& err) {
  Caller caller;
  if (auto stop = LoadCaller(caller)) return stop;
  // A log reaches places all over the zone file: it is read once, whole.
  KeepZones(caller);
  ReportZoneProblem(caller, err);
  std::ifstream opened;
  const bool fromStdin = options.file == "-";
  if (!fromStdin) {
    opened.open(options.file, std::ios::binary);
    if (!opened) return Stop{kQueryFailed, "cannot read the call log " + options.file};
  }
  std::istream& in = fromStdin ? std::cin : opened;
  const std::string shownName = fromStdin ? "standard input" : options.file;
  quotes::CallLogReader reader(in);
  if (reader.HeaderProblem()) return Stop{kQueryFailed, shownName + ": " + *reader.HeaderProblem()};

  Pricer pricer(caller);
  std::vector<Group> groups;
  auto groupOf = [&](quotes::CallKind kind) -> quotes::LogTotals& {
    for (Group& g : groups)
      if (g.kind == kind) return g.totals;
    return groups.emplace_back(Group{kind, {}}).totals;
  };
  if (options.detail) {
    if (options.csv)
      out << "line,number,start,seconds,kind,cheapest,cost_usd\n";
    else
      out << Padded("LINE", 7) << Padded("NUMBER", 18) << Padded("START", 20) << Padded("LENGTH", 10)
          << Padded("CHEAPEST", kNameColumn) << "COST\n";
  }
  std::int64_t rows = 0, refused = 0;
  std::vector<std::pair<std::string, std::optional<float>>> costs;
  rates::QuoteQuery::Call call;
  for (quotes::LogRow row; reader.Next(row);) {
    ++rows;
    std::optional<std::string> refusal;
    if (!row.call) refusal = row.refusal;
    const Resolved* place = nullptr;
    quotes::CallKind kind = options.kind;
    std::string number;
    if (row.call) {
      number = platform::TrimBlanks(row.call->number);
      if (number.rfind('+', 0) == 0) number = "011" + number.substr(1);
      if (DialledAbroad(number)) kind = quotes::CallKind::kInternational;
      place = &pricer.Resolve(kind, number, platform::UpperCase(row.call->city));
      if (place->refusal) refusal = *place->refusal;
    }
    if (refusal) {
      ++refused;
      err << "telo: " << shownName << " line " << row.line << ": " << *refusal << "\n";
      continue;
    }
    quotes::LogTotals& totals = groupOf(kind);
    costs.clear();
    std::optional<std::pair<std::string, float>> cheapest;
    if (!place->unpriced) {
      call.start = row.call->start;
      call.seconds = row.call->seconds;
      for (std::size_t i = 0; i < place->tariffs.size(); ++i) {
        const rates::ServiceTariff& t = place->tariffs[i];
        std::optional<float> cost;
        if (t.tariff)
          if (std::optional<rates::CallQuote> quote = rates::PriceOneCall(*t.tariff, *place->clocks[i], call))
            cost = quote->cost;
        costs.emplace_back(t.name, cost);
        if (cost && (!cheapest || *cost < cheapest->second)) cheapest = std::pair{t.name, *cost};
      }
    }
    totals.Add(costs);
    if (!options.detail) continue;
    const std::string why = place->unpriced ? *place->unpriced : "no service prices it";
    if (options.csv) {
      out << row.line << "," << platform::CsvField(row.call->number) << "," << platform::CsvField(row.call->startText) << ","
          << row.call->seconds << "," << quotes::KindWord(kind) << "," << (cheapest ? platform::CsvField(cheapest->first) : "") << ","
          << (cheapest ? Dollars(cheapest->second) : "") << "\n";
    } else {
      out << Padded(std::to_string(row.line), 7) << Padded(row.call->number, 18) << Padded(row.call->startText, 20)
          << Padded(platform::TrimBlanks(rates::FormatDuration(row.call->seconds)), 10)
          << (cheapest ? Padded(cheapest->first, kNameColumn) + Text(cheapest->second) : "not priced: " + why) << "\n";
    }
  }
  if (options.csv && options.detail) out << "\n";
  WriteTotals(groups, shownName, options.csv, out);
  if (!options.csv)
    out << "\n" << rows << " rows read, " << rows - refused << " calls, " << refused << " refused\n";
  if (refused > 0)
    return Stop{kQueryRowsRefused, std::to_string(refused) + " of the " + std::to_string(rows) + " rows of " +
                                       shownName + " refused, the rest priced"};
  return std::nullopt;
}

}  // namespace cli
