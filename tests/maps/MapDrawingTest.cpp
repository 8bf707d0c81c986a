#include <gtest/gtest.h>

#include "maps/MapDrawing.h"

namespace qv {
namespace {

// A click on the map finds the place that was drawn there, at any zoom and pan.
TEST(MapDrawing, PixelsLeadBackToTheirPlaces) {
  TMapViewport view;
  view.Width = 800;
  view.Zoom = 3;
  view.PanX = -700;
  view.PanY = -300;
  for (const auto& [lon, lat] : {std::pair{-96.8, 32.78}, {0.0, 0.0}, {179.0, -60.0}, {-30.0, 85.0}}) {
    const std::optional<TLonLat> back = view.Unproject(view.Project(lon, lat));
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->Lon, lon, 1e-6);
    EXPECT_NEAR(back->Lat, lat, 1e-6);
  }
  // Beyond the outline (a corner of the world's rectangle) there is no place.
  TMapViewport world;
  EXPECT_FALSE(world.Unproject({2, 2}).has_value());
}

TEST(MapDrawing, ViewportKeepsTheWorldOverTheFrame) {
  TMapViewport v;
  v.Width = v.FrameWidth = 600;
  v.FrameHeight = 300;
  v.Zoom = 0.5;
  v.PanX = 100;
  v.PanY = -5000;
  ClampViewport(v);
  EXPECT_GE(v.Zoom, 1.0);
  EXPECT_LE(v.PanX, 0.0);
  EXPECT_GE(v.PanX + v.WorldWidth(), 600.0);
  EXPECT_GE(v.PanY + v.WorldHeight(), 300.0);
}

}  // namespace
}  // namespace qv
