#include "catalogue/PlanetPhenomena.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "catalogue/NearEstimateSearch.h"
#include "catalogue/PlaceChord.h"
#include "ephemeris/EventSearch.h"
#include "catalogue/StoredUnits.h"
#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/BodyCodes.h"
#include "ephemeris/PlanetApparent.h"
#include "ephemeris/Nutation.h"
#include "ephemeris/PlanetMagnitude.h"
#include "ephemeris/PlanetTheory.h"
#include "ephemeris/PlanetTrack.h"
#include "ephemeris/Sun.h"

namespace qv {

namespace {

constexpr Real kPhenomenonTolerance = 1e-7;       // days
constexpr Real kProxyTolerance = 1e-2;  // days: brackets only
constexpr Real kProxyDerivativeStep = 0.05;  // days, for the stand-in's extrema
// Days, for the extremes of the true functions: the Newton steps stop where the central
// difference of the values vanishes, which rounding in the series (about 1e-11 rad far from
// J2000 in double) moves by 1e-11 / (h f'') and the curve's asymmetry by h^2 f''' / (6 f''):
// at 0.01 day both stay near a second for the flattest extremes (Venus' elongations).
constexpr Real kPhenomenonDerivativeStep = 0.01;
constexpr Real kRateStep = 0.01;        // days, for the longitude rate
constexpr Real kNearSlopeStep = 0.05;   // days, for the slope of the stand-in's rate
// Days: a station is as flat as a root of the rate can be; the rate's rounding (1e-11 rad over
// the rate step) moves its root by up to 5e-5 day for the slowest planets, so the secant
// stops at 1e-5 day instead of chasing the noise (and falling back to a bracketed search).
constexpr Real kStationTolerance = 1e-5;
// An upper bound of |f'''| / (2 |f''|) of the distance and the elongation near their
// extremes, per day: they change over the synodic period and the orbits (0.03 for Mercury's,
// less for the others); eight times that for safety.
constexpr Real kExtremeSharpness = 0.25;
// Days: a root's place comes from the chord of the search's last two places when both lie
// this near (the fastest planet, Mercury, then leaves the chord by under 1e-6").
constexpr Real kChordSpan = 1e-3;

struct TSynodicScan {
  Real FSynodicPeriod;  // days
  Real FStep;           // proxy scan step, days: well below the shortest event spacing
};

TSynodicScan SynodicScanOf(std::uint8_t body) {
  switch (body) {
    case bcMercury: return {115.88, 3.0};
    case bcVenus: return {583.92, 5.0};
    case bcMars: return {779.94, 8.0};
    case bcJupiter: return {398.88, 10.0};
    case bcSaturn: return {378.09, 10.0};
    case bcUranus: return {369.66, 12.0};
    case bcNeptune: return {367.49, 12.0};
    default: throw std::invalid_argument("Body not allowed here (" + std::to_string(body) + ").");
  }
}

bool IsInner(std::uint8_t body) { return body == bcMercury || body == bcVenus; }

TSpherical Apparent(TEphemerisContext& ctx, std::uint8_t body, Real jd, bool j2000,
                    bool nutation, bool ecliptic, TRectangular& rect) {
  TPositionOptions o;
  o.FJ2000 = j2000;
  o.FNutation = nutation;
  o.FEcliptic = ecliptic;
  TSpherical sph;
  PlanetApparent(ctx, BodyToTheoryIndex(body), jd, o, rect, sph);
  return sph;
}

TSpherical ApparentSun(TEphemerisContext& ctx, Real jd, bool j2000, bool ecliptic,
                       TRectangular& rect) {
  TPositionOptions o;
  o.FJ2000 = j2000;
  o.FNutation = false;
  o.FEcliptic = ecliptic;
  TSpherical sph;
  SunPosition(ctx, jd, o, rect, sph);
  return sph;
}

// Geometric heliocentric places of the planet and the barycentre (mean ecliptic J2000):
// a cheap stand-in for the apparent places that only brackets the events, taken from
// Chebyshev segments of the two theories (within 1e-8 AU of them). Cached on a 1e-4 day
// lattice, so the scans of the several event kinds share one set of places.
class TProxyPlaces {
 public:
  struct TPlace {
    Real FLonPlanet;  // geocentric longitude of the planet, radians
    Real FLonSun;     // geocentric longitude of the Sun
    Real FElongation; // angular distance planet - Sun
    Real FDistance;   // planet - Earth, AU
    Real FSunDistance;
  };

