#include "rates/periods.h"

#include "platform/files.h"
#include "refdata/fields.h"
#include "ui/primitives.h"

namespace rates {
namespace {

// Reads three successive fields from `position` into entries first..first+2; a line
// with fewer gives empty texts for the missing ones.
void ReadThree(std::string_view line, int position, PeriodText& periodText, int first) {
  for (int i = 0; i < 3; ++i) {
    refdata::NextFieldResult r = refdata::NextField(line, position);
    periodText[static_cast<std::size_t>(first + i)] = r.field;
    position = r.next;
  }
}

}  // namespace

bool LoadPeriodText(ui::Kit& kit, const std::string& periodKey, PeriodText& periodText,
                    refdata::LookupStats* stats) {
  platform::TextReader file("HOUR.DAT");
  const std::string keyAndComma = periodKey + ",";
  bool found = false;
  while (!file.AtEnd()) {
    std::string line = file.ReadLine();
    if (line == "** END") break;
    if (line.compare(0, 3, "** ") == 0) {
      ReadThree(line, 1, periodText, 0);
    } else if (line.compare(0, keyAndComma.size(), keyAndComma) == 0) {
      refdata::NextFieldResult key = refdata::NextField(line, 1);
      ReadThree(line, key.next, periodText, 3);
      found = true;
      break;
    }
    ui::ShowProgress(kit, -0.002f);
  }
  if (stats) stats->lines_read += file.LinesRead();
  return found;
}

}  // namespace rates
