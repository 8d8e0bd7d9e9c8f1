/*
 * Draws messages, boxes, banners, bars and clocks on the 80-column console and waits for the keys
 * that answer them. ShowMessage builds on the rest: it clears and frames the screen, places its
 * lines, then delays, waits for a key or asks. DrawRule and AskYesNo write at the cursor, so
 * callers locate it first. Status line and progress bar share row 25, so one overwrites the other,
 * and kit.last_progress carries the bar's length from one ShowProgress call to the next.
 */
#include "ui/primitives.h"

#include <array>
#include <cmath>
#include <vector>

#include "platform/codepage.h"
#include "platform/keys.h"
#include "platform/text.h"

namespace ui {
namespace {


// The text after the last bar is a line too, even when empty: "a||b" gives three lines, and an
// empty text gives one.
std::vector<std::string> SplitMessage(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      return lines;
    }
    lines.emplace_back(text.substr(start, bar - start));
    start = bar + 1;
  }
}

}  // namespace

int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

LineMeasure MeasureLines(std::string_view text, char separator) {
  LineMeasure m;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != separator) continue;
    ++m.count;
    m.width = std::max(m.width, static_cast<int>(i - start));
    start = i + 1;
  }
  // Reached with no separator, or with only empty pieces before one: "|abc" has width 4, its bar
  // included, while "ab|cdef" keeps 2 because the last piece is not measured.
  if (m.width == 0) m.width = static_cast<int>(text.size());
  return m;
}

int ShowMessage(Kit& kit, std::string_view text, int mode) {
  auto& con = kit.console;
  DrawScreenFrame(kit);
  LineMeasure m = MeasureLines(text, '|');
  int row = 12 - m.count / 2;
  int k = std::max(1, 40 - m.width / 2);
  int last_row = row;
  // A text with more lines than the frame holds (user input can carry "|") would run
  // off the grid; the lines beyond row 25 are dropped.
  for (const std::string& line : SplitMessage(text)) {
    if (row >= 1 && row <= platform::kRows) {
      // Up to five lines are centred one by one; from six on they share the left edge k, which a
      // measured width of 30 puts at column 25.
      if (m.count < 5) {
        PrintCentred(kit, line, row, 2, 78);
      } else {
        con.WriteAt(row, k, line);
      }
      last_row = row;
    }
    ++row;
  }
  switch (mode) {
    case kMessageWaitKey:
      WaitAnyKey(kit);
      return 1;
    case kMessageYesNo: {
      // The prompt goes two rows below the last line drawn, held to the last row when the message
      // runs far down.
      con.Locate(std::min(last_row + 2, platform::kRows), 35);
      return AskYesNo(kit) == "Y" ? kAnswerYes : kAnswerNo;
    }
    default:
      if (mode < 0) DelaySeconds(kit, -mode);
      return 0;
  }
}

void DrawScreenFrame(Kit& kit) {
  kit.console.Clear();
  DrawBox(kit, 1, 1, 24, 80, "");
}

void DrawBox(Kit& kit, int top, int left, int height, int width, std::string_view fill) {
  auto& con = kit.console;
  std::string inner(static_cast<std::size_t>(std::max(0, width - 2)), platform::kBoxHorizontal);
  con.WriteAt(top, left, platform::kBoxTopLeft + inner + platform::kBoxTopRight);
  for (int r = top + 1; r <= top + height - 2; ++r) {
    con.WriteAt(r, left, std::string(1, platform::kBoxVertical));
    if (!fill.empty()) {
      // Carries on from the cursor, just right of the left side, so the right side needs no column
      // of its own.
      con.Write(std::string(static_cast<std::size_t>(std::max(0, width - 2)), fill[0]) + platform::kBoxVertical);
    } else {
      con.WriteAt(r, left + width - 1, std::string(1, platform::kBoxVertical));
    }
  }
  con.WriteAt(top + height - 1, left, platform::kBoxBottomLeft + inner + platform::kBoxBottomRight);
}

