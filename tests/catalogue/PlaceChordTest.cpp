// The place at a search's result from the chord of its last two places.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/PlaceChord.h"

namespace qv {
namespace {

TEST(PlaceChord, InterpolatesAcrossTheZeroOfLongitudeAndOnlyNearBothPlaces) {
  TPlaceChord chord;
  EXPECT_FALSE(chord.At(100.0, 1e-3).has_value());  // nothing evaluated yet
  chord.Add(99.0, {0.5, 0.1, 1.0});                 // dropped by the next two
  chord.Add(100.0, {kTwoPi - 0.001, 0.010, 0.0026});
  chord.Add(100.0004, {0.003, 0.014, 0.0030});
  const auto mid = chord.At(100.0002, 1e-3);
  ASSERT_TRUE(mid.has_value());
  // Half way along the short way across 0: 0.001 rad on from 2 pi - 0.001.
  EXPECT_NEAR(std::remainder(mid->Lon, kTwoPi), 0.001, 1e-12);
  EXPECT_NEAR(mid->Lat, 0.012, 1e-12);
  EXPECT_NEAR(mid->Dist, 0.0028, 1e-12);
  EXPECT_FALSE(chord.At(100.002, 1e-3).has_value());  // too far from the first place
}

}  // namespace
}  // namespace qv
