#include "catalogue/ApsideSearch.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "catalogue/ApsideRecord.h"
#include "catalogue/NearEstimateSearch.h"
#include "ephemeris/EventSearch.h"
#include "catalogue/ExtremeFilter.h"
#include "catalogue/StoredUnits.h"
#include "ephemeris/BodyCodes.h"
#include "ephemeris/PlanetTheory.h"

namespace qv {

namespace {

constexpr Real kApsideTolerance = 1e-7;  // days

struct TOrbitScan {
  Real FPeriod;        // sidereal period, days
  Real FDistanceStep;  // scan step of the distance, days
};

// Steps small enough to separate the side extremes that perturbations make on the
// giant planets' distances; the inner orbits are smooth between apsides.
TOrbitScan OrbitScanOf(std::uint8_t body) {
  switch (body) {
    case bcMercury: return {87.969, 87.969 / 16};
    case bcVenus: return {224.701, 224.701 / 16};
    case bcEarth: return {365.2596, 365.2596 / 16};
    case bcMars: return {686.98, 686.98 / 24};
    case bcJupiter: return {4332.59, 4332.59 / 120};
    case bcSaturn: return {10759.22, 10759.22 / 160};
    case bcUranus: return {30688.5, 30688.5 / 200};
    case bcNeptune: return {60182.0, 60182.0 / 240};
    default: throw std::invalid_argument("Body not allowed here (" + std::to_string(body) + ").");
  }
}

int TheoryIndexOf(std::uint8_t body) { return body == bcEarth ? tiEMB : BodyToTheoryIndex(body); }

TSpherical Heliocentric(TEphemerisContext& ctx, std::uint8_t body, Real jd, bool j2000) {
  TPositionOptions options;
  options.FEarth = true;
  options.FJ2000 = j2000;
  options.FNutation = false;  // mean equinox (of date or J2000)
  options.FEcliptic = true;
  // The Moon's monthly wobble of the Earth's distance decides when the Earth's distance is
  // extreme: there the barycentre offset takes the full lunar theory.
  options.FFullLunarOffset = body == bcEarth;
  TRectangular rect;
  TSpherical sph;
  PlanetHeliocentric(ctx, TheoryIndexOf(body), jd, options, rect, sph);
  return sph;
}

}  // namespace

Real HeliocentricDistance(TEphemerisContext& ctx, std::uint8_t body, Real jdTD) {
  if (body == bcEarth) return Heliocentric(ctx, body, jdTD, true).Dist;
  Real L, B, R;
  TRectangular equatorial;
  PlanetHeliocentricJ2000(ctx, TheoryIndexOf(body), jdTD, L, B, R, equatorial);
  return R;
}

Real HeliocentricLatitudeOfDate(TEphemerisContext& ctx, std::uint8_t body, Real jdTD) {
  return Heliocentric(ctx, body, jdTD, false).Lat;
}

std::vector<TCatalogueRecord> ApsideRecords(TEphemerisContext& ctx, std::uint8_t body,
                                            Real jdFrom, Real jdTo) {
  const TOrbitScan scan = OrbitScanOf(body);
  // One revolution and a half beyond the range, so the filter sees every neighbour and
  // the last period in the range has its end.
  const Real from = jdFrom - 1.5 * scan.FPeriod;
  const Real to = jdTo + 1.5 * scan.FPeriod;

  TimeFunction distance = [&](Real jd) { return HeliocentricDistance(ctx, body, jd); };
  std::vector<TExtremeEvent> extremes;
  auto onExtremum = [&](Real jd, bool isMax) { extremes.push_back({jd, distance(jd), isMax}); };
  if (body == bcEarth) {
    // The Moon's monthly wobble puts several turns of the Earth's distance near each apside:
    // the bracketed search keeps choosing among them as it always has.
    ScanExtrema(distance, from, to, scan.FDistanceStep, kApsideTolerance, scan.FPeriod * 3e-6,
                onExtremum);
  } else {
    ScanExtremaNear(distance, distance, from, to, scan.FDistanceStep, kApsideTolerance,
                    scan.FPeriod * 3e-6, TExtremumKinds::Both, onExtremum);
  }
  std::vector<TApsideEvent> events;
  for (const TExtremeEvent& e : KeepOneExtremePerRevolution(extremes, 0.3 * scan.FPeriod))
    events.push_back({e.FIsMaximum ? 'A' : 'P', e.FJD});

  if (body != bcEarth) {
    TimeFunction latitude = [&](Real jd) { return HeliocentricLatitudeOfDate(ctx, body, jd); };
    ScanRootsNear(latitude, from, to, scan.FPeriod / 16, kApsideTolerance, 10.0,
                  [&](Real jd, bool rising) { events.push_back({rising ? 'N' : 'D', jd}); });
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const TApsideEvent& a, const TApsideEvent& b) { return a.FJD < b.FJD; });

  std::vector<TCatalogueRecord> rows;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const TApsideEvent& e = events[i];
    if (e.FJD < jdFrom || e.FJD >= jdTo) continue;
    const TSpherical ofDate = Heliocentric(ctx, body, e.FJD, false);
    const TSpherical j2000 = Heliocentric(ctx, body, e.FJD, true);
    rows.push_back(ApsideRecord(body, events, i, ofDate, j2000,
                                StoredAU(HeliocentricDistance(ctx, body, e.FJD))));
  }
  return rows;
}

}  // namespace qv
