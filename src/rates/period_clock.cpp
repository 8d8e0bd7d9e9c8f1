/*
 * Reads rate period descriptions into weekly time windows and answers which period holds a given
 * moment. ParsePeriodHours lower-cases the text, drops remarks and splits it into clauses;
 * Tokenizer turns a clause into tokens, and ParseClause turns those into one window or the "other
 * times" mark. PeriodClock does this once in its constructor, after which At and UntilChange only
 * consult the stored windows. Anything not understood fails the whole description, and one such
 * description among the present periods makes At return -1.
 */
#include "rates/period_clock.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace rates {
namespace {

constexpr double kDay = 86400;
// In these masks bit 0 is Sunday and bit 6 Saturday, so 0x3e sets bits 1 to 5 and 0x41 sets bits 0
// and 6.
constexpr unsigned kEveryDay = 0x7f;
constexpr unsigned kMondayToFriday = 0x3e;
constexpr unsigned kWeekend = 0x41;

// One word of a clause, as far as the hours and days go.
struct Token {
  enum Kind { kTime, kDays, kJoin, kFrom, kBefore, kOther } kind;
  double second = 0;  // kTime
  unsigned days = 0;  // kDays
  int day = -1;       // kDays naming one day: the end of a range of days
};

struct Word {
  std::string_view text;
  Token token;
};

Token Days(unsigned days) { return {Token::kDays, 0, days, -1}; }
// Keeps the day number beside its bit, so that the token can begin or end a range; a group such as
// "weekend" carries -1 and cannot.
Token Day(int d) { return {Token::kDays, 0, 1u << d, d}; }
Token Of(Token::Kind kind) { return {kind, 0, 0, -1}; }

// The words that say something, and the ones that only join others (nothing as token).
const Word kWords[] = {
    {"sunday", Day(0)},    {"sun", Day(0)},      {"monday", Day(1)},    {"mon", Day(1)},
    {"tuesday", Day(2)},   {"tue", Day(2)},      {"tues", Day(2)},      {"wednesday", Day(3)},
    {"wed", Day(3)},       {"weds", Day(3)},     {"thursday", Day(4)},  {"thu", Day(4)},
    {"thur", Day(4)},      {"thurs", Day(4)},    {"friday", Day(5)},    {"fri", Day(5)},
    {"saturday", Day(6)},  {"sat", Day(6)},      {"weekday", Days(kMondayToFriday)},
    {"weeknight", Days(kMondayToFriday)},        {"weekend", Days(kWeekend)},
    {"daily", Days(kEveryDay)},                  {"nightly", Days(kEveryDay)},
    {"everyday", Days(kEveryDay)},               {"noon", {Token::kTime, 12 * 3600.0, 0, -1}},
    {"midnight", {Token::kTime, 0, 0, -1}},      {"to", Of(Token::kJoin)},
    {"through", Of(Token::kJoin)},               {"thru", Of(Token::kJoin)},
    {"until", Of(Token::kJoin)},                 {"till", Of(Token::kJoin)},
    {"til", Of(Token::kJoin)},                   {"from", Of(Token::kFrom)},
    {"after", Of(Token::kFrom)},                 {"before", Of(Token::kBefore)},
    {"other", Of(Token::kOther)},
};
// These words are dropped without a token. "other" must not join them: it is what remains of "all
// other times" and marks the catch-all period.
const std::string_view kFillers[] = {"all", "day", "and", "on", "every", "each", "the", "at", "a", "of", "time", "hour"};

bool IsFiller(std::string_view word) {
  return std::find(std::begin(kFillers), std::end(kFillers), word) != std::end(kFillers);
}

const Token* Lookup(std::string_view word) {
  for (const Word& w : kWords)
    if (w.text == word) return &w.token;
  return nullptr;
}

// The words of one clause; nothing when one of them is not understood.
class Tokenizer {
 public:
  // Keeps a view, so the text must outlive the tokenizer. It must be in lower case already, as the
  // word table and the am/pm test are.
  explicit Tokenizer(std::string_view text) : text_(text) {}

