#include <gtest/gtest.h>

#include "tables/BodySelection.h"

namespace qv {
namespace {

TEST(BodySelectionTest, ListOrderFollowsTheDialog) {
  using List = std::vector<std::uint8_t>;
  EXPECT_EQ(BodySelectionList(TableTypeAllowedBodies(ttRCS)),
            (List{bcSun, bcMercury, bcVenus, bcMoon, bcMars, bcJupiter, bcSaturn, bcUranus,
                  bcNeptune, bcPluto}));
  EXPECT_EQ(BodySelectionList(TableTypeAllowedBodies(ttPeriapsisAndApoapsis)),
            (List{bcMercury, bcVenus, bcEarth, bcMoon, bcMars, bcJupiter, bcSaturn, bcUranus,
                  bcNeptune}));
  EXPECT_EQ(BodySelectionList(TBodySet{}), List{});
}

TEST(BodySelectionTest, MainWindowServesTheTypesWithABodyChoice) {
  for (int type = 0; type < kTableTypeCount; ++type) {
    // Not the twilight table: it is the Sun's and the Moon's alone.
    const bool expected = (type >= 1 && type <= 3) || (type >= 9 && type <= 11);
    EXPECT_EQ(MainWindowBodySelectionAllowed(static_cast<TTableType>(type)), expected) << type;
  }
}

}  // namespace
}  // namespace qv
