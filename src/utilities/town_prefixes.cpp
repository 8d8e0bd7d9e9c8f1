#include "utilities/town_prefixes.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/keys.h"
#include "refdata/local_exchanges.h"
#include "refdata/section_file.h"
#include "ui/form.h"
#include "ui/message.h"
#include "ui/input.h"
#include "ui/drawing.h"
#include "ui/status_line.h"

namespace utilities {
namespace {

constexpr int kColumnRows = 15;
constexpr int kEntryWidth = 30;

void DrawColumnHead(ui::Kit& kit, int column) {
  kit.console.WriteAt(4, column, "Pref " "             City             ");
  kit.console.WriteAt(5, column, "---- " + std::string(30, '-'));
}

}  // namespace

std::string PrefixEntry(float prefix, const std::string& community) {
  char number[64];
  std::snprintf(number, sizeof number, "%4.0f", static_cast<double>(prefix));
  // An entry never grows past its column, whatever number a damaged file holds.
  return (std::string(number) + " " + community.substr(0, 25)).substr(0, kEntryWidth);
}

void ListPrefixesForTown(ui::Kit& kit) {
  auto& con = kit.console;
  std::vector<std::string> values = {""};
  ui::EditForm(kit, "Find PREFIXES for a city or suburb name.",
               "For the city or suburb in San Diego for which to list prefixes, please enter:", 1,
               {"The name of city or suburb to list"}, values);
  const std::string search = values[0];
  if (search.empty()) return;

  refdata::SectionFile file(refdata::kPrefixFile);
  int found = 0;
  float prefix = 0;
  const std::string title = "Prefixes For Local Communities Which Match (" + search + ")";
  ui::ShowStatusLine(kit, "Press ESC to abort...");
  while (!file.AtEnd() && prefix != 999) {
    if (con.PollKey() == platform::kEsc) return;
    refdata::PrefixRecord record = refdata::ReadPrefixRecord(file);
    prefix = record.prefix;
    if (record.name.find(search) == std::string::npos) continue;
    ++found;
    const int k = found - 1;
    const int row = 6 + k % kColumnRows;
    const int column = k % (2 * kColumnRows) < kColumnRows ? 1 : 41;
    if (k % kColumnRows == 0) {
      if (column == 1) {
        if (found > 1 && ui::WaitKeyOrEscape(kit) == ui::KeyOrEscape::kEscape) return;
        ui::ShowBanner(kit, false, title);
        ui::ShowStatusLine(kit, "Press ESC to abort...");
      }
      DrawColumnHead(kit, column);
    }
    con.WriteAt(row, column, PrefixEntry(record.prefix, record.name));
  }
  if (found == 0) {
    ui::ShowMessage(kit, "Sorry, nothing listed matching (" + search + ")", ui::MessageMode::kWaitKey);
  } else {
    ui::WaitAnyKey(kit);
  }
}

}  // namespace utilities
