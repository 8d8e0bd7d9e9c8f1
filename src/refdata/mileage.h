#pragma once
// Distances between places for the services that price a call by distance.
#include <string_view>

namespace refdata {

// Degrees from a coordinate text of AREACODE.BIN: a whole number whose last two digits are
// hundredths ("11715" is 117.15); a fractional part is dropped; "" gives 0.
float CoordinateDegrees(std::string_view text);

// Statute miles along the great circle between two places given in degrees (latitude
// north, longitude with the same sign convention for both places), on an earth of radius
// 3961.069 miles. Holds for any two places, antipodes included.
float GreatCircleMiles(float lat1, float lon1, float lat2, float lon2);

}  // namespace refdata
