/*
 * Reads one service out of a rate file held in memory, and builds the bytes of a new file with a
 * service replaced or added. TariffService carries the data both ways: ReadRateService fills it
 * from a block's header, note and rows, and PlaceService lays it out again in the same field
 * order. PeriodKeyFor works on the hours file, finding or adding the schedule line that fits the
 * service's period texts. It returns the key without storing it, so a caller must put it into
 * `periodKey` before PlaceService writes the header.
 */
#include "rates/rate_file_service.h"

#include <algorithm>

#include <cmath>

#include "platform/text.h"
#include "rates/rate_schedule.h"
#include "refdata/fields.h"

namespace rates {
namespace {

constexpr std::size_t kNumberWidth = 5;
// The index numbers are five characters with the leading blank of number text.
constexpr std::int64_t kLargestRecord = 9999;

// Cuts as well as fills: a text longer than `width` loses its end, which keeps whatever follows it
// in its column.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The two numbers stand in fixed columns with no separator, so one too long would lose its last
// digits in Padded; PlaceService keeps record numbers to four digits.
std::string IndexRecord(std::string_view textArea, std::int64_t first, std::int64_t length) {
  return Padded(std::string(textArea), kRateTextArea) + Padded(platform::NumberText(static_cast<float>(first)), kNumberWidth) +
         Padded(platform::NumberText(static_cast<float>(length)), kNumberWidth);
}

// Field 1 of the service's first header record: which field of the places' records holds
// its row keys; nothing when the service has no header.
std::optional<float> ReachField(RateIndex& index, const RateIndex::Entry& e) {
  const std::optional<RateIndex::Header> header = index.HeaderOf(e);
  if (!header) return std::nullopt;
  return platform::NumericValue(refdata::FieldAt(header->fields, 1));
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// The rates follow the key and bound in the order ReadRateService stores them. They pass through
// float, which holds whole numbers exactly up to 16,777,216.
std::string RowRecord(const TariffRow& row) {
  std::string record = row.key + "," + platform::NumberText(row.bound);
  for (std::int64_t rate : row.rates) record += "," + platform::NumberText(static_cast<float>(rate));
  return record;
}

// Gives nothing when the name is not in the index or its entry has no header; a missing note
// becomes an empty text.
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
      // The two rates of a period lie side by side, first then additional: `k` = 1 fills rates[2]
      // and rates[3]. Both are rounded to whole numbers, halves away from zero, so 12.5 becomes
      // 13.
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
  // A repeated name fails the insert, so its reach is not looked at. An entry without a header
  // gives an empty optional, which equals no number.
  for (const RateIndex::Entry& e : index.Entries())
    if (seen.insert(e.name).second && ReachField(index, e) == field) return e.name;
  return "";
}

// Keys are compared exactly and come back in the sorted order of `used`; rows that no key uses are
// not reported.
std::vector<std::string> MissingRowKeys(const TariffService& service, const std::set<std::string>& used) {
  std::vector<std::string> missing;
  for (const std::string& key : used) {
    bool found = false;
    for (const TariffRow& r : service.rows) found = found || r.key == key;
    if (!found) missing.push_back(key);
  }
  return missing;
}

// Rebuilds the whole file, since a block of another length moves the first record of the blocks
// after it. Records that no index entry covers are not carried over.
platform::Result<std::string> PlaceService(std::string_view rateFile, const TariffService& s) {
  RateIndex index(RateFileBytes{rateFile});
  std::vector<std::string> block;
  std::string header = s.effective + "," + platform::NumberText(s.reachField) + "," +
                       platform::NumberText(s.firstSeconds) + "," + platform::NumberText(s.additionalSeconds) + "," +
                       s.periodKey;
  // Padded would otherwise cut the period key at the end of the header. The blanks in the number
  // texts count toward the length.
  if (header.size() > kRateTextArea)
    return platform::Problem{0, "the header (date, reach, seconds, period key) is longer than 40 characters"};
  block.push_back(Padded(header, kRateRecordLength));
  block.push_back(Padded(s.note, kRateRecordLength));
  for (const TariffRow& r : s.rows) block.push_back(Padded(RowRecord(r), kRateRecordLength));
  const std::string textArea = s.name + "," + (s.everyCaller ? "*" : "L");
  bool replaced = false;
  std::vector<std::vector<std::string>> blocks;
  std::vector<std::string> areas;
  for (const RateIndex::Entry& e : index.Entries()) {
    std::vector<std::string> records;
    // The first entry of the name is replaced and keeps its place in the index; a later one of the
    // same name is copied like any other service.
    if (e.name == s.name && !replaced) {
      replaced = true;
      records = block;
      areas.push_back(textArea);
    } else {
      const RateIndex::Block kept = index.BlockOf(e);
      for (std::int64_t r = kept.first; r <= kept.last; ++r) records.push_back(index.Read(r));
      areas.push_back(e.textArea);
    }
    blocks.push_back(std::move(records));
  }
  if (!replaced) {
    blocks.push_back(block);
    areas.push_back(textArea);
  }
  // Record 1 holds the number of services and the index takes one record for each. With 3 services
  // the index is records 2 to 4 and the first block starts at 5.
  std::int64_t next = static_cast<std::int64_t>(blocks.size()) + 2;
  std::string out = Padded(platform::NumberText(static_cast<float>(blocks.size())), kRateRecordLength);
  std::string body;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const std::int64_t length = static_cast<std::int64_t>(blocks[i].size());
    // The block's last record decides: 10 records from 9990 end at 9999 and fit, but from 9991
    // they end at 10000 and are refused.
    if (next + length - 1 > kLargestRecord)
      return platform::Problem{0, "the index is full: record numbers above 9999 do not fit in it"};
    out += IndexRecord(areas[i], next, length);
    for (const std::string& r : blocks[i]) body += r;
    next += length;
  }
  return out + body;
}

// Prefers the service's own key, then the first key with the same names and descriptions, and adds
// a line under a new key when neither is there. `bytes` is filled in that last case alone.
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
    // Pricing reads a key at its first line: a later line of the same key is never its texts.
    const bool again = std::find(keys.begin(), keys.end(), key) != keys.end();
    keys.push_back(key);
    if (again) continue;
    std::array<std::string, 3> descriptions;
    for (std::size_t k = 0; k < 3; ++k) descriptions[k] = refdata::FieldAt(f, k + 1);
    // Kept as a fallback and not returned at once, because the service's own key may still match
    // further down.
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
  // Takes the first free key: with T1 and T2 in the file it is T3. The old line of a service whose
  // texts changed stays as it was for others that name its key.
  for (int n = 1;; ++n) {
    const std::string key = "T" + std::to_string(n);
    bool taken = false;
    for (const std::string& k : keys) taken = taken || k.rfind(key + ",", 0) == 0 || k == key;
    if (!taken) { change.key = key; break; }
  }
  // A comma would split the text into two fields, so such a text goes between quotation marks.
  auto field = [](const std::string& t) { return t.find(',') != std::string::npos ? Quoted(t) : t; };
  // The new line brings its own heading. Placed after the existing schedule lines, that heading
  // changes the names of none of them.
  std::string added = "** " + field(s.periodNames[0]) + "," + field(s.periodNames[1]) + "," + field(s.periodNames[2]) + "\n";
  added += change.key + "," + field(s.periodDescriptions[0]) + "," + field(s.periodDescriptions[1]) + "," +
           field(s.periodDescriptions[2]) + "\n";
  std::string bytes(hourFile);
  // Without an end line the last line may lack its line break; it is added first, or the new
  // heading would run on from that line.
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
