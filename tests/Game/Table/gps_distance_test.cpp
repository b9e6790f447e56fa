// The distance warning's arithmetic: position texts read or refused, distances against
// known values, and the pairs a table warns about.
#include <gtest/gtest.h>

#include "Game/Table/ZelmoGpsDistance.h"

namespace {

TEST(GpsPosition, ReadsBothFormsAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    bool ok;
    double longitude;
    double latitude;
  };
  const Case cases[] = {
      {"113.0,28.2", true, 113.0, 28.2},      {"-0.1276:51.5072:London", true, -0.1276, 51.5072},
      {"113.0:28.2:", true, 113.0, 28.2},     {"", false, 0, 0},
      {"113.0", false, 0, 0},                 {"113.0,", false, 0, 0},
      {"abc,28.2", false, 0, 0},              {"113.0,28.2,5", false, 0, 0},
      {"113.0:28.2", false, 0, 0},            {"181,0", false, 0, 0},
      {"0,91", false, 0, 0},                  {"nan,0", false, 0, 0},
      {"1e999,0", false, 0, 0},               {"113.0 ,28.2", false, 0, 0},
  };
  for (const Case& c : cases) {
    GpsPoint point;
    EXPECT_EQ(ZelmoGpsDistance::parsePosition(c.text, point), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_DOUBLE_EQ(point.longitude, c.longitude) << c.text;
    EXPECT_DOUBLE_EQ(point.latitude, c.latitude) << c.text;
  }
}

TEST(GpsDistance, MatchesKnownDistances) {
  // One degree of latitude is about 111.2 km on the sphere; a thousandth of one 111 m.
  EXPECT_NEAR(ZelmoGpsDistance::distanceMetres({113.0, 28.0}, {113.0, 29.0}), 111195, 5);
  EXPECT_NEAR(ZelmoGpsDistance::distanceMetres({113.0, 28.2}, {113.0, 28.2005}), 55.6, 0.5);
  // Along a parallel the distance shrinks with the cosine of the latitude.
  EXPECT_NEAR(ZelmoGpsDistance::distanceMetres({0.0, 60.0}, {1.0, 60.0}), 55597, 30);
  EXPECT_DOUBLE_EQ(ZelmoGpsDistance::distanceMetres({10, 10}, {10, 10}), 0.0);
}

TEST(GpsWarnings, CloseOrSharedAddressPairsInSeatOrder) {
  const std::vector<GpsSeat> seats = {
      {"a", "113.0,28.2", "10.0.0.1"},
      {"b", "113.0,28.20045", "10.0.0.2"},  // 50 m north of a
      {"c", "113.0,28.2045", "10.0.0.1"},   // 500 m north of a, a's address
      {"d", "not a place", ""},
  };
  std::vector<GpsWarning> warnings = ZelmoGpsDistance::findWarnings(seats, 100);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].first, 0u);
  EXPECT_EQ(warnings[0].second, 1u);
  EXPECT_TRUE(warnings[0].close);
  EXPECT_FALSE(warnings[0].sameIP);
  EXPECT_EQ(warnings[0].metres, 50);
  EXPECT_EQ(warnings[1].first, 0u);
  EXPECT_EQ(warnings[1].second, 2u);
  EXPECT_FALSE(warnings[1].close);
  EXPECT_TRUE(warnings[1].sameIP);
  // With a 1 km limit the 500 m pairs are close too; empty addresses never match.
  EXPECT_EQ(ZelmoGpsDistance::findWarnings(seats, 1000).size(), 3u);
  EXPECT_TRUE(ZelmoGpsDistance::findWarnings({{"x", "", ""}, {"y", "", ""}}, 100).empty());
}

}  // namespace
