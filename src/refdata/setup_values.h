#pragma once
// The values the shell owns for the whole run and hands down by reference.
#include <string>

#include "refdata/phone_number.h"
#include "refdata/reference_files.h"

namespace refdata {

// The caller's setup. The numbers after the fields are the entry numbers by which the
// rest of the program speaks of them (entries 13, 16, 19 and 20 are not used).
struct SetupValues {
  AreaCode areaCode;              // 0
  std::string prefix;             // 1, 3 digits
  std::string lineNumber;         // 2, 4 digits
  std::string city;               // 3
  std::string stateName;          // 4, in capitals
  float latitude = 0;             // 5, degrees north
  float longitude = 0;            // 6, degrees west
  float timeZone = 0;             // 7, hours added to Greenwich time
  std::string modemPort;          // 8, "1", "2" or "" for no modem
  int foreground = 7;             // 9, colour 0-15
  int background = 0;             // 10, colour 0-15
  bool localExchange = false;     // 11, the number is on a local exchange of the county (stored as 1)
  Availability availability;      // 12, the files the probe found before the setup
  std::string stateAbbreviation;  // 14
  std::string userName;           // 15
  std::string countryCode;        // 17
  std::string homeLetter;         // 18, "H" for a local exchange, else the LATA letter
};


}  // namespace refdata
