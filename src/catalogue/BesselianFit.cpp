#include "catalogue/BesselianFit.h"

#include <array>
#include <cmath>

#include "eclipses/ElementPolynomials.h"
#include "eclipses/PolynomialFit.h"
#include "ephemeris/Moon.h"
#include "ephemeris/Nutation.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/Sun.h"
#include "time/Rectangular.h"
#include "time/SiderealTime.h"

namespace qv {

namespace {

constexpr int kSamples = 2 * kBesselianFitHalfSpan + 1;

// The hours of the samples from the reference instant, t_i = i - 3.
constexpr std::array<Real, kSamples> kSampleHours = [] {
  std::array<Real, kSamples> t{};
  for (int i = 0; i < kSamples; ++i) t[i] = i - kBesselianFitHalfSpan;
  return t;
}();

// The axis from the Sun's apparent place of date (AU) and the Moon's computed here.
TBesselianSample SampleWithSun(TEphemerisContext& ctx, Real jdTD, const TRectangular& sunAU) {
  TRectangular moonAU;
  TSpherical moonSph;
  MoonApparentEquatorial(ctx, jdTD, moonAU, moonSph);
  const TRectangular sun{sunAU.x * kEarthRadiiPerAU, sunAU.y * kEarthRadiiPerAU,
                         sunAU.z * kEarthRadiiPerAU};
  const TRectangular moon{moonAU.x * kEarthRadiiPerAU, moonAU.y * kEarthRadiiPerAU,
                          moonAU.z * kEarthRadiiPerAU};
  // The shadow axis runs from the Sun through the Moon; its direction is G = Sun - Moon.
  const TRectangular g{sun.x - moon.x, sun.y - moon.y, sun.z - moon.z};
  const Real gLen = std::sqrt(Dot(g, g));
  const Real a = std::atan2(g.y, g.x);
  const Real d = std::asin(g.z / gLen);
  const Real sa = std::sin(a), ca = std::cos(a), sd = std::sin(d), cd = std::cos(d);

  TBesselianSample s;
  s.x = Dot(moon, {-sa, ca, 0});
  s.y = Dot(moon, {-sd * ca, -sd * sa, cd});
  s.z = Dot(moon, {cd * ca, cd * sa, sd});
  s.d = d;

  // Apparent sidereal time: mean sidereal time plus the equation of the equinoxes.
  Real dPsi, dEps;
  Nutation(ctx, jdTD, dPsi, dEps);
  const Real eps = MeanObliquity(ctx, jdTD) + dEps;
  const Real gast = DegToRad(GMST(jdTD) * 15.0) + dPsi * std::cos(eps);
  s.mu = NormalizePositive(gast - a);

  const Real sinF1 = (kSunRadiusEarthRadii + kMoonRadiusPenumbral) / gLen;
  const Real sinF2 = (kSunRadiusEarthRadii - kMoonRadiusUmbral) / gLen;
  s.tanF1 = sinF1 / std::sqrt(1 - sinF1 * sinF1);
  s.tanF2 = sinF2 / std::sqrt(1 - sinF2 * sinF2);
  // Vertices of the cones on the axis, then the radii where they cut the plane z = 0.
  const Real c1 = s.z + kMoonRadiusPenumbral / sinF1;
  const Real c2 = s.z - kMoonRadiusUmbral / sinF2;
  s.l1 = c1 * s.tanF1;
  s.l2 = c2 * s.tanF2;
  return s;
}

}  // namespace

TBesselianSample BesselianSample(TEphemerisContext& ctx, Real jdTD) {
  TRectangular sunAU;
  TSpherical sunSph;
  SunApparentEquatorial(ctx, jdTD, sunAU, sunSph);
  return SampleWithSun(ctx, jdTD, sunAU);
}

TBesselianFit FitBesselianElements(TEphemerisContext& ctx, Real jd0) {
  // The Sun moves smoothly enough over six hours that three of its places, interpolated
  // quadratically, stand for all seven (error below 1e-9 of its distance); the Moon is
  // computed at every sample. This halves the cost of a fit.
  TRectangular sun[3];
  TSpherical sph;
  for (int i = 0; i < 3; ++i)
    SunApparentEquatorial(ctx, jd0 + (i - 1) * kBesselianFitHalfSpan / 24.0, sun[i], sph);
  TBesselianSample samples[kSamples];
  for (int i = 0; i < kSamples; ++i) {
    const Real u = static_cast<Real>(i - kBesselianFitHalfSpan) / kBesselianFitHalfSpan;
    // Lagrange weights of the nodes -1, 0, +1 at u.
    const Real w0 = u * (u - 1) / 2, w1 = 1 - u * u, w2 = u * (u + 1) / 2;
    const TRectangular s{w0 * sun[0].x + w1 * sun[1].x + w2 * sun[2].x,
                         w0 * sun[0].y + w1 * sun[1].y + w2 * sun[2].y,
                         w0 * sun[0].z + w1 * sun[1].z + w2 * sun[2].z};
    samples[i] = SampleWithSun(ctx, jd0 + (i - kBesselianFitHalfSpan) / 24.0, s);
  }
  return FitBesselianElements(samples, jd0);
}

TBesselianFit FitBesselianElements(const TBesselianSample (&samples)[kSamples], Real jd0) {
  TBesselianFit fit;
  fit.FJD0 = jd0;
  const Real hour = (jd0 + 0.5 - std::floor(jd0 + 0.5)) * 24.0;
  fit.FT0 = static_cast<int>(std::lround(hour)) % 24;

  // x, y cubics; d, l1, l2 quadratics; mu a straight line (the size of each coefficient
  // array gives the degree), solved by plain elimination as the catalogue always was.
  Real v[kSamples];
  auto fit1 = [&](auto get, std::span<Real> c) {
    for (int i = 0; i < kSamples; ++i) v[i] = get(samples[i]);
    FitPolynomial(kSampleHours, v, c, fsElimination);
  };
  fit1([](const TBesselianSample& s) { return s.x; }, fit.FX);
  fit1([](const TBesselianSample& s) { return s.y; }, fit.FY);
  fit1([](const TBesselianSample& s) { return RadToDeg(s.d); }, fit.FD);
  fit1([](const TBesselianSample& s) { return s.l1; }, fit.FL1);
  fit1([](const TBesselianSample& s) { return s.l2; }, fit.FL2);
  // mu grows by about 15 deg per hour: unwrap it against the first sample.
  const Real mu0 = RadToDeg(samples[0].mu);
  fit1(
      [mu0](const TBesselianSample& s) {
        Real m = RadToDeg(s.mu);
        while (m < mu0 - 1) m += 360;
        return m;
      },
      fit.FMu);
  fit.FMu[0] = RadToDeg(NormalizePositive(DegToRad(fit.FMu[0])));
  fit.FTanF1 = samples[kBesselianFitHalfSpan].tanF1;
  fit.FTanF2 = samples[kBesselianFitHalfSpan].tanF2;
  return fit;
}

Real TBesselianFit::X(Real t) const { return PolynomialAscending(t, FX); }
Real TBesselianFit::Y(Real t) const { return PolynomialAscending(t, FY); }
Real TBesselianFit::XRate(Real t) const { return CubicRate(t, FX); }
Real TBesselianFit::YRate(Real t) const { return CubicRate(t, FY); }
Real TBesselianFit::DDeg(Real t) const { return PolynomialAscending(t, FD); }
Real TBesselianFit::MuDeg(Real t) const { return PolynomialAscending(t, FMu); }
Real TBesselianFit::L1(Real t) const { return PolynomialAscending(t, FL1); }
Real TBesselianFit::L2(Real t) const { return PolynomialAscending(t, FL2); }

}  // namespace qv
