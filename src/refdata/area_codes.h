#pragma once
// AREACODE.BIN: one 61-byte record per city, sorted by area code, the cities of one area
// code on consecutive records. Layout (bytes from 1): 1-3 area code, 4 LATA letter, 5-14
// one service character per long-distance column 1-10 ("-" not offered, "*" priced by
// distance, else the rate row key), 15-19 longitude, 20-24 latitude (coordinate texts),
// 25-27 time zone, 28-57 city, 58-59 state, 60-61 country. The last two whole records
// lie outside the data. Each operation opens the file and closes it before returning.
#include <array>
#include <string>

#include "refdata/abbreviations.h"
#include "refdata/lookup_stats.h"
#include "refdata/setup_values.h"
#include "ui/kit.h"

namespace refdata {

inline constexpr int kAreaRecordLength = 61;

// A city record as texts: 0 area code, 1 LATA letter, 2-11 service characters of columns
// 1-10 (untrimmed, one character each), 12 longitude, 13 latitude, 14 city, 15 time zone,
// 16 state, 17 country; all but 2-11 trimmed.
using AreaFields = std::array<std::string, 18>;

// The first record of the area code (binary search with the progress bar, under the
// message "Looking up 619..."), or 0 after the not-available message.
int LookupAreaCode(ui::Kit& kit, float areaCode, LookupStats* stats = nullptr);

// Lets the user choose a city of the area code starting at firstRecord and gives its record,
// or 0. serviceColumn 0 lists every city; 1-10 lists only the cities that service can be
// priced to, leaving out those inside the caller's own state (stateAbbreviation) and LATA
// (homeLetter, or a city LATA of "-"). One city is returned without a menu; none gives the
// not-available message and 0; ESC in the menu gives 0. The menu title names the state of
// the first city, expanded through the abbreviation table.
int SelectCity(ui::Kit& kit, int firstRecord, int serviceColumn, const SetupValues& setup,
               AbbreviationTable& abbreviations, LookupStats* stats = nullptr);

// The fields of a city record; all empty for a record number outside the data.
AreaFields ReadAreaRecord(int recordNumber, LookupStats* stats = nullptr);

}  // namespace refdata
