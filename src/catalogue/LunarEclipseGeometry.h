#pragma once
// The Moon and the Earth's shadow during the few hours around one full moon.
//
// The Moon's and the Sun's apparent geocentric vectors (true equator and equinox of
// date) are computed by the ephemeris engine at a few instants and interpolated in
// between (Lagrange, in rectangular coordinates), so the searches for greatest eclipse
// and for the contacts cost no further evaluations of the theories. The interpolation
// error is below 0.001" over the window.
//
// The shadow axis points away from the apparent Sun: in the Earth's frame the sunlight
// that forms the shadow arrives from the aberrated direction. Shadow radii follow
// Danjon's rule (Danjon 1951; Espenak & Meeus, Five Millennium Canon of Lunar Eclipses,
// NASA/TP-2009-214172, sec. 1.3): the Earth's radius is enlarged by 1/85 for the opaque
// layer of the atmosphere and reduced for the flattening, together a factor 1.01 on the
// Moon's parallax:
//   penumbra  Rp = 1.01 pi_M + s_S + pi_S,   umbra  Ru = 1.01 pi_M - s_S + pi_S.
#include "ephemeris/EphemerisContext.h"
#include "time/Numeric.h"
#include "time/Rectangular.h"

namespace qv {

// The Moon's radius in Earth equatorial radii (IAU; the Earth's in time/EarthFigure.h).
inline constexpr Real kMoonRadiusInEarthRadii = 0.2725076;
// Danjon's enlargement of the Moon's parallax in the shadow radii.
inline constexpr Real kDanjonEnlargement = 1.01;

// The shadow and the Moon at one instant. Angles in radians.
struct TLunarShadowState {
  Real FSeparation = 0;       // Moon's centre from the shadow axis (geocentric angle)
  Real FNorth = 0;            // component of that offset towards the celestial north
  Real FGamma = 0;            // linear distance of the Moon's centre from the axis, Earth
                                  // equatorial radii, signed like FNorth
  Real FMoonDistance = 0;     // AU
  Real FMoonParallax = 0;     // equatorial horizontal parallax
  Real FMoonSemidiameter = 0;
  Real FSunSemidiameter = 0;
  Real FSunParallax = 0;
  Real FPenumbraRadius = 0;   // Rp
  Real FUmbraRadius = 0;      // Ru
  // Magnitudes: the fraction of the Moon's diameter inside the penumbra / umbra.
  Real PenumbralMagnitude() const {
    return (FPenumbraRadius + FMoonSemidiameter - FSeparation) / (2 * FMoonSemidiameter);
  }
  Real UmbralMagnitude() const {
    return (FUmbraRadius + FMoonSemidiameter - FSeparation) / (2 * FMoonSemidiameter);
  }
  // Penumbral magnitude with the traditional shadow of Chauvenet (1.02 times the
  // geometric radius with the Earth's mean radius 0.99834; Explanatory Supplement 1961,
  // ch. 9), about 0.025 larger than Danjon's. The Saros series listings of the NASA
  // canons count an eclipse as a series member when this penumbra is reached.
  Real ChauvenetPenumbralMagnitude() const {
    const Real radius = 1.02 * (0.99834 * FMoonParallax + FSunSemidiameter + FSunParallax);
    return (radius + FMoonSemidiameter - FSeparation) / (2 * FMoonSemidiameter);
  }
};

class TLunarEclipseGeometry {
 public:
  // Half width of the interpolation window, hours: wide enough for the longest
  // penumbral phase (about 6.3 h) around a greatest eclipse up to 1.5 h off centre.
  static constexpr Real kReachHours = 5.0;

  // Samples the theories around centreTD (Julian day, TD). moonAtCentre and sunAtCentre
  // are the apparent geocentric vectors (AU, equator of date) at centreTD, already known
  // to the caller; 4 more Moon and 2 more Sun positions are computed.
  TLunarEclipseGeometry(TEphemerisContext& ctx, Real centreTD,
                        const TRectangular& moonAtCentre, const TRectangular& sunAtCentre);

  // The state at jdTD, which should lie within kReachHours of the centre.
  TLunarShadowState At(Real jdTD) const;

  // Apparent geocentric Moon (AU, true equator and equinox of date) at jdTD.
  TRectangular MoonAt(Real jdTD) const;
  TRectangular SunAt(Real jdTD) const;

  Real GetCentre() const { return FCentre; }

 private:
  static constexpr int kMoonNodes = 5;  // -5, -2.5, 0, 2.5, 5 hours
  static constexpr int kSunNodes = 3;   // -5, 0, 5 hours

  Real FCentre;
  TRectangular FMoon[kMoonNodes];
  TRectangular FSun[kSunNodes];
};

// Apparent geocentric equatorial vectors of date (AU) of the Moon and the Sun.
TRectangular ApparentMoonVector(TEphemerisContext& ctx, Real jdTD);
TRectangular ApparentSunVector(TEphemerisContext& ctx, Real jdTD);

// The shadow state from the two apparent vectors (AU) at one instant.
TLunarShadowState LunarShadowState(const TRectangular& moon, const TRectangular& sun);

}  // namespace qv
