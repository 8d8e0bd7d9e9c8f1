#include "refdata/zones.h"

#include <algorithm>
#include <charconv>

#include "platform/data_folder.h"
#include "platform/failure.h"
#include "platform/text.h"
#include "refdata/city_text.h"
#include "refdata/fields.h"
#include "refdata/san_diego.h"

namespace refdata {
namespace {

std::optional<std::int64_t> RecordNumber(std::string_view field) {
  const std::string_view text = platform::TrimmedView(field);
  std::int64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return n;
}

// The record number that leads a line of a section. Nearly every line leads with its
// digits and a comma, taken here at once; any other line is read field by field.
std::optional<std::int64_t> LeadingRecord(std::string_view line) {
  constexpr std::size_t kMostDigits = 18;  // no overflow
  std::int64_t n = 0;
  std::size_t i = 0;
  for (; i < line.size() && i < kMostDigits && line[i] >= '0' && line[i] <= '9'; ++i) n = n * 10 + (line[i] - '0');
  if (i > 0 && i < line.size() && line[i] == ',') return n;
  return RecordNumber(NextFieldIn(line, 1).field);
}

// The zone name of a line of a section (its fourth field, trimmed); empty for none.
std::string_view ZoneField(std::string_view line) {
  FieldIn field = NextFieldIn(line, 1);
  int k = 0;
  for (; k < 3 && field.next > 0; ++k) field = NextFieldIn(line, field.next);
  if (k < 3) return {};
  return platform::TrimmedView(field.field);
}

}  // namespace

namespace {

// Record lines of a block: a block read back is a few kilobytes.
constexpr int kBlockLines = 64;
// Other lines between two record lines that start a new block, so that a block read back
// never holds a long stretch of lines that name no record.
constexpr std::int64_t kMostBlockGap = 16384;

}  // namespace

ZoneTable::ZoneTable(const std::string& file, std::string_view onlySection, ZoneRecords records)
    : kept_(std::make_shared<Kept>()) {
  try {
    kept_->file = std::make_unique<platform::TextReader>(platform::ReferenceFile(file), kMaxZoneFileBytes);
    platform::TextReader& lines = *kept_->file;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t body = kNone;  // the section whose lines are being read
    std::int64_t previous = 0;
    int inBlock = 0;  // record lines of the section's last block
    bool any = false;
    while (!lines.AtEnd()) {
      const std::int64_t at = lines.Position();
      const std::string_view line = lines.NextLine();
      if (line.rfind("**", 0) == 0) {  // the end of a section, perhaps the start of the next
        if (body != kNone && !onlySection.empty()) break;
        body = kNone;
        if (line.compare(0, 3, "** ") != 0) continue;
        std::string name(NextFieldIn(line, 1).field);
        if (name == "END") break;
        if ((onlySection.empty() || name == onlySection) && !Find(name)) {
          body = sections_.size();
          sections_.push_back(Section{std::move(name), {}});
          previous = 0;
        }
        continue;
      }
      if (body == kNone) continue;
      const std::optional<std::int64_t> record = LeadingRecord(line);
      if (!record) continue;
      // The lines stand in record order: a line out of order ends the section, so that a
      // range and each of its records agree whichever is asked.
      if (*record <= previous || *record > records.last) {
        if (!onlySection.empty()) break;
        body = kNone;
        continue;
      }
      previous = *record;
      if (*record < records.first) continue;
      std::vector<Block>& blocks = sections_[body].blocks;
      if (blocks.empty() || inBlock == kBlockLines || at - blocks.back().end > kMostBlockGap) {
        blocks.push_back(Block{*record, at, at});
        inBlock = 0;
      }
      ++inBlock;
      blocks.back().end = lines.Position();
      if (!any && onlySection.empty()) any = !ZoneField(line).empty();
    }
    if (!any && onlySection.empty()) {
      read_ = platform::Problem{0, file + ": holds no zone of any record"};
      sections_.clear();
    }
  } catch (const platform::RuntimeFailure& failure) {
    sections_.clear();
    // A file that is not there leaves the stored offsets to serve without a word.
    if (failure.code() != platform::FailureCode::kFileNotFound) read_ = platform::Problem{0, failure.what()};
  }
  if (sections_.empty()) kept_->file.reset();
  kept_->read.resize(sections_.size());
  for (std::size_t i = 0; i < sections_.size(); ++i) kept_->read[i].resize(sections_[i].blocks.size());
}

const ZoneTable::BlockNames& ZoneTable::NamesOf(std::size_t s, std::size_t b) const {
  std::unique_ptr<BlockNames>& kept = kept_->read[s][b];
  if (kept) return *kept;
  kept = std::make_unique<BlockNames>();
  const std::vector<Block>& blocks = sections_[s].blocks;
  const Block& block = blocks[b];
  const std::int64_t past = b + 1 < blocks.size() ? blocks[b + 1].firstRecord : std::numeric_limits<std::int64_t>::max();
  try {
    platform::TextReader& lines = *kept_->file;
    lines.Seek(block.start);
    std::int64_t previous = block.firstRecord - 1;
    while (lines.Position() < block.end && !lines.AtEnd()) {
      const std::string_view line = lines.NextLine();
      const std::optional<std::int64_t> record = LeadingRecord(line);
      // Only what the first reading found: a file changed since gives no other records.
      if (!record || *record <= previous || *record >= past) continue;
      previous = *record;
      const std::string_view zone = ZoneField(line);
      if (zone.empty()) continue;
      auto at = kept_->known.find(zone);
      if (at == kept_->known.end()) {
        at = kept_->known.emplace(std::string(zone), static_cast<std::uint32_t>(kept_->names.size())).first;
        kept_->names.emplace_back(zone);
      }
      kept->records.push_back(*record);
      kept->zones.push_back(at->second);
    }
  } catch (const platform::RuntimeFailure&) {
    kept->records.clear();
    kept->zones.clear();
  }
  return *kept;
}

const ZoneTable::Section* ZoneTable::Find(std::string_view name) const {
  for (const Section& s : sections_)
    if (s.name == name) return &s;
  return nullptr;
}

std::optional<std::string> ZoneTable::Name(std::string_view recordFile, std::int64_t record) const {
  const std::map<std::int64_t, std::string> names = Names(recordFile, record, record);
  if (names.empty()) return std::nullopt;
  return names.begin()->second;
}

std::map<std::int64_t, std::string> ZoneTable::Names(std::string_view recordFile, std::int64_t first,
                                                     std::int64_t last) const {
  std::map<std::int64_t, std::string> names;
  const Section* section = Find(recordFile);
  if (!section) return names;
  const std::size_t s = static_cast<std::size_t>(section - sections_.data());
  const std::vector<Block>& blocks = section->blocks;
  // The block that holds `first`: the last that starts at or before it.
  auto b = std::upper_bound(blocks.begin(), blocks.end(), first,
                            [](std::int64_t record, const Block& block) { return record < block.firstRecord; });
  if (b != blocks.begin()) --b;
  for (; b != blocks.end() && b->firstRecord <= last; ++b) {
    const BlockNames& read = NamesOf(s, static_cast<std::size_t>(b - blocks.begin()));
    for (auto at = std::lower_bound(read.records.begin(), read.records.end(), first);
         at != read.records.end() && *at <= last; ++at)
      names.emplace(*at, kept_->names[read.zones[static_cast<std::size_t>(at - read.records.begin())]]);
  }
  return names;
}

std::map<std::int64_t, std::string> FindZoneNames(std::string_view recordFile, std::int64_t first,
                                                  std::int64_t last, const std::string& file) {
  if (first > last) return {};
  return ZoneTable(file, recordFile, {first, last}).Names(recordFile, first, last);
}

std::optional<std::string> FindZoneName(std::string_view recordFile, std::int64_t record, const std::string& file) {
  std::map<std::int64_t, std::string> names = FindZoneNames(recordFile, record, record, file);
  if (names.empty()) return std::nullopt;
  return std::move(names.begin()->second);
}

namespace {

// The zone of a place typed by hand (no LATA letter), by the answer's hours added to
// Greenwich time; nothing for another place or no answer.
std::optional<std::string> AnsweredZone(const SetupValues& setup) {
  static const std::pair<float, const char*> kZones[] = {
      {-5, "America/New_York"}, {-6, "America/Chicago"}, {-7, "America/Denver"}, {-8, "America/Los_Angeles"}};
  if (!setup.homeLetter.empty()) return std::nullopt;
  for (const auto& [hours, name] : kZones)
    if (setup.timeZone == hours) return std::string(name);
  return std::nullopt;
}

// The city record of AREACODE.BIN that the setup's area code, city and state name again.
std::optional<std::int64_t> CallerCityRecord(const SetupValues& setup, const std::string& areaFile) {
  if (setup.stateAbbreviation.empty()) return std::nullopt;
  try {
    const std::optional<std::int64_t> firstRecord = FindAreaCode(setup.areaCode.Number(), areaFile);
    if (firstRecord) {
      for (const City& city : FindCities(*firstRecord, 0, "", "", areaFile).cities) {
        if (city.name != setup.city) continue;
        const std::optional<AreaRecord> record = ReadAreaRecord(city.record, areaFile);
        if (record && record->state == setup.stateAbbreviation) return city.record;
      }
    }
    // A setup stored when Mexican cities stood under their city codes ("844", SALTILLO) finds
    // its city under Mexico's key by that code and name.
    if (setup.countryCode == "MX") {
      const std::optional<std::int64_t> mexican = FindMexicanCity(setup.areaCode.Text(), areaFile);
      const std::optional<AreaRecord> record = mexican ? ReadAreaRecord(*mexican, areaFile) : std::nullopt;
      if (record && NameAfterCityCode(record->city) == setup.city) return *mexican;
    }
  } catch (const platform::RuntimeFailure&) {
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CallerZoneName(const SetupValues& setup, const std::string& areaFile,
                                          const std::string& zoneFile) {
  if (setup.localExchange) return std::string(kSanDiego.zoneName);
  const std::optional<std::int64_t> record = CallerCityRecord(setup, areaFile);
  if (!record) return AnsweredZone(setup);
  return FindZoneName(FileName(ReferenceFile::kAreaCodes), *record, zoneFile);
}

std::optional<std::string> CallerZoneName(const SetupValues& setup, const ZoneTable& zones,
                                          const std::string& areaFile) {
  if (setup.localExchange) return std::string(kSanDiego.zoneName);
  const std::optional<std::int64_t> record = CallerCityRecord(setup, areaFile);
  if (!record) return AnsweredZone(setup);
  return zones.Name(FileName(ReferenceFile::kAreaCodes), *record);
}

}  // namespace refdata
