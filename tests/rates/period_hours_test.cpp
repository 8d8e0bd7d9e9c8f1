#include "rates/period_hours.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSun = 0, kMon = 1, kTue = 2, kWed = 3, kThu = 4, kFri = 5, kSat = 6;
constexpr int kDay = 1440, kWeek = 7 * kDay;

std::size_t Minute(int day, int hour, int minute) { return static_cast<std::size_t>(day * kDay + hour * 60 + minute); }

// The phrasings people write, each with moments it must and must not hold.
TEST(PeriodHours, PhrasingsAsPeopleWriteThem) {
  struct Case { const char* text; int day, hour, minute; bool holds; };
  const Case cases[] = {
      // Clauses parted by commas and "and" as by semicolons.
      {"11pm-8am, Sat, Sun to 5pm", kSat, 12, 0, true},
      {"11pm-8am, Sat, Sun to 5pm", kSun, 16, 59, true},
      {"11pm-8am, Sat, Sun to 5pm", kSun, 17, 0, false},
      {"11pm-8am, Sat, Sun to 5pm", kWed, 3, 0, true},
      {"11pm-8am, Sat, Sun to 5pm", kWed, 12, 0, false},
      {"11 PM to 8 AM nightly, Saturday, Sun until 5pm", kSun, 12, 0, true},
      {"11 PM to 8 AM nightly, all weekend", kSat, 12, 0, true},
      {"11 PM to 8 AM nightly, all weekend", kFri, 12, 0, false},
      {"11pm-8am daily, all day Sat", kSat, 15, 0, true},
      {"11pm-8am daily, all day Sat", kSun, 15, 0, false},
      {"11pm-8am daily and all day Sat", kSat, 15, 0, true},
      {"M-F 8a-5p", kWed, 8, 0, true},
      {"M-F 8a-5p", kWed, 17, 0, false},
      {"M-F 8a-5p", kSat, 9, 0, false},
      {"Sun before 5pm", kSun, 16, 59, true},
      {"Sun before 5pm", kSun, 17, 0, false},
      {"Sat after 6 PM", kSat, 18, 0, true},
      {"Sat after 6 PM", kSat, 17, 59, false},
      // Spans from a day to a time on another day.
      {"Sunday to 5 PM Friday", kWed, 12, 0, true},
      {"Sunday to 5 PM Friday", kFri, 16, 59, true},
      {"Sunday to 5 PM Friday", kFri, 17, 0, false},
      {"Sunday to 5 PM Friday", kSat, 12, 0, false},
      {"Sunday to Friday 5 PM", kMon, 0, 0, true},
      {"Friday 5 PM to midnight Sunday", kFri, 17, 0, true},
      {"Friday 5 PM to midnight Sunday", kSat, 12, 0, true},
      {"Friday 5 PM to midnight Sunday", kSun, 23, 59, true},
      {"Friday 5 PM to midnight Sunday", kMon, 0, 0, false},
      {"Friday 5 PM to midnight Sunday", kFri, 16, 59, false},
      {"from 8 AM Monday to 5 PM Friday", kTue, 2, 0, true},
      {"from 8 AM Monday to 5 PM Friday", kMon, 7, 59, false},
      // An end to the minute 59 holds that minute.
      {"7:00am-6:59pm", kTue, 18, 59, true},
      {"7:00am-6:59pm", kTue, 19, 0, false},
      {"7:00am-6:59pm", kTue, 6, 59, false},
      // Clauses of whole days.
      {"every day", kSat, 3, 0, true},
      {"at all times", kTue, 13, 0, true},
      {"anytime", kTue, 13, 0, true},
      {"all day", kThu, 23, 59, true},
      {"weekends", kSun, 0, 0, true},
      {"Sat & Sun", kSun, 10, 0, true},
      {"Sat & Sun", kMon, 10, 0, false},
      // Hours with their days on either side, times of each kind.
      {"8 AM to 5 PM Saturday and Sunday", kSun, 9, 0, true},
      {"8 AM to 5 PM Saturday and Sunday", kSun, 18, 0, false},
      {"8 AM to 5 PM, Monday, Wednesday and Friday", kWed, 9, 0, true},
      {"8 AM to 5 PM, Monday, Wednesday and Friday", kTue, 9, 0, false},
      {"all day Saturday and Sunday", kSun, 20, 0, true},
      {"0800-1700 weekdays", kThu, 16, 59, true},
      {"0800-1700 weekdays", kThu, 17, 0, false},
      {"weekdays 20:00 through 07:00", kTue, 6, 59, true},
      {"weekdays 20:00 through 07:00", kSat, 6, 59, true},  // Friday night's morning
      {"weekdays 20:00 through 07:00", kMon, 6, 59, false},
      {"8:30 a.m. till 12 noon, Tues-Thurs", kTue, 8, 30, true},
      {"8:30 a.m. till 12 noon, Tues-Thurs", kFri, 8, 30, false},
      {"10pm-midnight Fridays", kFri, 23, 59, true},
      {"10pm-midnight Fridays", kSat, 0, 0, false},
      {"11:30pm to 7am every night", kMon, 23, 45, true},
  };
  for (const Case& c : cases) {
    const std::optional<rates::PeriodHours> hours = rates::ParsePeriodHours(c.text);
    ASSERT_TRUE(hours.has_value()) << c.text;
    EXPECT_EQ(hours->minutes.test(Minute(c.day, c.hour, c.minute)), c.holds)
        << c.text << " day " << c.day << " " << c.hour << ":" << c.minute;
  }
}

