#include "catalogue/BesselianFit.h"

#include <cmath>

#include "ephemeris/Moon.h"
#include "ephemeris/Nutation.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/SiderealTime.h"
#include "ephemeris/Sun.h"

namespace qv {

namespace {

constexpr int kSamples = 2 * kBesselianFitHalfSpan + 1;

// Least-squares polynomial of degree `degree` (< 4) through (t_i, v_i), t_i = i - 3 h.
// Returns the coefficients from the constant term up in c[0..degree].
void FitPolynomial(const Extended (&v)[kSamples], int degree, Extended* c) {
  const int n = degree + 1;
  Extended a[4][5] = {};
  for (int i = 0; i < kSamples; ++i) {
    const Extended t = static_cast<Extended>(i - kBesselianFitHalfSpan);
    Extended powers[4] = {1, t, t * t, t * t * t};
    for (int r = 0; r < n; ++r) {
      for (int col = 0; col < n; ++col) a[r][col] += powers[r] * powers[col];
      a[r][n] += powers[r] * v[i];
    }
  }
  // Gaussian elimination; the normal matrix of symmetric hourly samples is well
  // conditioned for these small degrees.
  for (int p = 0; p < n; ++p) {
    for (int r = p + 1; r < n; ++r) {
      const Extended f = a[r][p] / a[p][p];
      for (int col = p; col <= n; ++col) a[r][col] -= f * a[p][col];
    }
  }
  for (int r = n - 1; r >= 0; --r) {
    Extended s = a[r][n];
    for (int col = r + 1; col < n; ++col) s -= a[r][col] * c[col];
    c[r] = s / a[r][r];
  }
}

Extended Dot(const TRectangular& a, const TRectangular& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}


// The axis from the Sun's apparent place of date (AU) and the Moon's computed here.
TBesselianSample SampleWithSun(TEphemerisContext& ctx, Extended jdTD, const TRectangular& sunAU) {
  TRectangular moonAU;
  TSpherical moonSph;
  MoonApparentEquatorial(ctx, jdTD, moonAU, moonSph);
  const TRectangular sun{sunAU.x * kEarthRadiiPerAU, sunAU.y * kEarthRadiiPerAU,
                         sunAU.z * kEarthRadiiPerAU};
  const TRectangular moon{moonAU.x * kEarthRadiiPerAU, moonAU.y * kEarthRadiiPerAU,
                          moonAU.z * kEarthRadiiPerAU};
  // The shadow axis runs from the Sun through the Moon; its direction is G = Sun - Moon.
  const TRectangular g{sun.x - moon.x, sun.y - moon.y, sun.z - moon.z};
  const Extended gLen = std::sqrt(Dot(g, g));
  const Extended a = std::atan2(g.y, g.x);
  const Extended d = std::asin(g.z / gLen);
  const Extended sa = std::sin(a), ca = std::cos(a), sd = std::sin(d), cd = std::cos(d);

  TBesselianSample s;
  s.x = Dot(moon, {-sa, ca, 0});
  s.y = Dot(moon, {-sd * ca, -sd * sa, cd});
  s.z = Dot(moon, {cd * ca, cd * sa, sd});
  s.d = d;

  // Apparent sidereal time: mean sidereal time plus the equation of the equinoxes.
  Extended dPsi, dEps;
  Nutation(ctx, jdTD, dPsi, dEps);
  const Extended eps = MeanObliquity(ctx, jdTD) + dEps;
  const Extended gast = DegToRad(GMST(jdTD) * 15.0L) + dPsi * std::cos(eps);
  s.mu = NormalizePositive(gast - a);

  const Extended sinF1 = (kSunRadiusEarthRadii + kMoonRadiusPenumbral) / gLen;
  const Extended sinF2 = (kSunRadiusEarthRadii - kMoonRadiusUmbral) / gLen;
  s.tanF1 = sinF1 / std::sqrt(1 - sinF1 * sinF1);
  s.tanF2 = sinF2 / std::sqrt(1 - sinF2 * sinF2);
  // Vertices of the cones on the axis, then the radii where they cut the plane z = 0.
  const Extended c1 = s.z + kMoonRadiusPenumbral / sinF1;
  const Extended c2 = s.z - kMoonRadiusUmbral / sinF2;
  s.l1 = c1 * s.tanF1;
  s.l2 = c2 * s.tanF2;
  return s;
}

}  // namespace

TBesselianSample BesselianSample(TEphemerisContext& ctx, Extended jdTD) {
  TRectangular sunAU;
  TSpherical sunSph;
  SunApparentEquatorial(ctx, jdTD, sunAU, sunSph);
  return SampleWithSun(ctx, jdTD, sunAU);
}

TBesselianFit FitBesselianElements(TEphemerisContext& ctx, Extended jd0) {
  // The Sun moves smoothly enough over six hours that three of its places, interpolated
  // quadratically, stand for all seven (error below 1e-9 of its distance); the Moon is
  // computed at every sample. This halves the cost of a fit.
  TRectangular sun[3];
  TSpherical sph;
  for (int i = 0; i < 3; ++i)
    SunApparentEquatorial(ctx, jd0 + (i - 1) * kBesselianFitHalfSpan / 24.0L, sun[i], sph);
  TBesselianSample samples[kSamples];
  for (int i = 0; i < kSamples; ++i) {
    const Extended u = static_cast<Extended>(i - kBesselianFitHalfSpan) / kBesselianFitHalfSpan;
    // Lagrange weights of the nodes -1, 0, +1 at u.
    const Extended w0 = u * (u - 1) / 2, w1 = 1 - u * u, w2 = u * (u + 1) / 2;
    const TRectangular s{w0 * sun[0].x + w1 * sun[1].x + w2 * sun[2].x,
                         w0 * sun[0].y + w1 * sun[1].y + w2 * sun[2].y,
                         w0 * sun[0].z + w1 * sun[1].z + w2 * sun[2].z};
    samples[i] = SampleWithSun(ctx, jd0 + (i - kBesselianFitHalfSpan) / 24.0L, s);
  }
  return FitBesselianElements(samples, jd0);
}

TBesselianFit FitBesselianElements(const TBesselianSample (&samples)[kSamples], Extended jd0) {
  TBesselianFit fit;
  fit.FJD0 = jd0;
  const Extended hour = (jd0 + 0.5L - std::floor(jd0 + 0.5L)) * 24.0L;
  fit.FT0 = static_cast<int>(std::lround(hour)) % 24;

  Extended v[kSamples];
  auto fit1 = [&](auto get, int degree, Extended* c) {
    for (int i = 0; i < kSamples; ++i) v[i] = get(samples[i]);
    FitPolynomial(v, degree, c);
  };
  fit1([](const TBesselianSample& s) { return s.x; }, 3, fit.FX);
  fit1([](const TBesselianSample& s) { return s.y; }, 3, fit.FY);
  fit1([](const TBesselianSample& s) { return RadToDeg(s.d); }, 2, fit.FD);
  fit1([](const TBesselianSample& s) { return s.l1; }, 2, fit.FL1);
  fit1([](const TBesselianSample& s) { return s.l2; }, 2, fit.FL2);
  // mu grows by about 15 deg per hour: unwrap it against the first sample.
  const Extended mu0 = RadToDeg(samples[0].mu);
  fit1(
      [mu0](const TBesselianSample& s) {
        Extended m = RadToDeg(s.mu);
        while (m < mu0 - 1) m += 360;
        return m;
      },
      1, fit.FMu);
  fit.FMu[0] = RadToDeg(NormalizePositive(DegToRad(fit.FMu[0])));
  fit.FTanF1 = samples[kBesselianFitHalfSpan].tanF1;
  fit.FTanF2 = samples[kBesselianFitHalfSpan].tanF2;
  return fit;
}

Extended TBesselianFit::X(Extended t) const { return ((FX[3] * t + FX[2]) * t + FX[1]) * t + FX[0]; }
Extended TBesselianFit::Y(Extended t) const { return ((FY[3] * t + FY[2]) * t + FY[1]) * t + FY[0]; }
Extended TBesselianFit::XRate(Extended t) const { return (3 * FX[3] * t + 2 * FX[2]) * t + FX[1]; }
Extended TBesselianFit::YRate(Extended t) const { return (3 * FY[3] * t + 2 * FY[2]) * t + FY[1]; }
Extended TBesselianFit::DDeg(Extended t) const { return (FD[2] * t + FD[1]) * t + FD[0]; }
Extended TBesselianFit::MuDeg(Extended t) const { return FMu[1] * t + FMu[0]; }
Extended TBesselianFit::L1(Extended t) const { return (FL1[2] * t + FL1[1]) * t + FL1[0]; }
Extended TBesselianFit::L2(Extended t) const { return (FL2[2] * t + FL2[1]) * t + FL2[0]; }

}  // namespace qv
