#include "utilities/town_prefixes.h"

#include <cstdio>

#include "refdata/local_exchanges.h"
#include "refdata/section_file.h"
#include "ui/form.h"
#include "ui/message.h"
#include "ui/pager.h"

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
  const std::string search =
      ui::AskField(kit, "Find PREFIXES for a city or suburb name.",
                   "For the city or suburb in San Diego for which to list prefixes, please enter:",
                   "The name of city or suburb to list");
  if (search.empty()) return;

  refdata::SectionFile file(refdata::kPrefixFile);
  // Two columns of 15 a page; each column gets its heads when its first entry comes.
  ui::Pager pager(kit, "Prefixes For Local Communities Which Match (" + search + ")", 2 * kColumnRows);
  for (bool ended = false; !file.AtEnd() && !ended;) {
    if (pager.Escaped()) return;
    refdata::PrefixRecord record = refdata::ReadPrefixRecord(file);
    ended = record.EndsData();  // the end record itself is still listed when it matches
    if (record.name.find(search) == std::string::npos) continue;
    std::optional<int> place = pager.Place();
    if (!place) return;
    const int row = 6 + *place % kColumnRows;
    const int column = *place < kColumnRows ? 1 : 41;
    if (*place % kColumnRows == 0) DrawColumnHead(kit, column);
    con.WriteAt(row, column, PrefixEntry(record.prefix, record.name));
  }
  if (pager.Placed() == 0) {
    ui::ShowMessage(kit, "Sorry, nothing listed matching (" + ui::Verbatim(search) + ")", ui::MessageMode::kWaitKey);
  } else {
    pager.Finish();
  }
}

}  // namespace utilities
