// The world map's projection with a place that is no place: no point, and no table row
// picked by a latitude that is not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "observer/RobinsonMap.h"

namespace qv {
namespace {

TEST(RobinsonMap, NoNumberGivesNoPoint) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const auto& [lon, lat] : {std::pair{10.0, nan}, std::pair{nan, 50.0}, std::pair{nan, nan}}) {
    const TRobinsonPoint p = RobinsonPosition(lon, lat);
    EXPECT_TRUE(std::isnan(p.x) && std::isnan(p.y));
  }
  // Ordinary places as before: the pole row of the table and the equator.
  EXPECT_DOUBLE_EQ(RobinsonPosition(180, 90).y, 1.0);
  EXPECT_DOUBLE_EQ(RobinsonPosition(180, 0).x, 1.0);
}

}  // namespace
}  // namespace qv