  std::optional<std::vector<Token>> Run() {
    std::vector<Token> tokens;
    while (true) {
      while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == ',' || text_[pos_] == '.' ||
                                     text_[pos_] == '&' || text_[pos_] == '\t'))
        ++pos_;
      if (pos_ >= text_.size()) return tokens;
      const char c = text_[pos_];
      // A hyphen means the same as "to", so "mon-fri" and "8am-5pm" follow the same rules as the
      // spelled-out forms.
      if (c == '-') {
        ++pos_;
        tokens.push_back(Of(Token::kJoin));
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        std::optional<double> t = Clock();
        if (!t) return std::nullopt;
        tokens.push_back({Token::kTime, *t, 0, -1});
      } else if (std::isalpha(static_cast<unsigned char>(c))) {
        std::string_view word = Letters();
        if (IsFiller(word)) continue;
        const Token* t = Lookup(word);
        // The word is tried as written first, then without its "s": "sundays" becomes "sunday",
        // and "times" becomes the filler "time". The length test keeps a lone "s" from turning
        // into an empty word.
        if (!t && word.size() > 1 && word.back() == 's') {  // plurals: "weekdays", "Sundays", "hours"
          word.remove_suffix(1);
          if (IsFiller(word)) continue;
          t = Lookup(word);
        }
        if (!t) return std::nullopt;
        tokens.push_back(*t);
      } else {
        return std::nullopt;
      }
    }
  }

 private:
  std::string_view Letters() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  // Reads at most `most` digits and reports how many it took, which lets Clock refuse "8:5" while
  // taking "8:05".
  int Digits(std::size_t most, std::size_t* count) {
    int value = 0;
    *count = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) && *count < most) {
      value = value * 10 + (text_[pos_++] - '0');
      ++*count;
    }
    return value;
  }
  // After a number: "am", "a.m.", "pm", "p.m." (0 am, 1 pm, -1 neither).
  int Meridiem() {
    // Works on a copy of the position and moves pos_ only on success, so after a failure Clock can
    // still look for "noon" or "midnight" at the same place.
    std::size_t at = pos_;
    while (at < text_.size() && text_[at] == ' ') ++at;
    if (at >= text_.size() || (text_[at] != 'a' && text_[at] != 'p')) return -1;
    const int pm = text_[at] == 'p';
    std::size_t end = at + 1;
    if (end < text_.size() && text_[end] == '.') ++end;
    if (end >= text_.size() || text_[end] != 'm') return -1;
    ++end;
    if (end < text_.size() && text_[end] == '.') ++end;
    // A further letter means that this is the start of some other word, not am or pm.
    if (end < text_.size() && std::isalpha(static_cast<unsigned char>(text_[end]))) return -1;
    pos_ = end;
    return pm;
  }
  // "8am", "8 AM", "11:30 p.m.", "8:00" and "17:00" (24-hour), "12 noon": seconds of the day.
  std::optional<double> Clock() {
    std::size_t count = 0;
    const int hour = Digits(2, &count);
    // A third digit in the hour makes the text unreadable rather than splitting it into two
    // numbers.
    if (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) return std::nullopt;
    int minute = 0;
    bool colon = false;
    if (pos_ < text_.size() && text_[pos_] == ':') {
      ++pos_;
      colon = true;
      minute = Digits(2, &count);
      if (count != 2 || minute > 59) return std::nullopt;
    }
    const int pm = Meridiem();
    if (pm >= 0) {
      if (hour < 1 || hour > 12) return std::nullopt;
      // The remainder turns 12 into 0 before the half day is added: 12 am is 0, 12 pm is 43200 and
      // 11:30 pm is 84600.
      return (hour % 12 + (pm ? 12 : 0)) * 3600.0 + minute * 60.0;
    }
    if (colon) {
      // 24:00 counts as second 0. As the end of "17:00-24:00" it lies before the start, so the
      // window runs to midnight and holds nothing of the next day.
      if (hour == 24 && minute == 0) return 0.0;
      if (hour > 23) return std::nullopt;
      return hour * 3600.0 + minute * 60.0;
    }
    // "12 noon", "12 midnight"
    std::size_t at = pos_;
    while (at < text_.size() && text_[at] == ' ') ++at;
    for (std::string_view word : {"noon", "midnight"}) {
      if (hour == 12 && text_.compare(at, word.size(), word) == 0) {
        pos_ = at + word.size();
        return word == "noon" ? 12 * 3600.0 : 0.0;
      }
    }
    // This makes "8-5pm" unreadable as a whole, since the half of the day is not borrowed from the
    // second time.
    return std::nullopt;  // a bare number: an hour of which half of the day is not said
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Walks forward from the first day and wraps after Saturday: Friday (5) to Monday (1) sets bits 5,
// 6, 0 and 1, which is 0x63. Both days must be 0-6 or the loop would not end; equal days give that
// one day.
unsigned DayRange(int from, int to) {
  unsigned days = 0;
  for (int d = from;; d = (d + 1) % 7) {
    days |= 1u << d;
    if (d == to) break;
  }
  return days;
}

// One clause: at most one hour range, and days. Nothing when it cannot be read.
bool ParseClause(const std::vector<Token>& t, PeriodHours& hours) {
  const std::size_t n = t.size();
  auto is = [&](std::size_t i, Token::Kind k) { return i < n && t[i].kind == k; };
  PeriodWindow w;
  // Cleared from its every-day default so that named days can be collected; if none turn up, every
  // day is put back at the end.
  w.days = 0;
  bool hourRange = false;
  for (std::size_t i = 0; i < n;) {
    if (is(i, Token::kOther)) {
      // "all other times": nothing else may stand beside it.
      if (n != 1) return false;
      hours.otherTimes = true;
      return true;
    }
    if (is(i, Token::kDays)) {
      // Two single days with a join between them form a range. This is tested before the plain
      // case, which would take the first day alone and leave the join behind.
      if (t[i].day >= 0 && is(i + 1, Token::kJoin) && is(i + 2, Token::kDays) && t[i + 2].day >= 0) {
        w.days |= DayRange(t[i].day, t[i + 2].day);  // "Mon-Fri", "Friday through Monday"
        i += 3;
      } else if (is(i + 1, Token::kJoin) && is(i + 2, Token::kTime) && !is(i + 3, Token::kJoin)) {
        if (hourRange) return false;
        w.days |= t[i].days;  // "Sun to 5pm": from the start of the day
        w.start = 0;
        w.end = t[i + 2].second;
        hourRange = true;
        i += 3;
      } else {
        w.days |= t[i].days;
        ++i;
      }
      continue;
    }
    // A second hour range in one clause is refused, because one window holds a single start and
    // end; further ranges need their own clause after ";".
    if (hourRange) return false;
    hourRange = true;
    // Longer patterns come before their shorter beginnings: "from 8am to 5pm" tested as plain
    // "from 8am" would run to midnight and leave "to 5pm" over. A time standing alone matches no
    // pattern and fails the clause.
    if (is(i, Token::kTime) && is(i + 1, Token::kJoin) && is(i + 2, Token::kTime)) {
      w.start = t[i].second, w.end = t[i + 2].second;
      i += 3;
    } else if (is(i, Token::kFrom) && is(i + 1, Token::kTime) && is(i + 2, Token::kJoin) && is(i + 3, Token::kTime)) {
      w.start = t[i + 1].second, w.end = t[i + 3].second;
      i += 4;
    } else if (is(i, Token::kFrom) && is(i + 1, Token::kTime)) {
      w.start = t[i + 1].second, w.end = kDay;
      i += 2;
    } else if ((is(i, Token::kBefore) || is(i, Token::kJoin)) && is(i + 1, Token::kTime)) {
      w.start = 0, w.end = t[i + 1].second;  // "until 5 PM"
      i += 2;
    } else {
      return false;
    }
    if (w.end == 0 && w.start == 0) w.end = kDay;  // "midnight to midnight"
  }
  if (!hourRange && w.days == 0) return false;
  if (w.days == 0) w.days = kEveryDay;
  hours.windows.push_back(w);
  return true;
}

}  // namespace

