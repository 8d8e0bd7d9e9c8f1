#include "rates/period_hours.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace rates {
namespace {

constexpr int kDayMinutes = 24 * 60;
constexpr unsigned kEveryDay = 0x7f;
constexpr unsigned kMondayToFriday = 0x3e;
constexpr unsigned kWeekend = 0x41;

// One word of a description. A days word names a set of days; `single` is the one day a
// day name stands for (the end of a range, a point of a span), -1 for a group.
struct Token {
  enum Kind {
    kDays,      // Monday, Mon-Fri, weekends, daily
    kTime,      // 8 AM, 17:00, noon, midnight
    kJoin,      // to, -, through, until
    kBefore,    // before
    kFrom,      // from, after
    kOther,     // other (times)
    kAll,       // all (day, weekend, times)
    kEvery,     // every, any, each
    kDayWord,   // day
    kTimeWord,  // time, hour
    kNights,    // nights
    kList,      // , and & /
    kClauseEnd  // ;
  } kind;
  unsigned days = 0;
  int single = -1;
  bool named = false;  // day names and their ranges, not groups such as "weekends"
  int minute = 0;      // kTime: of the day
  bool midnight = false;
  bool comma = false;  // kList: a comma, not "and"
};

Token Of(Token::Kind kind) { return {kind}; }
Token Day(int d) { return {Token::kDays, 1u << d, d, true}; }
Token Days(unsigned days) { return {Token::kDays, days}; }
Token At(int minute, bool midnight = false) { return {Token::kTime, 0, -1, false, minute, midnight}; }

struct Word {
  std::string_view text;
  Token token;
};

const Word kWords[] = {
    {"sunday", Day(0)},    {"sun", Day(0)},       {"su", Day(0)},        {"monday", Day(1)},
    {"mon", Day(1)},       {"mo", Day(1)},        {"m", Day(1)},         {"tuesday", Day(2)},
    {"tue", Day(2)},       {"tues", Day(2)},      {"tu", Day(2)},        {"wednesday", Day(3)},
    {"wed", Day(3)},       {"weds", Day(3)},      {"we", Day(3)},        {"w", Day(3)},
    {"thursday", Day(4)},  {"thu", Day(4)},       {"thur", Day(4)},      {"thurs", Day(4)},
    {"th", Day(4)},        {"friday", Day(5)},    {"fri", Day(5)},       {"fr", Day(5)},
    {"f", Day(5)},         {"saturday", Day(6)},  {"sat", Day(6)},       {"sa", Day(6)},
    {"weekday", Days(kMondayToFriday)},           {"weeknight", Days(kMondayToFriday)},
    {"weekend", Days(kWeekend)},                  {"daily", Days(kEveryDay)},
    {"nightly", Days(kEveryDay)},                 {"everyday", Days(kEveryDay)},
    {"noon", At(12 * 60)},                        {"midnight", At(0, true)},
    {"to", Of(Token::kJoin)},                     {"through", Of(Token::kJoin)},
    {"thru", Of(Token::kJoin)},                   {"until", Of(Token::kJoin)},
    {"till", Of(Token::kJoin)},                   {"til", Of(Token::kJoin)},
    {"before", Of(Token::kBefore)},               {"from", Of(Token::kFrom)},
    {"after", Of(Token::kFrom)},                  {"other", Of(Token::kOther)},
    {"all", Of(Token::kAll)},                     {"every", Of(Token::kEvery)},
    {"any", Of(Token::kEvery)},                   {"each", Of(Token::kEvery)},
    {"day", Of(Token::kDayWord)},                 {"time", Of(Token::kTimeWord)},
    {"hour", Of(Token::kTimeWord)},               {"night", Of(Token::kNights)},
    {"and", Of(Token::kList)},
};
// Words that join others and say nothing of their own.
const std::string_view kFillers[] = {"on", "the", "at", "of", "a", "in", "during"};

bool IsFiller(std::string_view word) {
  return std::find(std::begin(kFillers), std::end(kFillers), word) != std::end(kFillers);
}

const Token* Lookup(std::string_view word) {
  for (const Word& w : kWords)
    if (w.text == word) return &w.token;
  return nullptr;
}

bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool Letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The words of a description (in lower case, remarks removed); nothing when one of them
// is not understood.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  std::optional<std::vector<Token>> Run() {
    std::vector<Token> tokens;
    while (true) {
      while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '.' || text_[pos_] == '\t')) ++pos_;
      if (pos_ >= text_.size()) return tokens;
      const char c = text_[pos_];
      if (c == '-') {
        ++pos_;
        tokens.push_back(Of(Token::kJoin));
      } else if (c == ',' || c == '&' || c == '/') {
        ++pos_;
        Token list = Of(Token::kList);
        list.comma = c != '&';
        tokens.push_back(list);
      } else if (c == ';') {
        ++pos_;
        tokens.push_back(Of(Token::kClauseEnd));
      } else if (Digit(c)) {
        std::optional<Token> t = Clock();
        if (!t) return std::nullopt;
        tokens.push_back(*t);
      } else if (Letter(c)) {
        std::string_view word = Letters();
        if (word == "anytime") {  // one word for "at any time"
          tokens.push_back(Of(Token::kEvery));
          tokens.push_back(Of(Token::kTimeWord));
          continue;
        }
        if (IsFiller(word)) continue;
        const Token* t = Lookup(word);
        if (!t && word.size() > 2 && word.back() == 's') {  // plurals: "weekdays", "Sundays", "times"
          word.remove_suffix(1);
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
    while (pos_ < text_.size() && Letter(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  int Digits(std::size_t* count) {
    int value = 0;
    *count = 0;
    while (pos_ < text_.size() && Digit(text_[pos_]) && *count < 5) {
      value = value * 10 + (text_[pos_++] - '0');
      ++*count;
    }
    return value;
  }
  // After a number: "am", "a.m.", "a", "pm", "p.m.", "p" (0 am, 1 pm, -1 neither).
  int Meridiem() {
    std::size_t at = pos_;
    while (at < text_.size() && text_[at] == ' ') ++at;
    if (at >= text_.size() || (text_[at] != 'a' && text_[at] != 'p')) return -1;
    const int pm = text_[at] == 'p';
    std::size_t end = at + 1;
    if (end < text_.size() && text_[end] == '.') ++end;
    if (end < text_.size() && text_[end] == 'm') {
      ++end;
      if (end < text_.size() && text_[end] == '.') ++end;
    }
    if (end < text_.size() && Letter(text_[end])) return -1;  // "8 at", "8 all": not a.m.
    pos_ = end;
    return pm;
  }
  // "8am", "8 AM", "11:30 p.m.", "8a", "8:00" and "17:00" or "1700" (24-hour), "12 noon",
  // "12 midnight".
  std::optional<Token> Clock() {
    std::size_t count = 0;
    int hour = Digits(&count);
    int minute = 0;
    bool minutes = false;
    if (count == 4) {
      minute = hour % 100, hour /= 100, minutes = true;
      if (minute > 59) return std::nullopt;
    } else if (count > 2) {
      return std::nullopt;
    } else if (pos_ < text_.size() && text_[pos_] == ':') {
      ++pos_;
      minutes = true;
      minute = Digits(&count);
      if (count != 2 || minute > 59) return std::nullopt;
    }
    const int pm = Meridiem();
    if (pm >= 0) {
      if (hour < 1 || hour > 12) return std::nullopt;
      return At((hour % 12 + (pm ? 12 : 0)) * 60 + minute);
    }
    if (minutes) {
      if (hour == 24 && minute == 0) return At(0, true);
      if (hour > 23) return std::nullopt;
      return At(hour * 60 + minute);
    }
    std::size_t at = pos_;
    while (at < text_.size() && text_[at] == ' ') ++at;
    for (std::string_view word : {"noon", "midnight"}) {
      if (hour == 12 && text_.compare(at, word.size(), word) == 0 &&
          (at + word.size() >= text_.size() || !Letter(text_[at + word.size()]))) {
        pos_ = at + word.size();
        return word == "noon" ? At(12 * 60) : At(0, true);
      }
    }
    return std::nullopt;  // a bare number: an hour of which half of the day is not said
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

unsigned DayRange(int from, int to) {
  unsigned days = 0;
  for (int d = from;; d = (d + 1) % 7) {
    days |= 1u << d;
    if (d == to) break;
  }
  return days;
}

void Fill(WeekMinutes& minutes, int from, int to) {  // [from, to), from 0 up to a week past
  for (int m = from; m < to; ++m) minutes.set(static_cast<std::size_t>(m % kMinutesPerWeek));
}

// One clause in the making: its words with the day phrases made into day sets.
struct Clause {
  std::vector<Token> tokens;
  bool whole = false;  // "all day", "all weekend": whole days, no hours beside them
  bool other = false;  // "all other times", "nights" alone

  bool OnlyDays() const {
    return !tokens.empty() && !whole && !other &&
           std::all_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == Token::kDays; });
  }
  bool OnlyNamedDays() const {
    return OnlyDays() && std::all_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.named; });
  }
  bool EndsInNamedDays() const { return !tokens.empty() && tokens.back().kind == Token::kDays && tokens.back().named; }
  bool HasTime() const {
    return std::any_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == Token::kTime; });
  }
  bool BareHours() const {
    return HasTime() && std::none_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == Token::kDays; });
  }
};

