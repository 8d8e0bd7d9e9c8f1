#pragma once
// How the readers of refdata/ and rates/ are built; new readers follow the same pattern.
//
// Pure form. Each lookup has one, named Find... or Read... (FindAreaCode, FindCities,
// FindRates, ReadAreaRecord): the key and the file in, the result out, nothing drawn and
// nothing waited for, so that a benchmark, a checker or a command-line query can call it.
// Its header includes nothing of ui/. It adds the records or lines it read to an optional
// LookupStats, and a pure form that scans tells an optional Progress how far it has gone.
//
// Not found is said one way: an empty std::optional, or a result struct whose optional
// members are empty (a list that finds nothing is an empty list). Never a found flag, a
// record number 0 or rates of -1.
//
// Interactive form. Where the behaviour shows a message, a progress bar or a menu, the
// operation under its own name (LookupAreaCode, SelectCity, LookupRates, LoadPeriodText)
// lives in a header of its own in dialogs/ that may draw (area_code_menu.h,
// local_exchange_lookup.h, tariff_lookup.h). It calls the pure form, with ProgressBar
// (progress_bar.h) as its Progress, and draws around it; it never reads the file itself.
// It says not found the same way, after whatever message the behaviour shows.
#include <cstdint>
#include <functional>

#include "refdata/lookup_stats.h"

namespace refdata {

// How far a scan has gone, in the terms of the progress bar on row 25: where the bar now
// stands (0 to 1), or how much it grows. Empty by default, and then nobody is told.
struct Progress {
  std::function<void(float fraction)> set;
  std::function<void(float amount)> grow;
  void Set(float fraction) const {
    if (set) set(fraction);
  }
  void Grow(float amount) const {
    if (grow) grow(amount);
  }
};

inline void AddRecordsRead(LookupStats* stats, std::int64_t records) {
  if (stats) stats->recordsRead += records;
}
inline void AddLinesRead(LookupStats* stats, std::int64_t lines) {
  if (stats) stats->linesRead += lines;
}

}  // namespace refdata
