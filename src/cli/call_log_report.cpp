#include "cli/call_log_report.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "cli/price_report.h"
#include "platform/codepage.h"
#include "platform/csv.h"
#include "platform/text.h"
#include "rates/cost_table.h"
#include "rates/dates.h"

namespace cli {
namespace {

constexpr std::size_t kNameColumn = 25;
// The columns of the row of each call, each as wide as the widest value it can hold and
// one blank, as the rows are written one call at a time: a start in the longest form the
// log's reader takes ("12/22/2026 10:00:30 p.m."), a length of up to a week in whole
// seconds ("6 Day, 23 Hr, 59 Min, 59 Sec"), and every delivered service's name. A number
// as written, or a name longer than that, is cut with a mark.
constexpr std::size_t kLineColumn = 7;  // at least
// A line number of standard input, whose length is not known: up to ten digits.
constexpr std::size_t kUnknownLineDigits = 10;
constexpr std::size_t kNumberColumn = 22;
constexpr std::size_t kStartColumn = 25;
constexpr std::size_t kLengthColumn = 29;
constexpr std::size_t kCheapestColumn = 26;
constexpr char kCutMark = '~';
// The kind column of a call that the number called pays for.
const std::string kTollFreeWord = "TOLL-FREE";

std::string KindText(const KindTotals& k) { return k.local ? "LOCAL" : quotes::KindWord(k.kind); }

std::string Plural(std::int64_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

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

// Whether a byte continues a UTF-8 sequence: a log's own text is shown a character for
// each sequence.
bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A cell of a column `width` wide, one blank after the text, written as it stands: a
// longer text is cut, its last character the cut mark, never inside a UTF-8 sequence.
void PutCell(std::ostream& out, std::string_view text, std::size_t width) {
  static const std::string kBlanks(64, ' ');
  std::size_t shown = 0;
  for (char c : text) shown += !Continues(c);
  if (shown < width) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.write(kBlanks.data(), static_cast<std::streamsize>(width - shown));
    return;
  }
  std::size_t at = 0;
  for (std::size_t kept = 0; at < text.size() && kept < width - 2; ++kept)
    do ++at;
    while (at < text.size() && Continues(text[at]));
  out.write(text.data(), static_cast<std::streamsize>(at));
  out << kCutMark << ' ';
}

// The services of a kind cheapest first, and the total of the cheapest that priced every
// call (0 when none did).
struct Ranking {
  std::vector<quotes::ServiceTotal> ranked;
  bool anyComplete = false;
  double cheapest = 0;
};

Ranking Rank(const quotes::LogTotals& totals) {
  Ranking r{totals.Ranked()};
  r.anyComplete = !r.ranked.empty() && quotes::Complete(r.ranked.front());
  r.cheapest = r.anyComplete ? r.ranked.front().total : 0;
  return r;
}

// What `other` saves over the service the user has, in shown cents; nothing where either
// left a call unpriced, as a total over fewer calls is no saving.
std::optional<long long> SavedCents(const std::optional<CurrentService>& current, const KindTotals& k,
                                    const quotes::ServiceTotal& other) {
  if (!current || current->kind != &k || !quotes::Complete(current->total) || !quotes::Complete(other))
    return std::nullopt;
  return ShownCents(current->total.total) - ShownCents(other.total);
}

std::string CentsText(long long cents) {
  return (cents < 0 ? "-" : "") + Text(static_cast<double>(cents < 0 ? -cents : cents) / 100);
}

// The rate periods a service's total was split into: those its tariff names.
std::vector<std::size_t> NamedPeriods(const quotes::ServiceTotal& t) {
  std::vector<std::size_t> named;
  for (std::size_t k = 0; k < t.periodNames.size(); ++k)
    if (!t.periodNames[k].empty()) named.push_back(k);
  return named;
}

// Each named period's share of a total in whole percent, adding up to 100: each share cut
// down to its whole percent, and the percents left over given to the largest remainders
// (29.3, 59.4 and 11.3 are 29, 60 and 11, not 29, 59 and 11); nothing for a total of nothing.
std::optional<std::array<long long, rates::kPeriodCount>> SharesPercent(const quotes::ServiceTotal& t) {
  if (!(t.total > 0)) return std::nullopt;
  const std::vector<std::size_t> named = NamedPeriods(t);
  double whole = 0;
  for (std::size_t k : named) whole += t.byPeriod[k];
  if (!(whole > 0)) return std::nullopt;
  std::array<long long, rates::kPeriodCount> shares{};
  std::array<double, rates::kPeriodCount> left{};
  long long given = 0;
  for (std::size_t k : named) {
    const double exact = 100.0 * t.byPeriod[k] / whole;
    shares[k] = static_cast<long long>(std::floor(exact));
    left[k] = exact - static_cast<double>(shares[k]);
    given += shares[k];
  }
  std::vector<std::size_t> order = named;
  // The first of equal remainders first, so that the shares do not depend on the sort.
  std::stable_sort(order.begin(), order.end(), [&left](std::size_t a, std::size_t b) { return left[a] > left[b]; });
  for (std::size_t i = 0; given < 100 && i < order.size(); ++i, ++given) ++shares[order[i]];
  return shares;
}

// What the calls to each place cost, each call by its cheapest service; the places that
// cost the most are named. The memory follows the places of the reference files.
class PlaceCosts {
 public:
  void Add(const CallVerdict& v) {
    if (!v.cheapest || v.place.empty()) return;
    // A place kept for the run comes with its number: it is found by that, and by its name
    // only at its first call.
    Places::value_type* unnumbered = nullptr;
    if (v.placeNumber >= byNumber_.size() && v.placeNumber > 0) byNumber_.resize(v.placeNumber + 1);
    Places::value_type*& seen = v.placeNumber > 0 ? byNumber_[v.placeNumber] : unnumbered;
    if (!seen) {
      auto at = places_.find(v.place);
      if (at == places_.end()) at = places_.emplace(std::string(v.place), Spent{}).first;
      seen = &*at;
    }
    ++seen->second.calls;
    seen->second.dollars += v.cheapest->second;
  }
  struct Spent {
    std::int64_t calls = 0;
    double dollars = 0;
  };
  // The `count` dearest, dearest first (by name where two cost the same).
  std::vector<std::pair<std::string, Spent>> Dearest(std::size_t count) const {
    std::vector<std::pair<std::string, Spent>> all(places_.begin(), places_.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.second.dollars > b.second.dollars; });
    if (all.size() > count) all.resize(count);
    return all;
  }

