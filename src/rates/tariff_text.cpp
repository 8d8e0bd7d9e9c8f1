#include "rates/tariff_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/text.h"
#include "rates/rate_schedule.h"
#include "refdata/fields.h"

namespace rates {
namespace {

constexpr std::size_t kTextArea = 40;
constexpr std::size_t kNumberWidth = 5;
// The index numbers are five characters with the leading blank of number text.
constexpr std::int64_t kLargestRecord = 9999;
constexpr std::size_t kLongestLine = 4096;

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string IndexRecord(std::string_view textArea, std::int64_t first, std::int64_t length) {
  return Padded(std::string(textArea), kTextArea) + Padded(platform::NumberText(static_cast<float>(first)), kNumberWidth) +
         Padded(platform::NumberText(static_cast<float>(length)), kNumberWidth);
}

// Field 1 of the service's first header record: which field of the places' records holds
// its row keys; nothing when the service has no header.
std::optional<float> ReachField(RateIndex& index, const RateIndex::Entry& e) {
  const std::optional<RateIndex::Header> header = index.HeaderOf(e);
  if (!header) return std::nullopt;
  return platform::NumericValue(refdata::FieldAt(header->fields, 1));
}

// A row as its record holds it: key, bound and the six rates, as number texts.
std::string RowRecord(const TariffRow& row) {
  std::string record = row.key + "," + platform::NumberText(row.bound);
  for (std::int64_t rate : row.rates) record += "," + platform::NumberText(static_cast<float>(rate));
  return record;
}

std::string RateText(std::int64_t hundredths) {
  std::string cents = std::to_string(hundredths / 100) + ".";
  const std::int64_t part = hundredths % 100;
  cents += static_cast<char>('0' + part / 10);
  cents += static_cast<char>('0' + part % 10);
  return cents;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string List(const std::array<std::string, 3>& texts) {
  return "[" + Quoted(texts[0]) + ", " + Quoted(texts[1]) + ", " + Quoted(texts[2]) + "]";
}

std::string Number(float value) { return platform::TrimBlanks(platform::NumberText(value)); }

// ---- reading a tariff file ----

struct Value {
  bool text = false;
  std::string item;  // the text without quotes, or the number as written
};

std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

// The items of a value: one, or those of a list in square brackets. A "#" outside quotes
// ends the line.
std::optional<std::vector<Value>> Items(std::string_view text, std::string& why) {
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
      if (close == std::string_view::npos) { why = "a text without its closing double quote"; return std::nullopt; }
      v.text = true;
      v.item = std::string(text.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      const std::size_t end = text.find_first_of(list ? ",]#" : "#", i);
      v.item = Trim(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
      i = end == std::string_view::npos ? text.size() : end;
      if (v.item.empty()) { why = "a value is missing"; return std::nullopt; }
    }
    items.push_back(std::move(v));
    skip();
    if (!list) break;
    if (i < text.size() && text[i] == ',') { ++i; continue; }
    if (i < text.size() && text[i] == ']') { ++i; break; }
    why = "a list without its closing ]";
    return std::nullopt;
  }
  skip();
  if (i < text.size() && text[i] != '#') { why = "more after the value: " + std::string(text.substr(i)); return std::nullopt; }
  return items;
}

// A decimal number as a person writes it: digits with at most one point, no sign, below
// `below` (so that the seven digits of a record's number text hold it exactly).
std::optional<double> Decimal(const std::string& text, int mostDecimals, double below = 1e9) {
  const std::size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string part = point == std::string::npos ? "" : text.substr(point + 1);
  if (whole.empty() && part.empty()) return std::nullopt;
  for (char c : whole + part)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  if (static_cast<int>(part.size()) > mostDecimals || whole.size() > 9) return std::nullopt;
  const double value = std::strtod(text.c_str(), nullptr);
  if (!(value < below)) return std::nullopt;
  return value;
}

bool Printable(const std::string& text) {
  for (unsigned char c : text)
    if (c < 32 || c == 127) return false;
  return true;
}

}  // namespace

std::optional<TariffService> ReadRateService(std::string_view rateFile, const std::string& name) {
  RateIndex index(RateFileBytes{rateFile});
  const std::optional<RateIndex::Entry> e = index.Find(name);
  if (!e) return std::nullopt;
  const std::optional<RateIndex::Header> header = index.HeaderOf(*e);
  if (!header) return std::nullopt;
  TariffService s;
  s.name = name;
  s.everyCaller = e->mark == "*";
  s.effective = refdata::FieldAt(header->fields, 0);
  s.reachField = platform::NumericValue(refdata::FieldAt(header->fields, 1));
  s.firstSeconds = platform::NumericValue(refdata::FieldAt(header->fields, 2));
  s.additionalSeconds = platform::NumericValue(refdata::FieldAt(header->fields, 3));
  s.periodKey = refdata::FieldAt(header->fields, 4);
  s.note = header->note.value_or("");
  const RateIndex::Block block = index.BlockOf(*e);
  std::string record;
  for (std::int64_t r = block.FirstRow(); r <= block.last; ++r) {
    index.ReadInto(r, record);
    TariffRow row;
    row.key = RowKey(record);
    row.bound = RowBound(record);
    const RowRates rates = RowRatesOf(record);
    for (std::size_t k = 0; k < rates.size(); ++k) {
      row.rates[2 * k] = std::llround(rates[k].first);
      row.rates[2 * k + 1] = std::llround(rates[k].additional);
    }
    s.rows.push_back(std::move(row));
  }
  return s;
}

std::optional<float> ReachOf(std::string_view rateFile, const std::string& name) {
  RateIndex index(RateFileBytes{rateFile});
  const std::optional<RateIndex::Entry> e = index.Find(name);
  if (!e) return std::nullopt;
  return ReachField(index, *e);
}

std::string ServiceOfReach(std::string_view rateFile, float field) {
  // A name given twice stands for its first service, as ReachOf reads it back.
  RateIndex index(RateFileBytes{rateFile});
  std::set<std::string> seen;
  for (const RateIndex::Entry& e : index.Entries())
    if (seen.insert(e.name).second && ReachField(index, e) == field) return e.name;
  return "";
}

std::string WriteTariffText(const TariffService& s) {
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

TariffRead ReadTariffText(std::string_view text) {
  TariffRead read;
  TariffService& s = read.service;
  std::vector<TariffError>& errors = read.errors;
  auto fail = [&](int line, std::string what) { errors.push_back({line, std::move(what)}); };
  if (text.find('\0') != std::string_view::npos) {
    fail(0, "binary bytes: not a tariff file");
    return read;
  }
  std::vector<std::string> seen;
  int lineNo = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(at, end - at);
    at = end + 1;
    ++lineNo;
    if (raw.size() > kLongestLine) {
      fail(lineNo, "a line of more than 4096 characters: not a tariff file");
      return read;
    }
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      fail(lineNo, "not a name = value line: " + line);
      if (seen.empty()) return read;
      continue;
    }
    const std::string name = Trim(std::string_view(line).substr(0, eq));
    std::string why;
    const std::optional<std::vector<Value>> items = Items(std::string_view(line).substr(eq + 1), why);
    if (!items) {
      fail(lineNo, name + ": " + why);
      continue;
    }
    for (const Value& v : *items)
      if (!Printable(v.item)) {
        fail(lineNo, name + ": control characters in a value");
        return read;
      }
    auto one = [&](bool wantText) -> const Value* {
      if (items->size() != 1 || (*items)[0].text != wantText) {
        fail(lineNo, name + (wantText ? " takes one text in double quotes" : " takes one number"));
        return nullptr;
      }
      return &(*items)[0];
    };
    auto seconds = [&](float& into) {
      if (const Value* v = one(false)) {
        const std::optional<double> d = Decimal(v->item, 0);
        if (!d || *d < 1 || *d > 99999) fail(lineNo, name + " is a whole number of seconds, 1 at least: " + v->item);
        else into = static_cast<float>(*d);
      }
    };
    auto three = [&](std::array<std::string, 3>& into) {
      if (items->size() > 3) { fail(lineNo, name + " takes up to three texts"); return; }
      for (std::size_t k = 0; k < 3; ++k) {
        into[k] = k < items->size() ? (*items)[k].item : "";
        if (k < items->size() && !(*items)[k].text) fail(lineNo, name + " takes texts in double quotes");
      }
    };
    if (name != "row") {
      for (const std::string& n : seen)
        if (n == name) fail(lineNo, name + " is given twice");
      seen.push_back(name);
    }
    if (name == "file") {
      if (const Value* v = one(true)) s.file = v->item;
    } else if (name == "service") {
      if (const Value* v = one(true)) s.name = v->item;
    } else if (name == "offered_to") {
      if (const Value* v = one(true)) {
        if (v->item == "every caller") s.everyCaller = true;
        else if (v->item == "local exchange callers") s.everyCaller = false;
        else fail(lineNo, "offered_to is \"every caller\" or \"local exchange callers\", not " + v->item);
      }
    } else if (name == "effective") {
      if (const Value* v = one(true)) {
        s.effective = v->item;
        if (v->item.size() != 6 || !Decimal(v->item, 0)) fail(lineNo, "effective is a date of six digits, YYMMDD: " + v->item);
      }
    } else if (name == "first_period_seconds") {
      seconds(s.firstSeconds);
    } else if (name == "additional_period_seconds") {
      seconds(s.additionalSeconds);
    } else if (name == "period_key") {
      if (const Value* v = one(true)) s.periodKey = v->item;
    } else if (name == "period_names") {
      three(s.periodNames);
    } else if (name == "period_descriptions") {
      three(s.periodDescriptions);
    } else if (name == "note") {
      if (const Value* v = one(true)) {
        s.note = platform::TrimBlanks(v->item);
        if (s.note.size() > kTextArea) fail(lineNo, "the note is longer than 40 characters");
      }
    } else if (name == "reach") {
      if (const Value* v = one(true)) s.reach = v->item;
    } else if (name == "row") {
      TariffRow row;
      bool good = items->size() == 8 && (*items)[0].text;
      if (!good) {
        fail(lineNo, "a row is a key in double quotes, a bound and six rates");
        continue;
      }
      row.key = (*items)[0].item;
      if (row.key.empty() || row.key.find(',') != std::string::npos || row.key[0] == ' ')
        fail(lineNo, "a row key is not empty, begins with no blank and holds no comma");
      const std::optional<double> bound = Decimal((*items)[1].item, 2, 100000);
      if (!bound) fail(lineNo, "the bound is a number of miles from 0 up to 99999.99: " + (*items)[1].item);
      else row.bound = static_cast<float>(*bound);
      for (std::size_t k = 0; k < 6; ++k) {
        const std::string& t = (*items)[k + 2].item;
        const std::optional<double> cents = (*items)[k + 2].text ? std::nullopt : Decimal(t, 2, 100000);
        if (!cents) {
          fail(lineNo, (t.rfind('-', 0) == 0 ? "a rate is negative: " : "a rate is cents per minute below 100000, at most two decimals: ") + t);
          continue;
        }
        row.rates[k] = static_cast<std::int64_t>(std::llround(*cents * 100));
      }
      if (RowRecord(row).size() > static_cast<std::size_t>(kRateRecordLength)) fail(lineNo, "the row is longer than the 50 characters of a record");
      if (row.bound > 0) {
        for (auto it = s.rows.rbegin(); it != s.rows.rend(); ++it)
          if (it->bound > 0) {
            if (!(it->bound < row.bound)) fail(lineNo, "bounds are not ascending: " + Number(row.bound) + " after " + Number(it->bound));
            break;
          }
      }
      s.rows.push_back(std::move(row));
    } else {
      fail(lineNo, "unknown name " + name);
      if (seen.size() == 1) return read;
    }
  }
  if (seen.empty()) {
    fail(0, "not a tariff file: no name = value line");
    return read;
  }
  std::string missing;
  for (const char* needed : {"file", "service", "offered_to", "effective", "first_period_seconds",
                             "additional_period_seconds", "period_names", "period_descriptions", "note", "reach"}) {
    bool found = false;
    for (const std::string& n : seen) found = found || n == needed;
    if (!found) missing += (missing.empty() ? "" : ", ") + std::string(needed);
  }
  if (s.rows.empty()) missing += (missing.empty() ? "" : ", ") + std::string("row");
  if (!missing.empty()) {
    fail(0, "missing: " + missing + " (a cut file?)");
    return read;
  }
  if (s.name.empty() || s.name.find_first_of(",\"") != std::string::npos || s.name[0] == ' ' ||
      s.name.back() == ' ' || s.name.size() + 2 > kTextArea)
    fail(0, "the service name is 1 to 38 characters, without comma, quote or outer blanks");
  for (const std::string& t : s.periodNames)
    if (t.find(',') != std::string::npos && t.find('"') != std::string::npos) fail(0, "a period name holds a comma and a quote");
  if (s.periodNames[0].empty()) fail(0, "the first period has no name");
  return read;
}

std::vector<std::string> MissingRowKeys(const TariffService& service, const std::set<std::string>& used) {
  std::vector<std::string> missing;
  for (const std::string& key : used) {
    bool found = false;
    for (const TariffRow& r : service.rows) found = found || r.key == key;
    if (!found) missing.push_back(key);
  }
  return missing;
}

RateFileChange PlaceService(std::string_view rateFile, const TariffService& s) {
  RateFileChange change;
  RateIndex index(RateFileBytes{rateFile});
  std::vector<std::string> block;
  std::string header = s.effective + "," + platform::NumberText(s.reachField) + "," +
                       platform::NumberText(s.firstSeconds) + "," + platform::NumberText(s.additionalSeconds) + "," +
                       s.periodKey;
  if (header.size() > kTextArea) {
    change.error = "the header (date, reach, seconds, period key) is longer than 40 characters";
    return change;
  }
  block.push_back(Padded(header, kRateRecordLength));
  block.push_back(Padded(s.note, kRateRecordLength));
  for (const TariffRow& r : s.rows) block.push_back(Padded(RowRecord(r), kRateRecordLength));
  const std::string textArea = s.name + "," + (s.everyCaller ? "*" : "L");
  bool replaced = false;
  std::vector<std::vector<std::string>> blocks;
  std::vector<std::string> areas;
  for (const RateIndex::Entry& e : index.Entries()) {
    std::vector<std::string> records;
    if (e.name == s.name && !replaced) {
      replaced = true;
      records = block;
      areas.push_back(textArea);
    } else {
      const RateIndex::Block kept = index.BlockOf(e);
      for (std::int64_t r = kept.first; r >= 1 && r <= kept.last; ++r) records.push_back(index.Read(r));
      areas.push_back(e.textArea);
    }
    blocks.push_back(std::move(records));
  }
  if (!replaced) {
    blocks.push_back(block);
    areas.push_back(textArea);
  }
  std::int64_t next = static_cast<std::int64_t>(blocks.size()) + 2;
  std::string out = Padded(platform::NumberText(static_cast<float>(blocks.size())), kRateRecordLength);
  std::string body;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const std::int64_t length = static_cast<std::int64_t>(blocks[i].size());
    if (next + length - 1 > kLargestRecord) {
      change.error = "the index is full: record numbers above 9999 do not fit in it";
      return change;
    }
    out += IndexRecord(areas[i], next, length);
    for (const std::string& r : blocks[i]) body += r;
    next += length;
  }
  change.bytes = out + body;
  return change;
}

