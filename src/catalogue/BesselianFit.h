#pragma once
// Besselian elements of a solar eclipse from the engine's Sun and Moon: the shadow
// axis in the fundamental plane (Bessel's method as set out in the Explanatory
// Supplement to the Astronomical Almanac 1961, ch. 9, and Meeus, "Elements of Solar
// Eclipses 1951-2200", 1989), sampled hourly and fitted as polynomials in hours.
#include "ephemeris/EphemerisContext.h"
#include "time/Numeric.h"

namespace qv {

// Radius of the Moon in Earth equatorial radii. The eclipse canons of Espenak & Meeus
// use two values: k = 0.272488 for the penumbra (exterior contacts: the mean radius
// of the limb's peaks) and a smaller k = 0.272281 for the umbra (the mean radius of the
// limb's valleys, which end a total phase). Both are confirmed by the canon's published
// l1 and l2 (1900..2200): with them our l1 and l2 agree to 6e-6 Earth radii.
inline constexpr Real kMoonRadiusPenumbral = 0.272488;
inline constexpr Real kMoonRadiusUmbral = 0.272281;
// Radius of the Sun, 959.63" at 1 AU (Auwers), in Earth equatorial radii.
inline constexpr Real kSunRadiusEarthRadii = 109.1222;
// The Earth radius of the fundamental plane's unit: the canons' 6378.137 km (3 m more
// than the program's figure, time/EarthFigure.h), with the AU in those radii (solar
// parallax 8.794148"). The central path's width in km is taken in it, as the canons
// give it; the figure's radius would change the widths by 5e-7 of themselves.
inline constexpr Real kCanonEarthRadiusKm = 6378.137;
inline constexpr Real kEarthRadiiPerAU = 23454.7799;

// The shadow axis at one instant, all in Earth equatorial radii and radians.
struct TBesselianSample {
  Real x = 0, y = 0, z = 0;   // the Moon in the fundamental-plane frame
  Real d = 0;                 // declination of the shadow axis
  Real mu = 0;                // ephemeris Greenwich hour angle of the axis, [0, 2 pi)
  Real l1 = 0, l2 = 0;        // penumbral and umbral radii in the fundamental plane
  Real tanF1 = 0, tanF2 = 0;  // tangents of the cone half-angles
};

// The axis at jdTD (TD) from the apparent geocentric Sun (light time and aberration
// included) and the Moon's geocentric place of date with nutation, without light time
// (the convention of the canons' ELP-2000/82 Moon: taking the Moon 1.3 s earlier moves
// every eclipse by about 1.3 s against them).
// "Ephemeris" hour angle: the sidereal time is taken at jdTD as if it were UT, so the
// Greenwich hour angle proper is mu - 1.002738 * Delta T (TBesselianElements subtracts
// the Earth's rotation during Delta T when it reads the elements).
TBesselianSample BesselianSample(TEphemerisContext& ctx, Real jdTD);

// Polynomial Besselian elements in the units of catalogue table Table_12: t in hours
// from FJD0; x, y, l1, l2 in Earth radii; d and mu in degrees (mu per hour in FMu[1]).
// Coefficients run from the constant term up.
struct TBesselianFit {
  Real FJD0 = 0;  // reference instant, TD (a whole hour)
  int FT0 = 0;        // its hour of the day, 0..23
  Real FX[4] = {}, FY[4] = {};
  Real FD[3] = {};
  Real FMu[2] = {};
  Real FL1[3] = {}, FL2[3] = {};
  Real FTanF1 = 0, FTanF2 = 0;

  Real Hours(Real jdTD) const { return (jdTD - FJD0) * 24.0; }
  Real X(Real t) const;
  Real Y(Real t) const;
  Real XRate(Real t) const;  // Earth radii per hour
  Real YRate(Real t) const;
  Real DDeg(Real t) const;
  Real MuDeg(Real t) const;  // not reduced
  Real L1(Real t) const;
  Real L2(Real t) const;
};

// Hours of the fit on either side of the reference instant (samples every hour).
inline constexpr int kBesselianFitHalfSpan = 3;

// Samples the axis every hour from jd0 - 3 h to jd0 + 3 h and fits x, y as cubics, d,
// l1, l2 as quadratics and mu as a straight line by least squares; tan f1 and tan f2
// are their values at jd0. jd0 should be a whole hour (TD). Against the canon's
// elements 1900..2200 at T0: x0 median 0.0002, y0 0.00014 Earth radii (the lunar
// theories differ by about 0.1"), d0 4e-5 deg, mu0 1.4e-4 deg at most.
TBesselianFit FitBesselianElements(TEphemerisContext& ctx, Real jd0);

// The same fit from seven samples already taken at jd0 + (i - 3) hours, i = 0..6.
TBesselianFit FitBesselianElements(const TBesselianSample (&samples)[2 * kBesselianFitHalfSpan + 1],
                                   Real jd0);

}  // namespace qv
