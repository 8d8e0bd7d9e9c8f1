#pragma once
// The names and descriptions of a tariff's time-of-day rate periods, from HOUR.DAT.
//
// HOUR.DAT is read line by line up to the line "** END". A heading line ("** " and up to
// three names) gives the period names of the schedule lines after it; a schedule line
// begins with its key and a comma, then up to three descriptions.
//
// The pure reader; LoadPeriodText in tariff_lookup.h fills a front end's list with it.
#include <array>
#include <map>
#include <optional>
#include <string>

#include "rates/tariff.h"
#include "refdata/lookup.h"
#include "refdata/reference_files.h"

namespace rates {

inline constexpr const char* kPeriodFile = refdata::FileName(refdata::ReferenceFile::kPeriods);

using PeriodTexts = std::array<std::string, 3>;  // one text for each of periods 1-3

struct PeriodLines {
  // The names of the last heading line read: the one before the schedule line, or the
  // last one before the end when the key is not there; nothing when no heading was read.
  std::optional<PeriodTexts> names;
  // The descriptions on the schedule line of the key; nothing when the key is not there.
  std::optional<PeriodTexts> descriptions;
};

// Reads HOUR.DAT up to the schedule line of `periodKey` (compared exactly, and only where
// the key is followed by a comma) or the end. A line with fewer than three fields gives
// empty texts for the missing ones. Grows `progress` by 0.002 for every heading and every
// other line passed over. A missing file throws the run-time failure for a file not
// found.
PeriodLines FindPeriodText(const std::string& periodKey, const std::string& file = kPeriodFile,
                           refdata::LookupStats* stats = nullptr, const refdata::Progress& progress = {});

// Every schedule line of HOUR.DAT, read in one pass, by its key (the text before its first
// comma): what FindPeriodText gives for each key the file holds. The first line of a key
// counts; a key that is not there is not in the map.
std::map<std::string, PeriodLines> ReadPeriodTexts(const std::string& file = kPeriodFile);

// Puts what was read into the periods' names and descriptions, leaving their rates alone:
// the names when a heading was read, the descriptions when the key was found. True when
// the key was found.
bool PutPeriodLines(const PeriodLines& lines, RatePeriods& periods);

}  // namespace rates
