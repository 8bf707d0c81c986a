#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalogue/EventSearch.h"

namespace qv {
namespace {

constexpr Extended kTenthSecond = 0.1L / 86400.0L;

TEST(FindRoot, ConvergesOnSmoothAndSteepFunctions) {
  struct Case { TimeFunction f; Extended a, b, root; };
  const std::vector<Case> cases = {
      {[](Extended t) { return t - 2451545.25L; }, 2451545.0L, 2451546.0L, 2451545.25L},
      {[](Extended t) { return std::sin(t - 2451545.0L) ; }, 2451544.5L, 2451546.0L, 2451545.0L},
      {[](Extended t) { return std::pow(t - 2451545.7L, 3); }, 2451545.0L, 2451546.0L, 2451545.7L},
  };
  for (const auto& c : cases) {
    auto r = FindRoot(c.f, c.a, c.b, kTenthSecond);
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(static_cast<double>(*r - c.root), 0.0, 1e-6);
  }
}

TEST(FindRoot, NoSignChangeGivesNothing) {
  EXPECT_FALSE(FindRoot([](Extended t) { return t * t + 1; }, -1, 1, kTenthSecond));
}

TEST(ScanRoots, FindsEveryCrossingAndSkipsAngleWraps) {
  // A longitude difference reduced to (-180, 180] that advances 12.19 deg a day: the
  // zero crossings are real, the jumps from +180 to -180 are not.
  const Extended rate = 12.19L;
  TimeFunction diff = [&](Extended t) {
    Extended a = std::fmod(rate * t, 360.0L);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
  };
  std::vector<Extended> roots;
  ScanRoots(diff, 0.5L, 100.5L, 1.0L, kTenthSecond, 90.0L,
            [&](Extended t, bool rising) { EXPECT_TRUE(rising); roots.push_back(t); });
  ASSERT_EQ(roots.size(), 3u);  // 360/12.19 = 29.53 days apart
  for (size_t i = 0; i < roots.size(); ++i)
    EXPECT_NEAR(static_cast<double>(roots[i]), (i + 1) * 360.0 / 12.19, 1e-6);
}

TEST(ScanExtrema, LocatesFlatExtremaSharply) {
  // A distance-like curve: 384400 + 21000 cos(2 pi (t - 3) / 27.55)
  TimeFunction r = [](Extended t) {
    return 384400.0L + 21000.0L * std::cos(2 * kPi * (t - 3.0L) / 27.55L);
  };
  std::vector<std::pair<Extended, bool>> found;
  ScanExtrema(r, 0.0L, 60.0L, 1.0L, kTenthSecond, 1e-3L,
              [&](Extended t, bool isMax) { found.emplace_back(t, isMax); });
  ASSERT_EQ(found.size(), 5u);  // maxima at 3, 30.55, 58.1; minima at 16.775, 44.325
  EXPECT_TRUE(found[0].second);
  EXPECT_NEAR(static_cast<double>(found[0].first), 3.0, kTenthSecond);
  EXPECT_FALSE(found[1].second);
  EXPECT_NEAR(static_cast<double>(found[1].first), 16.775, kTenthSecond);
}

}  // namespace
}  // namespace qv