TEST(PeriodHours, CommasReadAsSemicolonsWhereTheyPartClauses) {
  const std::pair<const char*, const char*> same[] = {
      {"11pm-8am, Sat, Sun to 5pm", "11pm-8am nightly; Sat; Sun to 5pm"},
      {"11 PM to 8 AM nightly, Saturday, Sunday until 5 PM", "11 PM to 8 AM nightly; Saturday; Sunday until 5 PM"},
      {"11 PM to 8 AM nightly and all weekend", "11 PM to 8 AM nightly; all weekend"},
      {"Mon-Fri 8am-5pm", "8 AM to 5 PM, Monday through Friday"},
      {"Monday through Friday, 08:00 until 17:00", "8 AM to 5 PM, Monday through Friday"},
      {"weekend", "all day Saturday and Sunday"},
  };
  for (const auto& [a, b] : same) {
    const std::optional<rates::PeriodHours> x = rates::ParsePeriodHours(a), y = rates::ParsePeriodHours(b);
    ASSERT_TRUE(x && y) << a << " / " << b;
    EXPECT_EQ(x->minutes, y->minutes) << a << " / " << b;
  }
}

TEST(PeriodHours, NightsAndWeekendsHoldWhatTheOthersLeave) {
  const std::optional<rates::PeriodHours> h = rates::ParsePeriodHours("nights and weekends");
  ASSERT_TRUE(h.has_value());
  EXPECT_TRUE(h->otherTimes);
  EXPECT_TRUE(h->minutes.test(Minute(kSat, 12, 0)));
  EXPECT_FALSE(h->minutes.test(Minute(kMon, 12, 0)));
}

TEST(PeriodHours, WhatCannotBeReadIsNotGuessed) {
  for (const char* text : {
           "8 to 5",                                                  // which half of the day
           "T 8am-5pm",                                               // Tuesday or Thursday
           "8 AM to 5 PM, Monday through Friday, all weekend",       // a clause that adds nothing
           "8 AM to 5 PM weekdays; every day",                        // the same
           "Sat, , Sun", "Saturday and", "; Sunday",                  // empty clauses
           "8 AM to 8 AM",                                            // no length
           "all day 8 AM to 5 PM",                                    // whole and part of a day
           "Sunday to Sunday 5 PM to 6 PM", "day", "hours", "nights 8 PM",
           "8 AM to 5 PM except holidays", "2500-0100",
       })
    EXPECT_FALSE(rates::ParsePeriodHours(text).has_value()) << text;
}

// ---- The differential check: phrasings made from a random reading, then read back. ----