WeekTime Later(WeekTime from, double seconds) {
  // Counts from the start of Sunday and wraps at a full week: Saturday 23:00 plus 7200 seconds is
  // 608400, which less 604800 leaves 3600, Sunday 1:00.
  double total = from.day * kDay + from.second + seconds;
  double week = 7 * kDay;
  total = std::fmod(total, week);
  if (total < 0) total += week;
  WeekTime t;
  t.day = static_cast<int>(total / kDay);
  t.second = total - t.day * kDay;
  return t;
}

int Weekday(int year, int month, int day) {
  // Days from 1 March of year 0, so that the leap day ends the counted year.
  const int y = year - (month <= 2 ? 1 : 0);
  // Integer division cuts toward zero, so negative years are shifted first to land in the right
  // block of 400 years.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // Counts months from March; the fraction yields the uneven month lengths, with April starting at
  // day 31 and May at day 61. The month must be 1-12.
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days = static_cast<long>(era) * 146097 + doe - 719468;  // 0 = 1 January 1970, a Thursday
  // Day 0 gives 4, Thursday. The second remainder keeps earlier days in range: day -1 gives 3,
  // Wednesday.
  return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

std::optional<PeriodHours> ParsePeriodHours(std::string_view description) {
  // Remarks in parentheses ("(your time)") say nothing about the hours.
  std::string text;
  int depth = 0;
  for (char c : description) {
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      // Parentheses may nest, but an unmatched one on either side makes the description
      // unreadable.
      if (depth == 0) return std::nullopt;
      --depth;
    } else if (depth == 0) {
      text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  if (depth != 0) return std::nullopt;
  PeriodHours hours;
  std::size_t from = 0;
  bool any = false;
  // The limit includes the end of the text, so an empty text passes once and the last clause needs
  // no ";". After the last clause `from` lies one past the size, which ends the loop.
  while (from <= text.size()) {
    std::size_t end = text.find(';', from);
    if (end == std::string::npos) end = text.size();
    std::optional<std::vector<Token>> tokens = Tokenizer(std::string_view(text).substr(from, end - from)).Run();
    if (!tokens) return std::nullopt;
    // Empty clauses, as after a closing ";", are passed over, but a description with nothing
    // except these counts as unreadable.
    if (!tokens->empty()) {
      if (!ParseClause(*tokens, hours)) return std::nullopt;
      any = true;
    }
    from = end + 1;
  }
  if (!any) return std::nullopt;
  return hours;
}

bool WindowHolds(const PeriodWindow& window, WeekTime moment) {
  // Adding 7 lets the day before Sunday, -1, become Saturday.
  auto on = [&](int day) { return (window.days >> ((day + 7) % 7)) & 1u; };
  // The start belongs to the window and the end does not, so 8am-5pm and 5pm-11pm share no moment.
  // Equal times take the path below: 8am-8am holds 24 hours from 8 am on the named day.
  if (window.start < window.end)
    return on(moment.day) && moment.second >= window.start && moment.second < window.end;
  // Past midnight: the evening part on the day named, the morning part on the day after.
  return (on(moment.day) && moment.second >= window.start) || (on(moment.day - 1) && moment.second < window.end);
}

PeriodClock::PeriodClock(const RatePeriods& periods) {
  int other = -1;
  // The member arrays have three entries, so kPeriodCount must not exceed that.
  for (int k = 0; k < kPeriodCount; ++k) {
    const RatePeriod& p = periods[static_cast<std::size_t>(k)];
    if (!p.Present()) continue;
    present_[k] = true;
    std::optional<PeriodHours> hours = ParsePeriodHours(p.description);
    if (!hours) {
      unread_.push_back(k);
      continue;
    }
    hours_[k] = std::move(*hours);
    // The first period marked for other times wins over later ones, and below it replaces the
    // fallback, which otherwise ends up as the last readable present period.
    if (hours_[k].otherTimes && other < 0) other = k;
    fallback_ = k;
  }
  if (other >= 0) fallback_ = other;
}

double PeriodClock::UntilChange(WeekTime moment) const {
  // Starts from midnight, where the day bits may change, then takes the nearest window edge. At
  // 16:00 with a window of 8am-5pm, midnight is 28800 away, the start 57600 and the end 3600, so
  // 3600 is returned. Edges count whatever days the window names, so the period need not really
  // change there.
  double until = kDay - moment.second;
  for (int k = 0; k < kPeriodCount; ++k) {
    if (!present_[k]) continue;
    for (const PeriodWindow& w : hours_[k].windows) {
      for (double edge : {w.start, w.end}) {
        double d = edge - moment.second;
        // An edge at the moment itself moves to the next day, so a caller stepping by the result
        // gets ahead instead of standing still.
        if (d <= 0) d += kDay;
        until = std::min(until, d);
      }
    }
  }
  return until > 0 ? until : kDay;
}

int PeriodClock::At(WeekTime moment) const {
  if (!Known()) return -1;
  // Array order is the priority where windows of different periods overlap.
  for (int k = 0; k < kPeriodCount; ++k) {
    if (!present_[k]) continue;
    for (const PeriodWindow& w : hours_[k].windows)
      if (WindowHolds(w, moment)) return k;
  }
  return fallback_;
}

}  // namespace rates
