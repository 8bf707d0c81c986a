#pragma once
// Visual magnitudes of the planets, with the tilt of Saturn's ring.
#include "ephemeris/EphemerisContext.h"
#include "time/Numeric.h"

namespace qv {

// Magnitude returned for the Earth-Moon barycentre (theory index 0): nothing is computed.
inline constexpr Real kMagnitudeOfEarth = 99.0;
// Magnitude returned when no formula applies (unknown model or theory index).
inline constexpr Real kMagnitudeUnknown = 99.9;

// The four magnitude models of the engine (TEphemerisContext::FMagnitudeModel):
//   0: G. Mueller's expressions (Meeus, Astronomical Algorithms, ch. 41, first set);
//   1: Astronomical Almanac from 1984 (Meeus ch. 41, second set);
//   2: later Astronomical Almanac values;
//   3: Mallama & Hilton 2018 (Mercury and Venus flagged invalid near conjunction).
inline constexpr int kMagnitudeModelCount = 4;
// The model this program works with everywhere: the table engine sets it when it is
// created (window, command line, printing, hand-over), and the catalogue builder and the
// `position` command use it, so a planet has one magnitude at one instant in every table.
inline constexpr int kProgramMagnitudeModel = 2;

// Visual magnitude from the geometry.
//   model: 0..3; theoryIndex: 1 Mercury .. 8 Pluto;
//   r: heliocentric distance, delta: geocentric distance (AU); phaseDeg: phase angle i in
//   degrees; saturnRingTiltRad: Saturnicentric latitude B of the Earth referred to the
//   ring plane, radians (Saturn only).
//   valid: true, except model 3 for Mercury and Venus at i <= 2.7 deg or i >= 169.5 deg.
//   Returns the magnitude, or kMagnitudeUnknown when no formula applies. Saturn's rows add
//   0.044 i - 2.60 sin|B| + 1.25 sin^2 B (Meeus, eq. 41 with the phase angle).
Real PlanetMagnitudeFromGeometry(int model, int theoryIndex, Real r, Real delta,
                                     Real phaseDeg, Real saturnRingTiltRad, bool& valid);

// Tilt B of Saturn's ring towards the Earth (Meeus, Astronomical Algorithms, eq. 45.3 with
// the ring plane inclination I = 28.075216 - 0.012998 T + 0.000004 T^2 and node
// Omega = 169.50847 + 1.394681 T + 0.000412 T^2 degrees).
//   T: Julian centuries from J2000.0; lambda, beta: geocentric ecliptic longitude and
//   latitude of Saturn of date, radians. Returns B in radians.
Real SaturnRingTilt(Real T, Real lambda, Real beta);

// Visual magnitude of a planet with the context's active model.
//   theoryIndex: 1..8 (0 gives kMagnitudeOfEarth with valid true; others kMagnitudeUnknown
//   with valid false); jdTD: Julian day, TD.
//   The geometry comes from heliocentric ecliptic places of date (geometric, no light time).
// Accuracy against JPL Horizons magnitudes 1900..2099: see MagnitudeTest.
Real PlanetMagnitude(TEphemerisContext& ctx, int theoryIndex, Real jdTD, bool& valid);

}  // namespace qv
