/*
 * Runs the console's input, clock and devices from memory, so a timed test finishes without real
 * waiting. Queued keys carry the virtual time at which they fall due; a wait hands over a key
 * already due, or else jumps the clock to the next key or the deadline, whichever comes first.
 * That same clock stamps tones, yields the calendar date and moves on as companion output is
 * delivered. What the program sends out is appended to records that a test compares afterwards,
 * and the screen helpers turn code page 437 cells into UTF-8.
 */
#include "support/test_backend.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>

#include "platform/codepage.h"

namespace platform {

TestBackend::TestBackend(DateTime start) : start_(start) {}

void TestBackend::Queue(std::string_view keys, bool pasted) {
  // Keys queued after the clock has overtaken the script are stamped with the present, not a past
  // time.
  scriptTime_ = std::max(scriptTime_, now_);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // A zero byte at the very end has no partner and is queued as a key of its own.
    if (keys[i] == '\0' && i + 1 < keys.size()) {
      script_.push_back({scriptTime_, std::string(keys.substr(i, 2)), pasted});
      ++i;
    } else {
      script_.push_back({scriptTime_, std::string(1, keys[i]), pasted});
    }
  }
}

void TestBackend::Type(std::string_view keys) { Queue(keys, false); }

void TestBackend::Paste(std::string_view keys) { Queue(keys, true); }

bool TestBackend::KeyWaiting() {
  return !script_.empty() && script_.front().at <= now_ && script_.front().pasted;
}

void TestBackend::Sound(const std::vector<ToneStep>& steps) {
  sounds.push_back(tones.size());
  double at = now_;
  for (const ToneStep& t : steps) {
    tones.push_back({t.hertz, t.ticks, at});
    // Ticks run at 18.2 a second, so after a tone of 9.1 ticks the next starts 0.5 s later; now_
    // itself stays put.
    at += t.ticks / 18.2;
  }
}

void TestBackend::Pause(double seconds) {
  scriptTime_ = std::max(scriptTime_, now_) + seconds;
}

std::string TestBackend::WaitKey(const Screen& screen, double deadline) {
  ++frames;
  if (!script_.empty() && script_.front().at <= now_) {
    pollsWithoutTime_ = 0;
    std::string key = script_.front().key;
    script_.pop_front();
    return key;
  }
  // A deadline already reached makes this a poll: it returns no key and leaves the clock alone.
  if (deadline <= now_) {
    // A loop that polls without ever waiting would spin for ever on a real machine.
    if (++pollsWithoutTime_ > 1000000) throw std::logic_error("the program polls the keyboard without waiting");
    return "";
  }
  pollsWithoutTime_ = 0;
  // Keys supplied here are stamped with the present time, so they are due at once unless an
  // earlier Pause still lies ahead.
  if (script_.empty() && whenScriptRunsDry) Type(whenScriptRunsDry(screen));
  if (script_.empty()) throw ScriptExhausted();
  // A key due exactly at the deadline is still delivered, because only an earlier deadline wins.
  if (deadline < script_.front().at) {
    now_ = deadline;
    return "";
  }
  now_ = std::max(now_, script_.front().at);
  std::string key = script_.front().key;
  script_.pop_front();
  return key;
}

void TestBackend::WaitUntil(const Screen&, double deadline) {
  ++frames;
  // An infinite deadline must not reach now_, since Now() could not turn it into a date.
  if (deadline > now_ && std::isfinite(deadline)) now_ = deadline;
}

DateTime TestBackend::Now() {
  using namespace std::chrono;
  sys_days startDay = year_month_day{year{start_.year}, month{static_cast<unsigned>(start_.month)},
                                      day{static_cast<unsigned>(start_.day)}};
  double startSeconds = start_.hour * 3600.0 + start_.minute * 60.0 + start_.second;
  double total = startSeconds + now_;
  // Whole days are split off so the date rolls over: a 10:30 start (37800 s) plus 50000 s gives
  // 87800, which is one day and 1400 s, or 00:23:20.
  long days = static_cast<long>(std::floor(total / 86400.0));
  double inDay = total - days * 86400.0;
  year_month_day ymd{startDay + std::chrono::days{days}};
  DateTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  int whole = static_cast<int>(std::floor(inDay));
  t.hour = whole / 3600;
  t.minute = whole / 60 % 60;
  t.second = whole % 60;
  t.secondsSinceMidnight = inDay;
  const sys_days today = ymd;
  t.instant = static_cast<std::int64_t>(today.time_since_epoch().count()) * 86400 + whole - utcOffsetSeconds;
  t.utcOffsetSeconds = utcOffsetSeconds;
  return t;
}

void TestBackend::RunCommandShell(const Screen&, int row) { shellRows.push_back(row); }

namespace {

class CapturedLine : public SerialLine {
 public:
  // The record is found by index because opening another port can reallocate the vector; the
  // vector must outlive the line, whose destructor still writes to it.
  CapturedLine(std::vector<SerialRecord>& records, std::size_t index) : records_(records), index_(index) {}
  ~CapturedLine() override { Close(); }
  Result<> SendLine(std::string_view text) override {
    SerialRecord& r = records_[index_];
    if (r.closed) return SystemProblem(EBADF);
    r.bytes.append(text);
    r.bytes += '\r';
    return Done();
  }
  void Close() override {
    SerialRecord& r = records_[index_];
    // The destructor closes again after an explicit Close, and this keeps the end byte from being
    // added twice.
    if (r.closed) return;
    r.bytes += '\x1a';
    r.closed = true;
  }

 private:
  std::vector<SerialRecord>& records_;
  std::size_t index_;
};

}  // namespace

SerialOpen TestBackend::OpenSerialPort(int port) {
  if (serialOpenError != 0) return SystemProblem(serialOpenError);
  serial.push_back({port, "", false});
  return std::unique_ptr<SerialLine>(std::make_unique<CapturedLine>(serial, serial.size() - 1));
}

CommandOutput TestBackend::RunCompanionCommand(const std::string& name, const std::vector<std::string>& args,
                                               const OutputSink& onOutput) {
  commands.push_back({name, args});
  if (onOutput) {
    std::string_view rest = commandResult.output;
    while (!rest.empty()) {
      std::size_t end = rest.find('\n');
      // Each piece keeps its newline, and a last line without one is passed as it stands: "a\nb"
      // arrives as "a\n", then "b".
      end = end == std::string_view::npos ? rest.size() : end + 1;
      now_ += commandLineSeconds;
      onOutput(rest.substr(0, end));
      rest.remove_prefix(end);
    }
  }
  return commandResult;
}

void TestBackend::Present(const Screen& screen) { presented.push_back(ScreenText(screen)); }

std::string TextAt(const Screen& screen, int row, int column, int length) {
  std::string cp437;
  for (int c = column; c < column + length && c <= kColumns; ++c) cp437 += static_cast<char>(screen.At(row, c).ch);
  return Cp437ToUtf8(cp437);
}

std::string RowText(const Screen& screen, int row) { return TextAt(screen, row, 1, kColumns); }

std::string ScreenText(const Screen& screen) {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    std::string cp437;
    for (int c = 1; c <= kColumns; ++c) cp437 += static_cast<char>(screen.At(r, c).ch);
    // On a blank row the search gives npos, which wraps to 0 when 1 is added, so the whole row is
    // erased.
    cp437.erase(cp437.find_last_not_of(' ') + 1);
    out += Cp437ToUtf8(cp437);
    if (r < kRows) out += '\n';
  }
  return out;
}

}  // namespace platform
