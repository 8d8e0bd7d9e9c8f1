#include "refdata/area_codes.h"

#include <algorithm>
#include <vector>

#include "platform/text.h"
#include "refdata/not_available.h"
#include "refdata/record_file.h"
#include "ui/menu.h"
#include "ui/primitives.h"

namespace refdata {
namespace {

const char kFileName[] = "AREACODE.BIN";

// Records 1..this hold cities.
int UsableRecords(const RecordFile& file) {
  return static_cast<int>(std::max<std::int64_t>(0, file.RecordCount() - 2));
}

std::string CodeField(const std::string& record) { return RecordField(record, 1, 3); }
float CodeValue(const std::string& record) { return platform::NumericValue(CodeField(record)); }
std::string Trimmed(const std::string& record, int first, int width) {
  return platform::TrimBlanks(RecordField(record, first, width));
}

void AddStats(LookupStats* stats, const RecordFile& file) {
  if (stats) stats->records_read += file.RecordsRead();
}

}  // namespace

int LookupAreaCode(ui::Kit& kit, float areaCode, LookupStats* stats) {
  ui::ShowMessage(kit, "Looking up" + platform::NumberText(areaCode) + "...", 0);
  ui::ShowProgress(kit, 0);
  RecordFile file(kFileName, kAreaRecordLength);
  const int last = UsableRecords(file);
  int found = 0;
  if (last >= 1) {
    int lo = 1, hi = last, mid;
    float v;
    for (;;) {
      ui::ShowProgress(kit, -0.06f);
      mid = (lo + hi) / 2;
      v = CodeValue(file.Read(mid));
      if (mid == lo) break;
      if (areaCode > v) lo = mid;
      else hi = mid;
    }
    if (v == areaCode) {
      found = mid;
    } else if (CodeValue(file.Read(mid + 1)) == areaCode) {
      found = mid + 1;
      ui::ShowProgress(kit, 1);
    }
  }
  AddStats(stats, file);
  if (found == 0) ShowNotAvailable(kit);
  return found;
}

int SelectCity(ui::Kit& kit, int firstRecord, int serviceColumn, const SetupValues& setup,
               AbbreviationTable& abbreviations, LookupStats* stats) {
  std::vector<std::string> cities;
  std::vector<int> records;
  std::string code, state_name;
  {
    RecordFile file(kFileName, kAreaRecordLength);
    const int last = UsableRecords(file);
    std::string record = file.Read(firstRecord);
    code = CodeField(record);
    state_name = ExpandAbbreviation(abbreviations, Trimmed(record, 58, 2));
    // A record number outside the data lists nothing.
    for (int r = firstRecord; r >= 1 && r <= last && CodeField(record) == code;) {
      bool skip = false;
      if (serviceColumn > 0) {
        const std::string lata = Trimmed(record, 4, 1);
        const bool own_state = Trimmed(record, 58, 2) == setup.stateAbbreviation;
        skip = RecordField(record, 4 + serviceColumn, 1) == "-" ||
               (own_state && (lata == setup.homeLetter || lata == "-"));
      }
      if (!skip) {
        cities.push_back(Trimmed(record, 28, 30));
        records.push_back(r);
      }
      ++r;
      record = file.Read(r);
    }
    AddStats(stats, file);
  }

  if (cities.empty()) {
    ShowNotAvailable(kit);
    return 0;
  }
  if (cities.size() == 1) return records[0];
  int choice = ui::RunMenu(kit, "Select the " + state_name + " city in area " + code, cities,
                           static_cast<int>(cities.size()));
  return choice >= 0 && choice < static_cast<int>(records.size()) ? records[choice] : 0;
}

AreaFields ReadAreaRecord(int recordNumber, LookupStats* stats) {
  AreaFields fields;
  RecordFile file(kFileName, kAreaRecordLength);
  if (recordNumber >= 1 && recordNumber <= UsableRecords(file)) {
    const std::string record = file.Read(recordNumber);
    fields[0] = Trimmed(record, 1, 3);
    fields[1] = Trimmed(record, 4, 1);
    for (int c = 1; c <= 10; ++c) fields[1 + c] = RecordField(record, 4 + c, 1);
    fields[12] = Trimmed(record, 15, 5);
    fields[13] = Trimmed(record, 20, 5);
    fields[14] = Trimmed(record, 28, 30);
    fields[15] = Trimmed(record, 25, 3);
    fields[16] = Trimmed(record, 58, 2);
    fields[17] = Trimmed(record, 60, 2);
  }
  AddStats(stats, file);
  return fields;
}

}  // namespace refdata