// A clause as meant: whole days, hours on days, or a span across days.
struct Meant {
  enum Kind { kWholeDays, kHours, kSpan } kind;
  unsigned days = 0;  // kWholeDays, kHours: bit d for day d
  int start = 0, end = 0;  // kHours: minutes of the day, end at or before start runs past
                           // midnight; kSpan: minutes of the week, end past start
};

// The reference reading: whether a clause holds minute m of the week, by arithmetic.
bool MeantHolds(const Meant& c, int m) {
  const int day = m / kDay, at = m % kDay;
  auto on = [&](int d) { return ((c.days >> ((d + 7) % 7)) & 1u) != 0; };
  switch (c.kind) {
    case Meant::kWholeDays: return on(day);
    case Meant::kHours:
      if (c.start < c.end) return on(day) && at >= c.start && at < c.end;
      return (on(day) && at >= c.start) || (on(day - 1) && at < c.end);
    case Meant::kSpan: return ((m - c.start) % kWeek + kWeek) % kWeek < c.end - c.start;
  }
  return false;
}

const char* const kDayNames[7][3] = {{"Sunday", "Sun", "Su"},    {"Monday", "Mon", "M"},  {"Tuesday", "Tue", "Tues"},
                                      {"Wednesday", "Wed", "W"}, {"Thursday", "Thu", "Thurs"},
                                      {"Friday", "Fri", "F"},    {"Saturday", "Sat", "Sa"}};

class Phrasing {
 public:
  explicit Phrasing(unsigned seed) : random_(seed) {}

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::string DayName(int d) { return kDayNames[d][Pick(3)]; }

  // A set of days with its words: a group, a range or a list of names.
  std::string DaysText(unsigned& days, bool& named) {
    named = false;
    switch (Pick(5)) {
      case 0: days = 0x3e; return Pick(2) ? "weekdays" : "Monday through Friday";
      case 1:
        days = 0x41;
        named = Pick(2);
        return named ? "Saturday and Sunday" : "weekends";
      case 2: days = 0x7f; return Pick(2) ? "daily" : "every day";
      case 3: {
        const int from = Pick(7), length = 1 + Pick(5), to = (from + length) % 7;
        days = 0;
        for (int d = from;; d = (d + 1) % 7) {
          days |= 1u << d;
          if (d == to) break;
        }
        named = true;
        return DayName(from) + (Pick(2) ? "-" : " through ") + DayName(to);
      }
      default: {
        const int d = Pick(7);
        days = 1u << d;
        named = true;
        return DayName(d);
      }
    }
  }

  // A time of day in one of its spellings; `end`: the minute 59 stands for the minute after.
  std::string TimeText(int minute, bool end) {
    int shown = minute;
    if (end && minute % 60 == 0 && minute != 0 && Pick(4) == 0) shown = minute - 1;  // "6:59pm"
    const int h = shown / 60, m = shown % 60;
    if (shown == 12 * 60 && Pick(2)) return "noon";
    if (shown == 0 && end) return Pick(2) ? "midnight" : "12 AM";
    if (shown == 0 && Pick(2)) return "midnight";
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    const bool pm = h >= 12;
    char buffer[32];
    switch (Pick(5)) {
      case 0: std::snprintf(buffer, sizeof buffer, "%02d:%02d", h, m); break;
      case 1: std::snprintf(buffer, sizeof buffer, "%02d%02d", h, m); break;
      case 2:
        if (m) std::snprintf(buffer, sizeof buffer, "%d:%02d%s", h12, m, pm ? "pm" : "am");
        else std::snprintf(buffer, sizeof buffer, "%d%s", h12, pm ? "p" : "a");
        break;
      case 3: std::snprintf(buffer, sizeof buffer, "%d:%02d %s", h12, m, pm ? "p.m." : "a.m."); break;
      default:
        if (m) std::snprintf(buffer, sizeof buffer, "%d:%02d %s", h12, m, pm ? "PM" : "AM");
        else std::snprintf(buffer, sizeof buffer, "%d %s", h12, pm ? "PM" : "AM");
    }
    return buffer;
  }

  std::string Join() {
    static const char* const joins[] = {" to ", "-", " until ", " through ", " - "};
    return joins[Pick(5)];
  }