  TProxyPlaces(TEphemerisContext& ctx, std::uint8_t body)
      : FCtx(ctx),
        FPlanet(HeliocentricEclipticTrack(ctx, BodyToTheoryIndex(body))),
        FBarycentre(HeliocentricEclipticTrack(ctx, tiEMB)) {}

  const TPlace& At(Real jd) {
    const long long key = std::llround(jd * 1e4);
    auto it = FCache.find(key);
    if (it != FCache.end()) return it->second;
    const Real t = static_cast<Real>(key) / 1e4;
    const TRectangular p = FPlanet.At(t), e = FBarycentre.At(t);
    const Real gx = p.x - e.x, gy = p.y - e.y, gz = p.z - e.z;
    TPlace place;
    place.FLonPlanet = std::atan2(gy, gx);
    place.FLonSun = std::atan2(-e.y, -e.x);
    place.FDistance = std::sqrt(gx * gx + gy * gy + gz * gz);
    place.FSunDistance = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
    const Real dot = -(gx * e.x + gy * e.y + gz * e.z);
    place.FElongation = std::acos(std::clamp(dot / (place.FDistance * place.FSunDistance),
                                             -1.0, 1.0));
    return FCache.emplace(key, place).first->second;
  }

  // The Earth from the barycentre's segments and its monthly swing about it, opposite the
  // Moon (the Moon's largest periodic terms in longitude, latitude and distance): within
  // about 20 km of the Earth of the full theory, against 4700 km for the barycentre.
  TRectangular EarthNear(Real t) {
    const Real T = (t - 2451545.0) / 36525.0;
    const Real lMoon = DegToRad(218.3164477 + 481267.88123421 * T);
    const Real elongation = DegToRad(297.8501921 + 445267.1114034 * T);
    const Real mSun = DegToRad(357.5291092 + 35999.0502909 * T);
    const Real mMoon = DegToRad(134.9633964 + 477198.8675055 * T);
    const Real argLat = DegToRad(93.2720950 + 483202.0175233 * T);
    const Real lon = lMoon + DegToRad(6.288774 * std::sin(mMoon) +
                                      1.274027 * std::sin(2 * elongation - mMoon) +
                                      0.658314 * std::sin(2 * elongation) +
                                      0.213618 * std::sin(2 * mMoon) - 0.185116 * std::sin(mSun) -
                                      0.114332 * std::sin(2 * argLat)) -
                     5029.0966 * STR * T;  // of date to J2000
    const Real lat = DegToRad(5.128122 * std::sin(argLat));
    const Real km = 385000.56 - 20905.355 * std::cos(mMoon) - 3699.111 * std::cos(2 * elongation - mMoon) -
                    2955.968 * std::cos(2 * elongation);
    // The Moon's share of the Earth-Moon mass; the ecliptic of date is taken for J2000's
    // (the equinox is moved back by the general precession).
    const Real swing = 0.012150581918706896 * km / 149597870.7;
    TRectangular e = FBarycentre.At(t);
    e.x -= swing * std::cos(lat) * std::cos(lon);
    e.y -= swing * std::cos(lat) * std::sin(lon);
    e.z -= swing * std::sin(lat);
    return e;
  }

  // Distance planet - Earth (geometric) from EarthNear.
  Real NearDistance(Real t) { return Length(Minus(FPlanet.At(t), EarthNear(t))); }

  // The angle planet - Sun seen from EarthNear, the planet taken light time earlier.
  Real NearElongation(Real t) {
    const TRectangular e = EarthNear(t);
    const TRectangular g = SeenFrom(e, t);
    const Real gx = g.x, gy = g.y, gz = g.z;
    const Real cx = gy * -e.z - gz * -e.y, cy = gz * -e.x - gx * -e.z, cz = gx * -e.y - gy * -e.x;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), -(gx * e.x + gy * e.y + gz * e.z));
  }

