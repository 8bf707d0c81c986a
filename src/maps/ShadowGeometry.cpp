#include "maps/ShadowGeometry.h"

#include <algorithm>
#include <cmath>

#include "time/EarthFigure.h"

namespace qv {
namespace {

// Rotation of the Earth in degrees per second of time (1.002738 * 15 / 3600): places the
// hour angle of the Sun, reckoned in TD, on the rotating Earth.
constexpr Real kEarthRotationDegPerSecond = 0.00417807;
// Earth radius of the canons' path widths (km).
constexpr Real kWidthEarthRadiusKm = 6378.137;
// A scaled point this far outside the unit circle still counts as on the limb: the
// outline crossing is solved to about 1e-12.
constexpr Real kLimbSlack = 1e-9;

Real Sq(Real v) { return v * v; }

}  // namespace

TShadowAt ShadowAt(const TBesselianElements& e, Real jd) {
  constexpr Real hour = 1.0 / 24.0;
  TShadowAt s;
  s.JD = jd;
  s.X = e.X(jd);
  s.Y = e.Y(jd);
  s.XRate = e.dX(jd);
  s.YRate = e.dY(jd);
  const Real d = DegToRad(e.d(jd));
  s.SinD = std::sin(d);
  s.CosD = std::cos(d);
  s.MuDeg = e.M(jd);
  // M is linear and d quadratic in time: these differences are their exact rates.
  s.MuRate = DegToRad(e.M(jd + hour) - s.MuDeg);
  s.DRate = DegToRad((e.d(jd + hour) - e.d(jd - hour)) / 2.0);
  s.L1 = e.L1(jd);
  s.L2 = e.L2(jd);
  s.Rho1 = std::sqrt(1.0 - kEarthEccentricitySquared * Sq(s.CosD));
  return s;
}

std::optional<TSurfacePoint> SurfaceAt(const TBesselianElements& e, const TShadowAt& s, Real xi,
                                       Real eta1, Real minZeta1) {
  const Real q = 1.0 - Sq(xi) - Sq(eta1);
  if (q < -kLimbSlack) return std::nullopt;
  const Real zeta1 = std::sqrt(std::max<Real>(q, 0));
  if (zeta1 < minZeta1) return std::nullopt;
  // The unit sphere is the ellipsoid scaled along its axis; d1 is the declination of the
  // axis in that frame.
  const Real sinD1 = s.SinD / s.Rho1;
  const Real cosD1 = kEarthAxisRatio * s.CosD / s.Rho1;
  const Real sinPhi1 = eta1 * cosD1 + zeta1 * sinD1;
  const Real cosPhi1CosH = zeta1 * cosD1 - eta1 * sinD1;
  const Real H = std::atan2(xi, cosPhi1CosH);
  const Real phi1 = std::atan2(sinPhi1, std::hypot(xi, cosPhi1CosH));  // reduced latitude

  TSurfacePoint p;
  p.LatDeg = RadToDeg(std::atan2(std::sin(phi1), kEarthAxisRatio * std::cos(phi1)));
  p.HDeg = RadToDeg(H);
  p.LonWestDeg = s.MuDeg - p.HDeg - e.GetDeltaT() * 86400.0 * kEarthRotationDegPerSecond;
  // The geocentric place at height 0 (rho sin phi', rho cos phi') in the fundamental frame.
  const Real rs = kEarthAxisRatio * std::sin(phi1), rc = std::cos(phi1);
  const Real sinH = std::sin(H), cosH = std::cos(H);
  p.Xi = rc * sinH;
  p.Eta = rs * s.CosD - rc * cosH * s.SinD;
  p.Zeta = rs * s.SinD + rc * cosH * s.CosD;
  const Real xiRate = s.MuRate * rc * cosH;
  const Real etaRate = s.MuRate * p.Xi * s.SinD - p.Zeta * s.DRate;
  p.A = s.XRate - xiRate;
  p.B = s.YRate - etaRate;
  p.N = std::hypot(p.A, p.B);
  p.L1 = s.L1 - p.Zeta * e.GetTanF1();
  p.L2 = s.L2 - p.Zeta * e.GetTanF2();
  return p;
}

std::optional<TSurfacePoint> CentralPoint(const TBesselianElements& e, const TShadowAt& s) {
  return SurfaceAt(e, s, s.X, s.Y / s.Rho1);
}

std::optional<TSurfacePoint> LimitPoint(const TBesselianElements& e, const TShadowAt& s, bool north,
                                        bool umbral) {
  const Real side = north ? 1.0 : -1.0;
  const Real tanF = umbral ? e.GetTanF2() : e.GetTanF1();
  Real xi = s.X, eta = s.Y, zeta = 0;
  if (const auto c = CentralPoint(e, s)) zeta = c->Zeta;
  std::optional<TSurfacePoint> p;
  // Fixed point: the motion of the shadow relative to the place and the cone's radius at
  // its height depend only weakly on the place, so a few rounds settle it.
  for (int i = 0; i < 30; ++i) {
    const Real xiRate = s.MuRate * (zeta * s.CosD - eta * s.SinD);
    const Real etaRate = s.MuRate * xi * s.SinD - zeta * s.DRate;
    const Real a = s.XRate - xiRate, b = s.YRate - etaRate;
    const Real n = std::hypot(a, b);
    const Real r = std::fabs((umbral ? s.L2 : s.L1) - zeta * tanF);
    // At the place's greatest phase the axis lies square to the relative motion.
    const Real nx = s.X - side * r * b / n;
    const Real ny = s.Y + side * r * a / n;
    p = SurfaceAt(e, s, nx, ny / s.Rho1);
    if (!p) return std::nullopt;
    const bool settled = std::fabs(nx - xi) + std::fabs(ny - eta) < 1e-11;
    xi = p->Xi;
    eta = p->Eta;
    zeta = p->Zeta;
    if (settled) break;
  }
  return p;
}

std::optional<TSurfacePoint> OutlinePoint(const TBesselianElements& e, const TShadowAt& s,
                                          int branch) {
  const Real cx = s.X, cy = s.Y / s.Rho1;
  const Real D = std::hypot(cx, cy);
  if (D < 1e-9) return std::nullopt;
  // First guess on the scaled (unit) circle, where the penumbra is nearly a circle too.
  const Real cosA = (1.0 + Sq(D) - Sq(s.L1)) / (2.0 * D);
  if (std::fabs(cosA) >= 1.0) return std::nullopt;
  Real theta = std::atan2(cy, cx) + (branch > 0 ? 1.0 : -1.0) * std::acos(cosA);
  // Newton on the true outline (cos t, rho1 sin t) against the penumbra's circle.
  for (int i = 0; i < 8; ++i) {
    const Real c = std::cos(theta), sn = std::sin(theta);
    const Real dx = c - s.X, dy = s.Rho1 * sn - s.Y;
    const Real f = Sq(dx) + Sq(dy) - Sq(s.L1);
    const Real df = -2.0 * dx * sn + 2.0 * dy * s.Rho1 * c;
    if (std::fabs(df) < 1e-12) break;
    const Real step = f / df;
    theta -= step;
    if (std::fabs(step) < 1e-13) break;
  }
  return SurfaceAt(e, s, std::cos(theta), std::sin(theta));
}

std::optional<TSurfacePoint> LimbPointNearestAxis(const TBesselianElements& e, const TShadowAt& s) {
  // The outline (cos t, rho1 sin t) at its least distance from the axis: Newton on the
  // derivative of the squared distance, from the direction of the axis.
  Real theta = std::atan2(s.Y / s.Rho1, s.X);
  for (int i = 0; i < 10; ++i) {
    const Real c = std::cos(theta), sn = std::sin(theta);
    const Real dx = c - s.X, dy = s.Rho1 * sn - s.Y;
    const Real g = -dx * sn + dy * s.Rho1 * c;
    const Real dg = Sq(sn) - dx * c + Sq(s.Rho1 * c) - dy * s.Rho1 * sn;
    if (std::fabs(dg) < 1e-12) break;
    const Real step = g / dg;
    theta -= step;
    if (std::fabs(step) < 1e-13) break;
  }
  return SurfaceAt(e, s, std::cos(theta), std::sin(theta));
}

Real PenumbraOverlap(const TShadowAt& s) {
  const Real D = std::hypot(s.X, s.Y / s.Rho1);
  const Real m = std::hypot(s.X, s.Y);
  const Real beyondLimb = D > 1e-9 ? m * (D - 1.0) / D : -1.0;
  return s.L1 - beyondLimb;
}

Real GreatestEclipseJD(const TBesselianElements& e) {
  constexpr Real hour = 1.0 / 24.0;
  Real jd = e.GetJDE();
  for (int i = 0; i < 30; ++i) {
    const Real x = e.X(jd), y = e.Y(jd), dx = e.dX(jd), dy = e.dY(jd);
    const Real ddx = (e.dX(jd + hour) - e.dX(jd - hour)) / 2.0;
    const Real ddy = (e.dY(jd + hour) - e.dY(jd - hour)) / 2.0;
    const Real f = x * dx + y * dy;
    const Real df = dx * dx + dy * dy + x * ddx + y * ddy;
    const Real stepHours = f / df;
    jd -= stepHours / 24.0;
    if (std::fabs(stepHours) < 1e-9) break;
  }
  return jd;
}

Real PathWidthKm(const TSurfacePoint& p) {
  // The limits run |L2'| either side of the axis square to the relative motion; seen on
  // the surface (normal xi, eta, zeta) that offset is stretched by the slope.
  const Real slope = (p.Xi * p.A + p.Eta * p.B) / p.N;
  return 2.0 * std::fabs(p.L2) * kWidthEarthRadiusKm / std::sqrt(Sq(p.Zeta) + Sq(slope));
}

Real CentralDurationSeconds(const TSurfacePoint& p) { return 7200.0 * std::fabs(p.L2) / p.N; }

}  // namespace qv