  // One clause and its words; `joinable`: it may be parted from its neighbours by a comma
  // without being read as the days of hours or more day names.
  std::string Clause(Meant& c, bool& joinable) {
    joinable = true;
    bool named = false;
    switch (Pick(4)) {
      case 0: {
        c.kind = Meant::kWholeDays;
        std::string days = DaysText(c.days, named);
        // "all": never taken for the days of hours; but a day name at the end could take
        // the names after it into its list.
        joinable = !named && Pick(2);
        return joinable ? "all day " + days : days;
      }
      case 1:
      case 2: {
        c.kind = Meant::kHours;
        c.start = 15 * Pick(96);
        do c.end = 60 * Pick(24); while (c.end == c.start);
        const std::string hours = TimeText(c.start, false) + Join() + TimeText(c.end, true);
        if (Pick(4) == 0) {  // hours alone: every day
          c.days = 0x7f;
          joinable = false;
          return hours;
        }
        std::string days = DaysText(c.days, named);
        if (named) joinable = false;  // day names after it could be more of its days
        return Pick(2) ? hours + " " + days : days + " " + hours;
      }
      default: {
        c.kind = Meant::kSpan;
        const int from = Pick(7), to = (from + 1 + Pick(6)) % 7;
        const int at = 60 * (1 + Pick(23)), until = 60 * (1 + Pick(23));
        c.start = from * kDay + at;
        c.end = to * kDay + until;
        if (c.end <= c.start) c.end += kWeek;
        joinable = false;  // it ends in a day name
        return DayName(from) + " " + TimeText(at, false) + " to " + TimeText(until, false) + " " + DayName(to);
      }
    }
  }

 private:
  std::mt19937 random_;
};

TEST(PeriodHours, GeneratedPhrasingsReadAsMeantOrNotAtAll) {
  Phrasing make(34);
  int read = 0, refused = 0;
  for (int n = 0; n < 4000; ++n) {
    std::vector<Meant> meant(static_cast<std::size_t>(1 + make.Pick(3)));
    std::string text;
    bool lastJoinable = true;
    for (std::size_t k = 0; k < meant.size(); ++k) {
      bool joinable = true;
      const std::string clause = make.Clause(meant[k], joinable);
      if (k > 0) text += (joinable && lastJoinable && make.Pick(2)) ? (make.Pick(2) ? ", " : " and ") : "; ";
      text += clause;
      lastJoinable = joinable;
    }
    // The reference: every clause's minutes, and whether one of them adds nothing.
    std::vector<std::vector<bool>> each(meant.size(), std::vector<bool>(kWeek));
    rates::WeekMinutes all;
    for (std::size_t k = 0; k < meant.size(); ++k)
      for (int m = 0; m < kWeek; ++m)
        if ((each[k][static_cast<std::size_t>(m)] = MeantHolds(meant[k], m))) all.set(static_cast<std::size_t>(m));
    bool addsNothing = false;
    for (std::size_t k = 0; k < meant.size() && meant.size() > 1; ++k) {
      bool adds = false;
      for (int m = 0; m < kWeek && !adds; ++m) {
        if (!each[k][static_cast<std::size_t>(m)]) continue;
        bool elsewhere = false;
        for (std::size_t j = 0; j < meant.size(); ++j) elsewhere = elsewhere || (j != k && each[j][static_cast<std::size_t>(m)]);
        adds = !elsewhere;
      }
      addsNothing = addsNothing || !adds;
    }
    const std::optional<rates::PeriodHours> got = rates::ParsePeriodHours(text);
    if (addsNothing) {
      EXPECT_FALSE(got.has_value()) << text;
      ++refused;
      continue;
    }
    ASSERT_TRUE(got.has_value()) << text;
    EXPECT_FALSE(got->otherTimes) << text;
    for (int m = 0; m < kWeek; ++m)
      ASSERT_EQ(got->minutes.test(static_cast<std::size_t>(m)), all.test(static_cast<std::size_t>(m)))
          << text << ": day " << m / kDay << " minute " << m % kDay;
    ++read;
  }
  // Both roads were taken.
  EXPECT_GT(read, 2000);
  EXPECT_GT(refused, 50);
}

}  // namespace