void ShowBanner(Kit& kit, bool at_bottom, std::string_view line1, std::string_view line2,
                std::string_view line3) {
  auto& con = kit.console;
  std::vector<std::string_view> lines;
  for (auto l : {line1, line2, line3})
    if (!l.empty()) lines.push_back(l);
  int n = static_cast<int>(lines.size());
  if (!at_bottom) {
    con.Clear();
    con.Locate(n + 1, 1);
    DrawRule(kit);
    for (int i = 0; i < n; ++i) PrintCentred(kit, lines[i], i + 1, 1, 80);
    con.Locate(n + 2, 1);
  } else {
    // With two lines the rule is on row 22 and the text on 23 and 24, leaving row 25 to the status
    // line.
    con.Locate(24 - n, 1);
    DrawRule(kit);
    for (int i = 0; i < n; ++i) PrintCentred(kit, lines[i], 25 - n + i, 1, 80);
  }
}

void ShowProgress(Kit& kit, float f) {
  auto& con = kit.console;
  if (f == 0) {
    con.WriteAt(25, 1, std::string(80, platform::kLightShade));
    kit.last_progress = 0;
    return;
  }
  if (f == -1) {
    con.WriteAt(25, 1, std::string(80, ' '));
    kit.last_progress = 0;
    return;
  }
  float x;
  if (f < 0) {
    // f is negative here, so -f is the growth: from 0.5, a call with -0.25 gives 0.75, or 60
    // blocks.
    x = std::min(1.0f, kit.last_progress + -f);
  } else {
    x = std::min(1.0f, f);
  }
  int blocks = RoundHalfEven(80.0 * x);
  // A search grows the bar once per record read: no text is built for it each time.
  static const std::string full(80, platform::kFullBlock);
  if (blocks > 0) con.WriteAt(25, 1, std::string_view(full).substr(0, static_cast<std::size_t>(std::min(blocks, 80))));
  kit.last_progress = x;
}

void ShowStatusLine(Kit& kit, std::string_view text) {
  std::string line(text.substr(0, 80));
  line.resize(80, ' ');
  kit.console.WriteAt(25, 1, line);
}

void WaitAnyKey(Kit& kit) {
  ShowStatusLine(kit, "Press any key to continue...");
  kit.console.WaitKey();
}

int WaitKeyOrEscape(Kit& kit) {
  ShowStatusLine(kit, "Press any key to continue, or ESC to exit...");
  return kit.console.WaitKey() == platform::kEsc ? 2 : 1;
}

void ShowTextPages(Kit& kit, std::string_view title, platform::TextReader& file) {
  auto& con = kit.console;
  int counter = 0;
  ShowStatusLine(kit, "Press ESC to abort...");
  bool aborted = false;
  while (!file.AtEnd()) {
    std::string key = con.PollKey();
    if (key == platform::kEsc) {
      aborted = true;
      break;
    }
    std::string line = file.ReadLine();
    if (line.rfind("** ", 0) == 0) break;
    if (line.rfind("- ", 0) == 0) {
      // A full count makes the test below start a new page; at 0 nothing has been shown yet, so a
      // break there would only add a needless wait.
      if (counter > 0) counter = 20;
      line.erase(0, 2);
    }
    if (counter % 20 == 0) {
      if (counter > 0 && WaitKeyOrEscape(kit) == 2) {
        aborted = true;
        break;
      }
      ShowBanner(kit, false, title);
      ShowStatusLine(kit, "Press ESC to abort...");
      counter = 0;
    }
    // One row each: a longer line is cut rather than run into the rows below.
    con.WriteAt(counter + 3, 1, std::string_view(line).substr(0, platform::kColumns));
    con.NewLine();
    ++counter;
  }
  if (!aborted) WaitAnyKey(kit);
}

void PrintCentred(Kit& kit, std::string_view text, int row, int left, int width) {
  int length = static_cast<int>(text.size());
  if (length == width) {
    kit.console.WriteAt(row, left, text);
  } else if (length > width) {
    kit.console.WriteAt(row, left, text.substr(0, static_cast<std::size_t>(width)));
  } else {
    // For 10 characters in a width of 78 from column 2, s is 33 and the text begins at column 34;
    // the floor of 1 keeps a nearly full line from starting left of its field.
    int s = std::max(1, (width - length) / 2 - 1);
    kit.console.WriteAt(row, left + s - 1, text);
  }
}

