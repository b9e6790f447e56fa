// The table's distance warning: which players at a table sit closer together than a
// limit by the positions they report (the GPS text of their individual records), or
// share an IP address. Pure functions, no widgets: the table scene shows the result.
// Words: position text = "longitude,latitude" (the host's form, e.g. "113.0,28.2") or
//   "longitude:latitude:place"; anything else, an empty text or a number out of range
//   is no position and gives no warning.
// Limits: the earth as a sphere (haversine), good to a few metres at table distances.
#pragma once

#include <string>
#include <vector>

struct GpsPoint {
  double longitude = 0;
  double latitude = 0;
};

struct GpsSeat {
  std::string name;
  std::string gps;
  std::string ip;
};

struct GpsWarning {
  size_t first = 0;   // indexes into the seat list, first < second
  size_t second = 0;
  bool sameIP = false;
  bool close = false;  // both report positions closer than the limit
  int metres = 0;      // their distance, rounded, when both report positions
};

class ZelmoGpsDistance {
 public:
  // False for a text that holds no position.
  static bool parsePosition(const std::string& kText, GpsPoint& kPoint);
  static double distanceMetres(const GpsPoint& a, const GpsPoint& b);
  // Every pair closer than `fLimitMetres` (when both report a position) or with the
  // same non-empty IP text, in seat order.
  static std::vector<GpsWarning> findWarnings(const std::vector<GpsSeat>& kSeats, double fLimitMetres);
};
