#include "refdata/mileage.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"

namespace refdata {
namespace {

constexpr float kRadiansPerDegree = 0.01745328f;  // a little under pi / 180, as the tariffs use
constexpr float kEarthRadiusMiles = 3961.069f;

}  // namespace

float CoordinateDegrees(std::string_view text) {
  float v = platform::NumericValue(text);
  float d = std::floor(v / 100);
  float m = std::floor(v) - d * 100;
  return d + m / 100;
}

float GreatCircleMiles(float lat1, float lon1, float lat2, float lon2) {
  const float a = lat1 * kRadiansPerDegree, b = lat2 * kRadiansPerDegree;
  const float c = lon1 * kRadiansPerDegree, e = lon2 * kRadiansPerDegree;
  const float x = std::sin(a) * std::sin(b) + std::cos(a) * std::cos(b) * std::cos(std::fabs(c - e));
  // The arc cosine of x as the angle whose tangent is sqrt(1 - x^2) / x. Taken with atan2 it
  // stays right for x of 0 or less (places a quarter of the earth apart or more), and the
  // clamp keeps rounding above 1 (two identical places) from giving no number at all.
  const double xd = std::clamp(static_cast<double>(x), -1.0, 1.0);
  const double angle = std::atan2(std::sqrt(1 - xd * xd), xd);
  return static_cast<float>(angle * kEarthRadiusMiles);
}

}  // namespace refdata
