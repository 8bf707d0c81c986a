#include <gtest/gtest.h>

#include <cmath>

#include "maps/EclipseMap.h"

namespace qv {
namespace {

TEST(DateLineSplit, CutsEachCrossingInBothDirections) {
  // Eastwards across 180, back westwards, then over the north pole.
  const TMapPolyline traced = {{10, 170, 1.0}, {12, 190, 2.0}, {14, 175, 3.0},
                               {88, 175, 4.0}, {88, -5, 5.0}};
  const std::vector<TMapPolyline> parts = SplitAtDateLine(traced);
  // 170 -> -170 (190 reduced): cut at 180 half-way.
  EXPECT_DOUBLE_EQ(parts[0].back().Lon, 180);
  EXPECT_DOUBLE_EQ(parts[0].back().Lat, 11);
  EXPECT_DOUBLE_EQ(parts[0].back().JDUT, 1.5);
  EXPECT_DOUBLE_EQ(parts[1].front().Lon, -180);
  EXPECT_DOUBLE_EQ(parts[1][1].Lon, -170);
  // -170 -> 175: westwards across the meridian, two thirds of the way.
  EXPECT_DOUBLE_EQ(parts[1].back().Lon, -180);
  EXPECT_NEAR(parts[1].back().Lat, 12 + 2 * 2.0 / 3, 1e-12);
  EXPECT_DOUBLE_EQ(parts[2].front().Lon, 180);
  // Over the pole: 175 -> -5 goes up to the pole on one meridian and down the other.
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[2].back().Lat, 90.0);
  EXPECT_EQ(parts[2].back().Lon, 175.0);
  EXPECT_EQ(parts[3].front().Lat, 90.0);
  EXPECT_EQ(parts[3].front().Lon, -5.0);
  EXPECT_EQ(parts[3].back().Lon, -5.0);
  for (const TMapPolyline& p : parts)
    for (std::size_t i = 1; i < p.size(); ++i) EXPECT_LE(std::fabs(p[i].Lon - p[i - 1].Lon), 180.0);
}

TEST(DateLineSplit, LeavesOtherCurvesWholeAndDropsLonePoints) {
  const TMapPolyline straight = {{0, -10, 0}, {1, 0, 0}, {2, 10, 0}};
  ASSERT_EQ(SplitAtDateLine(straight).size(), 1u);
  EXPECT_EQ(SplitAtDateLine(straight)[0].size(), 3u);
  EXPECT_TRUE(SplitAtDateLine({{0, 5, 0}}).empty());
  EXPECT_DOUBLE_EQ(ReduceLongitude(-180), 180);
  EXPECT_DOUBLE_EQ(ReduceLongitude(540.5), 180.5 - 360);
}

TEST(DateLineSplit, TimeTicksAtWholeSteps) {
  TMapCurve c;
  // 2451545.0 is 12:00 UT; the curve runs 11:50 to 12:40.
  c.Parts.push_back({{0, 0, 2451545.0 - 10 / 1440.0}, {10, 50, 2451545.0 + 40 / 1440.0}});
  const std::vector<TMapPoint> ticks = TimeTicks(c, 30);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_NEAR(ticks[0].JDUT, 2451545.0, 1e-9);
  EXPECT_NEAR(ticks[0].Lon, 10, 1e-6);
  EXPECT_NEAR(ticks[1].Lat, 8, 1e-6);
}

}  // namespace
}  // namespace qv