// Turns the words of one clause into day sets and marks: "every day", "all day", "at all
// times", "nights", "Mon-Fri". False when a word stands where it means nothing.
bool Normalize(const std::vector<Token>& in, Clause& clause) {
  const bool timed = std::any_of(in.begin(), in.end(), [](const Token& t) { return t.kind == Token::kTime; });
  std::vector<Token> out;
  const std::size_t n = in.size();
  auto is = [&](std::size_t i, Token::Kind k) { return i < n && in[i].kind == k; };
  for (std::size_t i = 0; i < n; ++i) {
    const Token& t = in[i];
    switch (t.kind) {
      case Token::kAll:
        if (is(i + 1, Token::kOther)) break;  // "all other times"
        clause.whole = true;
        if (is(i + 1, Token::kDayWord)) ++i;  // "all day"
        else if (is(i + 1, Token::kTimeWord)) out.push_back(Days(kEveryDay)), ++i;  // "all times"
        else if (!is(i + 1, Token::kDays)) return false;
        break;
      case Token::kEvery:
        if (is(i + 1, Token::kDayWord) || is(i + 1, Token::kTimeWord)) {
          out.push_back(Days(kEveryDay));  // "every day", "any time"
          if (in[i + 1].kind == Token::kTimeWord) clause.whole = true;
          ++i;
        } else if (is(i + 1, Token::kNights) && timed) {
          break;  // "every night": the nights of every day
        } else if (!is(i + 1, Token::kDays)) {
          return false;
        }
        break;
      case Token::kOther:
        clause.other = true;
        if (is(i + 1, Token::kTimeWord)) ++i;
        break;
      case Token::kNights:
        if (timed) out.push_back(Days(kEveryDay));  // "11pm-8am nights"
        else clause.other = true;                   // "nights and weekends"
        break;
      case Token::kDayWord:
      case Token::kTimeWord:
        return false;  // "day" or "hours" alone says nothing
      case Token::kDays:
        // "Mon-Fri", "Friday through Monday": a range of named days; but "Sunday to Friday
        // 5 PM" is a span to a moment of Friday.
        if (t.single >= 0 && is(i + 1, Token::kJoin) && is(i + 2, Token::kDays) && in[i + 2].single >= 0 &&
            !(is(i + 3, Token::kTime) && !is(i + 4, Token::kJoin))) {
          if (in[i + 2].single == t.single) return false;  // "Sunday through Sunday"
          Token range = Days(DayRange(t.single, in[i + 2].single));
          range.named = true;
          out.push_back(range);
          i += 2;
        } else {
          out.push_back(t);
        }
        break;
      default:
        out.push_back(t);
    }
  }
  // Days side by side ("Saturday Sunday") are one set of days.
  for (const Token& t : out) {
    if (t.kind == Token::kDays && !clause.tokens.empty() && clause.tokens.back().kind == Token::kDays) {
      Token& last = clause.tokens.back();
      last.days |= t.days;
      last.named = last.named && t.named;
      last.single = -1;
    } else {
      clause.tokens.push_back(t);
    }
  }
  if (clause.other) return clause.tokens.empty() && !clause.whole;
  if (clause.whole && clause.tokens.empty()) clause.tokens.push_back(Days(kEveryDay));  // "all day"
  if (clause.whole && clause.HasTime()) return false;  // "all day 8 AM to 5 PM"
  return !clause.tokens.empty();
}

