/*
 * Checks the conversion of coordinate texts to degrees and the distance between two points in
 * miles. The distances are held against known angles on the sphere and against a second formula,
 * which serves only for points less than a quarter of the earth apart.
 */
#include "refdata/mileage.h"
#include "refdata/san_diego.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using refdata::CoordinateDegrees;
using refdata::GreatCircleMiles;

TEST(CoordinateDegrees, HundredthsOfADegree) {
  struct Case { const char* text; float degrees; };
  // The text is a whole number of hundredths: 11715 gives 117.15. What follows a decimal point is
  // dropped, so 3272.9 gives 32.72 and not 32.729.
  const Case cases[] = {{"11715", 117.15f}, {" 3272", 32.72f}, {"", 0}, {"7401", 74.01f},
                        {"3272.9", 32.72f}, {"100", 1}, {"5", 0.05f}, {"-11715", -117.15f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(CoordinateDegrees(c.text), c.degrees) << c.text;
}

// The arc-tangent form of the angle, where it holds (x above 0).
float ArcTangentMiles(float lat1, float lon1, float lat2, float lon2) {
  // Radians per degree.
  const float k = 0.01745328f;
  float a = lat1 * k, b = lat2 * k, c = lon1 * k, e = lon2 * k;
  // The cosine of the angle between the two points, by the spherical law of cosines.
  float x = std::sin(a) * std::sin(b) + std::cos(a) * std::cos(b) * std::cos(std::fabs(c - e));
  // Taking the square in double keeps digits that float would lose in 1 - x * x when the points
  // are close and x is almost 1.
  return static_cast<float>(std::atan(std::sqrt(1 - static_cast<double>(x) * x) / x) * 3961.069f);
}

TEST(GreatCircleMiles, DistancesOnTheSphere) {
  // Exactly 0 is asked for: rounding can put the cosine of equal points a little above 1, where an
  // arc cosine has no value.
  EXPECT_EQ(GreatCircleMiles(refdata::kSanDiego.latitude, refdata::kSanDiego.longitude, refdata::kSanDiego.latitude, refdata::kSanDiego.longitude), 0);
  EXPECT_EQ(GreatCircleMiles(40.71f, 74.01f, 40.71f, 74.01f), 0);
  EXPECT_NEAR(GreatCircleMiles(refdata::kSanDiego.latitude, refdata::kSanDiego.longitude, 40.71f, 74.01f), 2428, 1);
  EXPECT_FLOAT_EQ(GreatCircleMiles(40.71f, 74.01f, refdata::kSanDiego.latitude, refdata::kSanDiego.longitude),
                  GreatCircleMiles(refdata::kSanDiego.latitude, refdata::kSanDiego.longitude, 40.71f, 74.01f));

  // A quarter of the earth apart and more, where the arc-tangent form divides by zero or
  // turns negative: the angle is still right (3961.069 x 0.01745328 miles per degree).
  const float perDegree = 3961.069f * 0.01745328f;
  // About 69.13 miles per degree, so 90 degrees are some 6222 miles.
  EXPECT_NEAR(GreatCircleMiles(0, 0, 0, 90), 90 * perDegree, 1);
  EXPECT_NEAR(GreatCircleMiles(0, 0, 0, 120), 120 * perDegree, 1);
  // Longitudes 10 and -170 are opposite points of the equator, where the cosine is -1.
  EXPECT_NEAR(GreatCircleMiles(0, 10, 0, -170), 180 * perDegree, 1);
  EXPECT_NEAR(GreatCircleMiles(90, 0, -90, 0), 180 * perDegree, 1);

  // Mixed sign conventions describe other places: 234.3 degrees apart in longitude.
  EXPECT_GT(std::fabs(GreatCircleMiles(refdata::kSanDiego.latitude, refdata::kSanDiego.longitude, refdata::kSanDiego.latitude, -refdata::kSanDiego.longitude) -
                      GreatCircleMiles(refdata::kSanDiego.latitude, refdata::kSanDiego.longitude, refdata::kSanDiego.latitude, refdata::kSanDiego.longitude)), 5000);
}

TEST(GreatCircleMiles, SameAsTheArcTangentFormWhereItHolds) {
  struct Case { float lat1, lon1, lat2, lon2; };
  // Each pair is less than 90 degrees apart, which keeps x above 0. The last, at 89 degrees, comes
  // closest to the limit.
  const Case cases[] = {{refdata::kSanDiego.latitude, refdata::kSanDiego.longitude, 40.71f, 74.01f}, {32.72f, 117.15f, 32.75f, 117.1f},
                        {61.22f, 149.9f, 21.31f, 157.86f}, {25.77f, 80.19f, 47.61f, 122.33f},
                        {0, 0, 0, 89}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(GreatCircleMiles(c.lat1, c.lon1, c.lat2, c.lon2),
                    ArcTangentMiles(c.lat1, c.lon1, c.lat2, c.lon2)) << c.lat2 << "," << c.lon2;
}

}  // namespace
