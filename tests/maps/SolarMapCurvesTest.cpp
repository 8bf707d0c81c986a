// The curves of a solar eclipse map checked point by point against the local
// circumstances of the same elements, computed independently at each place.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <numbers>

#include "maps/MapTestSupport.h"
#include "maps/NasaElements.h"
#include "maps/SolarEclipseMap.h"

namespace qv {
namespace {

using TLocal = TBesselianElements::TLocalCircumstances;

TLocal LocalAt(const TBesselianElements& e, double lat, double lonEast) {
  TLocal lc;
  lc.Latitude = lat;
  lc.Longitude = -lonEast;
  e.LocalCircumstances(lc);
  return lc;
}

const TMapCurve* Find(const TEclipseMap& map, TMapCurveKind kind) {
  for (const TMapCurve& c : map.Curves)
    if (c.Kind == kind) return &c;
  return nullptr;
}

// The point of the central line nearest to p.
TMapPoint NearestOn(const TMapCurve& line, const TMapPoint& p) {
  TMapPoint best;
  double bestKm = std::numeric_limits<double>::max();
  for (const TMapPolyline& part : line.Parts)
    for (const TMapPoint& q : part) {
      const double km = test::GreatCircleKm(p.Lat, p.Lon, q.Lat, q.Lon);
      if (km < bestKm) bestKm = km, best = q;
    }
  return best;
}

// Distance (km) from p to the nearest segment of any part of `curve`, on a plane
// tangent at p (good for the few kilometres that matter here).
double KmToCurve(const TMapPoint& p, const TMapCurve& curve) {
  const double kmPerDeg = test::kMeanEarthRadiusKm * std::numbers::pi / 180.0;
  const double cosLat = std::cos(p.Lat * std::numbers::pi / 180.0);
  const auto local = [&](const TMapPoint& q) {
    return std::pair{std::remainder(q.Lon - p.Lon, 360.0) * cosLat * kmPerDeg, (q.Lat - p.Lat) * kmPerDeg};
  };
  double best = std::numeric_limits<double>::max();
  for (const TMapPolyline& part : curve.Parts)
    for (std::size_t i = 0; i < part.size(); ++i) {
      const auto [ax, ay] = local(part[i]);
      best = std::min(best, std::hypot(ax, ay));
      if (i == 0) continue;
      const auto [bx, by] = local(part[i - 1]);
      const double len2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
      if (len2 <= 0 || std::hypot(ax, ay) > 2000) continue;
      const double t = std::clamp(-(ax * (bx - ax) + ay * (by - ay)) / len2, 0.0, 1.0);
      best = std::min(best, std::hypot(ax + t * (bx - ax), ay + t * (by - ay)));
    }
  return best;
}

class SolarMapCurves : public ::testing::TestWithParam<test::TNasaEclipse> {};

// Every tenth point of each curve, away from the curve's ends on the sunrise/sunset line
// where the local circumstances themselves lose their footing (Sun on the horizon).
template <typename F>
void ForSomePoints(const TMapCurve& curve, F&& f) {
  for (const TMapPolyline& part : curve.Parts)
    for (std::size_t i = 2; i + 2 < part.size(); i += 10) f(part[i]);
}

void CheckCurves(const test::TNasaEclipse& nasa) {
  const TBesselianElements e = test::LoadElements(nasa.Record);
  const TEclipseMap map = SolarEclipseMap(e);
  // A hybrid path is annular near its ends and total in the middle.
  const bool hybrid = nasa.Type[0] == 'H';
  const char central = nasa.Type[0] == 'A' ? 'A' : 'T';
  const auto centralAs = [&](char local) { return hybrid ? (local == 'A' || local == 'T' ? central : local) : local; };
  const TMapCurve* line = Find(map, mckCentralLine);
  ASSERT_NE(line, nullptr);
  int checked = 0;
  // On the central line the place's greatest phase falls on the instant of the point.
  ForSomePoints(*line, [&](const TMapPoint& p) {
    const TLocal lc = LocalAt(e, p.Lat, p.Lon);
    EXPECT_EQ(centralAs(lc.EclipseType), central) << p.Lat << " " << p.Lon;
    EXPECT_NEAR(lc.JD2, p.JDUT, 2.0 / 86400) << p.Lat << " " << p.Lon;
    ++checked;
  });
  // A kilometre inside a limit the eclipse is central, a kilometre outside only partial.
  for (TMapCurveKind kind : {mckNorthernLimit, mckSouthernLimit}) {
    const TMapCurve* limit = Find(map, kind);
    ASSERT_NE(limit, nullptr);
    ForSomePoints(*limit, [&](const TMapPoint& p) {
      const TMapPoint q = NearestOn(*line, p);
      double lat = 0, lon = 0;
      test::StepTowards(p.Lat, p.Lon, q.Lat, q.Lon, 1.0, lat, lon);
      EXPECT_EQ(centralAs(LocalAt(e, lat, lon).EclipseType), central) << limit->Name << " " << p.Lat << " " << p.Lon;
      test::StepTowards(p.Lat, p.Lon, q.Lat, q.Lon, -1.0, lat, lon);
      EXPECT_EQ(LocalAt(e, lat, lon).EclipseType, 'P') << limit->Name << " " << p.Lat << " " << p.Lon;
      ++checked;
    });
  }
  // On a penumbral limit the greatest phase just touches: magnitude zero.
  for (TMapCurveKind kind : {mckPenumbralNorthernLimit, mckPenumbralSouthernLimit}) {
    if (const TMapCurve* limit = Find(map, kind))
      ForSomePoints(*limit, [&](const TMapPoint& p) {
        EXPECT_NEAR(LocalAt(e, p.Lat, p.Lon).Magnitude, 0.0, 0.002) << limit->Name << " " << p.Lat;
        ++checked;
      });
  }
  // On the outline the first or last contact falls at sunrise or sunset at that instant.
  for (TMapCurveKind kind : {mckBeginsAtSunrise, mckBeginsAtSunset, mckEndsAtSunrise, mckEndsAtSunset}) {
    const bool begins = kind == mckBeginsAtSunrise || kind == mckBeginsAtSunset;
    if (const TMapCurve* outline = Find(map, kind))
      ForSomePoints(*outline, [&](const TMapPoint& p) {
        const TLocal lc = LocalAt(e, p.Lat, p.Lon);
        EXPECT_NEAR(begins ? lc.JD0 : lc.JD4, p.JDUT, 5.0 / 86400) << outline->Name << " " << p.Lat;
        EXPECT_NEAR(begins ? lc.SA0 : lc.SA4, 0.0, 0.05) << outline->Name << " " << p.Lat;
        ++checked;
      });
  }
  EXPECT_GT(checked, 40);
}

TEST(SolarMapCurves, AgreeWithLocalCircumstances) {
  for (const auto& [y, m, d] : {std::tuple{2024, 4, 8}, {2023, 10, 14}, {2021, 12, 4}, {2023, 4, 20}}) {
    SCOPED_TRACE(std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d));
    const auto nasa = test::NasaEclipse(y, m, d);
    if (!nasa) GTEST_SKIP() << "reference row missing: " << test::kNasaElementsFile;
    CheckCurves(*nasa);
  }
}

// A penumbral limit ends where it meets the sunrise/sunset curves: the region where the
// eclipse is seen is closed. At the meeting point the greatest phase just touches
// (magnitude zero) with the Sun on the horizon, and the point lies on one of the curves.
TEST(SolarMapCurves, PenumbralLimitsMeetTheSunriseSunsetCurves) {
  const struct {
    const char* What;
    int Year, Month, Day;
  } cases[] = {
      {"total 2024", 2024, 4, 8},       {"total 2026, gamma 0.90", 2026, 8, 12},
      {"total 2027", 2027, 8, 2},       {"annular 2023", 2023, 10, 14},
      {"polar total (south)", 2021, 12, 4}, {"partial", 2022, 10, 25},
      {"annular across the date line", 2012, 5, 20}, {"annular, gamma -0.97", 2026, 2, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const auto nasa = test::NasaEclipse(c.Year, c.Month, c.Day);
    if (!nasa) GTEST_SKIP() << "reference row missing: " << test::kNasaElementsFile;
    const TBesselianElements e = test::LoadElements(nasa->Record);
    const TEclipseMap map = SolarEclipseMap(e);
    int ends = 0;
    for (TMapCurveKind kind : {mckPenumbralNorthernLimit, mckPenumbralSouthernLimit}) {
      const TMapCurve* limit = Find(map, kind);
      if (!limit) continue;
      for (const TMapPolyline& part : limit->Parts)
        for (const TMapPoint* end : {&part.front(), &part.back()}) {
          if (std::fabs(end->Lon) == 180.0) continue;  // cut at the date line, not an end
          double gap = std::numeric_limits<double>::max();
          for (TMapCurveKind k : {mckBeginsAtSunrise, mckEndsAtSunrise, mckBeginsAtSunset, mckEndsAtSunset})
            if (const TMapCurve* outline = Find(map, k)) gap = std::min(gap, KmToCurve(*end, *outline));
          std::cout << "[ measured ] " << c.What << " " << limit->Name << " end at " << end->Lat << " "
                    << end->Lon << ": " << gap << " km from the sunrise/sunset curves\n";
          EXPECT_LT(gap, 5.0) << limit->Name << " " << end->Lat << " " << end->Lon;
          const TLocal lc = LocalAt(e, end->Lat, end->Lon);
          EXPECT_NEAR(lc.Magnitude, 0.0, 0.002) << limit->Name << " " << end->Lat << " " << end->Lon;
          // Where it finds no eclipse (magnitude a hair below zero) the instant stays in TD.
          const double jd2 = lc.EclipseType == 'N' ? lc.JD2 - e.GetDeltaT() : lc.JD2;
          EXPECT_NEAR(jd2, end->JDUT, 30.0 / 86400) << limit->Name << " " << end->Lat << " " << end->Lon;
          // A kilometre away, on the side where the eclipse is seen, the Sun is on the
          // horizon at the greatest phase.
          int seen = 0;
          for (int bearing = 0; bearing < 360; bearing += 30) {
            const double lat = end->Lat + std::cos(bearing * std::numbers::pi / 180) / 111.2;
            const double lon =
                end->Lon + std::sin(bearing * std::numbers::pi / 180) / 111.2 / std::cos(end->Lat * std::numbers::pi / 180);
            const TLocal near = LocalAt(e, lat, lon);
            if (near.EclipseType != 'P') continue;
            EXPECT_NEAR(near.SA2, 0.0, 0.1) << limit->Name << " " << end->Lat << " " << end->Lon;
            ++seen;
          }
          EXPECT_GT(seen, 0) << limit->Name << " " << end->Lat << " " << end->Lon;
          ++ends;
        }
    }
    EXPECT_GT(ends, 0);
  }
}

TEST(SolarMapCurves, PartialEclipseHasOnlyThePenumbralRegion) {
  const auto nasa = test::NasaEclipse(2022, 10, 25);
  if (!nasa) GTEST_SKIP() << "reference row missing: " << test::kNasaElementsFile;
  const TEclipseMap map = SolarEclipseMap(test::LoadElements(nasa->Record));
  EXPECT_EQ(Find(map, mckCentralLine), nullptr);
  EXPECT_EQ(Find(map, mckNorthernLimit), nullptr);
  EXPECT_EQ(Find(map, mckSouthernLimit), nullptr);
  EXPECT_NE(Find(map, mckPenumbralSouthernLimit), nullptr);
  EXPECT_NE(Find(map, mckBeginsAtSunrise), nullptr);
  ASSERT_EQ(map.Notes.size(), 1u);
  EXPECT_EQ(map.Notes[0], "partial eclipse: no central line, only the penumbral region");
  EXPECT_EQ(map.Title, "Partial solar eclipse 2022-10-25");
}

// The annular eclipse of 2012 May 20 crosses the 180th meridian in the Pacific: its
// central line is cut there into a piece that ends at the east edge and one that goes on
// from the west edge, at the same place and instant.
TEST(SolarMapCurves, CentralLineCutAtTheDateLine) {
  const auto nasa = test::NasaEclipse(2012, 5, 20);
  if (!nasa) GTEST_SKIP() << "reference row missing: " << test::kNasaElementsFile;
  const TEclipseMap map = SolarEclipseMap(test::LoadElements(nasa->Record));
  const TMapCurve* line = Find(map, mckCentralLine);
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->Parts.size(), 2u);
  const TMapPoint& end = line->Parts[0].back();
  const TMapPoint& start = line->Parts[1].front();
  EXPECT_EQ(end.Lon, 180.0);
  EXPECT_EQ(start.Lon, -180.0);
  EXPECT_EQ(end.Lat, start.Lat);
  EXPECT_EQ(end.JDUT, start.JDUT);
  for (const TMapCurve& c : map.Curves)
    for (const TMapPolyline& part : c.Parts)
      for (std::size_t i = 1; i < part.size(); ++i)
        EXPECT_LT(std::fabs(part[i].Lon - part[i - 1].Lon), 180.0) << c.Name;
}

}  // namespace
}  // namespace qv