  // The planet's and the Sun's geocentric longitudes of date much as their apparent places
  // have them, from the same segments: light time, general precession, annual aberration and
  // the nutation in longitude (the engine's own: its short-period terms move a slow planet's
  // rate by up to 0.1"/day, as much as that rate changes in an hour near a station). Their
  // roots (conjunctions, oppositions, stations through the rate) lie within minutes of the
  // true ones, where the scan's stand-in leaves up to eight hours.
  Real ApparentLongitude(Real t) {
    const TRectangular e = EarthNear(t);
    const TRectangular g = SeenFrom(e, t);
    const Real lon = std::atan2(g.y, g.x);
    const Real sunLon = std::atan2(-e.y, -e.x);
    return lon + OfDate(t) - kAberration * STR * std::cos(sunLon - lon);
  }

  Real SunApparentLongitude(Real t) {
    const TRectangular e = EarthNear(t);
    return std::atan2(-e.y, -e.x) + OfDate(t) -
           kAberration * STR / std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
  }

 private:
  static constexpr Real kAberration = 20.49552;  // arcseconds
  static constexpr Real kLightTimeOneAU = 0.0057755183;  // days

  static TRectangular Minus(const TRectangular& a, const TRectangular& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }

  // The planet taken light time earlier, seen from the Earth at e (the Earth of instant t).
  TRectangular SeenFrom(const TRectangular& e, Real t) {
    const Real tau = kLightTimeOneAU * Length(Minus(FPlanet.At(t), e));
    return Minus(FPlanet.At(t - tau), e);
  }

  // General precession in longitude from J2000 and the nutation in longitude.
  Real OfDate(Real t) {
    return NutationInLongitude(t) + 5029.0966 * STR * (t - 2451545.0) / 36525.0;
  }

  // The nutation in longitude interpolated along a chord between values every
  // kNutationGrid days: a search asks for it at many nearby instants, and the chord is
  // within 2e-5" of it (its shortest terms, 13.7 days and shorter, bend it by at most
  // 0.05"/day^2), its slope within 0.002"/day.
  static constexpr Real kNutationGrid = 0.05;  // days
  Real NutationInLongitude(Real t) {
    if (!FCtx.FNutationEnabled) return 0;
    const Real u = t / kNutationGrid;
    const Real k = std::floor(u);
    const Real a = NutationAtGrid(static_cast<long long>(k));
    const Real b = NutationAtGrid(static_cast<long long>(k) + 1);
    return a + (u - k) * (b - a);
  }
  Real NutationAtGrid(long long k) {
    auto it = FNutationGrid.find(k);
    if (it != FNutationGrid.end()) return it->second;
    Real dPsi = 0, dEps = 0;
    Nutation(FCtx, static_cast<Real>(k) * kNutationGrid, dPsi, dEps);
    return FNutationGrid.emplace(k, dPsi).first->second;
  }

  TEphemerisContext& FCtx;
  TChebyshevSegments FPlanet;
  TChebyshevSegments FBarycentre;
  std::unordered_map<long long, TPlace> FCache;
  std::unordered_map<long long, Real> FNutationGrid;
};

// The slope per day of a stand-in function over the scan step that holds t, for the secant's
// first step on the true function: without it the first step probes 1e-4 day away, where a
// slow planet's longitude rate changes no more than its rounding noise and the secant
// wanders. The values at the scan's own points come from the stand-in's cache.
Real GridSlope(const TimeFunction& standIn, Real t, Real origin, Real step) {
  const Real g0 = origin + std::floor((t - origin) / step) * step;
  return (standIn(g0 + step) - standIn(g0)) / step;
}

// Where the search on the true function starts: the root of a closer stand-in near the
// scan's root t (found from the scan's slope), and the closer stand-in's slope there, so
// the secant's first step on the true function lands within a fraction of a second.
// Without a root of the closer stand-in nearby, t and the scan's slope.
struct TNearStart {
  Real FJD;
  Real FSlope;
};

