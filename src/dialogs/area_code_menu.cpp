#include "dialogs/area_code_menu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text.h"
#include "dialogs/not_available.h"
#include "dialogs/progress_bar.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/status_line.h"

namespace dialogs {

std::optional<std::int64_t> LookupAreaCode(ui::Kit& kit, float areaCode, refdata::LookupStats* stats) {
  ui::ShowMessage(kit, "Looking up" + platform::NumberText(areaCode) + "...", ui::MessageMode::kShow);
  // The message and the empty bar go up before the search, which then moves the bar through the
  // ProgressBar callback.
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  std::optional<std::int64_t> found = refdata::FindAreaCode(areaCode, refdata::kAreaCodeFile, stats, ProgressBar(kit));
  if (!found) ShowNotAvailable(kit);
  return found;
}

std::optional<std::int64_t> LookupMexicanCity(ui::Kit& kit, float cityCode) {
  const std::string code = platform::TrimBlanks(platform::NumberText(cityCode));
  ui::ShowMessage(kit, "Looking up" + platform::NumberText(cityCode) + "...", ui::MessageMode::kShow);
  return refdata::FindMexicanCity(code);
}

namespace {

// The title names the state or country of the places listed, and Mexico by its country
// code; places of several states are named by none. A long state name gives up "Select the"
// and then its own end, so that the code always shows.
std::string CityMenuTitle(const std::string& stateName, const std::string& code) {
  const std::string where = platform::NumericValue(code) == refdata::kMexicoKey
                                ? " city in country code " + platform::TrimBlanks(code)
                                : " city in area " + code;
  if (stateName.empty()) return "Select the" + where;
  const std::string full = "Select the " + stateName + where;
  if (full.size() <= ui::kMenuTitleWidth) return full;
  const std::size_t room = ui::kMenuTitleWidth - std::min(where.size(), ui::kMenuTitleWidth);
  return platform::TrimBlanks(stateName.substr(0, room)) + where;
}

}  // namespace

std::optional<std::int64_t> SelectCity(ui::Kit& kit, std::int64_t firstRecord, int serviceColumn,
                                       std::string_view ownState, std::string_view ownLata,
                                       refdata::AbbreviationTable& abbreviations, refdata::LookupStats* stats) {
  const refdata::CityList list =
      refdata::FindCities(firstRecord, serviceColumn, ownState, ownLata, refdata::kAreaCodeFile, stats);
  const std::string stateName = list.state.empty() ? "" : refdata::ExpandAbbreviation(abbreviations, list.state);
  if (list.cities.empty()) {
    // Every place of the area code lies in the caller's own LATA: the user is told why
    // nothing can be chosen, and that is the same answer as for one city of it.
    if (!list.ownLata.empty()) {
      ShowIntraLata(kit, list.ownLata);
    } else {
      ShowNotAvailable(kit);
    }
    return std::nullopt;
  }
  if (list.cities.size() == 1) return list.cities[0].record;
  std::vector<std::string> names;
  for (const refdata::City& c : list.cities) names.push_back(c.name);
  const int choice = ui::RunMenu(kit, CityMenuTitle(stateName, list.code), names, static_cast<int>(names.size()));
  if (choice < 0 || choice >= static_cast<int>(list.cities.size())) return std::nullopt;
  return list.cities[static_cast<std::size_t>(choice)].record;
}

}  // namespace dialogs
