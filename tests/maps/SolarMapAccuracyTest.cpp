// Greatest eclipse and path width of the maps against the canon: NASA's Besselian
// elements 1900..2200 with the canon's point and width, and an eclipse of antiquity from
// the catalogue builder's own canon row.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>

#include "catalogue/SolarEclipseCanon.h"
#include "catalogue/SolarEclipseRecords.h"
#include "maps/MapTestSupport.h"
#include "maps/NasaElements.h"
#include "maps/ShadowGeometry.h"
#include "maps/SolarEclipseMap.h"
#include "support/DifferenceSpread.h"

namespace qv {
namespace {

using test::TSpread;

struct TCase {
  const char* What;
  int Year, Month, Day;
};

// Total, annular, hybrid (both kinds), non-central, polar north and south, a path across
// the date line, a grazing central path and a partial eclipse.
const TCase kCases[] = {
    {"total", 2024, 4, 8},         {"annular", 2023, 10, 14},      {"hybrid", 2023, 4, 20},
    {"hybrid begins annular", 2013, 11, 3}, {"non-central annular", 2014, 4, 29},
    {"polar annular (north)", 2021, 6, 10}, {"polar total (south)", 2021, 12, 4},
    {"annular across the date line", 2012, 5, 20}, {"total, gamma 0.95", 2015, 3, 20},
    {"annular, gamma -0.97", 2026, 2, 17},  {"partial", 2022, 10, 25},
    {"total of 1919", 1919, 5, 29},         {"total of 2186", 2186, 7, 16},
};

TEST(SolarMapAccuracy, GreatestEclipseAndWidthAgainstTheCanon) {
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.What);
    const auto nasa = test::NasaEclipse(c.Year, c.Month, c.Day);
    if (!nasa) GTEST_SKIP() << "reference row missing: " << test::kNasaElementsFile;
    const TBesselianElements e = test::LoadElements(nasa->Record);
    const TEclipseMap map = SolarEclipseMap(e);
    ASSERT_TRUE(map.Greatest.has_value());
    // The canon placed its point with its own Delta T: compare on its rotation of the Earth.
    const double lon = map.Greatest->Point.Lon +
                       (nasa->DeltaTSeconds - e.GetDeltaT() * 86400.0) * test::kRotationDegPerSecond;
    const double km = test::GreatCircleKm(map.Greatest->Point.Lat, lon, nasa->LatDeg, nasa->LonEastDeg);
    std::cout << "[ measured ] " << c.What << " " << nasa->Type << ": greatest eclipse " << km << " km";
    // Where the axis misses the Earth the point lies on the sunrise/sunset line, on which
    // the distance from the axis is flat about its least value: a millionth of an Earth
    // radius in the definition of the edge or the elements moves the point by 10 km.
    const bool central = nasa->Type[0] != 'P' && nasa->Type.find_first_of("+-") == std::string::npos;
    EXPECT_LT(km, central ? 5.0 : 20.0);
    if (nasa->PathWidthKm > 0) {
      ASSERT_TRUE(map.PathWidthKm.has_value());
      const double relative = *map.PathWidthKm / nasa->PathWidthKm - 1;
      std::cout << ", width " << *map.PathWidthKm << " km against " << nasa->PathWidthKm << " ("
                << 100 * relative << " %)";
      EXPECT_LT(std::fabs(relative), 0.02);
    } else {
      EXPECT_FALSE(map.PathWidthKm.has_value());
    }
    std::cout << "\n";
  }
}