 private:
  using Places = std::map<std::string, Spent, std::less<>>;
  Places places_;
  std::vector<Places::value_type*> byNumber_;  // by a verdict's place number
};

constexpr std::size_t kDearestPlaces = 5;

// The longest bar, in characters, and its blocks: a whole one and the left half of one.
constexpr long long kBarCharacters = 40;
constexpr char kFullBlock = '\xDB', kHalfBlock = '\xDD';

// A total's bar beside the largest total's, in half characters; a total above nothing has
// at least half a block.
std::string Bar(double total, double largest) {
  if (!(largest > 0) || !(total > 0)) return "";
  const long long halves = std::max(1LL, std::llround(total / largest * 2 * kBarCharacters));
  std::string bar(static_cast<std::size_t>(halves / 2), kFullBlock);
  if (halves % 2 == 1) bar += kHalfBlock;
  return bar;
}

// The rows that were calls the caller made, those not connected among them.
std::int64_t CallCount(const LogCounts& counts) { return counts.rows - counts.refused - counts.notMade; }

// How many calls of each kind the log held; the local ones include those not priced.
struct CallsByKind {
  std::int64_t local = 0, longDistance = 0, international = 0;
};
CallsByKind CountCalls(const std::vector<KindTotals>& kinds, const LogCounts& counts) {
  CallsByKind calls;
  for (const KindTotals& k : kinds)
    (k.local ? calls.local : k.kind == quotes::CallKind::kInternational ? calls.international : calls.longDistance) +=
        k.totals.calls();
  calls.local += counts.localNotPriced;
  return calls;
}

class TextReport : public CallLogReport {
 public:
  TextReport(bool detail, std::ostream& out, const std::optional<std::string>& current, bool utf8,
             std::int64_t lastLine)
      : detail_(detail), out_(out), currentName_(current), utf8_(utf8) {
    const std::size_t digits = lastLine > 0 ? std::to_string(lastLine).size() : kUnknownLineDigits;
    lineColumn_ = std::max(kLineColumn, digits + 1);
  }

  void Begin() override {
    if (!detail_) return;
    PutCell(out_, "LINE", lineColumn_);
    PutCell(out_, "NUMBER", kNumberColumn);
    PutCell(out_, "START", kStartColumn);
    PutCell(out_, "LENGTH", kLengthColumn);
    PutCell(out_, "CHEAPEST", kCheapestColumn);
    out_ << "COST\n";
  }

