#include "catalogue/TransitSearch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "eclipses/ContactSolver.h"
#include "eclipses/ElementPolynomials.h"
#include "eclipses/PolynomialFit.h"
#include "ephemeris/EventSearch.h"
#include "ephemeris/Nutation.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/PlanetApparent.h"
#include "ephemeris/SiderealTime.h"
#include "ephemeris/Sun.h"
#include "ephemeris/TimeArguments.h"
#include "time/Calendars.h"

namespace qv {

namespace {

constexpr Real kArcsecondsPerRadian = 180.0 * 3600.0 / kPi;
constexpr Real kSunSemidiameterArcsecAt1AU = 959.63;  // arcseconds
constexpr int kFitHalfWidthHours = 6;                 // hourly samples over +-6 h
constexpr Real kTransitTolerance = 1e-7;              // days
// The engine's theories serve -3000..3000; series are traced back no further.
constexpr int kEngineFirstYear = -3000;

struct TBodyConstants {
  int FTheoryIndex;               // of the planetary theory
  Real FSemidiameterAt1AU;    // arcseconds
  Real FSynodicPeriod;        // days (mean)
  Real FAnchorConjunction;    // TD, an inferior conjunction with a transit
  int FAnchorSeries;
  long FSeriesCycle;              // synodic periods between members of a series
  Real FNode0, FNode1;        // heliocentric ascending node of date, deg and deg/century
                                  // (Meeus, Astronomical Algorithms, table 31.A)
  Real FNodeWindowDeg;        // mean conjunctions farther from the node line: no transit
  Real FConjunctionReach;     // days between the mean and the true conjunction, at most
  int FFirstYear, FLastYear;
};

const TBodyConstants& Constants(int body) {
  // Anchors: the transits of Mercury of 2019 November 11 and of Venus of 2012 June 6.
  static const TBodyConstants mercury = {1, 3.3629, 115.8775, 2458799.13, 6, 145,
                                         48.330893, 1.1861890, 25.0, 22.0,
                                         kMercuryTransitFirstYear, kMercuryTransitLastYear};
  static const TBodyConstants venus = {2, 8.41, 583.9214, 2456084.56, 5, 152,
                                       76.679920, 0.9011190, 12.0, 10.0,
                                       kVenusTransitFirstYear, kVenusTransitLastYear};
  if (body == 0) return mercury;
  if (body == 1) return venus;
  throw std::invalid_argument("Body not allowed here (" + std::to_string(body) + ").");
}

struct TEquatorial {
  Real FRA = 0, FDec = 0, FDist = 0;  // radians, AU
};

TEquatorial Apparent(TEphemerisContext& ctx, int theoryIndex, Real jd) {
  TRectangular rect;
  TSpherical s;
  if (theoryIndex == 0) {
    SunApparentEquatorial(ctx, jd, rect, s);
  } else {
    PlanetApparent(ctx, theoryIndex, jd, TPositionOptions{}, rect, s);
  }
  return {s.Lon, s.Lat, s.Dist};
}

// The planet relative to the Sun's centre on the tangent plane: west, north (arcsec).
void RelativePlace(const TEquatorial& sun, const TEquatorial& p, Real& x, Real& y) {
  const Real da = p.FRA - sun.FRA;
  const Real cosC = std::sin(sun.FDec) * std::sin(p.FDec) +
                        std::cos(sun.FDec) * std::cos(p.FDec) * std::cos(da);
  const Real east = std::cos(p.FDec) * std::sin(da) / cosC;
  const Real north = (std::sin(p.FDec) * std::cos(sun.FDec) -
                          std::cos(p.FDec) * std::sin(sun.FDec) * std::cos(da)) / cosC;
  x = -east * kArcsecondsPerRadian;
  y = north * kArcsecondsPerRadian;
}

// Greenwich apparent sidereal time of the instant taken as UT, degrees.
Real SiderealDegrees(TEphemerisContext& ctx, Real jd) {
  Real dPsi = 0, dEps = 0;
  Nutation(ctx, jd, dPsi, dEps);
  const Real eps = MeanObliquity(ctx, jd) + dEps;
  return GMST(jd) * 15.0 + RadToDeg(dPsi * std::cos(eps));
}

// Fits the elements around the reference instant jd0 + t0/24.
void FitElements(TEphemerisContext& ctx, const TBodyConstants& k, Real jd0, int t0,
                 TTransit& tr) {
  std::vector<Real> ts, xs, ys, ds, ms, d1s, m1s, rs, deltas;
  for (int h = -kFitHalfWidthHours; h <= kFitHalfWidthHours; ++h) {
    const Real jd = jd0 + (t0 + h) / 24.0;
    const TEquatorial sun = Apparent(ctx, 0, jd);
    const TEquatorial p = Apparent(ctx, k.FTheoryIndex, jd);
    Real x = 0, y = 0;
    RelativePlace(sun, p, x, y);
    const Real theta = SiderealDegrees(ctx, jd);
    ts.push_back(h);
    xs.push_back(x);
    ys.push_back(y);
    ds.push_back(RadToDeg(sun.FDec));
    d1s.push_back(RadToDeg(p.FDec));
    rs.push_back(sun.FDist);
    deltas.push_back(p.FDist);
    // Hour angles continuous through the series, the middle one in 0..360.
    ms.push_back(theta - RadToDeg(sun.FRA));
    m1s.push_back(theta - RadToDeg(p.FRA));
  }
  for (auto* hourAngles : {&ms, &m1s}) {
    auto& v = *hourAngles;
    for (std::size_t i = 1; i < v.size(); ++i)
      v[i] += 360.0 * std::round((v[i - 1] - v[i]) / 360.0);
    const Real shift = 360.0 * std::floor(v[kFitHalfWidthHours] / 360.0);
    for (Real& a : v) a -= shift;
  }
  // Cubics for X, Y, quadratics for the rest (the size of each coefficient array), solved
  // with pivoting as the catalogue's transit elements always were.
  FitPolynomial(ts, xs, tr.FX, fsPivotedGaussJordan);
  FitPolynomial(ts, ys, tr.FY, fsPivotedGaussJordan);
  FitPolynomial(ts, ds, tr.Fd, fsPivotedGaussJordan);
  FitPolynomial(ts, ms, tr.FM, fsPivotedGaussJordan);
  FitPolynomial(ts, d1s, tr.Fd1, fsPivotedGaussJordan);
  FitPolynomial(ts, m1s, tr.FM1, fsPivotedGaussJordan);
  FitPolynomial(ts, rs, tr.FR, fsPivotedGaussJordan);
  FitPolynomial(ts, deltas, tr.FDelta, fsPivotedGaussJordan);
  tr.FJD0 = jd0;
  tr.FT0 = t0;
}

// Hours from the reference instant of the least distance of the fitted X, Y: Newton
// from the reference instant to 1e-7 h in at most 50 steps, whose last iterate is taken
// as it stands (FindTransit checks the distance there).
Real LeastDistanceHours(const TTransit& tr) {
  const auto at = [&tr](Real t) {
    TPlaneMotion m;
    m.x = PolynomialAscending(t, tr.FX);
    m.y = PolynomialAscending(t, tr.FY);
    m.dx = CubicRate(t, tr.FX);
    m.dy = CubicRate(t, tr.FY);
    return m;
  };
  Real t = 0;
  TPlaneMotion last;
  SolveLeastDistance(at, TNewtonSettings{1e-7, 50, 1.0, false}, t, last);
  return t;
}

// Splits a TD instant into 0h of its day and the nearest whole hour.
void ReferenceHour(Real jd, Real& jd0, int& t0) {
  jd0 = std::floor(jd - 0.5) + 0.5;
  t0 = static_cast<int>(std::lround((jd - jd0) * 24));
  if (t0 == 24) {
    jd0 += 1;
    t0 = 0;
  }
}

int YearOf(Real jd) { return static_cast<int>(std::floor(JDToEpoch(jd))); }

}  // namespace

std::optional<TTransit> FindTransit(TEphemerisContext& ctx, int body, long conjunction) {
  const TBodyConstants& k = Constants(body);
  const Real mean = k.FAnchorConjunction + conjunction * k.FSynodicPeriod;
  // The Earth must be near the line of the planet's nodes.
  const Real node = DegToRad(k.FNode0 + k.FNode1 * JulianCenturies(mean));
  if (std::fabs(std::sin(SunMeanLongitude(mean) - node)) > std::sin(DegToRad(k.FNodeWindowDeg)))
    return std::nullopt;

  TPositionOptions ecliptic;
  ecliptic.FEcliptic = true;
  const TimeFunction elongation = [&](Real jd) {
    TRectangular rect;
    TSpherical sun, planet;
    SunPosition(ctx, jd, ecliptic, rect, sun);
    PlanetApparent(ctx, k.FTheoryIndex, jd, ecliptic, rect, planet);
    return NormalizeSigned(planet.Lon - sun.Lon);
  };
  const auto jdc = FindRoot(elongation, mean - k.FConjunctionReach, mean + k.FConjunctionReach,
                            kTransitTolerance);
  if (!jdc) return std::nullopt;
  {
    // At conjunction in longitude the separation exceeds the least one by a few per cent.
    const TEquatorial sun = Apparent(ctx, 0, *jdc);
    const TEquatorial p = Apparent(ctx, k.FTheoryIndex, *jdc);
    Real x = 0, y = 0;
    RelativePlace(sun, p, x, y);
    const Real limit = kSunSemidiameterArcsecAt1AU / sun.FDist + k.FSemidiameterAt1AU / p.FDist;
    if (0.9 * std::hypot(x, y) > limit) return std::nullopt;
  }

  TTransit tr;
  tr.FBody = body;
  tr.FConjunction = conjunction;
  Real jd0 = 0;
  int t0 = 0;
  ReferenceHour(*jdc, jd0, t0);
  FitElements(ctx, k, jd0, t0, tr);
  Real least = tr.FJD0 + (tr.FT0 + LeastDistanceHours(tr)) / 24;
  Real jd0Least = 0;
  int t0Least = 0;
  ReferenceHour(least, jd0Least, t0Least);
  if (jd0Least != tr.FJD0 || t0Least != tr.FT0) {
    FitElements(ctx, k, jd0Least, t0Least, tr);
    least = tr.FJD0 + (tr.FT0 + LeastDistanceHours(tr)) / 24;
  }
  const Real t = (least - tr.FJD0) * 24 - tr.FT0;
  const Real x = PolynomialAscending(t, tr.FX), y = PolynomialAscending(t, tr.FY);
  const Real dx = CubicRate(t, tr.FX), dy = CubicRate(t, tr.FY);
  tr.FJDLeast = least;
  tr.FLeastDistance = std::hypot(x, y);
  tr.FMissDistance = (x * dy - y * dx) / std::hypot(dx, dy);
  tr.FSunSemidiameter = kSunSemidiameterArcsecAt1AU / PolynomialAscending(t, tr.FR);
  tr.FBodySemidiameter = k.FSemidiameterAt1AU / PolynomialAscending(t, tr.FDelta);
  if (tr.FLeastDistance > tr.FSunSemidiameter + tr.FBodySemidiameter) return std::nullopt;
  return tr;
}

std::vector<TTransit> TransitCatalogue(TEphemerisContext& ctx, int body, int yearFrom,
                                       int yearTo) {
  const TBodyConstants& k = Constants(body);
  const int catalogueFrom = k.FFirstYear, catalogueTo = k.FLastYear;
  const auto conjunctionNear = [&](Real jd) {
    return std::lround((jd - k.FAnchorConjunction) / k.FSynodicPeriod);
  };

  // Every transit of the body's catalogue years: the series are numbered over all of them.
  std::vector<TTransit> all;
  const long first = conjunctionNear(EpochToJD(catalogueFrom)) - 1;
  const long last = conjunctionNear(EpochToJD(catalogueTo + 1)) + 1;
  for (long n = first; n <= last; ++n) {
    auto tr = FindTransit(ctx, body, n);
    if (!tr) continue;
    const int year = YearOf(tr->FJDLeast);
    if (year >= catalogueFrom && year <= catalogueTo) all.push_back(std::move(*tr));
  }

  // One series per residue of the conjunction index modulo the cycle: its members drift
  // steadily across the Sun and never come back. Its beginning: the first member,
  // traced back transit by transit; before the engine's range, extrapolated from the
  // drift of the miss distance between the two earliest members.
  const auto residue = [&](long n) { return ((n % k.FSeriesCycle) + k.FSeriesCycle) % k.FSeriesCycle; };
  std::map<long, const TTransit*> earliest;
  for (const TTransit& tr : all) {
    auto it = earliest.find(residue(tr.FConjunction));
    if (it == earliest.end() || tr.FConjunction < it->second->FConjunction)
      earliest[residue(tr.FConjunction)] = &tr;
  }
  const Real cycleDays = k.FSeriesCycle * k.FSynodicPeriod;
  const Real engineStart = EpochToJD(kEngineFirstYear);
  std::vector<std::pair<Real, long>> births;  // (first transit, residue)
  for (const auto& [r, member] : earliest) {
    TTransit firstMember = *member;
    std::optional<TTransit> second;
    for (;;) {
      const long previous = firstMember.FConjunction - k.FSeriesCycle;
      if (k.FAnchorConjunction + previous * k.FSynodicPeriod < engineStart) {
        // Extrapolate: steps until the miss distance leaves the Sun's disc.
        Real drift = 0;
        if (!second) second = FindTransit(ctx, body, firstMember.FConjunction + k.FSeriesCycle);
        if (second) drift = second->FMissDistance - firstMember.FMissDistance;
        const Real limit = firstMember.FSunSemidiameter + firstMember.FBodySemidiameter;
        const Real edge = drift > 0 ? -limit : limit;
        const Real steps = drift != 0 ? std::floor((firstMember.FMissDistance - edge) / drift) : 0;
        births.emplace_back(firstMember.FJDLeast - steps * cycleDays, r);
        break;
      }
      auto before = FindTransit(ctx, body, previous);
      if (!before) {
        births.emplace_back(firstMember.FJDLeast, r);
        break;
      }
      second = firstMember;
      firstMember = *before;
    }
  }
  std::sort(births.begin(), births.end());
  // The anchor transit is conjunction 0.
  const auto anchor = std::find_if(births.begin(), births.end(),
                                   [&](const auto& b) { return b.second == residue(0); });
  const int offset = anchor == births.end()
                         ? 1
                         : k.FAnchorSeries - static_cast<int>(anchor - births.begin());
  std::map<long, int> seriesOf;
  for (std::size_t i = 0; i < births.size(); ++i)
    seriesOf[births[i].second] = offset + static_cast<int>(i);

  std::vector<TTransit> inRange;
  for (TTransit& tr : all) {
    const int year = YearOf(tr.FJDLeast);
    if (year < yearFrom || year > yearTo) continue;
    tr.FSeries = seriesOf[residue(tr.FConjunction)];
    inRange.push_back(std::move(tr));
  }
  return inRange;
}

std::vector<TCatalogueRecord> TransitRecords(const std::vector<TTransit>& transits) {
  std::vector<TCatalogueRecord> rows;
  for (const TTransit& tr : transits) {
    if (tr.FSeries < 1 || tr.FSeries > 26)
      throw std::invalid_argument("Transit series has no letter (" + std::to_string(tr.FSeries) +
                                  ").");
    TCatalogueRecord r("Table_13");
    r.Set("Body", std::int64_t{tr.FBody});
    r.Set("Series", std::string(1, static_cast<char>('A' + tr.FSeries - 1)));
    r.Set("JD0", static_cast<double>(tr.FJD0));
    r.Set("T0", std::int64_t{tr.FT0});
    auto put = [&r](const std::string& name, const Real* c, int n) {
      for (int i = 0; i < n; ++i)
        r.Set(name + std::to_string(i), TCatalogueValue{static_cast<double>(c[i])});
    };
    put("X", tr.FX, 4);
    put("Y", tr.FY, 4);
    put("d", tr.Fd, 3);
    put("M", tr.FM, 3);
    put("d1", tr.Fd1, 3);
    put("M1", tr.FM1, 3);
    put("R", tr.FR, 3);
    put("delta", tr.FDelta, 3);
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace qv