// Every central eclipse of the file 1900..2200: greatest eclipse on the central line and
// the path width there, by the geometry the map draws with.
TEST(SolarMapAccuracy, EveryCentralEclipse1900To2200) {
  const std::vector<test::TNasaEclipse> all = test::NasaEclipses();
  if (all.empty()) GTEST_SKIP() << "reference file missing: " << test::kNasaElementsFile;
  TSpread distance, width;
  for (const test::TNasaEclipse& nasa : all) {
    if (nasa.Type[0] == 'P' || nasa.Type.find_first_of("+-") != std::string::npos) continue;
    const TBesselianElements e = test::LoadElements(nasa.Record);
    const TShadowAt s = ShadowAt(e, GreatestEclipseJD(e));
    const std::optional<TSurfacePoint> p = CentralPoint(e, s);
    ASSERT_TRUE(p.has_value()) << nasa.Type << " " << e.GetDT();
    const double lon = -p->LonWestDeg + (nasa.DeltaTSeconds - e.GetDeltaT() * 86400.0) * test::kRotationDegPerSecond;
    distance.Add(test::GreatCircleKm(p->LatDeg, std::remainder(lon, 360.0), nasa.LatDeg, nasa.LonEastDeg));
    if (nasa.PathWidthKm > 0 && LimitPoint(e, s, true, true) && LimitPoint(e, s, false, true))
    {
      // The canon gives widths to 0.1 km: on the narrowest hybrid paths that is most
      // of the difference.
      const double km = PathWidthKm(*p) - nasa.PathWidthKm;
      width.Add(std::fabs(km) <= 0.05 ? 0.0 : 100 * km / nasa.PathWidthKm);
    }
  }
  std::cout << "[ measured ] greatest eclipse against the canon's point: " << distance.Text("km")
            << "\n[ measured ] path width against the canon's: " << width.Text("%") << "\n";
  EXPECT_GT(distance.v.size(), 400u);
  EXPECT_LT(distance.Quantile(1.0), 5.0);
  EXPECT_LT(width.Quantile(1.0), 2.0);
}

// Reads a catalogue builder's Table_12 row as the element class reads a query.
class TRecordReader : public TCatalogueFieldReader {
 public:
  explicit TRecordReader(const TCatalogueRecord& r) : FRecord(r) {}
  double FieldAsFloat(std::string_view name) const override {
    const TCatalogueValue& v = *FRecord.Get(std::string(name));
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return std::get<double>(v);
  }
  int FieldAsInteger(std::string_view name) const override {
    const TCatalogueValue& v = *FRecord.Get(std::string(name));
    if (const auto* d = std::get_if<double>(&v)) return static_cast<int>(std::lround(*d));
    return static_cast<int>(std::get<std::int64_t>(v));
  }
  std::string FieldAsString(std::string_view name) const override {
    return std::get<std::string>(*FRecord.Get(std::string(name)));
  }

 private:
  const TCatalogueRecord& FRecord;
};

// The total eclipse of -584 May 28 (Julian calendar), the eclipse said to have ended a
// battle between the Lydians and the Medes: the catalogue's elements against the
// catalogue's own canon row.
TEST(SolarMapAccuracy, EclipseOfAntiquityAgainstTheCatalogue) {
  TEphemerisContext ctx;
  const std::vector<TSolarCanonEntry> year = SolarEclipseCanon(ctx, -584, -584);
  const TSolarCanonEntry* entry = nullptr;
  for (const TSolarCanonEntry& e : year)
    if (e.FType[0] == 'T') entry = &e;
  ASSERT_NE(entry, nullptr);
  const TCatalogueRecord record = SolarElementsRecord(*entry);
  const TBesselianElements e = test::LoadElements(TRecordReader(record));
  const TEclipseMap map = SolarEclipseMap(e);
  ASSERT_TRUE(map.Greatest.has_value());
  const TSolarEclipseGreatest& g = entry->FEclipse.FGreatest;
  const double lon = map.Greatest->Point.Lon +
                     (entry->FEclipse.FDeltaT - e.GetDeltaT() * 86400.0) * test::kRotationDegPerSecond;
  const double km = test::GreatCircleKm(map.Greatest->Point.Lat, lon, RadToDeg(g.FLatitude),
                                        -RadToDeg(g.FLongitude));
  ASSERT_TRUE(g.FPathWidthKm.has_value());
  ASSERT_TRUE(map.PathWidthKm.has_value());
  const double relative = *map.PathWidthKm / *g.FPathWidthKm - 1;
  std::cout << "[ measured ] -584 May 28 (" << entry->FType << ", catalogue number " << entry->FCatNo
            << "): greatest eclipse " << km << " km, width " << *map.PathWidthKm << " km against "
            << *g.FPathWidthKm << " (" << 100 * relative << " %)\n";
  EXPECT_LT(km, 5.0);
  EXPECT_LT(std::fabs(relative), 0.02);
}

}  // namespace
}  // namespace qv
