/*
 * Turns the seats' reported position texts and IP texts into a list of suspicious pairs.
 * findWarnings walks the pairs, parses both position texts, measures the great-circle distance and
 * keeps a pair that is close or shares an IP. No state is held between calls, so they can come in
 * any order.
 */
#include "Game/Table/ZelmoGpsDistance.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr double kEarthRadiusMetres = 6371000.0;
constexpr double kPi = 3.14159265358979323846;

double radians(double degrees) { return degrees * kPi / 180.0; }

// A whole decimal number; false for an empty text, trailing junk or not finite.
bool parseNumber(const std::string& kText, double& value) {
  if (kText.empty()) return false;
  char* end = nullptr;
  value = std::strtod(kText.c_str(), &end);
  // strtod also reads "inf" and "nan", which isfinite turns away; "28.2x" fails because the end
  // pointer stops at the x.
  return end && *end == '\0' && std::isfinite(value);
}
}  // namespace

bool ZelmoGpsDistance::parsePosition(const std::string& kText, GpsPoint& kPoint) {
  std::string lon;
  std::string lat;
  const size_t comma = kText.find(',');
  if (comma != std::string::npos && kText.find(',', comma + 1) == std::string::npos) {
    lon = kText.substr(0, comma);
    lat = kText.substr(comma + 1);
  } else {
    const size_t first = kText.find(':');
    const size_t second = first == std::string::npos ? first : kText.find(':', first + 1);
    if (second == std::string::npos) return false;
    lon = kText.substr(0, first);
    // For "113.0:28.2:x" the colons are at 5 and 10, so four characters from index 6 give "28.2".
    lat = kText.substr(first + 1, second - first - 1);
  }
  // Parsing goes into a local, so kPoint keeps its old value on failure.
  GpsPoint point;
  if (!parseNumber(lon, point.longitude) || !parseNumber(lat, point.latitude)) return false;
  if (std::fabs(point.longitude) > 180 || std::fabs(point.latitude) > 90) return false;
  kPoint = point;
  return true;
}

double ZelmoGpsDistance::distanceMetres(const GpsPoint& a, const GpsPoint& b) {
  const double dLat = radians(b.latitude - a.latitude);
  const double dLon = radians(b.longitude - a.longitude);
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(radians(a.latitude)) * std::cos(radians(b.latitude)) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // Rounding can push h just above 1, where asin would give NaN. A latitude difference of 0.001
  // degrees gives about 111 metres.
  return 2 * kEarthRadiusMetres * std::asin(std::sqrt(std::fmin(1.0, h)));
}

std::vector<GpsWarning> ZelmoGpsDistance::findWarnings(const std::vector<GpsSeat>& kSeats, double fLimitMetres) {
  std::vector<GpsWarning> warnings;
  for (size_t i = 0; i < kSeats.size(); ++i) {
    for (size_t j = i + 1; j < kSeats.size(); ++j) {
      GpsWarning warning;
      warning.first = i;
      warning.second = j;
      warning.sameIP = !kSeats[i].ip.empty() && kSeats[i].ip == kSeats[j].ip;
      GpsPoint a;
      GpsPoint b;
      if (parsePosition(kSeats[i].gps, a) && parsePosition(kSeats[j].gps, b)) {
        const double metres = distanceMetres(a, b);
        // The unrounded distance is compared: 99.6 against a limit of 100 is close, though metres
        // then reads 100.
        warning.close = metres < fLimitMetres;
        warning.metres = static_cast<int>(std::lround(metres));
      }
      if (warning.sameIP || warning.close) warnings.push_back(warning);
    }
  }
  return warnings;
}
