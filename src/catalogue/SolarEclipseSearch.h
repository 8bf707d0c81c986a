#pragma once
// Finds the solar eclipse of a lunation, if any, and computes its Besselian elements
// and greatest eclipse with the engine's Sun and Moon.
#include <optional>

#include "catalogue/BesselianFit.h"
#include "catalogue/SolarEclipseGreatest.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {

// One solar eclipse as computed (no catalogue number or Saros suffix yet).
struct TSolarEclipse {
  long FLunation = 0;      // Meeus's lunation number (0 = new moon of 2000 January 6)
  Real FJDE = 0;       // greatest eclipse, TD
  Real FDeltaT = 0;    // Delta T at FJDE, seconds (Espenak & Meeus 2006, canon form)
  TBesselianFit FElements;  // reference instant: the whole TD hour nearest FJDE
  TSolarEclipseGreatest FGreatest;
};

// Mean-element estimate of a new moon's eclipse (Meeus, Astronomical Algorithms, 2nd
// ed., ch. 54): instant of greatest eclipse (TD, a few minutes) and gamma (about 0.01).
struct TSolarEclipseEstimate {
  Real FJDE = 0;
  Real FGamma = 0;
  Real FU = 0;  // Meeus's u: umbral radius on the fundamental plane
  bool FPossible = false;  // false: the Moon is too far from its node (|sin F| > 0.36)
};
TSolarEclipseEstimate EstimateSolarEclipse(long lunation);

// The eclipse at the new moon of `lunation`, or nothing. Elements are fitted around the
// whole TD hour nearest greatest eclipse. Valid over the engine's range (-2999..3000)
// and some centuries beyond for deciding whether an eclipse happens.
std::optional<TSolarEclipse> ComputeSolarEclipse(TEphemerisContext& ctx, long lunation);

// Whether the new moon of `lunation` brings a solar eclipse; the same verdict as
// ComputeSolarEclipse, but decided by the mean-element estimate where its gamma is far
// enough from the limits (a few microseconds instead of a full computation).
bool SolarEclipseOccurs(TEphemerisContext& ctx, long lunation);

}  // namespace qv
