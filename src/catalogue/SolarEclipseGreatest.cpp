#include "catalogue/SolarEclipseGreatest.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr Extended kSqrtOneMinusE2 = 0.99664719L;  // b/a of the Earth's meridian
// Earth's rotation per second of Delta T, radians (1.002738 * 15"/s).
constexpr Extended kRotationPerSecond = 0.00417807L * kPi / 180.0L;

Extended Sq(Extended v) { return v * v; }

// rho1 = sqrt(1 - e^2 cos^2 d): the polar semi-axis of the Earth's outline on the
// fundamental plane, equatorial radius 1.
Extended Rho1(Extended d) { return std::sqrt(1 - kEarthEccentricity2 * Sq(std::cos(d))); }

// The axis at t hours: x, y and the scaled distance D = sqrt(x^2 + (y/rho1)^2) from the
// Earth's centre (D = 1 on the limb).
struct TAxis {
  Extended t, x, y, d, rho1, D, m;
};

TAxis AxisAt(const TBesselianFit& f, Extended t) {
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
Extended LimbDistance(const TAxis& a) { return a.m * (a.D - 1) / a.D; }

// Instant (hours) at which the axis passes closest to the Earth's centre: the root of
// x x' + y y' by Newton's method from t = 0.
Extended GreatestEclipseHours(const TBesselianFit& f) {
  Extended t = 0;
  for (int i = 0; i < 30; ++i) {
    const Extended x = f.X(t), y = f.Y(t), xr = f.XRate(t), yr = f.YRate(t);
    const Extended xrr = 6 * f.FX[3] * t + 2 * f.FX[2], yrr = 6 * f.FY[3] * t + 2 * f.FY[2];
    const Extended step = (x * xr + y * yr) / (xr * xr + yr * yr + x * xrr + y * yrr);
    t -= step;
    if (std::fabs(step) < 1e-9L) break;
  }
  return t;
}

// A point of the Earth's surface seen in the fundamental plane at t hours: scaled
// coordinates xi, eta1 (unit sphere) with zeta1 >= 0. Gives the geodetic latitude, the
// ephemeris hour angle of the Sun H and the unscaled xi, eta, zeta with the rates.
struct TSurfacePoint {
  Extended phi = 0, H = 0;           // radians
  Extended xi = 0, eta = 0, zeta = 0;
  Extended a = 0, b = 0, n = 0;      // shadow's motion relative to the point, radii/hour
  Extended L1 = 0, L2 = 0;           // cone radii at the point's height
};

TSurfacePoint PointAt(const TBesselianFit& f, Extended t, Extended xi1, Extended eta1,
                      Extended zeta1) {
  const Extended d = DegToRad(f.DDeg(t));
  const Extended rho1 = Rho1(d);
  const Extended sinD1 = std::sin(d) / rho1;
  const Extended cosD1 = kSqrtOneMinusE2 * std::cos(d) / rho1;
  TSurfacePoint p;
  const Extended sinPhi1 = eta1 * cosD1 + zeta1 * sinD1;
  const Extended cosPhi1CosH = zeta1 * cosD1 - eta1 * sinD1;
  p.H = std::atan2(xi1, cosPhi1CosH);
  const Extended phi1 = std::atan2(sinPhi1, std::hypot(xi1, cosPhi1CosH));
  p.phi = std::atan(std::tan(phi1) / kSqrtOneMinusE2);

  // The point in the fundamental frame (Explanatory Supplement 1961, 9.3): geocentric
  // rho sin phi', rho cos phi' of the geodetic latitude at height 0.
  const Extended u = std::atan(kSqrtOneMinusE2 * std::tan(p.phi));
  const Extended rs = kSqrtOneMinusE2 * std::sin(u), rc = std::cos(u);
  const Extended sH = std::sin(p.H), cH = std::cos(p.H), sd = std::sin(d), cd = std::cos(d);
  p.xi = rc * sH;
  p.eta = rs * cd - rc * cH * sd;
  p.zeta = rs * sd + rc * cH * cd;
  const Extended muRate = DegToRad(f.FMu[1]);
  const Extended dRate = DegToRad(f.FD[1] + 2 * f.FD[2] * t);
  const Extended xiRate = muRate * rc * cH;
  const Extended etaRate = muRate * p.xi * sd - p.zeta * dRate;
  p.a = f.XRate(t) - xiRate;
  p.b = f.YRate(t) - etaRate;
  p.n = std::hypot(p.a, p.b);
  p.L1 = f.L1(t) - p.zeta * f.FTanF1;
  p.L2 = f.L2(t) - p.zeta * f.FTanF2;
  return p;
}

// The point where the axis meets the surface at t (the axis must be inside the outline).
TSurfacePoint AxisPointAt(const TBesselianFit& f, Extended t) {
  const TAxis a = AxisAt(f, t);
  const Extended eta1 = a.y / a.rho1;
  const Extended zeta1 = std::sqrt(std::max<Extended>(0, 1 - Sq(a.x) - Sq(eta1)));
  return PointAt(f, t, a.x, eta1, zeta1);
}

// Instant in [inside, outside] at which the axis crosses the Earth's limb (bisection).
Extended LimbCrossing(const TBesselianFit& f, Extended inside, Extended outside) {
  for (int i = 0; i < 50; ++i) {
    const Extended mid = (inside + outside) / 2;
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
Extended PathWidthKm(const TSurfacePoint& p) {
  const Extended slope = (p.xi * p.a + p.eta * p.b) / p.n;
  return 2 * std::fabs(p.L2) * kEarthRadiusKm / std::sqrt(Sq(p.zeta) + Sq(slope));
}

// Sun's geometric altitude and azimuth (from the north through the east) at geodetic
// latitude phi for the hour angle H and declination d.
void SunAltAz(Extended phi, Extended H, Extended d, Extended& alt, Extended& az) {
  const Extended sp = std::sin(phi), cp = std::cos(phi), sd = std::sin(d), cd = std::cos(d);
  alt = std::asin(std::clamp<Extended>(sd * sp + cd * cp * std::cos(H), -1, 1));
  az = NormalizePositive(std::atan2(-cd * std::sin(H), sd * cp - cd * sp * std::cos(H)));
}

}  // namespace

std::optional<TSolarEclipseGreatest> SolarEclipseAtGreatest(const TBesselianFit& f,
                                                            Extended deltaTSeconds) {
  const Extended t = GreatestEclipseHours(f);
  if (std::fabs(t) > kBesselianFitHalfSpan) return std::nullopt;
  const TAxis axis = AxisAt(f, t);
  const Extended limb = LimbDistance(axis);
  const Extended l1 = f.L1(t), l2 = f.L2(t);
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
    const Extended outerEdge = (axis.m + std::fabs(l2)) * axis.D / axis.m;
    if (outerEdge > 1) {
      g.FPathSuffix = north ? 'n' : 's';
    } else {
      g.FPathSuffix = ' ';
      g.FPathWidthKm = PathWidthKm(p);
    }
    // Type along the central line, from where the axis enters the Earth to where it
    // leaves it.
    Extended begin = t, end = t;
    for (Extended s = t; s > -kBesselianFitHalfSpan - 1 && AxisAt(f, s).D < 1; s -= 0.05L) begin = s;
    for (Extended s = t; s < kBesselianFitHalfSpan + 1 && AxisAt(f, s).D < 1; s += 0.05L) end = s;
    begin = LimbCrossing(f, begin, begin - 0.05L);
    end = LimbCrossing(f, end, end + 0.05L);
    constexpr int kSteps = 64;
    bool anyTotal = false, anyAnnular = false;
    for (int i = 0; i <= kSteps; ++i) {
      const Extended s = begin + (end - begin) * i / kSteps;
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
    const Extended eta1 = axis.y / axis.rho1;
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
