#pragma once
// The billing periods of every residential, business or international service: the date
// each service's rates took effect and the lengths of its first and additional billing
// periods, 15 services a page.
#include <cstdint>
#include <string>
#include <vector>

#include "rates/rate_schedule.h"
#include "refdata/reference_files.h"
#include "ui/kit.h"

namespace utilities {

// One service as the listing shows it.
struct BillingRow {
  std::string name;
  std::string effectiveDate;  // as FormatLongDate writes it
  float firstSeconds = 0;
  float additionalSeconds = 0;
};

// A rate file read service by service.
class BillingPeriodFile {
 public:
  explicit BillingPeriodFile(const std::string& fileName);
  // The number of services that record 1 gives, never more than the records after it.
  std::int64_t Count() const { return index_.Count(); }
  // Service i (1 to Count()); a header record that is not there gives empty values.
  BillingRow Row(std::int64_t i);

 private:
  rates::RateIndex index_;
};

// The kinds of service offered, built from the files found at start-up at the first call in a
// run and kept.
struct BillingKinds {
  bool built = false;
  std::vector<std::string> items;  // "RESIDENTIAL", "BUSINESS", "INTERNATIONAL"
  std::vector<std::string> files;  // their rate files
};

// A period length as its column shows it: FormatDuration right-aligned in 7 characters,
// a longer text cut to its first 7.
std::string PeriodColumn(float seconds);

// The menu of kinds, then the chosen kind's services page by page; ESC at any moment
// ends the listing.
void ListBillingPeriods(ui::Kit& kit, refdata::Availability available, BillingKinds& kinds);

}  // namespace utilities
