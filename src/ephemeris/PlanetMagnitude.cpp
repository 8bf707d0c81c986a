/*
 * PlanetMagnitude takes heliocentric ecliptic vectors of date for the planet and the Earth. It
 * derives r, delta, R and the phase angle from their triangle, and Saturn's ring tilt through
 * SaturnRingTilt. PlanetMagnitudeFromGeometry then adds the distance term and Saturn's ring terms
 * to PhaseLaw's per-model phase curve, with the model taken from the context.
 */
#include "ephemeris/PlanetMagnitude.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/PlanetTheory.h"
#include "ephemeris/PositionOptions.h"
#include "ephemeris/TimeArguments.h"
#include "time/Rectangular.h"

namespace qv {

namespace {

// Phase law of one planet in one model, without the distance term; i in degrees.
Real PhaseLaw(int model, int theoryIndex, Real i) {
  // Any index outside 1..7 falls to the Pluto branch, and models past the listed cases take the
  // default, so callers check both ranges first.
  switch (theoryIndex) {
    case 1:  // Mercury
      switch (model) {
        case 0: return 1.16 + 0.02838 * (i - 50) + 0.0001023 * (i - 50) * (i - 50);
        case 1: return -0.42 + i * (0.038 + i * (-0.000273 + i * 0.000002));
        case 2: return -0.36 + i * (0.038 + i * (-0.000273 + i * 0.000002));
        default: return -0.60 + i * (0.0498 + i * (-0.000488 + i * 0.00000302));
      }
    case 2:  // Venus
      switch (model) {
        case 0: return -4.00 + 0.01322 * i + 0.0000004247 * i * i * i;
        case 1: return -4.40 + i * (0.0009 + i * (0.000239 - i * 0.00000065));
        case 2: return -4.29 + i * (0.0009 + i * (0.000239 - i * 0.00000065));
        default:
          // Model 3 for Venus switches to a linear law beyond i = 163.6 deg.
          return i < 163.6 ? -4.47 + i * (0.0103 + i * (0.000057 + i * 0.00000013))
                            : 0.98 - 0.0102 * i;
      }
    case 3:  // Mars
      return model == 0 ? -1.30 + 0.01486 * i : -1.52 + 0.016 * i;
    case 4:  // Jupiter
      switch (model) {
        case 0: return -8.93;
        case 1: return -9.40 + 0.005 * i;
        default: return -9.25 + 0.005 * i;
      }
    case 5:  // Saturn (ring terms added by the caller)
      return model == 0 ? -8.68 : -8.88;
    case 6:  // Uranus
      switch (model) {
        case 0: return -6.85;
        case 1: return -7.19;
        default: return -7.19 + 0.0028 * i;
      }
    case 7:  // Neptune
      return model == 0 ? -7.05 : -6.87;
    default:  // Pluto
      switch (model) {
        case 0: return 14.9;
        case 1: return -1.00;
        default: return -1.01 + 0.041 * i;
      }
  }
}

}  // namespace

Real PlanetMagnitudeFromGeometry(int model, int theoryIndex, Real r, Real delta,
                                     Real phaseDeg, Real saturnRingTiltRad, bool& valid) {
  valid = true;
  if (model < 0 || model >= kMagnitudeModelCount || theoryIndex < 1 || theoryIndex > 8) {
    return kMagnitudeUnknown;
  }
  const Real i = phaseDeg;
  Real m = PhaseLaw(model, theoryIndex, i);
  const bool plutoModel0 = theoryIndex == 8 && model == 0;  // a constant, no distance term
  // Example: r = 5.2, delta = 4.2 adds 5 log10(21.84), about 6.70.
  if (!plutoModel0) m += 5 * std::log10(r * delta);
  if (theoryIndex == 5) {
    const Real sinB = std::sin(saturnRingTiltRad);
    // Example: sin B = 0.4 adds 0.044 i - 1.04 + 0.20, so an open ring brightens Saturn; B = 0
    // leaves only the phase term.
    m += 0.044 * i - 2.60 * std::fabs(sinB) + 1.25 * sinB * sinB;
  }
  // The magnitude is still returned; only the flag marks it.
  if (model == 3 && (theoryIndex == 1 || theoryIndex == 2) && (i <= 2.7 || i >= 169.5)) {
    valid = false;
  }
  return m;
}

Real SaturnRingTilt(Real T, Real lambda, Real beta) {
  // Both polynomials are in degrees with T in Julian centuries and are converted to radians here.
  const Real inclination = DegToRad(28.075216 + T * (-0.012998 + T * 0.000004));
  const Real node = DegToRad(169.50847 + T * (1.394681 + T * 0.000412));
  return std::asin(std::sin(inclination) * std::cos(beta) * std::sin(lambda - node) -
                   std::cos(inclination) * std::sin(beta));
}

Real PlanetMagnitude(TEphemerisContext& ctx, int theoryIndex, Real jdTD, bool& valid) {
  valid = true;
  // Index 0 returns the constant before any position is computed.
  if (theoryIndex == 0) return kMagnitudeOfEarth;
  if (theoryIndex < 1 || theoryIndex > 8) {
    valid = false;
    return kMagnitudeUnknown;
  }
  TPositionOptions options;  // Earth, of date, nutation
  // Ecliptic output gives the lambda and beta SaturnRingTilt needs; the distances do not depend on
  // the frame.
  options.FEcliptic = true;
  TRectangular P, E;
  TSpherical s;
  PlanetHeliocentric(ctx, theoryIndex, jdTD, options, P, s);
  PlanetHeliocentric(ctx, 0, jdTD, options, E, s);
  const TRectangular G{P.x - E.x, P.y - E.y, P.z - E.z};
  const Real r = Length(P);
  const Real delta = Length(G);
  const Real R = Length(E);
  // Clamped so that rounding at i = 0 or 180 deg cannot leave the domain of acos.
  const Real cosI = std::clamp((r * r + delta * delta - R * R) / (2 * r * delta), -1.0, 1.0);
  const Real phaseDeg = RadToDeg(std::acos(cosI));

  Real ringTilt = 0;
  if (theoryIndex == 5) {
    const Real lambda = std::atan2(G.y, G.x);
    // This is the geocentric ecliptic latitude of date, as SaturnRingTilt expects.
    const Real beta = std::asin(G.z / delta);
    ringTilt = SaturnRingTilt(JulianCenturies(jdTD), lambda, beta);
  }
  return PlanetMagnitudeFromGeometry(ctx.FMagnitudeModel, theoryIndex, r, delta, phaseDeg, ringTilt,
                                     valid);
}

}  // namespace qv