  void Call(const CallVerdict& v) override {
    places_.Add(v);
    if (!detail_) return;
    PutCell(out_, std::to_string(v.line), lineColumn_);
    PutCell(out_, v.call.number, kNumberColumn);
    PutCell(out_, v.call.startText, kStartColumn);
    PutCell(out_, platform::TrimBlanks(rates::FormatCallLength(v.call.seconds)), kLengthColumn);
    if (v.cheapest) PutCell(out_, v.cheapest->first, kCheapestColumn);
    out_ << (v.cheapest   ? Text(v.cheapest->second)
             : v.tollFree ? std::string("toll-free: costs nothing")
                          : "not priced: " + (v.unpriced ? *v.unpriced : std::string("no service prices it")))
         << "\n";
  }

  void End(const std::vector<KindTotals>& kinds, const LogCounts& counts) override {
    if (currentName_) {
      current_ = FindCurrent(kinds, *currentName_);
      if (detail_) out_ << "\n";
      out_ << Savings(kinds, counts.file) << "\n";
    }
    for (const KindTotals& k : kinds) Totals(k, counts.file);
    const auto dearest = places_.Dearest(kDearestPlaces);
    if (!dearest.empty()) {
      std::size_t width = 0;
      for (const auto& [place, spent] : dearest) width = std::max(width, place.size() + 2);
      out_ << "\nThe " << (dearest.size() == 1 ? std::string("place") : std::to_string(dearest.size()) + " places")
           << " that cost the most, each call by its cheapest service:\n";
      for (const auto& [place, spent] : dearest)
        out_ << Padded(place, width) << Padded(Plural(spent.calls, "call", "calls"), 12) << Padded(Text(spent.dollars), 12, true) << "\n";
    }
    out_ << "\n"
         << Plural(counts.rows, "row", "rows") << " read, " << Plural(CallCount(counts), "call", "calls") << ", "
         << counts.refused << " refused\n";
    if (counts.cutAt > 0)
      out_ << "The log was cut short at line " << counts.cutAt
           << ", a line longer than 64 KB: nothing from there on was read.\n";
    if (counts.notMade > 0)
      out_ << Plural(counts.notMade, "row", "rows") << " of incoming or missed calls, not priced\n";
    if (counts.notConnected > 0)
      out_ << Plural(counts.notConnected, "call", "calls") << " of 0 seconds, not connected: costing nothing\n";
    // What the calls were: the ranking is over the long-distance and international ones.
    const CallsByKind calls = CountCalls(kinds, counts);
    out_ << calls.local << " local";
    if (counts.localNotPriced > 0)
      out_ << " (" << (counts.localNotPriced == calls.local ? "none" : std::to_string(counts.localNotPriced) + " of them not")
           << (counts.localNotPriced == calls.local ? " of them" : "")
           << " priced: the reference files hold no local tariff for them)";
    out_ << ", " << counts.tollFree << " toll-free (costing nothing), " << calls.longDistance << " long distance, "
         << calls.international << " international, " << counts.notPriced << " not priced\n";
  }

 private:
  // The main answer for a user who names the service they have: what the most saving
  // other service would have saved over it.
  std::string Savings(const std::vector<KindTotals>& kinds, const std::string& file) const {
    if (!current_) {
      std::string why = NoCurrentService(kinds, *currentName_, file);
      why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
      return why + ".";
    }
    const quotes::ServiceTotal& mine = current_->total;
    const std::string calls = Plural(current_->kind->totals.calls(), "call", "calls");
    if (!quotes::Complete(mine))
      return mine.name + " left " + std::to_string(mine.notPriced) + " of the " + calls + " of " + file +
             " unpriced: no saving over it is counted.";
    const Ranking r = Rank(current_->kind->totals);
    const std::string cost = "With " + mine.name + " the " + calls + " of " + file + " cost " + Text(mine.total);
    const quotes::ServiceTotal& best = r.ranked.front();
    const long long saved = *SavedCents(current_, *current_->kind, best);
    if (saved <= 0) return cost + ": no " + KindText(*current_->kind) + " service would have cost less.";
    std::string text = cost + "; " + best.name + " would have saved " + CentsText(saved);
    const long long mineCents = ShownCents(mine.total);
    if (mineCents > 0) text += " (" + std::to_string(std::llround(100.0 * static_cast<double>(saved) / static_cast<double>(mineCents))) + "%)";
    return text + ", the most of any service.";
  }

