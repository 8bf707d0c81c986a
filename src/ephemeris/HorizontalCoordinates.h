#pragma once
// Equatorial to horizontal coordinates.
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/ObserverFrame.h"

namespace qv {

// Azimuth and altitude of a place of date for an observer (Meeus, Astronomical
// Algorithms, eq. 13.5 and 13.6). No refraction is applied.
//   ra, dec: right ascension and declination of date, radians (|dec| < pi/2).
//   azimuth: radians in [0, 2 pi), from the south through the west (plus pi when the
//   context's azimuth-from-north switch is on; it is off in this program);
//   altitude: radians.
void EquatorialToHorizontal(const TEphemerisContext& ctx, const TObserverFrame& frame, Real ra,
                            Real dec, Real& azimuth, Real& altitude);

}  // namespace qv
