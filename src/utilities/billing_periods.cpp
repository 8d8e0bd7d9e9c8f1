/*
 * Lets the user pick a kind of service from a menu, then lists that kind's services from its rate
 * file a page at a time. The kinds are built once into the caller's BillingKinds and reused by
 * later calls. For each service the listing has BillingPeriodFile read one row, asks the pager for
 * a place and writes the row there.
 */
#include "utilities/billing_periods.h"

#include "platform/text.h"
#include "rates/dates.h"
#include "rates/rate_schedule.h"
#include "refdata/fields.h"
#include "ui/menu.h"
#include "ui/pager.h"

namespace utilities {
namespace {

constexpr int kPageRows = 15;

void DrawColumnHeads(ui::Kit& kit) {
  auto& con = kit.console;
  con.WriteAt(4, 3, "Service");
  con.WriteAt(4, 40, "Effective Date");
  con.WriteAt(4, 60, "1st Per.");
  con.WriteAt(4, 70, "2nd Per.");
  con.WriteAt(5, 3, std::string(30, '-'));
  con.WriteAt(5, 40, "--------------");
  con.WriteAt(5, 60, "--------");
  con.WriteAt(5, 70, "--------");
}

// Both lists grow together, so one menu choice indexes both; a kind whose file is missing is in
// neither, and with only the business file choice 0 is BUSINESS.
void BuildKinds(refdata::Availability available, BillingKinds& kinds) {
  struct Kind {
    const char* item;
    refdata::ReferenceFile file;
  };
  static const Kind table[] = {
      {"RESIDENTIAL", refdata::ReferenceFile::kResidentialRates},
      {"BUSINESS", refdata::ReferenceFile::kBusinessRates},
      {"INTERNATIONAL", refdata::ReferenceFile::kInternationalRates},
  };
  for (const Kind& k : table) {
    if (!available.Has(k.file)) continue;
    kinds.items.emplace_back(k.item);
    kinds.files.emplace_back(refdata::FileName(k.file));
  }
  kinds.built = true;
}

}  // namespace

BillingPeriodFile::BillingPeriodFile(const std::string& fileName) : index_(fileName) {}

BillingRow BillingPeriodFile::Row(std::int64_t i) {
  BillingRow row;
  // Record 1 holds the count, so service 1 is record 2.
  const rates::RateIndex::Entry entry = index_.EntryAt(i + 1);
  row.name = entry.name;
  // In a header such as 890701, 1, 60, 60,LDR field 0 is the date and fields 2 and 3 are the two
  // lengths in seconds.
  const std::vector<std::string> fields = index_.HeaderOf(entry).value_or(rates::RateIndex::Header{}).fields;
  row.effectiveDate = rates::FormatLongDate(refdata::FieldAt(fields, 0));
  row.firstSeconds = platform::NumericValue(refdata::FieldAt(fields, 2));
  row.additionalSeconds = platform::NumericValue(refdata::FieldAt(fields, 3));
  return row;
}

std::string PeriodColumn(float seconds) {
  std::string text = rates::FormatDuration(seconds);
  // Returning here also keeps the unsigned subtraction below from wrapping round; a text of 5
  // characters gets 2 blanks.
  if (text.size() >= 7) return text.substr(0, 7);
  return std::string(7 - text.size(), ' ') + text;
}

void ListBillingPeriods(ui::Kit& kit, refdata::Availability available, BillingKinds& kinds) {
  auto& con = kit.console;
  if (!kinds.built) BuildKinds(available, kinds);
  int choice = ui::RunMenu(kit, "Billing period info for various services", kinds.items,
                           static_cast<int>(kinds.items.size()));
  if (choice < 0) return;
  const auto k = static_cast<std::size_t>(choice);
  BillingPeriodFile file(kinds.files[k]);
  ui::Pager pager(kit, "Listing of " + kinds.items[k] + " services and billing periods", kPageRows,
                  [&kit] { DrawColumnHeads(kit); });
  for (std::int64_t i = 1; i <= file.Count(); ++i) {
    if (pager.Escaped()) return;
    BillingRow row = file.Row(i);
    std::optional<int> place = pager.Place();
    if (!place) return;
    // Places 0 to 14 fall on rows 6 to 20, under the heads on rows 4 and 5.
    const int r = 6 + *place;
    con.WriteAt(r, 3, row.name);
    con.WriteAt(r, 40, row.effectiveDate);
    con.WriteAt(r, 60, PeriodColumn(row.firstSeconds));
    con.WriteAt(r, 70, PeriodColumn(row.additionalSeconds));
  }
  pager.Finish();
}

}  // namespace utilities