// The end of an hour range as a minute of the day: midnight ends the day; a minute 59
// holds itself.
int EndMinute(const Token& t) {
  if (t.minute == 0) return kDayMinutes;
  return t.minute % 60 == 59 ? t.minute + 1 : t.minute;
}

// The letters of a clause's words, to match its shape: S a single day, D other days,
// T a time, J to, B before, F from.
std::string Shape(const std::vector<Token>& tokens) {
  std::string s;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Token::kDays: s += t.single >= 0 ? 'S' : 'D'; break;
      case Token::kTime: s += 'T'; break;
      case Token::kJoin: s += 'J'; break;
      case Token::kBefore: s += 'B'; break;
      case Token::kFrom: s += 'F'; break;
      default: s += '?';
    }
  }
  return s;
}

// A span from a moment of one day to a moment of another: "Sunday to 5 PM Friday",
// "Friday 5 PM to midnight Sunday", "from Friday 5 PM to Sunday".
bool ReadSpan(const std::vector<Token>& t, WeekMinutes& minutes) {
  std::string shape = Shape(t);
  std::size_t i = 0;
  if (!shape.empty() && shape[0] == 'F') shape.erase(0, 1), i = 1;
  struct Point {
    int day;
    const Token* time;
  };
  // A point: a day with or without a time before or after it.
  auto point = [&](std::size_t& at, std::size_t& k, Point& p) {
    if (k < shape.size() && shape[k] == 'S') {
      p = {t[at].single, nullptr};
      ++k, ++at;
      if (k < shape.size() && shape[k] == 'T') p.time = &t[at], ++k, ++at;
      return true;
    }
    if (k + 1 < shape.size() && shape[k] == 'T' && shape[k + 1] == 'S') {
      p = {t[at + 1].single, &t[at]};
      k += 2, at += 2;
      return true;
    }
    return false;
  };
  std::size_t k = 0;
  Point from{}, to{};
  if (!point(i, k, from)) return false;
  if (k >= shape.size() || shape[k] != 'J') return false;
  ++k, ++i;
  if (!point(i, k, to) || k != shape.size()) return false;
  if (!from.time && !to.time) return false;  // a range of days: read elsewhere
  const int start = from.day * kDayMinutes + (from.time ? from.time->minute : 0);
  int end = to.day * kDayMinutes;
  if (!to.time || to.time->midnight) end += kDayMinutes;  // to the end of that day
  else if (to.time->minute != 0) end += EndMinute(*to.time);  // "to 12 AM Sunday": as Sunday begins
  if (end <= start) end += kMinutesPerWeek;
  if (end - start >= kMinutesPerWeek) return false;
  Fill(minutes, start, end);
  return true;
}

