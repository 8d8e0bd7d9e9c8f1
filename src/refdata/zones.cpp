#include "refdata/zones.h"

#include <charconv>

#include "platform/failure.h"
#include "platform/text.h"
#include "refdata/city_text.h"
#include "refdata/fields.h"
#include "refdata/san_diego.h"
#include "refdata/section_file.h"

namespace refdata {
namespace {

std::optional<std::int64_t> RecordNumber(const std::string& field) {
  const std::string text = platform::TrimBlanks(field);
  std::int64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return n;
}

}  // namespace

std::map<std::int64_t, std::string> FindZoneNames(std::string_view recordFile, std::int64_t first,
                                                  std::int64_t last, const std::string& file) {
  std::map<std::int64_t, std::string> names;
  if (first > last) return names;
  try {
    SectionFile zones(file);
    if (!FindSection(zones, recordFile)) return names;
    std::int64_t previous = 0;
    while (!zones.AtEnd()) {
      const std::string line = zones.ReadLine();
      if (line.rfind("**", 0) == 0) break;  // the next section
      const std::vector<std::string> fields = SplitFields(line);
      const std::optional<std::int64_t> record = RecordNumber(fields[0]);
      if (!record) continue;
      // The lines stand in record order, so the search stops past the range; a line out of
      // order ends the section alike, so that a range and each of its records agree.
      if (*record <= previous || *record > last) break;
      previous = *record;
      if (*record < first) continue;
      const std::string zone = platform::TrimBlanks(FieldAt(fields, 3));
      if (!zone.empty()) names.emplace(*record, zone);
    }
  } catch (const platform::RuntimeFailure&) {
    // A file that is missing or cannot be read gives no zones: the stored offsets serve
    // instead.
  }
  return names;
}

std::optional<std::string> FindZoneName(std::string_view recordFile, std::int64_t record, const std::string& file) {
  std::map<std::int64_t, std::string> names = FindZoneNames(recordFile, record, record, file);
  if (names.empty()) return std::nullopt;
  return std::move(names.begin()->second);
}

std::optional<std::string> CallerZoneName(const SetupValues& setup, const std::string& areaFile,
                                          const std::string& zoneFile) {
  if (setup.localExchange) return std::string(kSanDiego.zoneName);
  if (setup.stateAbbreviation.empty() || setup.areaCode.empty()) return std::nullopt;
  try {
    const std::optional<std::int64_t> firstRecord = FindAreaCode(platform::NumericValue(setup.areaCode), areaFile);
    if (firstRecord) {
      for (const City& city : FindCities(*firstRecord, 0, "", "", areaFile).cities) {
        if (city.name != setup.city) continue;
        const std::optional<AreaRecord> record = ReadAreaRecord(city.record, areaFile);
        if (record && record->state == setup.stateAbbreviation)
          return FindZoneName(FileName(ReferenceFile::kAreaCodes), city.record, zoneFile);
      }
    }
    // A setup stored when Mexican cities stood under their city codes ("844", SALTILLO) finds
    // its city under Mexico's key by that code and name.
    if (setup.countryCode == "MX") {
      const std::optional<std::int64_t> mexican = FindMexicanCity(platform::TrimBlanks(setup.areaCode), areaFile);
      const std::optional<AreaRecord> record = mexican ? ReadAreaRecord(*mexican, areaFile) : std::nullopt;
      if (record && NameAfterCityCode(record->city) == setup.city)
        return FindZoneName(FileName(ReferenceFile::kAreaCodes), *mexican, zoneFile);
    }
  } catch (const platform::RuntimeFailure&) {
  }
  return std::nullopt;
}

}  // namespace refdata
