/*
 * Puts the area code readers on the screen: one function turns an area code into the first record
 * of its block, and the other takes such a record number and narrows the block to one city. Both
 * return a record number or nothing, and pass the caller's stats on to the readers.
 */
#include "refdata/area_code_menu.h"

#include <string>
#include <vector>

#include "platform/text.h"
#include "refdata/not_available.h"
#include "refdata/progress_bar.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/status_line.h"

namespace refdata {

std::optional<std::int64_t> LookupAreaCode(ui::Kit& kit, float areaCode, LookupStats* stats) {
  ui::ShowMessage(kit, "Looking up" + platform::NumberText(areaCode) + "...", ui::MessageMode::kShow);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  std::optional<std::int64_t> found = FindAreaCode(areaCode, kAreaCodeFile, stats, ProgressBar(kit));
  if (!found) ShowNotAvailable(kit);
  return found;
}

std::optional<std::int64_t> SelectCity(ui::Kit& kit, std::int64_t firstRecord, int serviceColumn,
                                       std::string_view ownState, std::string_view ownLata,
                                       AbbreviationTable& abbreviations, LookupStats* stats) {
  const CityList list = FindCities(firstRecord, serviceColumn, ownState, ownLata, kAreaCodeFile, stats);
  // Expanded before the empty check, so ABBREV.DAT may be read even when no menu follows.
  const std::string state_name = ExpandAbbreviation(abbreviations, list.state);
  if (list.cities.empty()) {
    ShowNotAvailable(kit);
    return std::nullopt;
  }
  if (list.cities.size() == 1) return list.cities[0].record;
  std::vector<std::string> names;
  for (const City& c : list.cities) names.push_back(c.name);
  const int choice = ui::RunMenu(kit, "Select the " + state_name + " city in area " + list.code, names,
                                 static_cast<int>(names.size()));
  // The menu's answer is an index from 0 into names, which runs parallel to list.cities. An answer
  // outside it returns nothing, as an empty list does, but without the notice.
  if (choice < 0 || choice >= static_cast<int>(list.cities.size())) return std::nullopt;
  return list.cities[static_cast<std::size_t>(choice)].record;
}

}  // namespace refdata
