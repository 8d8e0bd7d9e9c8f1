#pragma once
// Where the setup places a caller on a local exchange of San Diego County, whatever the
// exchange and the area code: San Diego.
namespace refdata {

struct FixedLocation {
  const char* stateName;
  const char* stateAbbreviation;
  const char* countryCode;
  const char* homeLetter;
  float latitude;   // degrees north
  float longitude;  // degrees west
  float timeZone;   // hours added to Greenwich time
  const char* zoneName;  // in the time-zone database
};

inline constexpr FixedLocation kSanDiego = {"CALIFORNIA", "CA", "US", "H", 32.717f, 117.15f, -8, "America/Los_Angeles"};

}  // namespace refdata
