#include "ephemeris/PlanetTrack.h"

#include <cmath>

#include "ephemeris/PlanetTheory.h"

namespace qv {

namespace {

struct TTrackShape {
  Real FDays;
  int FDegree;
};

// Segments a fraction of the orbit long: the fit's error falls like (segment / period)^degree,
// and the longer the segment, the fewer values of the series a scan over it costs. Largest
// errors over -3000..3000 (20,000 random instants): 1.4e-9 AU (Mars), 1.2e-9 AU (the
// barycentre), 2e-10 AU (Venus), 4e-9 AU (Mercury), 3e-11 AU or less (Jupiter .. Pluto).
TTrackShape ShapeOf(int theoryIndex) {
  switch (theoryIndex) {
    case 1: return {36, 18};   // Mercury, 88 days, eccentric
    case 2: return {128, 14};   // Venus
    case 0: return {256, 16};  // the barycentre
    case 3: return {256, 14};  // Mars
    default: return {512, 12}; // Jupiter .. Pluto
  }
}

}  // namespace

TChebyshevSegments HeliocentricEclipticTrack(TEphemerisContext& ctx, int theoryIndex) {
  const TTrackShape shape = ShapeOf(theoryIndex);
  return TChebyshevSegments(
      [&ctx, theoryIndex](Real jd) {
        Real L, B, R;
        TRectangular equatorial;
        PlanetHeliocentricJ2000(ctx, theoryIndex, jd, L, B, R, equatorial);
        return TRectangular{R * std::cos(B) * std::cos(L), R * std::cos(B) * std::sin(L),
                            R * std::sin(B)};
      },
      shape.FDays, shape.FDegree);
}

}  // namespace qv