PeriodKeyChange PeriodKeyFor(std::string_view hourFile, const TariffService& s) {
  PeriodKeyChange change;
  std::array<std::string, 3> names;
  std::vector<std::string> keys;
  std::string first;
  std::size_t endAt = std::string_view::npos;
  std::size_t at = 0;
  while (at < hourFile.size()) {
    std::size_t end = hourFile.find('\n', at);
    if (end == std::string_view::npos) end = hourFile.size();
    std::string line(hourFile.substr(at, end - at));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "** END") { endAt = at; break; }
    at = end + 1;
    const std::vector<std::string> f = refdata::SplitFields(line);
    if (line.rfind("** ", 0) == 0) {
      for (std::size_t k = 0; k < 3; ++k) names[k] = refdata::FieldAt(f, k);
      continue;
    }
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    const std::string key = line.substr(0, comma);
    keys.push_back(key);
    std::array<std::string, 3> descriptions;
    for (std::size_t k = 0; k < 3; ++k) descriptions[k] = refdata::FieldAt(f, k + 1);
    if (names == s.periodNames && descriptions == s.periodDescriptions && first.empty()) first = key;
    if (names == s.periodNames && descriptions == s.periodDescriptions && key == s.periodKey) {
      change.key = key;
      return change;
    }
  }
  if (!first.empty()) {
    change.key = first;
    return change;
  }
  for (int n = 1;; ++n) {
    const std::string key = "T" + std::to_string(n);
    bool taken = false;
    for (const std::string& k : keys) taken = taken || k.rfind(key + ",", 0) == 0 || k == key;
    if (!taken) { change.key = key; break; }
  }
  auto field = [](const std::string& t) { return t.find(',') != std::string::npos ? Quoted(t) : t; };
  std::string added = "** " + field(s.periodNames[0]) + "," + field(s.periodNames[1]) + "," + field(s.periodNames[2]) + "\n";
  added += change.key + "," + field(s.periodDescriptions[0]) + "," + field(s.periodDescriptions[1]) + "," +
           field(s.periodDescriptions[2]) + "\n";
  std::string bytes(hourFile);
  if (endAt == std::string_view::npos) {
    if (!bytes.empty() && bytes.back() != '\n') bytes += "\n";
    bytes += added + "** END\n";
  } else {
    bytes.insert(endAt, added);
  }
  change.bytes = bytes;
  return change;
}

}  // namespace rates