// Hours on days: "8am-5pm", "from 8 to 5", "until 5 PM", "after 6 PM", with the days
// before or after them (every day when none are named).
bool ReadHours(const std::vector<Token>& t, WeekMinutes& minutes) {
  std::vector<Token> rest = t;
  unsigned days = kEveryDay;
  if (!rest.empty() && rest.front().kind == Token::kDays) {
    days = rest.front().days;
    rest.erase(rest.begin());
  } else if (!rest.empty() && rest.back().kind == Token::kDays) {
    days = rest.back().days;
    rest.pop_back();
  }
  const std::string shape = Shape(rest);
  int start = 0, end = kDayMinutes;
  if (shape == "TJT" || shape == "FTJT") {
    const Token& a = rest[shape.size() - 3];
    const Token& b = rest[shape.size() - 1];
    start = a.minute;
    end = EndMinute(b);
    if (end <= start) {
      if (b.minute == start) return false;  // "8 AM to 8 AM"
      end += kDayMinutes;                   // past midnight into the next morning
    }
  } else if (shape == "JT" || shape == "BT") {
    end = EndMinute(rest[1]);
  } else if (shape == "FT") {
    start = rest[1].minute;
  } else {
    return false;
  }
  for (int d = 0; d < 7; ++d)
    if ((days >> d) & 1u) Fill(minutes, d * kDayMinutes + start, d * kDayMinutes + end);
  return true;
}

// The minutes one clause names; false when it cannot be read.
bool ReadClause(const Clause& c, PeriodHours& hours, WeekMinutes& minutes) {
  if (c.other) {
    hours.otherTimes = true;
    return true;
  }
  if (c.OnlyDays() || (c.whole && std::all_of(c.tokens.begin(), c.tokens.end(),
                                              [](const Token& t) { return t.kind == Token::kDays; }))) {
    for (const Token& t : c.tokens)
      for (int d = 0; d < 7; ++d)
        if ((t.days >> d) & 1u) Fill(minutes, d * kDayMinutes, (d + 1) * kDayMinutes);
    return true;
  }
  if (c.whole) return false;
  return ReadSpan(c.tokens, minutes) || ReadHours(c.tokens, minutes);
}

