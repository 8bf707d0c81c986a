#include "ephemeris/PlanetMagnitude.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/PlanetTheory.h"
#include "ephemeris/PositionOptions.h"
#include "ephemeris/TimeArguments.h"

namespace qv {

namespace {

// Phase law of one planet in one model, without the distance term; i in degrees.
Extended PhaseLaw(int model, int theoryIndex, Extended i) {
  switch (theoryIndex) {
    case 1:  // Mercury
      switch (model) {
        case 0: return 1.16L + 0.02838L * (i - 50) + 0.0001023L * (i - 50) * (i - 50);
        case 1: return -0.42L + i * (0.038L + i * (-0.000273L + i * 0.000002L));
        case 2: return -0.36L + i * (0.038L + i * (-0.000273L + i * 0.000002L));
        default: return -0.60L + i * (0.0498L + i * (-0.000488L + i * 0.00000302L));
      }
    case 2:  // Venus
      switch (model) {
        case 0: return -4.00L + 0.01322L * i + 0.0000004247L * i * i * i;
        case 1: return -4.40L + i * (0.0009L + i * (0.000239L - i * 0.00000065L));
        case 2: return -4.29L + i * (0.0009L + i * (0.000239L - i * 0.00000065L));
        default:
          return i < 163.6L ? -4.47L + i * (0.0103L + i * (0.000057L + i * 0.00000013L))
                            : 0.98L - 0.0102L * i;
      }
    case 3:  // Mars
      return model == 0 ? -1.30L + 0.01486L * i : -1.52L + 0.016L * i;
    case 4:  // Jupiter
      switch (model) {
        case 0: return -8.93L;
        case 1: return -9.40L + 0.005L * i;
        default: return -9.25L + 0.005L * i;
      }
    case 5:  // Saturn (ring terms added by the caller)
      return model == 0 ? -8.68L : -8.88L;
    case 6:  // Uranus
      switch (model) {
        case 0: return -6.85L;
        case 1: return -7.19L;
        default: return -7.19L + 0.0028L * i;
      }
    case 7:  // Neptune
      return model == 0 ? -7.05L : -6.87L;
    default:  // Pluto
      switch (model) {
        case 0: return 14.9L;
        case 1: return -1.00L;
        default: return -1.01L + 0.041L * i;
      }
  }
}

Extended Length(const TRectangular& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

Extended PlanetMagnitudeFromGeometry(int model, int theoryIndex, Extended r, Extended delta,
                                     Extended phaseDeg, Extended saturnRingTiltRad, bool& valid) {
  valid = true;
  if (model < 0 || model >= kMagnitudeModelCount || theoryIndex < 1 || theoryIndex > 8) {
    return kMagnitudeUnknown;
  }
  const Extended i = phaseDeg;
  Extended m = PhaseLaw(model, theoryIndex, i);
  const bool plutoModel0 = theoryIndex == 8 && model == 0;  // a constant, no distance term
  if (!plutoModel0) m += 5 * std::log10(r * delta);
  if (theoryIndex == 5) {
    const Extended sinB = std::sin(saturnRingTiltRad);
    m += 0.044L * i - 2.60L * std::fabs(sinB) + 1.25L * sinB * sinB;
  }
  if (model == 3 && (theoryIndex == 1 || theoryIndex == 2) && (i <= 2.7L || i >= 169.5L)) {
    valid = false;
  }
  return m;
}

Extended SaturnRingTilt(Extended T, Extended lambda, Extended beta) {
  const Extended inclination = DegToRad(28.075216L + T * (-0.012998L + T * 0.000004L));
  const Extended node = DegToRad(169.50847L + T * (1.394681L + T * 0.000412L));
  return std::asin(std::sin(inclination) * std::cos(beta) * std::sin(lambda - node) -
                   std::cos(inclination) * std::sin(beta));
}

Extended PlanetMagnitude(TEphemerisContext& ctx, int theoryIndex, Extended jdTD, bool& valid) {
  valid = true;
  if (theoryIndex == 0) return kMagnitudeOfEarth;
  if (theoryIndex < 1 || theoryIndex > 8) {
    valid = false;
    return kMagnitudeUnknown;
  }
  TPositionOptions options;  // Earth, of date, nutation
  options.FEcliptic = true;
  TRectangular P, E;
  TSpherical s;
  PlanetHeliocentric(ctx, theoryIndex, jdTD, options, P, s);
  PlanetHeliocentric(ctx, 0, jdTD, options, E, s);
  const TRectangular G{P.x - E.x, P.y - E.y, P.z - E.z};
  const Extended r = Length(P);
  const Extended delta = Length(G);
  const Extended R = Length(E);
  // Clamped so that rounding at i = 0 or 180 deg cannot leave the domain of acos.
  const Extended cosI = std::clamp((r * r + delta * delta - R * R) / (2 * r * delta), -1.0L, 1.0L);
  const Extended phaseDeg = RadToDeg(std::acos(cosI));

  Extended ringTilt = 0;
  if (theoryIndex == 5) {
    const Extended lambda = std::atan2(G.y, G.x);
    const Extended beta = std::asin(G.z / delta);
    ringTilt = SaturnRingTilt(JulianCenturies(jdTD), lambda, beta);
  }
  return PlanetMagnitudeFromGeometry(ctx.FMagnitudeModel, theoryIndex, r, delta, phaseDeg, ringTilt,
                                     valid);
}

}  // namespace qv
