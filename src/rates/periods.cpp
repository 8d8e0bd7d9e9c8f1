/*
 * Takes the names and descriptions of three rate periods from a text file of headings and schedule
 * lines, for one key or for the whole file in one pass. Both readers sort lines with KindOf and
 * split them with ReadThree, carrying the last heading forward until another replaces it.
 * PutPeriodLines copies the result into a tariff's periods.
 */
#include "rates/periods.h"

#include "platform/data_folder.h"
#include "platform/files.h"
#include "refdata/fields.h"

namespace rates {
namespace {

// Three successive fields from `position`; a line with fewer gives empty texts for the
// missing ones.
PeriodTexts ReadThree(std::string_view line, int position) {
  PeriodTexts texts;
  for (std::string& text : texts) {
    refdata::NextFieldResult r = refdata::NextField(line, position);
    text = r.field;
    position = r.next;
  }
  return texts;
}

// What a line of HOUR.DAT is: the end, a heading, or a schedule line.
enum class LineKind { kEnd, kHeading, kSchedule };
LineKind KindOf(const std::string& line) {
  // The end line also begins with "** ", so it is tested before the heading prefix; otherwise it
  // would be read as names.
  if (line == "** END") return LineKind::kEnd;
  return line.compare(0, 3, "** ") == 0 ? LineKind::kHeading : LineKind::kSchedule;
}

}  // namespace

PeriodLines FindPeriodText(const std::string& periodKey, const std::string& fileName, refdata::LookupStats* stats,
                           const refdata::Progress& progress) {
  platform::TextReader file(platform::ReferenceFile(fileName));
  // With the comma in the comparison, the key "A1" does not match a line that begins "A10,".
  const std::string keyAndComma = periodKey + ",";
  PeriodLines out;
  while (!file.AtEnd()) {
    std::string line = file.ReadLine();
    const LineKind kind = KindOf(line);
    if (kind == LineKind::kEnd) break;
    if (kind == LineKind::kHeading) {
      out.names = ReadThree(line, 1);
    } else if (line.compare(0, keyAndComma.size(), keyAndComma) == 0) {
      refdata::NextFieldResult key = refdata::NextField(line, 1);
      out.descriptions = ReadThree(line, key.next);
      break;
    }
    progress.Grow(0.002f);
  }
  refdata::AddLinesRead(stats, file.LinesRead());
  return out;
}

std::map<std::string, PeriodLines> ReadPeriodTexts(const std::string& fileName) {
  platform::TextReader file(platform::ReferenceFile(fileName));
  std::map<std::string, PeriodLines> texts;
  std::optional<PeriodTexts> names;
  while (!file.AtEnd()) {
    std::string line = file.ReadLine();
    const LineKind kind = KindOf(line);
    if (kind == LineKind::kEnd) break;
    if (kind == LineKind::kHeading) {
      names = ReadThree(line, 1);
      continue;
    }
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    auto [at, added] = texts.try_emplace(line.substr(0, comma));
    // A repeated key keeps its first line, the one at which FindPeriodText stops.
    if (!added) continue;
    at->second.names = names;
    at->second.descriptions = ReadThree(line, refdata::NextField(line, 1).next);
  }
  return texts;
}

// Names and descriptions are tested apart, so a key not found still copies the last heading's
// names and returns false. `periods` may hold no more entries than PeriodTexts, which `k` also
// indexes.
bool PutPeriodLines(const PeriodLines& lines, RatePeriods& periods) {
  for (std::size_t k = 0; k < periods.size(); ++k) {
    if (lines.names) periods[k].name = (*lines.names)[k];
    if (lines.descriptions) periods[k].description = (*lines.descriptions)[k];
  }
  return lines.descriptions.has_value();
}

}  // namespace rates
