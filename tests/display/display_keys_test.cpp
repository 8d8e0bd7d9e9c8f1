#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "display/display_fixture.h"

namespace {

using platform::kEnter;
using platform::kEsc;
using platform::kF2;
using platform::kF3;
using platform::kF4;
using platform::kF5;
using platform::kF6;
using platform::kF8;

using display_testing::Cents;
using display_testing::LocalRequest;
using display_testing::Rig;

class Keys : public display_testing::DisplayTest {
 protected:
  // Starts timing at once and runs `keys` half a second after `seconds` of it.
  void TimeThenRun(double seconds, const std::string& keys) {
    backend.Type(kF5);
    backend.Pause(seconds + 0.5);
    Run(keys);
  }
};

TEST_F(Keys, TimingRowAtItsSeconds) {
  struct Case { double seconds; std::string label; std::string cost; int beeps; bool blinkOn; };
  const Case cases[] = {
      {0, "This 0 Sec call:", "8.0", 1, false},            // the first period is charged at once
      {60, "This 1 Min call:", "8.0", 1, false},           // 60 s: the first period alone
      {61, "This 1 Min, 1 Sec call:", "10.0", 1, true},    // 61 s: one additional period begun
      {299, "This 4 Min, 59 Sec call:", "16.0", 1, true},
      {300, "This 5 Min call:", "16.0", 2, false},          // a beep at every whole five minutes
  };
  for (const auto& c : cases) {
    Rig rig;
    rates::RateRequest r = LocalRequest();
    rig.TimeThenRun(r, session, c.seconds, kEsc);
    std::string label = c.label + std::string(31 - c.label.size(), ' ');
    EXPECT_EQ(rig.At(16, 4, 31), label) << c.seconds;
    EXPECT_EQ(rig.At(16, 35, 13), Cents(c.cost)) << c.seconds;
    EXPECT_EQ(display_testing::TonesOf(rig.backend, 2000, 2), c.beeps) << c.seconds;
    EXPECT_EQ(display_testing::Highlighted(rig.console.screen(), 24, 1), c.blinkOn) << c.seconds;
    EXPECT_EQ(rig.At(24, 1, 19), "F5=Stop Timing     ");
  }
}

TEST_F(Keys, TimingBlockReplacesSamplesAndBlanksF3F4) {
  TimeThenRun(2, kEsc);
  EXPECT_EQ(At(15, 1, 19), "╟" + [] { std::string s; for (int i = 0; i < 17; ++i) s += "─"; return s; }() + "T");
  EXPECT_EQ(At(15, 19, 18), "Timing in Progress");
  EXPECT_TRUE(Highlighted(15, 19));
  EXPECT_EQ(At(17, 1, 2), "╟─");
  EXPECT_EQ(At(23, 41, 39), std::string(39, ' '));
  EXPECT_FALSE(Highlighted(23, 41));
  EXPECT_FALSE(Highlighted(23, 61));
}

TEST_F(Keys, TimingDollarCostsAndDiscount) {
  for (rates::RatePeriod& p : request.periods) {
    p.first = 150;
    p.additional = 100;
  }
  backend.Type(kF2 + "20" + kEnter + kF5);
  backend.Pause(120.5);
  Run(kEsc);
  // 120 s: $1.50 + $1.00, less 20 percent: $2.00, with six blanks after it.
  EXPECT_EQ(At(16, 35, 15), "    $2.00      ");
}

TEST_F(Keys, TimingAcrossMidnightKeepsCounting) {
  Rig rig(platform::DateTime{2026, 12, 22, 23, 59, 50, 0});
  rig.TimeThenRun(request, session, 30, kEsc);
  EXPECT_EQ(rig.At(16, 4, 17), "This 30 Sec call:");
  EXPECT_EQ(rig.At(2, 69, 11), "  12:00 am ");
}

TEST_F(Keys, StopTimingKeepsTheRowUntilARedraw) {
  backend.Type(kF5);
  backend.Pause(65.5);
  backend.Type(kF5);
  backend.Pause(3);  // no refresh after the stop
  Run(kEsc);
  EXPECT_EQ(At(16, 4, 31), "This 1 Min, 5 Sec call:        ");
  EXPECT_EQ(At(17, 21, 16), "Timing Completed");
  EXPECT_TRUE(Highlighted(17, 21));
  EXPECT_EQ(At(15, 19, 18), "──────────────────");
  EXPECT_EQ(At(24, 1, 19), "F5=Start Timing    ");
  EXPECT_EQ(At(23, 41, 19), "F3=Change Samples  ");

  Rig rig;
  rates::RateRequest r = LocalRequest();
  // F5 stops; the discount form leaves at once and the redraw brings the samples back.
  rig.TimeThenRun(r, session, 65, kF5 + kF2 + kEsc + kEsc);
  EXPECT_EQ(rig.At(16, 3, 19), "Sample 10 Min call:");
  EXPECT_EQ(rig.At(17, 3, 19), "Sample 30 Min call:");
}

TEST_F(Keys, KeysWithNoUseAreRefusedWithTheTone) {
  Run(platform::kDel + platform::kIns + platform::kF10 + platform::kF11 + platform::kF12 + platform::kShiftTab + kEsc);
  EXPECT_EQ(Refusals(), 6);
}

TEST_F(Keys, RedrawWhileTimingShowsTheBlockAndRefusesF3F4) {
  TimeThenRun(2, kF3 + kF4 + kF6 + "N" + kEsc);
  EXPECT_EQ(Refusals(), 2);
  EXPECT_TRUE(backend.printJobs.empty());
  EXPECT_EQ(At(15, 19, 18), "Timing in Progress");
  EXPECT_EQ(At(16, 2, 78), std::string(78, ' '));  // blank until the next second
  EXPECT_EQ(At(24, 1, 19), "F5=Stop Timing     ");
}

TEST_F(Keys, DiscountFactor) {
  struct Case { std::string typed; std::string row7; std::string first; std::string sample; };
  const Case cases[] = {
      {"25", "User-specified 25 percent discount factor in effect", "6.0", "9.0"},
      {"100", "", "8.0", "12.0"},
      {"-5", "", "8.0", "12.0"},
      {"ABC", "", "8.0", "12.0"},
      {"12.5", "User-specified 12.5 percent discount factor in effect", "7.0", "10.5"},
  };
  for (const auto& c : cases) {
    Rig rig;
    rates::RateRequest r = LocalRequest();
    // A discount of 25 first, so that each case also shows what replaces it.
    rig.backend.Type(kF2 + "25" + kEnter + kF2 + c.typed + "    " + kEnter + kEsc);
    display::RateDisplay(rig.kit, r, session);
    if (c.row7.empty()) {
      EXPECT_EQ(rig.At(7, 2, 78).find("User-specified"), std::string::npos) << c.typed;
    } else {
      int column = 40 - static_cast<int>(c.row7.size()) / 2;
      EXPECT_EQ(rig.At(7, column, static_cast<int>(c.row7.size())), c.row7);
      EXPECT_TRUE(display_testing::Highlighted(rig.console.screen(), 7, column)) << c.typed;
    }
    EXPECT_EQ(rig.At(12, 35, 13), Cents(c.first)) << c.typed;
    EXPECT_EQ(rig.At(15, 35, 13), Cents(c.sample)) << c.typed;
  }
}

TEST_F(Keys, DiscountFormShowsTheCurrentDiscount) {
  backend.Type(kF2 + "25" + kEnter + kF2);
  EXPECT_THROW(display::RateDisplay(kit, request, session), platform::ScriptExhausted);
  EXPECT_EQ(At(2, 3, 20), "Discount Rate Screen");
  EXPECT_EQ(At(6, 3, 30), "The discount rate (in percent)");
  EXPECT_EQ(At(6, 49, 2), "25");
}

TEST_F(Keys, SampleTimesLastForTheRun) {
  backend.Type(kF3 + "5" + kEnter + "0" + kEnter + "45" + kEnter);
  EXPECT_THROW(display::RateDisplay(kit, request, session), platform::ScriptExhausted);
  EXPECT_NE(Row(12).find("One or more times were invalid,"), std::string::npos);
  EXPECT_NE(Row(13).find("and were set to default values."), std::string::npos);
  EXPECT_EQ(session.sampleMinutes, (std::array<float, 3>{5, 10, 45}));

  // A later display of the same run starts from them, and its form shows them.
  Rig form;
  rates::RateRequest r = LocalRequest();
  form.backend.Type(kF3 + kEnter + "1.5" + kEnter);
  EXPECT_THROW(display::RateDisplay(form.kit, r, session), platform::ScriptExhausted);
  EXPECT_EQ(form.At(2, 3, 24), "Change Sample Call Times");
  EXPECT_EQ(form.At(6, 3, 13), "Sample call 1");
  EXPECT_EQ(form.At(6, 49, 1), "5");
  EXPECT_EQ(form.At(8, 3, 13), "Sample call 3");
  EXPECT_EQ(form.At(8, 49, 2), "45");

  Rig later;
  later.backend.Type(kF3 + kEnter + "1.5" + kEnter + kEsc + kEsc);
  display::RateDisplay(later.kit, r, session);
  EXPECT_EQ(later.At(15, 3, 18), "Sample 5 Min call:");
  EXPECT_EQ(later.At(16, 3, 26), "Sample 1 Min, 30 Sec call:");
  EXPECT_EQ(later.At(17, 3, 19), "Sample 45 Min call:");
  // 1.5 minutes: the first minute and one additional.
  EXPECT_EQ(later.At(16, 35, 13), Cents("10.0"));
}

// A sample length the row cannot show is refused as invalid: below one second, a label
// that would run into the costs, or a cost wider than its column; what fits is taken.
TEST_F(Keys, ASampleLengthTheRowCannotShowIsRefused) {
  struct Case {
    const char* typed;
    float firstRate;  // of the day period, cents per minute
    float kept;        // 0: refused, the default 3 instead
  };
  const Case cases[] = {
      {"1E38", 8, 0},      {"1E30", 8, 0},       {"9999999", 8, 0}, {"1E-30", 8, 0},
      {"0.01", 8, 0},      {"0.5", 8, 0.5f},     {"1440", 8, 1440}, {"4383000", 8, 4383000},
      {"4383000", 5000, 0},  // 100 months at $50 a minute: $219,150,000.00 is wider than its column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " at " + std::to_string(c.firstRate));
    Rig rig;
    rates::RateRequest r = LocalRequest();
    r.periods[0].first = c.firstRate;
    r.periods[0].additional = c.firstRate;
    rig.backend.Type(kF3 + c.typed + kEnter + kEnter + kEnter + " " + kEsc);
    display::RatesSession fresh;
    display::RateDisplay(rig.kit, r, fresh);
    EXPECT_EQ(fresh.sampleMinutes[0], c.kept == 0 ? 3 : c.kept);
    const std::string row = rig.At(15, 1, 80);
    EXPECT_EQ(row.substr(33, 1), " ");  // the label ends before the costs
    EXPECT_EQ(rig.At(15, 80, 1), "║");
  }
}

TEST_F(Keys, PrintAsksFirst) {
  Run(kF6 + "N" + kF6 + "Y" + kEsc);
  ASSERT_EQ(backend.printJobs.size(), 1u);
  EXPECT_EQ(backend.printJobs[0].substr(0, 2), " \n");
  EXPECT_EQ(backend.printJobs[0].find("Time at the called place"), std::string::npos);  // a local call
  EXPECT_EQ(Line(25), "ESC=Exit");

  // St. John's in December: half past ten in San Diego is three o'clock there.
  request.zoneName = "America/St_Johns";
  Run(kF6 + "Y" + kEsc);
  ASSERT_EQ(backend.printJobs.size(), 2u);
  EXPECT_NE(backend.printJobs[1].find("\nTime at the called place: 15:00 (4 hours 30 minutes later)\n"),
            std::string::npos)
      << backend.printJobs[1];
  request.zoneName = "";

  Rig asking;
  asking.backend.Type(kF6);
  EXPECT_THROW(display::RateDisplay(asking.kit, request, session), platform::ScriptExhausted);
  EXPECT_NE(asking.At(11, 1, 80).find("Preparing to print.  Please align the paper now."), std::string::npos);
  EXPECT_EQ(asking.At(12, 2, 78), std::string(78, ' '));
  EXPECT_NE(asking.At(13, 1, 80).find("Ready to print?"), std::string::npos);
}

// A backend whose command interpreter takes half a minute and lets us see the screen
// it was started under.
class ShellBackend : public platform::TestBackend {
 public:
  void RunCommandShell(const platform::Screen& screen, int row) override {
    under = platform::ScreenText(screen);
    TestBackend::RunCommandShell(screen, row);
    Advance(30);
  }
  std::string under;
};

TEST(DisplayShell, NoticeThenShellAtRowEightAndTimingGoesOn) {
  ShellBackend b;
  platform::Console con(b);
  ui::Kit k(con);
  display::RatesSession session;
  rates::RateRequest r = LocalRequest();
  b.Type(kF5);
  b.Pause(5.5);
  b.Type(kF8);
  b.Pause(1);
  b.Type(kEsc);
  display::RateDisplay(k, r, session);
  EXPECT_EQ(b.shellRows, std::vector<int>{8});
  const std::vector<std::string> notice = {
      "║ Type exit to return to the TELO(tm) program.",
      "║ Do not adjust the system calendar or clock.",
      "║ If you change directories, you must change back to this directory,",
      "║ before typing exit to return to TELO(tm)."};
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; start <= b.under.size(); start = end + 1) {
    end = b.under.find('\n', start);
    if (end == std::string::npos) end = b.under.size();
    lines.push_back(b.under.substr(start, end - start));
  }
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0].substr(0, 3), "╔");
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i + 1].substr(0, notice[i].size()), notice[i]);
  EXPECT_EQ(lines[5].substr(0, 3), "╚");
  EXPECT_EQ(lines[6], "");
  // Redrawn after the shell, and the call timed on through the half minute it took
  // (F8 at 5.5 s, back at 35.5 s).
  EXPECT_EQ(platform::TextAt(con.screen(), 16, 4, 17), "This 35 Sec call:");
  EXPECT_EQ(platform::TextAt(con.screen(), 1, 27, 26), "Today is December 22, 2026");
}

}  // namespace