bool NamedDay(const std::vector<Token>& t, std::size_t i) {
  return i < t.size() && t[i].kind == Token::kDays && t[i].named;
}

// Whether the list word at `i` joins day names into one list of days: "Saturday and
// Sunday", "Monday, Wednesday and Friday"; but a comma without the "and" that ends such
// a list parts clauses ("Sat, Sun to 5pm").
bool JoinsDayNames(const std::vector<Token>& t, std::size_t i) {
  if (i == 0 || !NamedDay(t, i - 1) || !NamedDay(t, i + 1)) return false;
  if (!t[i].comma) return true;
  for (std::size_t j = i + 2; j + 1 < t.size() && t[j].kind == Token::kList && NamedDay(t, j + 1); j += 2)
    if (!t[j].comma) return true;
  return false;
}

// The clauses between two semicolons, parted at "," and "and", with day names joined to
// the clause before them and hours paired with days where they are the only two.
std::optional<std::vector<Clause>> Clauses(const std::vector<Token>& tokens) {
  std::vector<std::vector<Token>> items(1);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != Token::kList) items.back().push_back(t);
    else if (!JoinsDayNames(tokens, i)) items.emplace_back();
  }
  std::vector<Clause> clauses;
  for (const std::vector<Token>& item : items) {
    if (item.empty()) return std::nullopt;  // ", ," or a list that ends in "and"
    Clause c;
    if (!Normalize(item, c)) return std::nullopt;
    if (!clauses.empty() && c.OnlyNamedDays() && clauses.back().EndsInNamedDays() && !clauses.back().other) {
      Token& last = clauses.back().tokens.back();
      for (const Token& t : c.tokens) last.days |= t.days;
      last.single = -1;
      continue;
    }
    clauses.push_back(std::move(c));
  }
  if (clauses.size() == 2) {
    const bool hoursFirst = clauses[0].BareHours() && clauses[1].OnlyDays();
    const bool daysFirst = clauses[0].OnlyDays() && clauses[1].BareHours();
    if (hoursFirst || daysFirst) {
      Clause joined = clauses[daysFirst ? 1 : 0];
      Token days = clauses[daysFirst ? 0 : 1].tokens.front();
      days.single = -1;  // the days of the hours, not the point of a span
      joined.tokens.push_back(days);
      clauses = {joined};
    }
  }
  return clauses;
}

}  // namespace

std::optional<PeriodHours> ParsePeriodHours(std::string_view description) {
  // Remarks in parentheses ("(your time)") say nothing about the hours.
  std::string text;
  int depth = 0;
  for (char c : description) {
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (depth == 0) return std::nullopt;
      --depth;
    } else if (depth == 0) {
      text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  if (depth != 0) return std::nullopt;
  const std::optional<std::vector<Token>> tokens = Tokenizer(text).Run();
  if (!tokens) return std::nullopt;
  std::vector<Clause> clauses;
  std::vector<Token> part;
  for (std::size_t i = 0; i <= tokens->size(); ++i) {
    if (i < tokens->size() && (*tokens)[i].kind != Token::kClauseEnd) {
      part.push_back((*tokens)[i]);
      continue;
    }
    if (!part.empty()) {
      std::optional<std::vector<Clause>> some = Clauses(part);
      if (!some) return std::nullopt;
      clauses.insert(clauses.end(), some->begin(), some->end());
    } else if (i < tokens->size()) {
      return std::nullopt;  // ";;" or a leading ";"
    }
    part.clear();
  }
  if (clauses.empty()) return std::nullopt;
  PeriodHours hours;
  std::vector<WeekMinutes> each(clauses.size());
  for (std::size_t k = 0; k < clauses.size(); ++k) {
    if (!ReadClause(clauses[k], hours, each[k])) return std::nullopt;
    hours.minutes |= each[k];
  }
  // A clause whose minutes the others already name was not meant as it reads.
  for (std::size_t k = 0; k < clauses.size() && clauses.size() > 1; ++k) {
    if (clauses[k].other) continue;
    WeekMinutes others;
    for (std::size_t j = 0; j < clauses.size(); ++j)
      if (j != k) others |= each[j];
    if ((each[k] & ~others).none()) return std::nullopt;
  }
  return hours;
}

}  // namespace rates
