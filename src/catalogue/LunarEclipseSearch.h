#pragma once
// Geocentric circumstances of the lunar eclipse at one full moon: greatest eclipse,
// gamma, magnitudes, phase durations, the basic type code, the point where the Moon is
// in the zenith and the Moon's polynomials, in the manner of Espenak & Meeus, Five
// Millennium Canon of Lunar Eclipses (NASA/TP-2009-214172), with Danjon's shadow.
#include <optional>
#include <string>
#include <vector>

#include "ephemeris/EphemerisContext.h"
#include "time/Numeric.h"

namespace qv {

struct TLunarEclipseEvent {
  long FLunation = 0;            // Meeus's lunation number of the preceding new moon
  Real FJD = 0;              // greatest eclipse, TD (least distance of the Moon's centre
                                 // from the shadow axis)
  Real FGamma = 0;           // that distance, Earth equatorial radii, positive north
  Real FMagPenumbra = 0;     // penumbral magnitude at greatest eclipse
  Real FMagUmbra = 0;        // umbral magnitude (negative when the umbra is missed)
  Real FDurationPenumbra = 0;  // hours from the first to the last penumbral contact
  Real FDurationPartial = 0;   // hours of the umbral phase, 0 when it does not occur
  Real FDurationTotal = 0;     // hours of the total phase, 0 when it does not occur
  std::string FType;             // "N", "Nx", "P", "T", "T+", "T-" (series suffixes later)
  Real FDeltaT = 0;          // seconds, Espenak & Meeus (2006) as the canons use it
  Real FLatitude = 0;        // degrees: the Moon in the zenith at greatest eclipse
  Real FLongitude = 0;       // degrees, positive west, for UT = TD - FDeltaT
  // The Moon's apparent geocentric right ascension and declination (degrees, true
  // equator and equinox of date) and distance (AU) as quadratics c0 + c1 t + c2 t^2,
  // t in hours from FJD; least squares over +-3 h.
  Real FRA[3] = {0, 0, 0};
  Real FDEC[3] = {0, 0, 0};
  Real FR[3] = {0, 0, 0};
};

// Instant (TD) of the full moon of lunation k, Meeus, Astronomical Algorithms, ch. 49
// (mean phase k + 0.5 with the periodic terms of the full moon; within a few minutes
// over -2000..3000 as a starting value).
Real MeeusFullMoon(long lunation);

// The eclipse at the full moon of the lunation, if any (the Moon touches the penumbra).
// Costs 2 positions of the Moon and the Sun when there is no eclipse, about 8 otherwise.
std::optional<TLunarEclipseEvent> FindLunarEclipse(TEphemerisContext& ctx, long lunation);

// Whether the Moon at the full moon of the lunation reaches the penumbra of Chauvenet's
// traditional shadow, which a Danjon eclipse always does and a near miss may.
bool ChauvenetPenumbraReached(TEphemerisContext& ctx, long lunation);

// Whether the full moon of the lunation brings a lunar eclipse: the verdict of
// FindLunarEclipse, taken from one position of the Moon and the Sun where it is clear.
bool LunarEclipseOccurs(TEphemerisContext& ctx, long lunation);

// Every eclipse of the lunations lunationFrom .. lunationTo - 1, in order.
std::vector<TLunarEclipseEvent> SearchLunarEclipses(TEphemerisContext& ctx, long lunationFrom,
                                                    long lunationTo);

}  // namespace qv
