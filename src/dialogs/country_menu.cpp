/*
 * Turns a typed country code or name into a record number of the country file, and a country's
 * first record into that of a chosen city. Messages and the progress bar go up before the search
 * starts. Where there are several candidates, both menus run through one helper that maps the
 * chosen position back to a record.
 */
#include "dialogs/country_menu.h"

#include <algorithm>
#include <vector>

#include "platform/text.h"
#include "dialogs/not_available.h"
#include "dialogs/progress_bar.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/status_line.h"

namespace dialogs {
namespace {

// The record of the chosen menu entry; nothing when the user left the menu.
template <class RecordOf>
std::optional<std::int64_t> Choose(ui::Kit& kit, const std::string& title, const std::vector<std::string>& items,
                                   RecordOf recordOf) {
  const int choice = ui::RunMenu(kit, title, items, static_cast<int>(items.size()));
  // Leaving the menu must be caught here, while the choice is still signed: cast to an index, a
  // negative value would become a huge one.
  if (choice < 0 || choice >= static_cast<int>(items.size())) return std::nullopt;
  return recordOf(static_cast<std::size_t>(choice));
}

}  // namespace

std::optional<std::int64_t> LookupCountryCode(ui::Kit& kit, float code) {
  ui::ShowMessage(kit, "Looking up country code" + platform::NumberText(code) + "...", ui::MessageMode::kShow);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  std::optional<std::int64_t> found = refdata::FindCountryCode(code, refdata::kCountryFile, nullptr, ProgressBar(kit));
  if (!found) ShowNotAvailable(kit);
  return found;
}

std::optional<std::int64_t> SelectCountryByName(ui::Kit& kit, const std::string& name) {
  ui::ShowMessage(kit, "Looking up country names...", ui::MessageMode::kShow);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  const std::vector<refdata::CountryMatch> matches =
      refdata::FindCountriesByName(name, refdata::kCountryFile, nullptr, ProgressBar(kit));
  if (matches.empty()) return std::nullopt;
  if (matches.size() == 1) return matches[0].record;
  std::vector<std::string> items;
  for (const refdata::CountryMatch& m : matches) items.push_back(m.item);
  return Choose(kit, "INTERNATIONAL COUNTRY MENU", items, [&](std::size_t i) { return matches[i].record; });
}

std::optional<std::int64_t> SelectCountryCity(ui::Kit& kit, std::int64_t firstRecord) {
  const refdata::CountryCities country = refdata::FindCountryCities(firstRecord);
  if (country.cities.empty()) return std::nullopt;
  if (country.cities.size() == 1) return firstRecord;
  // A long country name is shortened, so that the header keeps the closing parenthesis.
  const std::string head = "Cities in country code" + country.codeField + " (";
  std::string name = country.name;
  // The 1 is the closing parenthesis: a head of 28 characters leaves the name the title width less
  // 29. The inner min keeps the unsigned subtraction from wrapping when the head alone fills the
  // title; the name is then empty.
  if (head.size() + name.size() + 1 > ui::kMenuTitleWidth)
    name = platform::TrimBlanks(name.substr(0, ui::kMenuTitleWidth - std::min(ui::kMenuTitleWidth, head.size() + 1)));
  // A country's cities lie in consecutive records in menu order, so the third item is firstRecord
  // + 2.
  return Choose(kit, head + name + ")", country.cities,
                [&](std::size_t i) { return firstRecord + static_cast<std::int64_t>(i); });
}

}  // namespace dialogs
