#include "refdata/local_exchanges.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/text.h"
#include "refdata/fields.h"
#include "refdata/record_file.h"
#include "refdata/section_file.h"

namespace refdata {
// Takes three items from wherever the file stands, so it must start on the prefix; the county
// readers take the area code off first.
PrefixRecord ReadPrefixRecord(SectionFile& file) {
  PrefixRecord r;
  r.prefix = file.ReadNumber();
  r.code = file.ReadItem();
  r.name = file.ReadItem();
  return r;
}

std::optional<PrefixPair> PrefixSearch::Pair() const {
  if (!from || !to) return std::nullopt;
  PrefixPair pair{from->name, to->name, from->code, to->code};
  // Only the codes are swapped; the names keep the from and to order. FindExchangeRate needs the
  // smaller code first, because a matrix row holds charges only up to its own exchange.
  if (pair.fromCode > pair.toCode) std::swap(pair.fromCode, pair.toCode);
  return pair;
}

namespace {

// One pass for two prefixes over records that `next` reads from the file: a record with
// nothing for the pass (another code's) comes back without a prefix; the end record stops.
template <typename Source, typename Next>
PrefixSearch SearchPair(Source& file, float fromPrefix, float toPrefix, PrefixSearch out, Next next,
                        const Progress& progress) {
  std::int64_t counter = 0;
  while (!file.AtEnd() && !(out.from && out.to)) {
    std::optional<PrefixRecord> r = next(file);
    if (r && r->EndsData()) {
      out.endRecord = true;
      break;
    }
    if (r && !out.from && r->prefix == fromPrefix) out.from = LocalExchange{r->code, r->name};
    if (r && !out.to && r->prefix == toPrefix) out.to = LocalExchange{std::move(r->code), std::move(r->name)};
    if (!(out.from && out.to) && ++counter % 10 == 0) progress.Set(static_cast<float>(counter) * 0.5f / 200);
  }
  return out;
}

}  // namespace

PrefixSearch FindPrefixPair(float fromPrefix, float toPrefix, const std::string& fileName, LookupStats* stats,
                            const Progress& progress, PrefixSearch known) {
  if (known.from && known.to) return known;
  SectionFile file(fileName);
  PrefixSearch out = SearchPair(file, fromPrefix, toPrefix, std::move(known),
                                [](SectionFile& f) -> std::optional<PrefixRecord> { return ReadPrefixRecord(f); },
                                progress);
  AddLinesRead(stats, file.LinesRead());
  return out;
}

std::optional<LocalExchange> FindLocalExchange(float prefix, const std::string& file, LookupStats* stats) {
  return FindPrefixPair(prefix, prefix, file, stats).from;
}

std::optional<float> CountyAreaCode(std::string_view areaCode) {
  if (areaCode == "619" || areaCode == "858" || areaCode == "760") return platform::NumericValue(areaCode);
  if (areaCode == "442") return 760;
  return std::nullopt;
}

namespace {

// Missing is the one failure of PFIXAREA.DAT that means "nothing listed"; anything else in
// its place fails on opening.
bool CountyFileThere(const std::string& fileName) {
  const int probe = platform::OpenRegularFile(platform::ReferenceFile(fileName), O_RDONLY, true);
  if (probe < 0) return false;
  ::close(probe);
  return true;
}

}  // namespace

bool PrefixAloneAnswers(std::string_view areaCode, bool countyListed) {
  return areaCode.empty() || !countyListed;
}

bool CountyFileListed(const std::string& file) { return CountyFileThere(file); }

namespace {

struct CountyLine {
  float areaCode = 0;
  PrefixRecord record;
};

// The one reader of PFIXAREA.DAT's lines, for pricing and the town list alike: the next
// line, or nothing at the end line (999,999) or the end of the file.
std::optional<CountyLine> ReadCountyLine(SectionFile& file) {
  if (file.AtEnd()) return std::nullopt;
  CountyLine line;
  line.areaCode = file.ReadNumber();
  line.record = ReadPrefixRecord(file);
  if (line.areaCode == 999 && line.record.EndsData()) return std::nullopt;
  return line;
}

}  // namespace

PrefixSearch FindCountyPrefixPair(std::string_view areaCode, float fromPrefix, float toPrefix,
                                  const std::string& fileName, LookupStats* stats) {
  const std::optional<float> county = CountyAreaCode(areaCode);
  if (!county) return {};
  if (!CountyFileThere(fileName)) return {};
  SectionFile file(fileName);
  PrefixSearch out = SearchPair(file, fromPrefix, toPrefix, {},
                                [&](SectionFile& f) -> std::optional<PrefixRecord> {
                                  std::optional<CountyLine> line = ReadCountyLine(f);
                                  if (!line) return PrefixRecord{.prefix = 999};  // the end
                                  // Only the end line ends the file, not a prefix 999 of a code.
                                  if (line->areaCode != *county || line->record.EndsData()) return std::nullopt;
                                  return std::move(line->record);
                                },
                                {});
  AddLinesRead(stats, file.LinesRead());
  return out;
}

std::vector<CountyExchange> FindCountyTowns(float prefix, const std::string& fileName, LookupStats* stats) {
  std::vector<CountyExchange> towns;
  if (!CountyFileThere(fileName)) return towns;
  SectionFile file(fileName);
  // Each code's first line of the prefix is its town, as pricing takes it; a town that an
  // earlier code already gave is not offered twice.
  std::vector<float> codesSeen;
  while (std::optional<CountyLine> line = ReadCountyLine(file)) {
    PrefixRecord& r = line->record;
    if (r.prefix != prefix || r.EndsData()) continue;
    if (std::find(codesSeen.begin(), codesSeen.end(), line->areaCode) != codesSeen.end()) continue;
    codesSeen.push_back(line->areaCode);
    const bool known = std::any_of(towns.begin(), towns.end(), [&](const CountyExchange& t) {
      return t.exchange.code == r.code && t.exchange.name == r.name;
    });
    if (!known) towns.push_back({line->areaCode, LocalExchange{std::move(r.code), std::move(r.name)}});
  }
  AddLinesRead(stats, file.LinesRead());
  return towns;
}

namespace {

const PrefixRecord kEndRecord{999, {}, {}};

// The records of a table given again as the file gave them, for the one pass of SearchPair.
struct KeptRecords {
  const LocalExchangeTable::Records& records;
  std::size_t next = 0;
  bool AtEnd() const { return next >= records.size(); }
};

PrefixSearch SearchKept(const LocalExchangeTable::Records& records, float fromPrefix, float toPrefix,
                        PrefixSearch known) {
  KeptRecords source{records};
  return SearchPair(source, fromPrefix, toPrefix, std::move(known),
                    [](KeptRecords& s) -> std::optional<PrefixRecord> { return s.records[s.next++]; }, {});
}

}  // namespace

LocalExchangeTable::LocalExchangeTable(std::string countyFile, std::string prefixFile)
    : countyFile_(std::move(countyFile)), prefixFile_(std::move(prefixFile)) {}

bool LocalExchangeTable::CountyListed() {
  CountyPair("619", 0, 0);
  return !county_->empty();
}

PrefixSearch LocalExchangeTable::CountyPair(std::string_view areaCode, float fromPrefix, float toPrefix) {
  const std::optional<float> county = CountyAreaCode(areaCode);
  if (!county) return {};
  if (!county_) {
    county_.emplace();
    if (CountyFileThere(countyFile_)) {
      SectionFile file(countyFile_);
      // Each code's lines, as a pass for that code takes them (a code's prefix 999 is no
      // end); the end line ends the pass of every code, and is the last record of each.
      std::vector<float> codes{619, 760, 858};
      for (float code : codes) county_->push_back({code, {}});
      while (!file.AtEnd()) {
        std::optional<CountyLine> line = ReadCountyLine(file);
        if (!line) {
          for (auto& code : *county_) code.second.push_back(kEndRecord);
          break;
        }
        if (line->record.EndsData()) continue;
        for (auto& code : *county_)
          if (code.first == line->areaCode) code.second.push_back(std::move(line->record));
      }
    }
  }
  for (const auto& code : *county_)
    if (code.first == *county) return SearchKept(code.second, fromPrefix, toPrefix, {});
  return {};
}

PrefixSearch LocalExchangeTable::Pair(float fromPrefix, float toPrefix, PrefixSearch known) {
  if (known.from && known.to) return known;
  if (!prefixes_) {
    Records records;
    SectionFile file(prefixFile_);
    while (!file.AtEnd()) {
      records.push_back(ReadPrefixRecord(file));
      if (records.back().EndsData()) break;
    }
    prefixes_ = std::move(records);
  }
  return SearchKept(*prefixes_, fromPrefix, toPrefix, std::move(known));
}

std::optional<LocalExchange> FindCallerExchange(std::string_view areaCode, float prefix,
                                                const std::string& countyFile, const std::string& prefixFile) {
  if (auto own = FindCountyPrefixPair(areaCode, prefix, prefix, countyFile).from) return own;
  // PFIX619.DAT has no area code to check, so only a 619 caller falls back on it; for 858 or 760
  // it could name a town of another code.
  if (areaCode == "619") return FindLocalExchange(prefix, prefixFile);
  return std::nullopt;
}

std::optional<float> FindExchangeRate(std::string_view fromCode, std::string_view toCode,
                                      const std::string& fileName, LookupStats* stats, const Progress& progress) {
  SectionFile file(fileName);
  const std::int64_t n = WholeNumber(file.ReadNumber());
  const std::string codes = file.ReadLine();

  std::int64_t row = 0;
  int position = 1;
  // row becomes the place of fromCode on the code line, from 1; it stays 0 when the code is
  // absent, and then no matrix row is read.
  for (std::int64_t i = 1; i <= n && position > 0; ++i) {
    NextFieldResult f = NextField(codes, position);
    position = f.next;
    if (f.field == fromCode) {
      row = i;
      break;
    }
  }

  std::string line;
  bool matched = false;
  for (std::int64_t j = 1; row && j <= n && !file.AtEnd(); ++j) {
    line = file.ReadLine();
    // Row j holds j charges, so a line before `row` has no column for fromCode and is not parsed.
    // Codes passed in descending order therefore find nothing.
    if (j >= row && NextField(line, 1).field == toCode) {
      matched = true;
      break;
    }
    progress.Grow(0.002f);
  }

  std::optional<float> charge;
  if (matched) {
    // Field `row` of the line, field 0 being the code. A row too short to hold it is
    // not available rather than a charge of nothing.
    NextFieldResult f = NextField(line, 1);
    // With codes A,B,C and the pair B to C, row is 2: on the line C,10,20,30 k = 1 reads 10 and k
    // = 2 reads 20, the charge.
    for (std::int64_t k = 1; k <= row && f.next > 0; ++k) {
      f = NextField(line, f.next);
      if (k == row) charge = platform::NumericValue(f.field);
    }
  }
  AddLinesRead(stats, file.LinesRead());
  return charge;
}

std::optional<LocalTariff> FindLocalTariff(std::string_view sectionName, float firstMinuteCharge,
                                           const std::string& fileName, LookupStats* stats,
                                           const Progress& progress) {
  SectionFile file(fileName);
  std::optional<LocalTariff> out;
  if (auto header = FindSection(file, sectionName, progress)) {
    // From here on a tariff is returned even if no pair matches; its empty additionalCharge tells
    // that case from a missing section.
    LocalTariff& t = out.emplace();
    t.fields = std::move(*header);
    t.effectiveDate = FieldAt(t.fields, 1);
    t.periodKey = FieldAt(t.fields, 2);
    const std::int64_t n = WholeNumber(file.ReadNumber());
    for (std::int64_t i = 1; i <= n && !file.AtEnd(); ++i) {
      const float k = file.ReadNumber();
      const float a = file.ReadNumber();
      // The charges must be exactly equal, and the first matching pair wins.
      if (k == firstMinuteCharge) {
        t.additionalCharge = a;
        break;
      }
      progress.Grow(0.002f);
    }
  }
  AddLinesRead(stats, file.LinesRead());
  return out;
}

}  // namespace refdata
