/*
 * Runs the rate screen on scripted keys and a simulated clock, then compares the cells left on the
 * screen with expected text, addressed by row, column and width. A test typically takes the
 * request from LocalRequest, changes the fields it is about and hands it to Run, which queues the
 * keys before the display starts. Session, backend and screen belong to the fixture, so several
 * runs within one test share them: refusal tones add up and attached hooks stay attached. The test
 * that needs other dates builds its own backend, console and kit and shares only the session.
 */
#include "display/rate_display.h"

#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "display/display_fixture.h"

namespace {

using platform::kEnter;
using platform::kEsc;
using platform::kF1;
using platform::kF2;
using platform::kF3;
using platform::kF4;
using platform::kF5;
using platform::kF6;
using platform::kF7;
using platform::kF8;

using display_testing::Cents;
using display_testing::LocalRequest;

// Eleven line characters, the underline of one period heading. Three of them with gaps of four
// fill the 41 columns checked on row 11: 11 + 4 + 11 + 4 + 11.
const std::string kRules11 = "───────────";

class Display : public display_testing::DisplayTest {
 protected:
  // Runs the display of `r` on `keys`; the script must end it.
  void Run(rates::RateRequest& r, const std::string& keys) {
    backend.Type(keys);
    display::RateDisplay(kit, r, session);
    // A key still queued here means the display ended before the script did, and the next Run of
    // the same test would read that key first.
    EXPECT_TRUE(backend.ScriptEmpty());
  }
};

TEST_F(Display, LocalTariffScreenRowByRow) {
  rates::RateRequest r = LocalRequest();
  Run(r, kEsc);
  EXPECT_EQ(backend.tones.front().hertz, 2600);
  EXPECT_EQ(backend.tones.front().ticks, 2);
  EXPECT_EQ(At(1, 1, 1), "╔");
  EXPECT_EQ(At(22, 80, 1), "╝");
  EXPECT_EQ(At(1, 27, 26), "Today is December 22, 2026");  // 40 - 26 / 2
  EXPECT_TRUE(Highlighted(1, 27));
  EXPECT_EQ(At(2, 1, 32), "║ Calling from:  232 (SAN DIEGO)");
  // The clock fills columns 69 to 79, just inside the border: 36 blanks from column 33 reach
  // column 68, then come 11 columns of clock and the frame at 80.
  EXPECT_EQ(At(2, 33, 48), std::string(36, ' ') + "  10:30 am ║");
  EXPECT_EQ(At(3, 1, 31), "║ Calling to:    440 (EL CAJON)");
  EXPECT_EQ(At(3, 32, 49), std::string(48, ' ') + "║");
  EXPECT_EQ(Line(4), "╟" + [] { std::string s; for (int i = 0; i < 78; ++i) s += "─"; return s; }() + "╢");
  EXPECT_EQ(At(5, 1, 35), "║ Rates effective January 1, 1990  ");
  EXPECT_EQ(At(7, 2, 78), At(4, 2, 78));  // no discount named
  EXPECT_EQ(At(8, 3, 77), "The approximate PACIFIC BELL OF SAN DIEGO direct dial MEASURED RATE charges  ");
  EXPECT_EQ(At(9, 1, 30), "║ for this ZONE 2 call are:   ");
  EXPECT_EQ(At(10, 37, 41), "     Day" + std::string(10, ' ') + "Evening" + std::string(9, ' ') + "Night  ");
  EXPECT_EQ(At(11, 37, 41), kRules11 + "    " + kRules11 + "    " + kRules11);
  EXPECT_EQ(At(12, 1, 34), "║ First 1 Min:" + std::string(20, ' '));
  // Each cost takes 13 columns with two between them, which makes the 43 compared here: 13 + 2 +
  // 13 + 2 + 13.
  EXPECT_EQ(At(12, 35, 43), Cents("8.0") + "  " + Cents("5.6") + "  " + Cents("3.2"));
  EXPECT_EQ(At(13, 3, 22), "Each additional 1 Min:");
  EXPECT_EQ(At(13, 35, 43), Cents("2.0") + "  " + Cents("1.4") + "  " + Cents("0.8"));
  EXPECT_EQ(At(15, 3, 18), "Sample 3 Min call:");
  // A sample costs the first minute plus the additional ones. For 3 minutes by day that is 8.0 + 2
  // * 2.0 = 12.0, and in the evening 5.6 + 2 * 1.4 = 8.4.
  EXPECT_EQ(At(15, 35, 43), Cents("12.0") + "  " + Cents("8.4") + "  " + Cents("4.8"));
  EXPECT_EQ(At(16, 3, 19), "Sample 10 Min call:");
  EXPECT_EQ(At(16, 35, 43), Cents("26.0") + "  " + Cents("18.2") + "  " + Cents("10.4"));
  // The third sample is 30 minutes long: 8.0 + 29 * 2.0 = 66.0 by day and 3.2 + 29 * 0.8 = 26.4 at
  // night.
  EXPECT_EQ(At(17, 35, 43), Cents("66.0") + "  " + Cents("46.2") + "  " + Cents("26.4"));
  // Descriptions from two columns past the longest name (Evening).
  EXPECT_EQ(At(19, 3, 30), "Day:      Mon-Fri 8am-5pm     ");
  EXPECT_EQ(At(20, 3, 30), "Evening:  Mon-Fri 5pm-11pm    ");
  EXPECT_EQ(At(21, 3, 30), "Night:    All other times     ");
  EXPECT_EQ(Row(23), "F1=Help             F2=Vol Discount     F3=Change Samples   F4=Place Call       ");
  EXPECT_EQ(Row(24), "F5=Start Timing     F6=Print            F7=Add to Fast Telo F8=DOS Shell        ");
  EXPECT_EQ(Line(25), "ESC=Exit");
  // Columns 19 and 79 are blanks after a label, so they check that the highlight covers the
  // padding of the 20-column key cells and not just their text.
  for (int column : {1, 19, 21, 41, 61, 79}) EXPECT_TRUE(Highlighted(23, column)) << column;
  EXPECT_FALSE(Highlighted(25, 20));
}

TEST_F(Display, HeadingAndZoneWords) {
  struct Case { std::string carrier; float first; std::string row8; std::string row9; };
  // With this carrier the first-period rate picks the words on row 9: 6 gives plain "call", 12
  // gives "TOLL call", and the 8 of LocalRequest gives "ZONE 2 call". The third case keeps the
  // rate of 8 under another carrier name and gets neither the zone nor "MEASURED RATE".
  const Case cases[] = {
      {"PACIFIC BELL OF SAN DIEGO", 6,
       "The approximate PACIFIC BELL OF SAN DIEGO direct dial MEASURED RATE charges", "for this call are:"},
      {"PACIFIC BELL OF SAN DIEGO", 12,
       "The approximate PACIFIC BELL OF SAN DIEGO direct dial MEASURED RATE charges", "for this TOLL call are:"},
      // 23 characters keep the whole sentence on row 8 (it runs to column 80).
      {"ABCDEFGHIJKLMNOPQRSTUVW", 8,
       "The approximate ABCDEFGHIJKLMNOPQRSTUVW direct dial charges for this call are:", ""},
  };
  for (const auto& c : cases) {
    rates::RateRequest r = LocalRequest();
    r.carrierName = c.carrier;
    r.periods[0].first = c.first;
    Run(r, kEsc);
    EXPECT_EQ(At(8, 3, static_cast<int>(c.row8.size())), c.row8) << c.carrier;
    // Compares columns 2 to 79 in full, so words left over from a longer sentence would show. An
    // empty row9 expects 78 blanks.
    EXPECT_EQ(At(9, 2, 78), " " + c.row9 + std::string(77 - c.row9.size(), ' ')) << c.carrier;
  }
}

// A request carries its to-line in the 76 characters of row 3, cut where it is made; the
// display shows a line as long as that and leaves the request as it was.
TEST_F(Display, ToLineShortenedPastSeventySixCharacters) {
  struct Case { std::string line; std::string shown; };
  const std::string seventySix(76, 'T');
  // A line of 77 characters loses its last four and gains three dots, 73 + 3 = 76, while one of
  // exactly 76 is left whole.
  const Case cases[] = {{seventySix, seventySix}, {seventySix + "X", std::string(73, 'T') + "..."}};
  for (const auto& c : cases) {
    EXPECT_EQ(rates::ToLineOfRequest(c.line), c.shown);
    rates::RateRequest r = LocalRequest();
    r.toLine = c.line;
    Run(r, kEsc);
    EXPECT_EQ(At(3, 3, 76), c.shown);
    EXPECT_EQ(r.toLine, c.line);
  }
}

TEST_F(Display, TwoPeriodsLeaveTheThirdColumnAndRowBlank) {
  rates::RateRequest r = LocalRequest();
  // An empty name alone marks the period as absent. Its rates stay set in the request, so the
  // blank cells below show that the name decides and not the amounts.
  r.periods[2].name = "";
  Run(r, kEsc);
  for (int row = 10; row <= 17; ++row) EXPECT_EQ(At(row, 65, 15), std::string(15, ' ')) << row;
  EXPECT_EQ(At(21, 2, 78), std::string(78, ' '));
  EXPECT_EQ(At(10, 52, 15), "   Evening     ");
  EXPECT_EQ(At(20, 3, 12), "Evening:  Mo");
}

// Names are centred in columns 13 wide that start 15 apart, at 37, 52 and 67. Both short names get
// four blanks in front: rounding halves up would give "Peak" five, and truncating would give
// "Wkends" three. A name of 13 characters fills its column.
TEST_F(Display, PeriodNamesCentredWithHalvesToTheEvenNeighbour) {
  rates::RateRequest r = LocalRequest();
  r.periods[0].name = "Peak";     // (13 - 4) / 2 = 4.5 -> 4
  r.periods[1].name = "Wkends";   // 3.5 -> 4
  r.periods[2].name = "ABCDEFGHIJKLM";
  Run(r, kEsc);
  EXPECT_EQ(At(10, 37, 13), "    Peak     ");
  EXPECT_EQ(At(10, 52, 13), "    Wkends   ");
  EXPECT_EQ(At(10, 67, 13), "ABCDEFGHIJKLM");
}

TEST_F(Display, ZeroRateShownAndNegativeRateEndsAfterTheMessage) {
  rates::RateRequest zero = LocalRequest();
  // Zero is a real price and is printed as one; only a rate below zero, as in the second half,
  // stands for missing data.
  zero.periods[0].first = 0;
  Run(zero, kEsc);
  EXPECT_EQ(At(12, 35, 13), Cents("0.0"));

  rates::RateRequest none = LocalRequest();
  none.periods[0].first = -1;
  // No Esc is queued: the display has to return by itself after the message has taken its key, or
  // Run would have no key left to end it.
  Run(none, "x");  // the key that the not-available message waits for
  EXPECT_EQ(At(12, 1, 80).find("SORRY, THAT DATA IS NOT AVAILABLE") != std::string::npos, true);
  EXPECT_EQ(At(13, 1, 80).find("IN THE TELO(tm) DATABASE AT THIS TIME.") != std::string::npos, true);
}

// Whatever a rate file and HOUR.DAT hold, the display keeps inside its frame: long period
// names and descriptions, a first period of three years, costs of millions of dollars.
TEST_F(Display, NothingRunsPastTheFrame) {
  rates::RateRequest r = LocalRequest();
  r.fromLine = std::string(90, 'F');
  r.carrierName = std::string(40, 'C');
  for (rates::RatePeriod& p : r.periods) {
    p.name = std::string(40, 'N');
    p.description = std::string(100, 'D');
    p.first = 0.001f;
    p.additional = 6000;  // $1 a second
  }
  // The 3-minute sample lies wholly inside this first period, while 1e7 minutes are 6e8 seconds
  // and leave 5e8 additional periods of one second to be priced. The cost columns thus meet both
  // tiny and huge amounts.
  r.firstPeriodSeconds = 1e8;
  r.additionalPeriodSeconds = 1;
  session.sampleMinutes = {3, 1e7, 5e7};
  Run(r, kEsc);
  for (int row = 2; row <= 21; ++row) {
    // Rows 4 and 7 are the horizontal rules, so their ends are joining pieces instead of plain
    // sides.
    EXPECT_EQ(At(row, 1, 1), row == 4 || row == 7 ? "╟" : "║") << row;
    EXPECT_EQ(At(row, 80, 1), row == 4 || row == 7 ? "╢" : "║") << row;
  }
  EXPECT_EQ(At(22, 1, 1), "╚");
}

TEST_F(Display, SecondClockOnlyForAnotherTimeZone) {
  rates::RateRequest same = LocalRequest();
  Run(same, kEsc);
  EXPECT_EQ(At(3, 69, 11), "           ");

  rates::RateRequest east = LocalRequest();
  east.zoneOffsetHours = 3;
  Run(east, kEsc);
  EXPECT_EQ(At(2, 69, 11), "  10:30 am ");
  EXPECT_EQ(At(3, 69, 11), "   1:30 pm ");
}

TEST_F(Display, SecondClockFollowsTheCalledPlacesZone) {
  struct Case {
    const char* zone;
    int month, utcOffsetHours;  // the caller's clock, 10:30 on the 22nd of the month in 2026
    float stored;               // what the record files say
    const char* second;         // "" for no second clock
  };
  // The zone's own offset on the date wins over the stored hours. In December 10:30 at UTC-8 is
  // 18:30 UTC, which is 3:00 pm in St. John's at UTC-3:30, where the stored 4 would give 2:30 pm.
  // In July 10:30 at UTC-7 is 17:30 UTC, which is 10:30 in Phoenix too, so no second clock
  // appears.
  const Case cases[] = {
      {"America/Phoenix", 12, -8, 1, "  11:30 am "},
      {"America/Phoenix", 7, -7, 1, ""},  // the same time in summer, whatever the file says
      {"America/St_Johns", 12, -8, 4, "   3:00 pm "},
      {"Europe/London", 7, -7, 8, "   6:30 pm "},
      {"Nowhere/Atlantis", 7, -7, 3, "   1:30 pm "},  // a zone the database lacks: the file's offset
  };
  for (const Case& c : cases) {
    // The starting time is given when the backend is built, so each case needs a new one, with a
    // console and kit on top. The fixture's At reads a different screen, hence TextAt below.
    platform::TestBackend summer(platform::DateTime{2026, c.month, 22, 10, 30, 0, 0});
    summer.utcOffsetSeconds = c.utcOffsetHours * 3600;
    platform::Console con(summer);
    ui::Kit k(con);
    rates::RateRequest r = LocalRequest();
    r.zoneName = c.zone;
    r.zoneOffsetHours = c.stored;
    summer.Type(kEsc);
    display::RateDisplay(k, r, session);
    EXPECT_EQ(platform::TextAt(con.screen(), 2, 69, 11), "  10:30 am ") << c.zone;
    EXPECT_EQ(platform::TextAt(con.screen(), 3, 69, 11), *c.second ? c.second : "           ") << c.zone;
  }
}

TEST_F(Display, LongToLineEndsBeforeTheOtherClock) {
  const std::string longest = "Calling to   011 + 971(UNITED ARAB EMIRATES) + 2 (ABU DHABI) + Local Number";
  struct Case { float zone; std::string row3; };
  const Case cases[] = {
      {3, longest.substr(0, 63) + "...   1:30 pm ║"},
      {0, longest + "  ║"},                                   // no second clock: the whole line
  };
  for (const Case& c : cases) {
    rates::RateRequest r = LocalRequest();
    r.toLine = longest;
    r.zoneOffsetHours = c.zone;
    Run(r, kEsc);
    EXPECT_EQ(At(3, 3, 78), c.row3) << c.zone;
    EXPECT_EQ(r.toLine, longest) << "the printout keeps the whole line";
  }
}

TEST_F(Display, ClockRefreshedOncePerSecondWithoutSpinning) {
  rates::RateRequest r = LocalRequest();
  // 125 seconds are two minutes and five seconds, so the clock goes from 10:30 to 10:32 while no
  // key arrives.
  backend.Pause(125);
  Run(r, kEsc);
  EXPECT_EQ(At(2, 69, 11), "  10:32 am ");
  // One wait per second plus the first: the loop never polls in between.
  EXPECT_GE(backend.frames, 125);
  // The upper bound catches a loop that redraws or polls more often than once a second; the lower
  // one catches missed refreshes.
  EXPECT_LE(backend.frames, 128);
}

TEST_F(Display, KeysNotAllowedAnswerWithTheLowTone) {
  rates::RateRequest r = LocalRequest();
  // No help, dialer or fast-lookup store attached: F1, F4 and F7 are refused like "x".
  Run(r, "x" + kF1 + kF4 + kF7 + kEsc);
  EXPECT_EQ(Refusals(), 4);
  // One greeting and four refusals make five, so Esc itself sounds no tone.
  EXPECT_EQ(backend.tones.size(), 5u);  // with the greeting tone
}

TEST_F(Display, AttachedHandlersGetTheirValuesAndFastAddOnlyOnce) {
  std::vector<std::string> calls;
  session.hooks.help = [&](ui::Kit&) { calls.push_back("help"); };
  session.hooks.dial = [&](ui::Kit&, const std::string& port) { calls.push_back("dial " + port); };
  // A missing choice or answer is recorded as -1, so it would show up in the expected "add 0 232"
  // instead of passing unnoticed.
  session.hooks.fastAdd = [&](ui::Kit&, const display::StoredLookup& s) {
    calls.push_back("add " + std::to_string(static_cast<int>(s.choice.value_or(-1))) + " " +
                    std::to_string(static_cast<int>(s.answers[0].value_or(-1))));
  };
  display::AnswerSource answers;
  answers.Choice([] { return std::optional<display::AnswerValue>(0); }, nullptr);
  answers.Answers({1, 2}, [] { return std::optional<std::vector<display::AnswerValue>>({{232, 440}}); });
  // The session holds a pointer to the local answers, which must therefore outlive the runs that
  // use it. The "2" is the port that the dial hook receives.
  session.environment = {&answers, "2"};
  rates::RateRequest r = LocalRequest();
  Run(r, kF1 + kF4 + kF7 + kF7 + kEsc);
  EXPECT_EQ(calls, (std::vector<std::string>{"help", "dial 2", "add 0 232"}));
  EXPECT_EQ(Refusals(), 1);  // the second F7
  EXPECT_EQ(Line(25), "ESC=Exit");  // redrawn after each handler

  // A played-back lookup is not stored again, nor one without answers.
  calls.clear();
  answers.StartPlayback(answers.Lookup());
  rates::RateRequest played = LocalRequest();
  Run(played, kF7 + kEsc);
  // The hooks stay attached, so here F7 is refused for want of an answer source and not for want
  // of a handler.
  session.environment = {};
  rates::RateRequest none = LocalRequest();
  Run(none, kF7 + kEsc);
  EXPECT_TRUE(calls.empty());
  // The count runs on over the three displays: the repeated F7 of the first, then one F7 in each
  // of the other two.
  EXPECT_EQ(Refusals(), 3);
}

}  // namespace