void PrintHighlighted(Kit& kit, std::string_view text, int row, int column) {
  SetColours(kit, kColoursSwap);
  kit.console.WriteAt(row, column, text);
  SetColours(kit, kColoursSwap);
}

void DrawRule(Kit& kit) { kit.console.Write(std::string(80, platform::kRuleHorizontal)); }

std::string ReadKeyUpper(Kit& kit) {
  std::string key = kit.console.WaitKey();
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
  return key;
}

std::string AskYesNo(Kit& kit) {
  kit.console.Write(" (Y or N)? ");
  for (;;) {
    std::string key = ReadKeyUpper(kit);
    if (key == "Y" || key == "N") {
      kit.console.Write(key);
      kit.console.NewLine();
      return key;
    }
    ErrorBeep(kit);
  }
}

void ErrorBeep(Kit& kit) {
  // Five tones, one sound: the terminal rings once for it.
  std::vector<platform::ToneStep> tones;
  for (int i = 1; i <= 5; ++i) tones.push_back({100.0 + 500 * (i % 2), 1});
  kit.console.Sound(tones);
}

void RefusalTone(Kit& kit) { kit.console.Tone(2000, 1); }

void ConsoleBell(Kit& kit) { kit.console.Tone(896, 9); }

void DelaySeconds(Kit& kit, double seconds) { kit.console.Delay(seconds); }

std::string WaitKeyEachSecond(Kit& kit, std::int64_t& shownSecond, const std::function<void(std::int64_t)>& tick) {
  auto& con = kit.console;
  for (;;) {
    auto second = static_cast<std::int64_t>(std::floor(con.Now().seconds_since_midnight));
    // Compared for difference, not order, so the fall back to 0 at midnight also ticks.
    if (second != shownSecond) {
      shownSecond = second;
      tick(second);
    }
    std::string key = con.WaitKey(con.NextWholeSecond());
    // An empty key means the wait ran out at the next second, and the loop goes round to tick.
    if (!key.empty()) return key;
  }
}

void TranslateChars(std::string& text, std::string_view from, std::string_view to) {
  for (char& c : text) {
    std::size_t k = from.find(c);
    // Characters of `from` beyond the length of `to` stay as they are, and a repeated one follows
    // its first place.
    if (k != std::string_view::npos && k < to.size()) c = to[k];
  }
}

std::string FormatClockTime(int h, int m, int s) {
  // Taken before h is reduced to 12-hour form: 0 becomes 12 am, 12 stays 12 pm, 13 becomes 1 pm.
  std::string suffix = h < 12 ? " am" : " pm";
  if (h == 0) h = 12;
  if (h > 12) h -= 12;
  std::string hour = (h < 10 ? " " : "") + std::to_string(h);
  auto two = [](int v) { return (v < 10 ? ":0" : ":") + std::to_string(v); };
  std::string text = hour + two(m);
  if (s >= 0) text += two(s);
  return text + suffix;
}

ClockTimes GetClockTimes(Kit& kit, float offset) {
  platform::DateTime now = kit.console.Now();
  int h = now.hour;
  int m = now.minute;
  ClockTimes t;
  t.caller = FormatClockTime(h, m, -1);
  // An offset no two places on earth can have (a damaged setup's time zone) leaves both
  // clocks alike rather than overflow the hour.
  if (offset == 0 || !(std::fabs(offset) < 48)) {
    t.other = t.caller;
    return t;
  }
  // Flooring leaves a fraction from 0 up, so minutes are only added: at 2:15, an offset of -3.5
  // splits into -4 and 0.5, giving hour -2 and minute 45, then 22:45.
  double whole = std::floor(offset);
  double fraction = offset - whole;
  // Kept within 23 hours either way, the sum needs at most one correction of 24 below.
  whole = std::fmod(whole, 24.0);
  h += static_cast<int>(whole);
  if (fraction != 0) {
    m += static_cast<int>(std::floor(fraction * 60));
    if (m >= 60) {
      m -= 60;
      h += 1;
    }
  }
  if (h < 0) {
    h += 24;
  } else if (h > 23) {
    h -= 24;
  }
  t.other = FormatClockTime(h, m, -1);
  return t;
}

}  // namespace ui