  void Totals(const KindTotals& k, const std::string& file) {
    const Ranking r = Rank(k.totals);
    const bool saves = current_ && current_->kind == &k;
    // The carrier of local calls is no choice: its one service is no cheapest of any.
    const bool alone = k.local && r.ranked.size() == 1;
    // Each row's cells first, so that every column is as wide as its widest cell: a
    // customer's own tariff name, a count of a million calls or a total of thousands of
    // dollars widens its column rather than pushing the next one.
    std::vector<std::string> headings{"SERVICE", "PRICED", "NOT PRICED", "TOTAL"};
    if (saves) headings.emplace_back("SAVES");
    if (!alone) headings.emplace_back("MORE");
    struct Row {
      std::vector<std::string> cells;
      std::string remark;  // after the cells, in no column of its own
    };
    std::vector<Row> rows;
    int rank = 0;
    for (const quotes::ServiceTotal& t : r.ranked) {
      ++rank;
      Row& row = rows.emplace_back();
      row.cells = {t.name, std::to_string(t.priced), std::to_string(t.notPriced)};
      if (t.priced == 0) {
        // A total of $0.00 would read as a free service.
        row.cells.emplace_back("-");
        if (saves) row.cells.emplace_back("-");
        row.remark = "  priced no call";
        continue;
      }
      row.cells.push_back(Text(t.total));
      if (saves) {
        const std::optional<long long> saved = SavedCents(current_, k, t);
        row.cells.push_back(t.name == current_->total.name ? "yours" : saved ? CentsText(*saved) : "-");
      }
      if (!quotes::Complete(t))
        row.remark = "  over the calls it priced";
      else if (rank > 1)
        row.cells.push_back("+" + Text(static_cast<double>(ShownCents(t.total) - ShownCents(r.cheapest)) / 100));
      else if (!alone)
        row.cells.emplace_back("cheapest");
    }
    // The widths the table has always had, wider where a cell needs it: the name column
    // and one blank, the others two blanks before their widest cell.
    std::vector<std::size_t> widths{kNameColumn, 8, 12, 12};
    if (saves) widths.push_back(12);
    if (!alone) widths.push_back(12);
    for (const Row& row : rows)
      for (std::size_t c = 0; c < row.cells.size(); ++c)
        widths[c] = std::max(widths[c], row.cells[c].size() + (c == 0 ? 1 : 2));
    std::size_t width = 0;
    for (std::size_t w : widths) width += w;
    out_ << "\n"
         << (k.local ? "LOCAL tariff for the " : KindText(k) + " services for the ")
         << Plural(k.totals.calls(), "call", "calls") << " of " << file
         << (alone ? ", by the one carrier of local calls\n" : ", cheapest first\n");
    for (std::size_t c = 0; c < headings.size(); ++c) out_ << Padded(headings[c], widths[c], c > 0);
    out_ << "\n" << std::string(width, '-') << "\n";
    if (!r.anyComplete) out_ << "(no service prices every call)\n";
    for (const Row& row : rows) {
      for (std::size_t c = 0; c < row.cells.size(); ++c) out_ << Padded(row.cells[c], widths[c], c > 0);
      out_ << row.remark << "\n";
    }
    if (alone) {
      OneCarriersPeriods(r.ranked.front());
      return;
    }
    Bars(r, widths[0]);
    Periods(r, widths[0]);
  }

  // A service's cost in each named rate period on a line of its own after `title`, each
  // with its share of the total where `shares` are given.
  void PeriodCosts(const std::string& title, const quotes::ServiceTotal& t,
                   const std::optional<std::array<long long, rates::kPeriodCount>>& shares) {
    out_ << "\n" << title << " by rate period:";
    const char* between = " ";
    for (std::size_t k : NamedPeriods(t)) {
      out_ << between << t.periodNames[k] << " " << Text(t.byPeriod[k]);
      if (shares) out_ << " (" << (*shares)[k] << "%)";
      between = ", ";
    }
    out_ << "\n";
  }

  // The one carrier's cost in each rate period, with its share of the total.
  void OneCarriersPeriods(const quotes::ServiceTotal& t) {
    if (NamedPeriods(t).empty() || t.priced == 0) return;
    PeriodCosts(t.name, t, SharesPercent(t));
  }