TNearStart NearRoot(const TimeFunction& nearFunction, Real t, Real slope) {
  const std::optional<Real> root = FindRootNear(nearFunction, t, slope, 0.5, 1e-6);
  if (!root) return {t, slope};
  const Real h = kNearSlopeStep;
  return {*root, (nearFunction(*root + h) - nearFunction(*root - h)) / (2 * h)};
}

// One Newton step may end a station's search when it is this short (days): the closer
// stand-in's slope of the rate (the longitude's acceleration) is within about 1e-4 of the
// true one, which leaves the step within 1e-6 day, a tenth of the station's tolerance.
constexpr Real kStationNewtonReach = 0.01;

// A station from the true rate at the closer stand-in's root `start` and the stand-in's
// slope there: one rate value (two apparent places) where the secant takes two; the place
// at the station comes from the same two places. Nothing when the step is too long or the
// slope unusable: the secant decides then.
std::optional<TPhenomenon> StationByNewton(TEphemerisContext& ctx, std::uint8_t body, Real start,
                                           Real slope) {
  if (slope == 0 || !std::isfinite(slope)) return std::nullopt;
  constexpr Real h = kRateStep;
  TRectangular rect;
  const TSpherical after = Apparent(ctx, body, start + h, false, true, true, rect);
  const TSpherical before = Apparent(ctx, body, start - h, false, true, true, rect);
  const Real rate = NormalizeSigned(after.Lon - before.Lon) / (2 * h);
  const Real step = -rate / slope;
  if (!(std::fabs(step) <= kStationNewtonReach)) return std::nullopt;
  const Real jd = start + step;
  // The longitude at `start` is the mean of the two less the curvature's share (slope h^2 / 2);
  // on to the station along the parabola. The latitude along its chord. The nutation in
  // longitude comes off: the records keep the mean equinox of date.
  Real dPsi = 0, dEps = 0;
  if (ctx.FNutationEnabled) Nutation(ctx, jd, dPsi, dEps);
  TSpherical place;
  place.Lon = before.Lon + 0.5 * NormalizeSigned(after.Lon - before.Lon) - 0.5 * slope * h * h +
              rate * step + 0.5 * slope * step * step - dPsi;
  place.Lat = 0.5 * (after.Lat + before.Lat) + (after.Lat - before.Lat) / (2 * h) * step;
  place.Dist = 0.5 * (after.Dist + before.Dist);
  return TPhenomenon{pkStation, jd, 0, place};
}

// Refines a bracketed event on its true function: the root (or extremum) within
// +-halfWidth of the estimate, then within 8 and 64 times that; throws when none holds
// it. The stand-in places put most events within minutes of the true ones, and a
// narrow first bracket saves most of the (costly) evaluations of the true function.
//   rate: for a root, the slope of f per day near it (GridSlope of the stand-in), or 0.
//   tolerance: days.
//   value: for an extremum, receives f there.
Real Refine(const TimeFunction& f, Real estimate, Real halfWidth, bool extremum,
            const char* what, Real rate = 0, Real tolerance = kPhenomenonTolerance, Real* value = nullptr) {
  for (Real w : {halfWidth, 8 * halfWidth, 64 * halfWidth}) {
    auto t = extremum ? FindExtremumNear(f, estimate, w, tolerance, kPhenomenonDerivativeStep,
                                         kExtremeSharpness, value)
                      : FindRootNear(f, estimate, rate, w, tolerance);
    if (t) return *t;
  }
  throw std::runtime_error(std::string(what) + " not found near JD " +
                           std::to_string(static_cast<double>(estimate)) + ".");
}

}  // namespace

Real PlanetSunLongitudeDifference(TEphemerisContext& ctx, std::uint8_t body, Real jdTD,
                                  TSpherical* planet) {
  TRectangular rect;
  const TSpherical p = Apparent(ctx, body, jdTD, false, false, true, rect);
  const TSpherical s = ApparentSun(ctx, jdTD, false, true, rect);
  if (planet) *planet = p;
  return NormalizeSigned(p.Lon - s.Lon);
}

