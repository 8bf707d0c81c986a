#include "maps/ShadowGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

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
  return SurfaceOnSphere(e, s, xi, eta1, zeta1);
}

TSurfacePoint SurfaceOnSphere(const TBesselianElements& e, const TShadowAt& s, Real xi, Real eta1, Real zeta1) {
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

namespace {

// A limit's place as a point of the unit sphere behind the scaled coordinates: polar
// angle Theta from the fundamental plane's zeta axis (the subsolar point) and azimuth
// Alpha in the plane. Past the limb (Theta > 90 degrees) the same formulas go on
// smoothly, so a limit can be followed there and ends where Theta reaches 90 degrees.
struct TSpherePlace {
  Real Theta = 0, Alpha = 0;
};

TSurfacePoint PlaceOnSphere(const TBesselianElements& e, const TShadowAt& s, const TSpherePlace& q) {
  return SurfaceOnSphere(e, s, std::sin(q.Theta) * std::cos(q.Alpha), std::sin(q.Theta) * std::sin(q.Alpha),
                         std::cos(q.Theta));
}

// The two conditions of a limit at place p: its least distance from the axis falls now
// (the axis's relative motion square to the offset), and that distance is the cone's
// radius, on the side asked for (left of the motion for the north).
struct TLimitResidual {
  Real F = 0, G = 0;
};

TLimitResidual LimitResidual(const TShadowAt& s, const TSurfacePoint& p, Real side, bool umbral) {
  const Real u = s.X - p.Xi, v = s.Y - p.Eta;
  const Real r = std::fabs(umbral ? p.L2 : p.L1);
  return {(u * p.A + v * p.B) / p.N, (u * p.B - v * p.A) / p.N - side * r};
}

// Newton's method in (Theta, Alpha) at one instant with a difference Jacobian, from the
// cone's edge square to the axis's own motion; steps are limited so that a poor first
// guess cannot throw the place to the far side of the Earth. Nothing when it does not
// settle.
std::optional<TSpherePlace> SolveLimit(const TBesselianElements& e, const TShadowAt& s, Real side, bool umbral) {
  TSpherePlace q;
  {
    const Real n = std::hypot(s.XRate, s.YRate);
    const Real r = std::fabs(umbral ? s.L2 : s.L1);
    const Real gx = s.X - side * r * s.YRate / n;
    const Real gy = (s.Y + side * r * s.XRate / n) / s.Rho1;
    const Real rho = std::hypot(gx, gy);
    q.Theta = rho <= 1 ? std::asin(rho) : std::numbers::pi / 2 + std::min<Real>(rho - 1, 0.5);
    q.Alpha = std::atan2(gy, gx);
  }
  constexpr Real h = 1e-7, maxStep = 0.2;
  const auto residual = [&](Real theta, Real alpha) {
    return LimitResidual(s, PlaceOnSphere(e, s, {theta, alpha}), side, umbral);
  };
  for (int i = 0; i < 40; ++i) {
    const TLimitResidual r = residual(q.Theta, q.Alpha);
    const TLimitResidual rt = residual(q.Theta + h, q.Alpha);
    const TLimitResidual ra = residual(q.Theta, q.Alpha + h);
    const Real j11 = (rt.F - r.F) / h, j12 = (ra.F - r.F) / h, j21 = (rt.G - r.G) / h, j22 = (ra.G - r.G) / h;
    const Real det = j11 * j22 - j12 * j21;
    if (std::fabs(det) < 1e-14) return std::nullopt;
    const Real dTheta = -(j22 * r.F - j12 * r.G) / det;
    const Real dAlpha = -(-j21 * r.F + j11 * r.G) / det;
    const Real scale = std::max<Real>(1, std::hypot(dTheta, dAlpha) / maxStep);
    q.Theta += dTheta / scale;
    q.Alpha += dAlpha / scale;
    if (q.Theta < 0) q.Theta = -q.Theta, q.Alpha += std::numbers::pi;
    if (q.Theta > 0.9 * std::numbers::pi) return std::nullopt;
    if (scale == 1 && std::fabs(dTheta) + std::fabs(dAlpha) < 1e-11) return q;
  }
  return std::nullopt;
}

using TVec3 = std::array<Real, 3>;

Real Det3(const std::array<TVec3, 3>& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// The solution of m x = rhs by Cramer's rule; nothing when m is (nearly) singular.
std::optional<TVec3> Solve3(const std::array<TVec3, 3>& m, const TVec3& rhs) {
  const Real det = Det3(m);
  if (std::fabs(det) < 1e-16) return std::nullopt;
  TVec3 x{};
  for (std::size_t c = 0; c < 3; ++c) {
    std::array<TVec3, 3> mc = m;
    for (std::size_t r = 0; r < 3; ++r) mc[r][c] = rhs[r];
    x[c] = Det3(mc) / det;
  }
  return x;
}

TVec3 UnitCross(const TVec3& a, const TVec3& b) {
  TVec3 t{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const Real n = std::hypot(t[0], t[1], t[2]);
  for (Real& v : t) v /= n;
  return t;
}

}  // namespace

std::optional<TSurfacePoint> LimitPoint(const TBesselianElements& e, const TShadowAt& s, bool north,
                                        bool umbral) {
  const std::optional<TSpherePlace> q = SolveLimit(e, s, north ? 1.0 : -1.0, umbral);
  // On the sunlit half only (the limb itself with the outline's slack).
  if (!q || std::cos(q->Theta) < -kLimbSlack) return std::nullopt;
  return PlaceOnSphere(e, s, {std::min<Real>(q->Theta, std::numbers::pi / 2), q->Alpha});
}

std::vector<TLimitPlace> FollowLimitToLimb(const TBesselianElements& e, bool north, bool umbral, Real jd,
                                           Real jdInside) {
  const Real side = north ? 1.0 : -1.0;
  std::vector<TLimitPlace> out;
  const std::optional<TSpherePlace> end = SolveLimit(e, ShadowAt(e, jd), side, umbral);
  const std::optional<TSpherePlace> inside = SolveLimit(e, ShadowAt(e, jdInside), side, umbral);
  if (!end || !inside || std::cos(end->Theta) < 1e-6) return out;
  // The curve in (t, theta, alpha), t in hours from jd: two equations in three unknowns,
  // followed by pseudo-arclength continuation (predict along the tangent, correct
  // square to it), which passes the folds where the instant of the limit turns back.
  using TVec = TVec3;
  const auto residual = [&](const TVec& z) {
    const TShadowAt s = ShadowAt(e, jd + z[0] / 24.0);
    return LimitResidual(s, PlaceOnSphere(e, s, {z[1], z[2]}), side, umbral);
  };
  // Difference steps: the instant is resolved to about 1e-8 hours only (a Julian day of
  // seven digits in a double), the angles far better.
  constexpr TVec h{1e-5, 1e-7, 1e-7};
  const auto jacobian = [&](const TVec& z, TLimitResidual& r, TVec& dF, TVec& dG) {
    r = residual(z);
    for (std::size_t k = 0; k < 3; ++k) {
      TVec zk = z;
      zk[k] += h[k];
      const TLimitResidual rk = residual(zk);
      dF[k] = (rk.F - r.F) / h[k];
      dG[k] = (rk.G - r.G) / h[k];
    }
  };
  TVec z{0, end->Theta, end->Alpha};
  TVec previousStep{(jd - jdInside) * 24.0, end->Theta - inside->Theta,
                    std::remainder(end->Alpha - inside->Alpha, 2 * std::numbers::pi)};
  constexpr Real ds = 0.004;  // about 25 km along the curve
  constexpr int maxSteps = 2000;
  for (int step = 0; step < maxSteps; ++step) {
    TLimitResidual r;
    TVec dF{}, dG{};
    jacobian(z, r, dF, dG);
    // The tangent: square to both gradients.
    TVec t = UnitCross(dF, dG);
    if (t[0] * previousStep[0] + t[1] * previousStep[1] + t[2] * previousStep[2] < 0)
      for (Real& v : t) v = -v;
    const TVec predicted{z[0] + ds * t[0], z[1] + ds * t[1], z[2] + ds * t[2]};
    TVec next = predicted;
    bool settled = false;
    for (int i = 0; i < 20 && !settled; ++i) {
      TLimitResidual rn;
      TVec nF{}, nG{};
      jacobian(next, rn, nF, nG);
      // Rows: the two equations and the plane square to the tangent through the prediction.
      const std::optional<TVec3> d =
          Solve3({nF, nG, t}, {-rn.F, -rn.G,
                               -((next[0] - predicted[0]) * t[0] + (next[1] - predicted[1]) * t[1] +
                                 (next[2] - predicted[2]) * t[2])});
      if (!d) return out;
      for (std::size_t k = 0; k < 3; ++k) next[k] += (*d)[k];
      // Settled to a metre, and to 4 ms: the instant is resolved to about 1e-8 hours only
      // (a Julian day of seven digits in a double), which leaves noise of that order.
      settled = std::fabs((*d)[0]) < 1e-6 && std::fabs((*d)[1]) + std::fabs((*d)[2]) < 1e-7;
    }
    if (!settled) return out;
    previousStep = {next[0] - z[0], next[1] - z[1], next[2] - z[2]};
    if (std::cos(next[1]) <= 0) {
      // Across the limb on this step: the point on it, theta = 90 degrees, by Newton in
      // (t, alpha) from the crossing of the step.
      const Real f = std::cos(z[1]) / (std::cos(z[1]) - std::cos(next[1]));
      Real tt = z[0] + f * (next[0] - z[0]), alpha = z[2] + f * (next[2] - z[2]);
      const Real theta = std::numbers::pi / 2;
      for (int i = 0; i < 20; ++i) {
        const TLimitResidual r0 = residual({tt, theta, alpha});
        const TLimitResidual rt = residual({tt + h[0], theta, alpha});
        const TLimitResidual ra = residual({tt, theta, alpha + h[2]});
        const Real j11 = (rt.F - r0.F) / h[0], j12 = (ra.F - r0.F) / h[2], j21 = (rt.G - r0.G) / h[0],
                   j22 = (ra.G - r0.G) / h[2];
        const Real det = j11 * j22 - j12 * j21;
        if (std::fabs(det) < 1e-16) break;
        const Real dt = -(j22 * r0.F - j12 * r0.G) / det, da = -(-j21 * r0.F + j11 * r0.G) / det;
        tt += dt;
        alpha += da;
        if (std::fabs(dt) < 1e-6 && std::fabs(da) < 1e-7) break;
      }
      const TShadowAt s = ShadowAt(e, jd + tt / 24.0);
      out.push_back({s.JD, PlaceOnSphere(e, s, {theta, alpha})});
      return out;
    }
    z = next;
    const TShadowAt s = ShadowAt(e, jd + z[0] / 24.0);
    out.push_back({s.JD, PlaceOnSphere(e, s, {z[1], z[2]})});
  }
  return out;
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
