#include "rates/tariff_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/codepage.h"
#include "platform/text.h"
#include "rates/date_parser.h"
#include "rates/period_clock.h"
#include "rates/rate_schedule.h"

namespace rates {
namespace {

// An error of the file on a line of it, from 1; 0 for the file as a whole.
platform::Problem ErrorAt(int line, std::string what) { return platform::Problem{0, std::move(what), line}; }

struct TariffRead {
  TariffService service;
  std::vector<platform::Problem> errors;  // every one found, in order
};

constexpr std::size_t kTextArea = kRateTextArea;
// A longer line ends the reading at once, so that a file without line ends is not parsed as one
// huge line.
constexpr std::size_t kLongestLine = 4096;

// Whole-number arithmetic keeps the two decimals exact: 1250 gives "12.50" and 5 gives "0.05".
// ReadTariffText multiplies by 100 to come back to the same number.
std::string RateText(std::int64_t hundredths) {
  std::string cents = std::to_string(hundredths / 100) + ".";
  const std::int64_t part = hundredths % 100;
  cents += static_cast<char>('0' + part / 10);
  cents += static_cast<char>('0' + part % 10);
  return cents;
}

// The rate files hold code page 437; a tariff file, like any text a person edits, UTF-8.
std::string Quoted(const std::string& text) { return "\"" + platform::Cp437ToUtf8(text) + "\""; }

// A text of a tariff file in the rate files' code page: UTF-8 converted as the directory
// import converts it; bytes that are no UTF-8 (a file written in the code page) kept.
std::string InCodePage(const std::string& text) {
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return text;
  const std::u32string decoded = platform::DecodeUtf8(text);
  const bool utf8 = decoded.find(U'\uFFFD') == std::u32string::npos || text.find("\xEF\xBF\xBD") != std::string::npos;
  return utf8 ? platform::Utf8ToCp437(text) : text;
}

std::string List(const std::array<std::string, 3>& texts) {
  return "[" + Quoted(texts[0]) + ", " + Quoted(texts[1]) + ", " + Quoted(texts[2]) + "]";
}

std::string Number(float value) { return platform::TrimBlanks(platform::NumberText(value)); }

// ---- reading a tariff file ----

struct Value {
  bool text = false;
  std::string item;  // the text without quotes, or the number as written
};

// Blanks and tabs around a line or a value, and the CR of a CR LF line end.
std::string Trim(std::string_view s) { return platform::TrimBlanks(s, " \t\r"); }

// The items of a value: one, or those of a list in square brackets. A "#" outside quotes
// ends the line.
platform::Result<std::vector<Value>> Items(std::string_view text) {
  std::vector<Value> items;
  std::size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  skip();
  const bool list = i < text.size() && text[i] == '[';
  if (list) ++i;
  for (;;) {
    skip();
    if (list && i < text.size() && text[i] == ']' && items.empty()) { ++i; break; }
    Value v;
    if (i < text.size() && text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) return platform::Problem{0, "a text without its closing double quote"};
      v.text = true;
      v.item = std::string(text.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      const std::size_t end = text.find_first_of(list ? ",]#" : "#", i);
      v.item = Trim(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
      i = end == std::string_view::npos ? text.size() : end;
      if (v.item.empty()) return platform::Problem{0, "a value is missing"};
    }
    items.push_back(std::move(v));
    skip();
    if (!list) break;
    if (i < text.size() && text[i] == ',') { ++i; continue; }
    if (i < text.size() && text[i] == ']') { ++i; break; }
    return platform::Problem{0, "a list without its closing ]"};
  }
  skip();
  if (i < text.size() && text[i] != '#') return platform::Problem{0, "more after the value: " + std::string(text.substr(i))};
  return items;
}

// A decimal number as a person writes it: digits with at most one point, no sign, below
// `below` (so that the seven digits of a record's number text hold it exactly).
std::optional<double> Decimal(const std::string& text, int mostDecimals, double below = 1e9) {
  // Without a point, find gives npos and `whole` is the entire text. "12." and ".5" both pass, "."
  // alone does not, and in "1.2.3" the second point lands in `part` and fails the digit test.
  const std::size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string part = point == std::string::npos ? "" : text.substr(point + 1);
  if (whole.empty() && part.empty()) return std::nullopt;
  for (char c : whole + part)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  if (static_cast<int>(part.size()) > mostDecimals || whole.size() > 9) return std::nullopt;
  // By now the text holds only digits and at most one point, so strtod cannot meet a sign, an
  // exponent, "inf" or a hexadecimal number.
  const double value = std::strtod(text.c_str(), nullptr);
  if (!(value < below)) return std::nullopt;
  return value;
}

bool Printable(const std::string& text) {
  // Read as unsigned so that bytes from 128 up, such as accented letters, count as printable
  // rather than as negative numbers below 32. A tab is refused.
  for (unsigned char c : text)
    if (c < 32 || c == 127) return false;
  return true;
}

// One `name = value` line of a tariff file, for the key that takes it: its value's items,
// and where its errors go.
struct KeyLine {
  const std::string& name;
  const std::vector<Value>& items;
  int line;
  std::vector<platform::Problem>& errors;

  void Fail(std::string what) const { errors.push_back(ErrorAt(line, std::move(what))); }
  // The one item of a key that takes one text (or one number); nothing, and an error,
  // when the value is otherwise.
  const Value* One(bool wantText) const {
    if (items.size() == 1 && items[0].text == wantText) return &items[0];
    Fail(name + (wantText ? " takes one text in double quotes" : " takes one number"));
    return nullptr;
  }
};

bool Text(const KeyLine& l, std::string& into) {
  if (const Value* v = l.One(true)) into = v->item;
  return true;
}

bool Seconds(const KeyLine& l, float& into) {
  if (const Value* v = l.One(false)) {
    const std::optional<double> d = Decimal(v->item, 0);
    if (!d || *d < 1 || *d > 99999) l.Fail(l.name + " is a whole number of seconds, 1 at least: " + v->item);
    else into = static_cast<float>(*d);
  }
  return true;
}

bool ThreeTexts(const KeyLine& l, std::array<std::string, 3>& into) {
  if (l.items.size() > 3) {
    l.Fail(l.name + " takes up to three texts");
    return true;
  }
  for (std::size_t k = 0; k < 3; ++k) {
    // HOUR.DAT keeps no outer blanks: a text with them would never match its key again.
    into[k] = k < l.items.size() ? platform::TrimBlanks(l.items[k].item) : "";
    if (k < l.items.size() && !l.items[k].text) l.Fail(l.name + " takes texts in double quotes");
  }
  return true;
}

bool OfferedTo(const KeyLine& l, TariffService& s) {
  if (const Value* v = l.One(true)) {
    if (v->item == "every caller") s.everyCaller = true;
    else if (v->item == "local exchange callers") s.everyCaller = false;
    else l.Fail("offered_to is \"every caller\" or \"local exchange callers\", not " + v->item);
  }
  return true;
}

bool Effective(const KeyLine& l, TariffService& s) {
  if (const Value* v = l.One(true)) {
    s.effective = v->item;
    const std::string& t = v->item;
    bool real = t.size() == 6 && Decimal(t, 0);
    if (real) {
      const int yy = std::stoi(t.substr(0, 2)), month = std::stoi(t.substr(2, 2)), day = std::stoi(t.substr(4, 2));
      real = month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(yy < 50 ? 2000 + yy : 1900 + yy, month);
    }
    if (!real) l.Fail("effective is a date of six digits, YYMMDD: " + t);
  }
  return true;
}

bool Note(const KeyLine& l, TariffService& s) {
  if (const Value* v = l.One(true)) {
    s.note = platform::TrimBlanks(v->item);
    if (s.note.size() > kTextArea) l.Fail("the note is longer than 40 characters");
  }
  return true;
}

// A row: its key, its bound in miles (above the last bound given) and six rates in cents.
// A line of another shape gives no row.
bool Row(const KeyLine& l, TariffService& s) {
  const std::vector<Value>& items = l.items;
  if (items.size() != 8 || !items[0].text) {
    l.Fail("a row is a key in double quotes, a bound and six rates");
    return false;
  }
  TariffRow row;
  row.key = items[0].item;
  // A row record holds its key in one character: its bound is read from the third.
  if (row.key.size() != 1 || row.key == "," || row.key == " ")
    l.Fail("a row key is one character, not a blank or a comma: " + row.key);
  const std::optional<double> bound = Decimal(items[1].item, 2, 100000);
  if (!bound) l.Fail("the bound is a number of miles from 0 up to 99999.99: " + items[1].item);
  else row.bound = static_cast<float>(*bound);
  for (std::size_t k = 0; k < 6; ++k) {
    const std::string& t = items[k + 2].item;
    const std::optional<double> cents = items[k + 2].text ? std::nullopt : Decimal(t, 2, 100000);
    if (!cents) {
      l.Fail((t.rfind('-', 0) == 0 ? "a rate is negative: " : "a rate is cents per minute below 100000, at most two decimals: ") + t);
      continue;
    }
    row.rates[k] = static_cast<std::int64_t>(std::llround(*cents * 100));
  }
  if (RowRecord(row).size() > static_cast<std::size_t>(kRateRecordLength)) l.Fail("the row is longer than the 50 characters of a record");
  const auto last = std::find_if(s.rows.rbegin(), s.rows.rend(), [](const TariffRow& r) { return r.bound > 0; });
  if (row.bound > 0 && last != s.rows.rend() && !(last->bound < row.bound))
    l.Fail("bounds are not ascending: " + Number(row.bound) + " after " + Number(last->bound));
  s.rows.push_back(std::move(row));
  return true;
}

// The keys of a tariff file, in the order the writer gives them and a missing one is
// named. A key's `take` reads its line into the service and says whether the line gave
// the key at all; a key that repeats is given on any number of lines, the others once.
struct TariffKey {
  const char* name;
  bool required = false;
  bool repeats = false;
  bool (*take)(const KeyLine& line, TariffService& s);
};

constexpr TariffKey kTariffKeys[] = {
    {.name = "file", .required = true, .take = [](const KeyLine& l, TariffService& s) { return Text(l, s.file); }},
    {.name = "service", .required = true, .take = [](const KeyLine& l, TariffService& s) { return Text(l, s.name); }},
    {.name = "offered_to", .required = true, .take = OfferedTo},
    {.name = "effective", .required = true, .take = Effective},
    {.name = "first_period_seconds",
     .required = true,
     .take = [](const KeyLine& l, TariffService& s) { return Seconds(l, s.firstSeconds); }},
    {.name = "additional_period_seconds",
     .required = true,
     .take = [](const KeyLine& l, TariffService& s) { return Seconds(l, s.additionalSeconds); }},
    {.name = "period_key", .take = [](const KeyLine& l, TariffService& s) { return Text(l, s.periodKey); }},
    {.name = "period_names",
     .required = true,
     .take = [](const KeyLine& l, TariffService& s) { return ThreeTexts(l, s.periodNames); }},
    {.name = "period_descriptions",
     .required = true,
     .take = [](const KeyLine& l, TariffService& s) { return ThreeTexts(l, s.periodDescriptions); }},
    {.name = "note", .required = true, .take = Note},
    {.name = "reach", .required = true, .take = [](const KeyLine& l, TariffService& s) { return Text(l, s.reach); }},
    {.name = "row", .required = true, .repeats = true, .take = Row},
};
constexpr std::size_t kKeyCount = std::size(kTariffKeys);

// What the lines read so far gave: the names of the keys given once (unknown names too),
// in order, and how many lines gave each key of the table.
struct KeysGiven {
  std::vector<std::string> once;
  std::array<int, kKeyCount> lines{};
  std::array<int, kKeyCount> lastLine{};  // the line that last gave each key
};

// Reads one line of a tariff file into `read`; false when the file is read no further
// (it is not a tariff file, or its first key is none).
bool ReadKeyLine(std::string_view raw, int lineNo, TariffRead& read, KeysGiven& given) {
  auto fail = [&](std::string what) { read.errors.push_back(ErrorAt(lineNo, std::move(what))); };
  if (raw.size() > kLongestLine) {
    fail("a line of more than 4096 characters: not a tariff file");
    return false;
  }
  const std::string line = Trim(raw);
  if (line.empty() || line[0] == '#') return true;
  const std::size_t eq = line.find('=');
  if (eq == std::string::npos) {
    fail("not a name = value line: " + line);
    return !given.once.empty();
  }
  const std::string name = Trim(std::string_view(line).substr(0, eq));
  platform::Result<std::vector<Value>> items = Items(std::string_view(line).substr(eq + 1));
  if (!items) {
    fail(name + ": " + items.Problem().text);
    return true;
  }
  if (!std::all_of(items->begin(), items->end(), [](const Value& v) { return Printable(v.item); })) {
    fail(name + ": control characters in a value");
    return false;
  }
  for (Value& v : *items)
    if (v.text) v.item = InCodePage(v.item);
  const auto key = std::find_if(std::begin(kTariffKeys), std::end(kTariffKeys),
                                [&](const TariffKey& k) { return name == k.name; });
  const bool known = key != std::end(kTariffKeys);
  if (!known || !key->repeats) {
    for (const std::string& n : given.once)
      if (n == name) fail(name + " is given twice");
    given.once.push_back(name);
  }
  if (!known) {
    fail("unknown name " + name);
    return given.once.size() > 1;
  }
  if (key->take(KeyLine{name, *items, lineNo, read.errors}, read.service)) {
    ++given.lines[static_cast<std::size_t>(key - std::begin(kTariffKeys))];
    given.lastLine[static_cast<std::size_t>(key - std::begin(kTariffKeys))] = lineNo;
  }
  return true;
}

// The required keys that no line gave, in the table's order, with commas between.
std::string MissingKeys(const KeysGiven& given) {
  std::string missing;
  for (std::size_t k = 0; k < kKeyCount; ++k)
    if (kTariffKeys[k].required && given.lines[k] == 0) missing += (missing.empty() ? "" : ", ") + std::string(kTariffKeys[k].name);
  return missing;
}

// The line that gave the key `name`, 0 when none did.
int LineOf(const KeysGiven& given, std::string_view name) {
  for (std::size_t k = 0; k < kKeyCount; ++k)
    if (name == kTariffKeys[k].name) return given.lastLine[k];
  return 0;
}

// What holds of the service as a whole once every line is read.
void CheckService(TariffRead& read, const KeysGiven& given) {
  const TariffService& s = read.service;
  auto fail = [&](std::string what) { read.errors.push_back(ErrorAt(0, std::move(what))); };
  if (s.name.empty() || s.name.find_first_of(",\"") != std::string::npos || s.name[0] == ' ' ||
      s.name.back() == ' ' || s.name.size() + 2 > kTextArea)
    fail("the service name is 1 to 38 characters, without comma, quote or outer blanks");
  // A record that begins "**" is a section heading of the rate file, not a service.
  if (s.name.rfind("**", 0) == 0) fail("the service name begins with **, as a section heading does");
  for (const std::string& t : s.periodNames)
    if (t.find(',') != std::string::npos && t.find('"') != std::string::npos) fail("a period name holds a comma and a quote");
  if (s.periodNames[0].empty()) fail("the first period has no name");
  // Each hour of the week in exactly one period, as the descriptions are read: a tariff
  // whose periods overlap or leave hours out would be priced by a rule its writer never
  // stated.
  RatePeriods periods;
  for (std::size_t k = 0; k < periods.size(); ++k) periods[k] = {s.periodNames[k], s.periodDescriptions[k]};
  const PeriodClock clock(periods);
  const int line = LineOf(given, "period_descriptions");
  for (int k : clock.Unread())
    read.errors.push_back(ErrorAt(line, "cannot tell when " + periods[static_cast<std::size_t>(k)].name +
                                            " applies from \"" + periods[static_cast<std::size_t>(k)].description +
                                            "\""));
  for (const PeriodClash& clash : PeriodClashes(clock))
    read.errors.push_back(ErrorAt(line, PeriodClashText(clash, periods)));
}

}  // namespace

std::string WriteTariffText(const TariffService& s) {
  // The names written here must match those ReadTariffText accepts, since it refuses unknown ones
  // and asks for nearly all of these.
  std::string out;
  out += "# TELO tariff: one service of a rate file, to read, edit and take in again with\n";
  out += "# telo --tariff-import. \"#\" starts a comment. Texts are in double quotes and cannot\n";
  out += "# hold one; rates are in cents per minute, with at most two decimals.\n";
  out += "file = " + Quoted(s.file) + "\n";
  out += "service = " + Quoted(s.name) + "\n";
  out += std::string("offered_to = ") + (s.everyCaller ? "\"every caller\"" : "\"local exchange callers\"") +
         "   # or \"" + (s.everyCaller ? "local exchange callers" : "every caller") + "\"\n";
  out += "effective = " + Quoted(s.effective) + "   # YYMMDD\n";
  out += "first_period_seconds = " + Number(s.firstSeconds) + "\n";
  out += "additional_period_seconds = " + Number(s.additionalSeconds) + "\n";
  out += "# The rate periods: their names (columns) and when each applies, as in HOUR.DAT; an\n";
  out += "# empty name leaves the period out. The key is kept where HOUR.DAT has these texts.\n";
  out += "period_key = " + Quoted(s.periodKey) + "\n";
  out += "period_names = " + List(s.periodNames) + "\n";
  out += "period_descriptions = " + List(s.periodDescriptions) + "\n";
  out += "# The note shown with the rates; one that begins with COMMENT shows none.\n";
  out += "note = " + Quoted(s.note) + "\n";
  out += "# The places it reaches, and how their rows are chosen: as for this service of the\n";
  // The field number appears only in a comment of the text, so editing it changes nothing: reading
  // the text back sets the `reach` name and not the number.
  out += "# file (field " + Number(s.reachField) + " of the places' records). A place whose key is * is priced by\n";
  out += "# distance: the first row whose bound is not below the miles; any other key chooses\n";
  out += "# the row of that key.\n";
  out += "reach = " + Quoted(s.reach) + "\n";
  out += "# row = [key, upper bound in miles (0 for a row chosen by key),\n";
  out += "#        period 1 first, additional, period 2 first, additional, period 3 first, additional]\n";
  for (const TariffRow& r : s.rows) {
    out += "row = [" + Quoted(r.key) + ", " + Number(r.bound);
    for (std::int64_t rate : r.rates) out += ", " + RateText(rate);
    out += "]\n";
  }
  return out;
}

namespace {

TariffRead ReadAll(std::string_view text) {
  TariffRead read;
  if (text.find('\0') != std::string_view::npos) {
    read.errors.push_back(ErrorAt(0, "binary bytes: not a tariff file"));
    return read;
  }
  KeysGiven given;
  int lineNo = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    if (!ReadKeyLine(text.substr(at, end - at), ++lineNo, read, given)) return read;
    at = end + 1;
  }
  if (given.once.empty()) {
    read.errors.push_back(ErrorAt(0, "not a tariff file: no name = value line"));
  } else if (const std::string missing = MissingKeys(given); !missing.empty()) {
    read.errors.push_back(ErrorAt(0, "missing: " + missing + " (a cut file?)"));
  } else {
    CheckService(read, given);
  }
  return read;
}

}  // namespace

platform::Result<TariffService> ReadTariffText(std::string_view text) {
  TariffRead read = ReadAll(text);
  if (read.errors.empty()) return std::move(read.service);
  return platform::AllOf(std::move(read.errors));
}

}  // namespace rates
