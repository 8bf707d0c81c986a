// The map of a lunar eclipse against the local circumstances of the same record.
#include <gtest/gtest.h>

#include "eclipses/LunarEclipseFixtures.h"
#include "ephemeris/EphemerisContext.h"
#include "maps/LunarEclipseMap.h"
#include "time/DeltaTModel.h"

namespace qv {
namespace {

TLunarEclipse Load(const TCatalogueFieldReader& record) {
  TLunarEclipse e;
  e.ReadFromDataSet(record, BuiltInDeltaTModel());
  return e;
}

double MoonAltitude(const TLunarEclipse& e, const TEphemerisContext& ctx, double lat, double lon, int phase) {
  TLunarEclipse::TLocalCircumstances lc;
  lc.Latitude = DegToRad(lat);
  lc.Longitude = DegToRad(-lon);
  e.LocalCirumstances(lc, ctx);
  return lc.Moon[phase].Altitude;
}

TEST(LunarMap, HorizonCurvesWhereTheLocalTableHasTheMoonOnTheHorizon) {
  TEphemerisContext ctx;
  const TLunarEclipse e = Load(test::Lunar2022Nov8());
  const TEclipseMap map = LunarEclipseMap(e, ctx);
  EXPECT_TRUE(map.Lunar);
  EXPECT_EQ(map.Title, "Total lunar eclipse 2022-11-08");
  ASSERT_EQ(map.Curves.size(), 6u);
  const int phases[] = {TLunarEclipse::phPenumbralStart, TLunarEclipse::phPartialStart,
                        TLunarEclipse::phTotalStart,     TLunarEclipse::phTotalEnd,
                        TLunarEclipse::phPartialEnd,     TLunarEclipse::phPenumbralEnd};
  const char* names[] = {"P1", "U1", "U2", "U3", "U4", "P4"};
  for (int i = 0; i < 6; ++i) {
    const TMapCurve& c = map.Curves[static_cast<std::size_t>(i)];
    EXPECT_EQ(c.Name, std::string("Moon on the horizon at ") + names[i]);
    for (const TMapPolyline& part : c.Parts)
      for (std::size_t k = 0; k < part.size(); k += 7) {
        // The engine leaves the equator geocentric; cuts at the date line are interpolated.
        if (std::fabs(part[k].Lat) < 1e-9 || std::fabs(part[k].Lon) == 180) continue;
        EXPECT_NEAR(MoonAltitude(e, ctx, part[k].Lat, part[k].Lon, phases[i]), 0.0, 0.01)
            << c.Name << " " << part[k].Lat << " " << part[k].Lon;
      }
  }
  // The canon: the Moon in the zenith at 17 N, 169 W (whole degrees).
  ASSERT_TRUE(map.Greatest.has_value());
  EXPECT_NEAR(map.Greatest->Point.Lat, 17, 1.0);
  EXPECT_NEAR(map.Greatest->Point.Lon, -169, 1.0);
  EXPECT_GT(MoonAltitude(e, ctx, map.Greatest->Point.Lat, map.Greatest->Point.Lon, TLunarEclipse::phMaximum), 89.0);
  // All six contacts seen under the zenith point, none on the other side of the Earth.
  ASSERT_EQ(map.ContactCount, 6);
  const auto count = [&](double lat, double lon) {
    const int cols = static_cast<int>(std::lround(360 / map.GridStepDeg));
    const int r = static_cast<int>((lat + 90) / map.GridStepDeg), c = static_cast<int>((lon + 180) / map.GridStepDeg);
    return map.MoonUpCounts[static_cast<std::size_t>(r * cols + c)];
  };
  EXPECT_EQ(count(17, -169), 6);
  EXPECT_EQ(count(-17, 11), 0);
}

TEST(LunarMap, PenumbralEclipseHasTwoContacts) {
  TEphemerisContext ctx;
  const TEclipseMap map = LunarEclipseMap(Load(test::Lunar2020Jan10()), ctx);
  ASSERT_EQ(map.Curves.size(), 2u);
  EXPECT_EQ(map.Curves[0].Name, "Moon on the horizon at P1");
  EXPECT_EQ(map.Curves[1].Name, "Moon on the horizon at P4");
  EXPECT_EQ(map.Title, "Penumbral lunar eclipse 2020-01-10");
  EXPECT_EQ(map.ContactCount, 2);
}

}  // namespace
}  // namespace qv
