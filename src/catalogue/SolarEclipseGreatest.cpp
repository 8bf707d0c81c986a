#include "catalogue/SolarEclipseGreatest.h"

#include <algorithm>
#include <cmath>

#include "eclipses/ContactSolver.h"
#include "time/EarthFigure.h"

namespace qv {

namespace {

// Earth's rotation per second of Delta T, radians (1.002738 * 15"/s).
constexpr Real kRotationPerSecond = 0.00417807 * kPi / 180.0;

Real Sq(Real v) { return v * v; }

// rho1 = sqrt(1 - e^2 cos^2 d): the polar semi-axis of the Earth's outline on the
// fundamental plane, equatorial radius 1.
Real Rho1(Real d) { return std::sqrt(1 - kEarthEccentricitySquared * Sq(std::cos(d))); }

// The axis at t hours: x, y and the scaled distance D = sqrt(x^2 + (y/rho1)^2) from the
// Earth's centre (D = 1 on the limb).
struct TAxis {
  Real t, x, y, d, rho1, D, m;
};

TAxis AxisAt(const TBesselianFit& f, Real t) {
  TAxis a;
  a.t = t;
  a.x = f.X(t);
  a.y = f.Y(t);
  a.d = DegToRad(f.DDeg(t));
  a.rho1 = Rho1(a.d);
  a.D = std::sqrt(Sq(a.x) + Sq(a.y / a.rho1));
  a.m = std::sqrt(Sq(a.x) + Sq(a.y));
  return a;
}

// Distance of the axis from the Earth's limb in the fundamental plane (Earth radii),
// measured along the scaled radius; negative inside the outline.
Real LimbDistance(const TAxis& a) { return a.m * (a.D - 1) / a.D; }

// Instant (hours) at which the axis passes closest to the Earth's centre: the root of
// x x' + y y' by Newton's full step (with the curvature of the cubics) from t = 0, to
// 1e-9 h in at most 30 steps. The last iterate is taken as it stands: the caller refuses
// an instant outside the elements' span.
Real GreatestEclipseHours(const TBesselianFit& f) {
  const auto at = [&f](Real t) {
    TPlaneMotion m;
    m.x = f.X(t);
    m.y = f.Y(t);
    m.dx = f.XRate(t);
    m.dy = f.YRate(t);
    m.ddx = 6 * f.FX[3] * t + 2 * f.FX[2];
    m.ddy = 6 * f.FY[3] * t + 2 * f.FY[2];
    return m;
  };
  Real t = 0;
  TPlaneMotion last;
  SolveLeastDistance(at, TNewtonSettings{1e-9, 30, 1.0, true}, t, last);
  return t;
}

// A point of the Earth's surface seen in the fundamental plane at t hours: scaled
// coordinates xi, eta1 (unit sphere) with zeta1 >= 0. Gives the geodetic latitude, the
// ephemeris hour angle of the Sun H and the unscaled xi, eta, zeta with the rates.
struct TSurfacePoint {
  Real phi = 0, H = 0;           // radians
  Real xi = 0, eta = 0, zeta = 0;
  Real a = 0, b = 0, n = 0;      // shadow's motion relative to the point, radii/hour
  Real L1 = 0, L2 = 0;           // cone radii at the point's height
};

TSurfacePoint PointAt(const TBesselianFit& f, Real t, Real xi1, Real eta1,
                      Real zeta1) {
  const Real d = DegToRad(f.DDeg(t));
  const Real rho1 = Rho1(d);
  const Real sinD1 = std::sin(d) / rho1;
  const Real cosD1 = kEarthAxisRatio * std::cos(d) / rho1;
  TSurfacePoint p;
  const Real sinPhi1 = eta1 * cosD1 + zeta1 * sinD1;
  const Real cosPhi1CosH = zeta1 * cosD1 - eta1 * sinD1;
  p.H = std::atan2(xi1, cosPhi1CosH);
  const Real phi1 = std::atan2(sinPhi1, std::hypot(xi1, cosPhi1CosH));
  p.phi = std::atan(std::tan(phi1) / kEarthAxisRatio);

  // The point in the fundamental frame (Explanatory Supplement 1961, 9.3): geocentric
  // rho sin phi', rho cos phi' of the geodetic latitude at height 0.
  const Real u = std::atan(kEarthAxisRatio * std::tan(p.phi));
  const Real rs = kEarthAxisRatio * std::sin(u), rc = std::cos(u);
  const Real sH = std::sin(p.H), cH = std::cos(p.H), sd = std::sin(d), cd = std::cos(d);
  p.xi = rc * sH;
  p.eta = rs * cd - rc * cH * sd;
  p.zeta = rs * sd + rc * cH * cd;
  const Real muRate = DegToRad(f.FMu[1]);
  const Real dRate = DegToRad(f.FD[1] + 2 * f.FD[2] * t);
  const Real xiRate = muRate * rc * cH;
  const Real etaRate = muRate * p.xi * sd - p.zeta * dRate;
  p.a = f.XRate(t) - xiRate;
  p.b = f.YRate(t) - etaRate;
  p.n = std::hypot(p.a, p.b);
  p.L1 = f.L1(t) - p.zeta * f.FTanF1;
  p.L2 = f.L2(t) - p.zeta * f.FTanF2;
  return p;
}

// The point where the axis meets the surface at t (the axis must be inside the outline).
TSurfacePoint AxisPointAt(const TBesselianFit& f, Real t) {
  const TAxis a = AxisAt(f, t);
  const Real eta1 = a.y / a.rho1;
  const Real zeta1 = std::sqrt(std::max<Real>(0, 1 - Sq(a.x) - Sq(eta1)));
  return PointAt(f, t, a.x, eta1, zeta1);
}

// Instant in [inside, outside] at which the axis crosses the Earth's limb (bisection).
Real LimbCrossing(const TBesselianFit& f, Real inside, Real outside) {
  for (int i = 0; i < 50; ++i) {
    const Real mid = (inside + outside) / 2;
    if (AxisAt(f, mid).D < 1) inside = mid; else outside = mid;
  }
  return inside;
}

// Width of the central path at a point p of the central line, km, measured on the
// surface square to the path. In the fundamental plane the two limits run |L2'| either
// side of the axis, square to the shadow's motion (a, b) relative to the ground; seen on
// the surface, whose normal there is (xi, eta, zeta), that offset is stretched by
// 1 / sqrt(zeta^2 + ((xi a + eta b) / n)^2) (Explanatory Supplement 1961, 9.4: the
// width at greatest eclipse as the canons of Espenak & Meeus give it; against them
// 1801..2200 to 0.3 km median, 0.7 km at 95 %, 7 km at most: on grazing paths, gamma
// near 0.98, the width changes by about 1 % per 0.0003 of gamma). The exact distance between the limit
// curves across the path is not what the canons list: for wide paths under a low Sun it
// exceeds their width by up to a tenth (1932 March 7: 1200 km against 1083 km).
Real PathWidthKm(const TSurfacePoint& p) {
  const Real slope = (p.xi * p.a + p.eta * p.b) / p.n;
  return 2 * std::fabs(p.L2) * kCanonEarthRadiusKm / std::sqrt(Sq(p.zeta) + Sq(slope));
}

// Sun's geometric altitude and azimuth (from the north through the east) at geodetic
// latitude phi for the hour angle H and declination d.
void SunAltAz(Real phi, Real H, Real d, Real& alt, Real& az) {
  const Real sp = std::sin(phi), cp = std::cos(phi), sd = std::sin(d), cd = std::cos(d);
  alt = std::asin(std::clamp<Real>(sd * sp + cd * cp * std::cos(H), -1, 1));
  az = NormalizePositive(std::atan2(-cd * std::sin(H), sd * cp - cd * sp * std::cos(H)));
}

}  // namespace

std::optional<TSolarEclipseGreatest> SolarEclipseAtGreatest(const TBesselianFit& f,
                                                            Real deltaTSeconds) {
  const Real t = GreatestEclipseHours(f);
  if (std::fabs(t) > kBesselianFitHalfSpan) return std::nullopt;
  const TAxis axis = AxisAt(f, t);
  const Real limb = LimbDistance(axis);
  const Real l1 = f.L1(t), l2 = f.L2(t);
  if (limb >= l1) return std::nullopt;

  TSolarEclipseGreatest g;
  g.FHours = t;
  g.FGamma = axis.y >= 0 ? axis.m : -axis.m;
  g.FCentral = axis.D < 1;
  const bool north = axis.y >= 0;

  TSurfacePoint p;
  if (g.FCentral) {
    p = AxisPointAt(f, t);
    g.FMagnitude = (p.L1 - p.L2) / (p.L1 + p.L2);
    g.FCentralSeconds = 7200 * std::fabs(p.L2) / p.n;
    // Limits: the outer edge of the umbra at greatest eclipse is the nearest it comes
    // to the Earth's centre; when it misses the outline, that limit does not exist.
    const Real outerEdge = (axis.m + std::fabs(l2)) * axis.D / axis.m;
    if (outerEdge > 1) {
      g.FPathSuffix = north ? 'n' : 's';
    } else {
      g.FPathSuffix = ' ';
      g.FPathWidthKm = PathWidthKm(p);
    }
    // Type along the central line, from where the axis enters the Earth to where it
    // leaves it.
    Real begin = t, end = t;
    for (Real s = t; s > -kBesselianFitHalfSpan - 1 && AxisAt(f, s).D < 1; s -= 0.05) begin = s;
    for (Real s = t; s < kBesselianFitHalfSpan + 1 && AxisAt(f, s).D < 1; s += 0.05) end = s;
    begin = LimbCrossing(f, begin, begin - 0.05);
    end = LimbCrossing(f, end, end + 0.05);
    constexpr int kSteps = 64;
    bool anyTotal = false, anyAnnular = false;
    for (int i = 0; i <= kSteps; ++i) {
      const Real s = begin + (end - begin) * i / kSteps;
      (AxisPointAt(f, s).L2 < 0 ? anyTotal : anyAnnular) = true;
    }
    if (anyTotal && anyAnnular) {
      g.FKind = 'H';
      const bool beginsTotal = f.L2(begin) < 0, endsTotal = f.L2(end) < 0;
      if (beginsTotal && !endsTotal) g.FPathSuffix = '2';
      else if (!beginsTotal && endsTotal) g.FPathSuffix = '3';
      else g.FPathSuffix = ' ';
    } else {
      g.FKind = anyTotal ? 'T' : 'A';
    }
  } else {
    // The point of greatest eclipse lies on the limb nearest to the axis.
    const Real eta1 = axis.y / axis.rho1;
    p = PointAt(f, t, axis.x / axis.D, eta1 / axis.D, 0);
    g.FMagnitude = (l1 - limb) / (l1 + l2);
    if (limb < std::fabs(l2)) {
      g.FKind = l2 < 0 ? 'T' : 'A';
      g.FPathSuffix = north ? '+' : '-';
    }
  }
  g.FLatitude = p.phi;
  g.FLongitude = NormalizeSigned(DegToRad(f.MuDeg(t)) - p.H - kRotationPerSecond * deltaTSeconds);
  SunAltAz(p.phi, p.H, axis.d, g.FSunAltitude, g.FSunAzimuth);
  return g;
}

}  // namespace qv
