#pragma once
// Which minutes of the week a rate period's description names, read as a person reads
// it ("8 AM to 5 PM, Monday through Friday", "11pm-8am, Sat, Sun to 5pm").
//
// A description is clauses joined by ";", "," or "and" (remarks in parentheses are
// skipped). Each clause names days, hours, or both in either order:
//   days   Sunday, Sun, Su ... Saturday, Sat, Sa (M, W, F alone too); a range "Mon-Fri",
//          "Friday through Monday"; a list "Saturday and Sunday"; weekdays, weeknights,
//          weekends, daily, nightly, every day, "all weekend", "all day Saturday"
//   hours  "8am-5pm", "8 a.m. to 5 p.m.", "8a-5p", "08:00 until 17:00", "0800-1700",
//          "noon to midnight", "until 5 PM", "before 5 PM", "after 6 PM", "from 6 PM"
//   spans  from a day to a time on another: "Sunday to 5 PM Friday",
//          "Friday 5 PM to midnight Sunday" (midnight with a day ends that day)
// Hours without days hold every day, days without hours the whole day; an hour range that
// ends at or before its start runs past midnight into the next morning. An end written
// to the minute 59 holds that minute ("7:00am-6:59pm" holds 6:59 pm).
// "all other times", and "nights" without hours ("nights and weekends"), mark the period
// that holds whatever the others leave. "every day" and "at all times" hold the whole week.
//
// Where a comma could join hours to the days that follow or part two clauses, it joins
// them when the two are the whole clause list between semicolons ("8 AM to 5 PM, Monday
// through Friday", "Monday through Friday, 8:00 until 17:00"); in a longer list each
// stands alone ("11pm-8am, Sat, Sun to 5pm": the nights of every day, all of Saturday,
// Sunday until 5 pm). Day names after a clause that ends in day names extend its days
// ("8 AM to 5 PM Saturday and Sunday").
//
// What cannot be read this way is not read at all: an unknown word, a bare hour ("8 to
// 5"), a clause that adds no minute to the others (the sign of a reading the writer did
// not mean, as "8 AM to 5 PM, Monday through Friday, all weekend" read clause by clause).
#include <bitset>
#include <optional>
#include <string_view>

namespace rates {

inline constexpr int kMinutesPerWeek = 7 * 24 * 60;
using WeekMinutes = std::bitset<kMinutesPerWeek>;  // bit d * 1440 + minute of day d (0 Sunday)

// When one period applies.
struct PeriodHours {
  WeekMinutes minutes;      // the minutes the description names
  bool otherTimes = false;  // "all other times": also whatever the other periods leave
};

// The hours a description names; nothing when it cannot be read.
std::optional<PeriodHours> ParsePeriodHours(std::string_view description);

}  // namespace rates