  // Each service's total as a bar of blocks beside the largest one's.
  void Bars(const Ranking& r, std::size_t nameWidth) {
    double largest = 0;
    for (const quotes::ServiceTotal& t : r.ranked)
      if (t.priced > 0) largest = std::max(largest, t.total);
    if (!(largest > 0)) return;
    out_ << "\n";
    for (const quotes::ServiceTotal& t : r.ranked) {
      if (t.priced == 0) continue;
      out_ << Padded(t.name, nameWidth) << platform::Cp437ForLocale(Bar(t.total, largest), utf8_) << " "
           << Text(t.total);
      // A total over some of the calls is no rival's: its shorter bar says so beside it.
      if (!quotes::Complete(t)) out_ << " (" << t.priced << " of " << Plural(t.priced + t.notPriced, "call", "calls") << ")";
      out_ << "\n";
    }
  }

  // Where the money went: the cheapest service's cost in each rate period, and each
  // service's share of its total in each.
  void Periods(const Ranking& r, std::size_t nameWidth) {
    if (r.anyComplete && !NamedPeriods(r.ranked.front()).empty())
      PeriodCosts(r.ranked.front().name + ", the cheapest,", r.ranked.front(), std::nullopt);
    bool titled = false;
    for (const quotes::ServiceTotal& t : r.ranked) {
      const std::vector<std::size_t> named = NamedPeriods(t);
      const auto shares = SharesPercent(t);
      if (named.empty() || !shares) continue;
      if (!titled) out_ << "Share of each service's total by rate period:\n";
      titled = true;
      out_ << Padded(t.name, nameWidth);
      const char* between = "";
      for (std::size_t k : named) {
        out_ << between << t.periodNames[k] << " " << (*shares)[k] << "%";
        between = ", ";
      }
      out_ << "\n";
    }
  }

  bool detail_;
  std::ostream& out_;
  std::optional<std::string> currentName_;
  std::optional<CurrentService> current_;
  bool utf8_;
  std::size_t lineColumn_;
  PlaceCosts places_;
};

// A length in seconds as the CSV carries it: up to six significant digits, no trailing
// zeros.
std::string SecondsText(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
  return text;
}

// A call's start as the log was read, whatever form it was written in: 2027-01-04 16:55:00.
std::string StartRead(const quotes::LoggedCall& call) {
  const int second = static_cast<int>(call.start.second);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", call.date.year, call.date.month, call.date.day,
                second / 3600, second / 60 % 60, second % 60);
  return text;
}

class CsvReport : public CallLogReport {
 public:
  CsvReport(bool detail, std::ostream& out, const std::optional<std::string>& current)
      : detail_(detail), out_(out), currentName_(current) {}

  void Begin() override {
    if (detail_) out_ << "line,number,start,seconds,kind,cheapest,cost_usd,start_read\n";
  }

  void Call(const CallVerdict& v) override {
    places_.Add(v);
    if (!detail_) return;
    out_ << platform::CsvLine({std::to_string(v.line), v.call.number, v.call.startText, SecondsText(v.call.seconds),
                               v.tollFree ? kTollFreeWord : v.local ? std::string("LOCAL") : quotes::KindWord(v.kind), v.cheapest ? std::string(v.cheapest->first) : "",
                               v.cheapest ? Dollars(v.cheapest->second) : "", StartRead(v.call)});
  }