Real PlanetElongation(TEphemerisContext& ctx, std::uint8_t body, Real jdTD) {
  // The angle is the same in every frame: J2000 spares the precession.
  TRectangular p, s;
  Apparent(ctx, body, jdTD, true, false, false, p);
  ApparentSun(ctx, jdTD, true, false, s);
  const Real cx = p.y * s.z - p.z * s.y, cy = p.z * s.x - p.x * s.z, cz = p.x * s.y - p.y * s.x;
  return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), p.x * s.x + p.y * s.y + p.z * s.z);
}

Real PlanetGeocentricDistance(TEphemerisContext& ctx, std::uint8_t body, Real jdTD) {
  TPositionOptions o;
  o.FJ2000 = true;
  o.FNutation = false;
  TRectangular p, e;
  TSpherical sph;
  PlanetHeliocentric(ctx, BodyToTheoryIndex(body), jdTD, o, p, sph);
  PlanetHeliocentric(ctx, tiEMB, jdTD, o, e, sph);  // FEarth: the Earth itself
  const Real dx = p.x - e.x, dy = p.y - e.y, dz = p.z - e.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Real PlanetLongitudeRate(TEphemerisContext& ctx, std::uint8_t body, Real jdTD) {
  TRectangular rect;
  const Real after = Apparent(ctx, body, jdTD + kRateStep, false, true, true, rect).Lon;
  const Real before = Apparent(ctx, body, jdTD - kRateStep, false, true, true, rect).Lon;
  return NormalizeSigned(after - before) / (2 * kRateStep);
}

std::vector<TPhenomenon> FindPlanetPhenomena(TEphemerisContext& ctx, std::uint8_t body,
                                             Real jdFrom, Real jdTo) {
  const TSynodicScan scan = SynodicScanOf(body);
  const bool inner = IsInner(body);
  TProxyPlaces proxy(ctx, body);
  std::vector<TPhenomenon> events;

  // Conjunctions (both kinds for the inner planets) and oppositions.
  TimeFunction conjunction = [&](Real t) {
    return NormalizeSigned(proxy.At(t).FLonPlanet - proxy.At(t).FLonSun);
  };
  // The planet's place at the last values of the search, for the record's place.
  TPlaceChord chord;
  TimeFunction trueConjunction = [&](Real t) {
    TSpherical planet;
    const Real difference = PlanetSunLongitudeDifference(ctx, body, t, &planet);
    chord.Add(t, planet);
    return difference;
  };
  TimeFunction nearConjunction = [&](Real t) {
    return NormalizeSigned(proxy.ApparentLongitude(t) - proxy.SunApparentLongitude(t));
  };
  ScanRoots(conjunction, jdFrom, jdTo, scan.FStep, kProxyTolerance, kPi / 2,
            [&](Real t, bool) {
              const bool inferior = inner && proxy.At(t).FDistance < proxy.At(t).FSunDistance;
              const TNearStart start =
                  NearRoot(nearConjunction, t, GridSlope(conjunction, t, jdFrom, scan.FStep));
              const Real jd =
                  Refine(trueConjunction, start.FJD, 0.05, false, "Conjunction", start.FSlope);
              events.push_back({inferior ? pkInferiorConjunction : pkConjunction, jd, 0,
                                chord.At(jd, kChordSpan)});
            });
  if (!inner) {
    TimeFunction opposition = [&](Real t) { return NormalizeSigned(conjunction(t) - kPi); };
    TimeFunction trueOpposition = [&](Real t) { return NormalizeSigned(trueConjunction(t) - kPi); };
    TimeFunction nearOpposition = [&](Real t) { return NormalizeSigned(nearConjunction(t) - kPi); };
    ScanRoots(opposition, jdFrom, jdTo, scan.FStep, kProxyTolerance, kPi / 2,
              [&](Real t, bool) {
                const TNearStart start =
                    NearRoot(nearOpposition, t, GridSlope(opposition, t, jdFrom, scan.FStep));
                const Real jd =
                    Refine(trueOpposition, start.FJD, 0.05, false, "Opposition", start.FSlope);
                events.push_back({pkOpposition, jd, 0, chord.At(jd, kChordSpan)});
              });
  }

  // Distance extremes.
  TimeFunction distance = [&](Real t) { return proxy.At(t).FDistance; };
  TimeFunction trueDistance = [&](Real t) { return PlanetGeocentricDistance(ctx, body, t); };
  ScanExtremaNear(distance, distance, jdFrom, jdTo, scan.FStep, kProxyTolerance,
                  kProxyDerivativeStep, TExtremumKinds::Both, [&](Real t, bool isMax) {
    TimeFunction nearDistance = [&](Real u) { return proxy.NearDistance(u); };
    const std::optional<Real> near =
        FindExtremumNear(nearDistance, t, 0.5, kPhenomenonTolerance, kPhenomenonDerivativeStep);
    Real value = 0;
    const Real jd = Refine(trueDistance, near ? *near : t, 0.1, true, "Distance extreme", 0,
                           kPhenomenonTolerance, &value);
    events.push_back({isMax ? pkFurthest : pkNearest, jd, value});
  });

  // Greatest elongations (the maxima; the minima lie at the conjunctions).
  if (inner) {
    TimeFunction elongation = [&](Real t) { return proxy.At(t).FElongation; };
    TimeFunction trueElongation = [&](Real t) { return PlanetElongation(ctx, body, t); };
    ScanExtremaNear(elongation, elongation, jdFrom, jdTo, scan.FStep, kProxyTolerance,
                    kProxyDerivativeStep, TExtremumKinds::MaximaOnly, [&](Real t, bool) {
      TimeFunction nearElongation = [&](Real u) { return proxy.NearElongation(u); };
      const std::optional<Real> near =
          FindExtremumNear(nearElongation, t, 0.5, kPhenomenonTolerance, kPhenomenonDerivativeStep);
      Real value = 0;
      const Real jd = Refine(trueElongation, near ? *near : t, 0.1, true, "Greatest elongation", 0,
                             kPhenomenonTolerance, &value);
      // The planet stands 18 degrees or more from the Sun here: the stand-in places tell
      // the side.
      const bool east = NormalizeSigned(proxy.At(t).FLonPlanet - proxy.At(t).FLonSun) > 0;
      events.push_back({east ? pkEasternElongation : pkWesternElongation, jd, value});
    });
  }

  // Stations: the longitude rate over one scan step, sampled between lattice points.
  const Real h = scan.FStep / 2;
  TimeFunction rate = [&](Real t) {
    return NormalizeSigned(proxy.At(t + h).FLonPlanet - proxy.At(t - h).FLonPlanet);
  };
  TimeFunction trueRate = [&](Real t) { return PlanetLongitudeRate(ctx, body, t); };
  // The rate of the stand-in's apparent longitude, per day, as the true one is taken.
  TimeFunction nearRate = [&](Real t) {
    return NormalizeSigned(proxy.ApparentLongitude(t + kRateStep) -
                           proxy.ApparentLongitude(t - kRateStep)) / (2 * kRateStep);
  };
  ScanRoots(rate, jdFrom + h, jdTo + h, scan.FStep, kProxyTolerance, kPi / 2,
            [&](Real t, bool) {
              // The stand-in's rate is per scan step, the true one per day.
              const Real slope = GridSlope(rate, t, jdFrom + h, scan.FStep) / scan.FStep;
              const TNearStart start = NearRoot(nearRate, t, slope);
              if (const auto station = StationByNewton(ctx, body, start.FJD, start.FSlope)) {
                events.push_back(*station);
                return;
              }
              events.push_back({pkStation, Refine(trueRate, start.FJD, 0.25, false, "Station",
                                                  start.FSlope, kStationTolerance)});
            });

  std::stable_sort(events.begin(), events.end(),
                   [](const TPhenomenon& a, const TPhenomenon& b) { return a.FJD < b.FJD; });
  return events;
}

namespace {

// The events of one kind in (a, b): the first, the last, or the one with the largest
// (smallest) value, so side extremes never replace the true one of a cycle.
enum TPick { pkFirst, pkLast, pkLargest, pkSmallest };

// `events` in time order: the search starts at the first one after a.
std::optional<TPhenomenon> Pick(const std::vector<TPhenomenon>& events, TPhenomenonKind kind,
                                Real a, Real b, TPick pick) {
  std::optional<TPhenomenon> chosen;
  auto first = std::upper_bound(events.begin(), events.end(), a,
                                [](Real t, const TPhenomenon& e) { return t < e.FJD; });
  for (auto it = first; it != events.end() && it->FJD < b; ++it) {
    const TPhenomenon& e = *it;
    if (e.FKind != kind) continue;
    const bool better = !chosen || pick == pkLast ||
                        (pick == pkLargest && e.FValue > chosen->FValue) ||
                        (pick == pkSmallest && e.FValue < chosen->FValue);
    if (better) chosen = e;
    if (pick == pkFirst) break;
  }
  return chosen;
}

std::optional<double> Instant(const std::optional<TPhenomenon>& e) {
  if (!e) return std::nullopt;
  return static_cast<double>(e->FJD);
}

std::optional<double> Interval(const std::optional<TPhenomenon>& from,
                               const std::optional<TPhenomenon>& to) {
  if (!from || !to) return std::nullopt;
  return static_cast<double>(to->FJD - from->FJD);
}

// Writes l, b of the apparent geocentric place at the event (mean equinox of date) and,
// unless `dist` is empty, the true distance from the Earth, the one whose extremes are
// the furthest and nearest events.
void SetPlace(TEphemerisContext& ctx, std::uint8_t body, TCatalogueRecord& r,
              const std::optional<TPhenomenon>& e, const std::string& l, const std::string& b,
              const std::string& dist) {
  if (!e) return;
  TRectangular rect;
  const TSpherical p = e->FPlace ? *e->FPlace : Apparent(ctx, body, e->FJD, false, false, true, rect);
  r.Set(l, StoredLongitude(p.Lon));
  r.Set(b, StoredAngle(p.Lat));
  if (dist.empty()) return;
  // A distance extreme carries the distance of its instant already.
  const bool extreme = e->FKind == pkFurthest || e->FKind == pkNearest;
  r.Set(dist, StoredAU(extreme ? e->FValue : PlanetGeocentricDistance(ctx, body, e->FJD)));
}

void SetMagnitude(TEphemerisContext& ctx, std::uint8_t body, TCatalogueRecord& r,
                  const std::optional<TPhenomenon>& e, const std::string& column) {
  if (!e) return;
  bool valid = true;
  const Real mag = PlanetMagnitude(ctx, BodyToTheoryIndex(body), e->FJD, valid);
  if (valid) r.Set(column, StoredMagnitude(mag));
}

}  // namespace

std::vector<TCatalogueRecord> PlanetPhenomenaRecords(TEphemerisContext& ctx, std::uint8_t body,
                                                     Real jdFrom, Real jdTo) {
  const TSynodicScan scan = SynodicScanOf(body);
  const Real S = scan.FSynodicPeriod;
  const bool inner = IsInner(body);
  // A cycle before the range (for the side extremes of the first) and two after it (the
  // last cycle's events and the periods to the next).
  const std::vector<TPhenomenon> events =
      FindPlanetPhenomena(ctx, body, jdFrom - 1.2 * S, jdTo + 2.2 * S);
  std::vector<TPhenomenon> conjunctions;
  for (const TPhenomenon& e : events)
    if (e.FKind == pkConjunction) conjunctions.push_back(e);

  std::vector<TCatalogueRecord> rows;
  for (std::size_t k = 0; k + 1 < conjunctions.size(); ++k) {
    const TPhenomenon& c = conjunctions[k];
    if (c.FJD < jdFrom || c.FJD >= jdTo) continue;
    const Real next = conjunctions[k + 1].FJD;
    const std::optional<TPhenomenon> conj = c;
    const std::optional<TPhenomenon> furthest =
        Pick(events, pkFurthest, c.FJD - S / 2, c.FJD + S / 2, pkLargest);
    const TPhenomenonKind middleKind = inner ? pkInferiorConjunction : pkOpposition;
    const std::optional<TPhenomenon> middle = Pick(events, middleKind, c.FJD, next, pkFirst);
    if (!middle) throw std::runtime_error("Synodic cycle without opposition or inferior conjunction.");
    const std::optional<TPhenomenon> nextMiddle =
        Pick(events, middleKind, middle->FJD, middle->FJD + 1.5 * S, pkFirst);
    const std::optional<TPhenomenon> nearest = Pick(events, pkNearest, c.FJD, next, pkSmallest);
    const std::optional<TPhenomenon> station1 = Pick(events, pkStation, c.FJD, middle->FJD, pkLast);
    const std::optional<TPhenomenon> station2 = Pick(events, pkStation, middle->FJD, next, pkFirst);

    TCatalogueRecord r(inner ? "Table_11" : "Table_10");
    r.Set("BODY", std::int64_t{body});
    r.SetIfAny("JDS1", Instant(station1));
    r.SetIfAny("JDS2", Instant(station2));
    SetPlace(ctx, body, r, station1, "lS1", "bS1", "");
    SetPlace(ctx, body, r, station2, "lS2", "bS2", "");
    r.SetIfAny("dJDS1", Interval(middle, station1));
    r.SetIfAny("dJDS2", Interval(middle, station2));
    if (inner) {
      const std::optional<TPhenomenon> east =
          Pick(events, pkEasternElongation, c.FJD, middle->FJD, pkLargest);
      const std::optional<TPhenomenon> west =
          Pick(events, pkWesternElongation, middle->FJD, next, pkLargest);
      r.SetIfAny("JDSup", Instant(conj));
      r.SetIfAny("JDSup1", Instant(furthest));
      r.SetIfAny("JDInf", Instant(middle));
      r.SetIfAny("JDInf1", Instant(nearest));
      r.SetIfAny("JDEE", Instant(east));
      r.SetIfAny("JDWE", Instant(west));
      SetPlace(ctx, body, r, conj, "lSup", "bSup", "rSup");
      SetPlace(ctx, body, r, furthest, "lSup1", "bSup1", "rSup1");
      SetPlace(ctx, body, r, middle, "lInf", "bInf", "rInf");
      SetPlace(ctx, body, r, nearest, "lInf1", "bInf1", "rInf1");
      SetPlace(ctx, body, r, east, "lEE", "bEE", "rEE");
      SetPlace(ctx, body, r, west, "lWE", "bWE", "rWE");
      SetMagnitude(ctx, body, r, east, "magEE");
      SetMagnitude(ctx, body, r, west, "magWE");
      if (east) r.Set("ElongEE", StoredAngle(east->FValue));
      if (west) r.Set("ElongWE", StoredAngle(west->FValue));
      r.Set("dJDSup", static_cast<double>(next - c.FJD));
      r.SetIfAny("dJDInf", Interval(middle, nextMiddle));
    } else {
      r.SetIfAny("JDC", Instant(conj));
      r.SetIfAny("JDC1", Instant(furthest));
      r.SetIfAny("JDO", Instant(middle));
      r.SetIfAny("JDO1", Instant(nearest));
      SetPlace(ctx, body, r, conj, "lC", "bC", "rC");
      SetPlace(ctx, body, r, furthest, "lC1", "bC1", "rC1");
      SetPlace(ctx, body, r, middle, "lO", "bO", "rO");
      SetPlace(ctx, body, r, nearest, "lO1", "bO1", "rO1");
      SetMagnitude(ctx, body, r, middle, "magO");
      SetMagnitude(ctx, body, r, nearest, "magO1");
      r.Set("dJDC", static_cast<double>(next - c.FJD));
      r.SetIfAny("dJDO", Interval(middle, nextMiddle));
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace qv