  void End(const std::vector<KindTotals>& kinds, const LogCounts& counts) override {
    // A blank line parts the table of calls from the table of totals.
    if (detail_) out_ << "\n";
    // With --current, a column more: what each service saves over the user's.
    std::optional<CurrentService> current;
    if (currentName_) current = FindCurrent(kinds, *currentName_);
    out_ << "kind,service,rank,calls,priced,not_priced,total_usd,more_usd" << (currentName_ ? ",saved_usd" : "")
         << "\n";
    for (const KindTotals& k : kinds) {
      const Ranking r = Rank(k.totals);
      int rank = 0;
      for (const quotes::ServiceTotal& t : r.ranked) {
        ++rank;
        std::vector<std::string> fields{KindText(k), t.name, std::to_string(rank),
                                        std::to_string(k.totals.calls()), std::to_string(t.priced),
                                        std::to_string(t.notPriced), Dollars(t.total),
                                        quotes::Complete(t) ? Dollars(t.total - r.cheapest) : ""};
        if (currentName_) {
          const bool savedToo = SavedCents(current, k, t).has_value();
          fields.push_back(savedToo ? Dollars(current->total.total - t.total) : "");
        }
        out_ << platform::CsvLine(fields);
      }
    }
    if (counts.tollFree > 0) {
      const std::string calls = std::to_string(counts.tollFree);
      std::vector<std::string> fields{kTollFreeWord, "", "", calls, calls, "0", Dollars(0), ""};
      if (currentName_) fields.emplace_back();
      out_ << platform::CsvLine(fields);
    }
    // Each service's total split by rate period, a table of its own.
    bool titled = false;
    for (const KindTotals& k : kinds)
      for (const quotes::ServiceTotal& t : Rank(k.totals).ranked) {
        const auto shares = SharesPercent(t);
        for (std::size_t p : NamedPeriods(t)) {
          if (!titled) out_ << "\nkind,service,period,cost_usd,share_percent\n";
          titled = true;
          out_ << platform::CsvLine({KindText(k), t.name, t.periodNames[p], Dollars(t.byPeriod[p]),
                                     shares ? std::to_string((*shares)[p]) : ""});
        }
      }
    const auto dearest = places_.Dearest(kDearestPlaces);
    if (!dearest.empty()) out_ << "\nrank,place,calls,cheapest_usd\n";
    int rank = 0;
    for (const auto& [place, spent] : dearest)
      out_ << platform::CsvLine({std::to_string(++rank), place, std::to_string(spent.calls), Dollars(spent.dollars)});
    // What the rows were, a last table, as the text's closing lines count them.
    const CallsByKind calls = CountCalls(kinds, counts);
    out_ << "\nrows,count\n";
    const std::pair<const char*, std::int64_t> rows[] = {
        {"read", counts.rows},
        {"calls", CallCount(counts)},
        {"refused", counts.refused},
        {"not_calls", counts.notMade},
        {"not_connected", counts.notConnected},
        {"local", calls.local},
        {"local_not_priced", counts.localNotPriced},
        {"toll_free", counts.tollFree},
        {"long_distance", calls.longDistance},
        {"international", calls.international},
        {"not_priced", counts.notPriced},
    };
    for (const auto& [what, count] : rows) out_ << what << "," << count << "\n";
    if (counts.cutAt > 0) out_ << "cut_at_line," << counts.cutAt << "\n";
  }

 private:
  bool detail_;
  std::ostream& out_;
  std::optional<std::string> currentName_;
  PlaceCosts places_;
};

}  // namespace

std::optional<CurrentService> FindCurrent(const std::vector<KindTotals>& kinds, const std::string& name) {
  const std::string wanted = platform::UpperCase(platform::TrimBlanks(name));
  for (const KindTotals& k : kinds) {
    if (k.local) continue;
    for (const quotes::ServiceTotal& t : k.totals.Ranked())
      if (platform::UpperCase(t.name) == wanted) return CurrentService{&k, t};
  }
  return std::nullopt;
}

std::string NoCurrentService(const std::vector<KindTotals>& kinds, const std::string& name, const std::string& file) {
  const std::string wanted = platform::UpperCase(platform::TrimBlanks(name));
  if (wanted == rates::kLocalCarrier)
    return wanted + " carries the local calls, which have no choice of carrier: no saving over it is counted; "
                    "give the long-distance or international service you have";
  // A part of a name (pelican) is the user's service if it is in one name alone; it is
  // named, not taken, as a saving over the wrong one would be a wrong answer.
  std::vector<std::string> holding;
  for (const KindTotals& k : kinds) {
    if (k.local) continue;
    for (const quotes::ServiceTotal& t : k.totals.Ranked())
      if (platform::UpperCase(t.name).find(wanted) != std::string::npos &&
          std::find(holding.begin(), holding.end(), t.name) == holding.end())
        holding.push_back(t.name);
  }
  const std::string none = "no service named " + name + " prices the calls of " + file;
  if (holding.empty()) return none;
  if (holding.size() == 1) return none + "; give --current " + holding.front() + ", the one whose name holds it";
  std::string list;
  for (const std::string& n : holding) (list += list.empty() ? "" : ", ") += n;
  return none + "; give --current one of the services whose names hold it: " + list;
}

std::unique_ptr<CallLogReport> MakeCallLogReport(bool csv, bool detail, std::ostream& out,
                                                 const std::optional<std::string>& current, bool utf8,
                                                 std::int64_t lastLine) {
  if (csv) return std::make_unique<CsvReport>(detail, out, current);
  return std::make_unique<TextReport>(detail, out, current, utf8, lastLine);
}

}  // namespace cli
