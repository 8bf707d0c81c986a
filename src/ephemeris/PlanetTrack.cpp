#include "ephemeris/PlanetTrack.h"

#include <cmath>
#include <memory>
#include <utility>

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

// The context's store of the barycentre's segments, made afresh when the corrections they
// were fitted under have changed.
std::shared_ptr<TChebyshevSegmentStore> BarycentreStore(TEphemerisContext& ctx) {
  TTrackCache& cache = ctx.FTracks;
  const bool corrected = ctx.FCorrections.FSwitches.FBarycentre;
  const bool loaded = ctx.FCorrections.FFile.GetLoaded();
  const int version = ctx.FCorrections.FFile.GetVersion();
  if (!cache.FBarycentre || cache.FBarycentreCorrected != corrected || cache.FFileLoaded != loaded ||
      cache.FFileVersion != version) {
    cache.FBarycentre = std::make_shared<TChebyshevSegmentStore>();
    cache.FBarycentreCorrected = corrected;
    cache.FFileLoaded = loaded;
    cache.FFileVersion = version;
  }
  return cache.FBarycentre;
}

}  // namespace

TChebyshevSegments HeliocentricEclipticTrack(TEphemerisContext& ctx, int theoryIndex) {
  const TTrackShape shape = ShapeOf(theoryIndex);
  auto store = theoryIndex == 0 ? BarycentreStore(ctx) : std::make_shared<TChebyshevSegmentStore>();
  return TChebyshevSegments(
      [&ctx, theoryIndex](Real jd) {
        Real L, B, R;
        TRectangular equatorial;
        PlanetHeliocentricJ2000(ctx, theoryIndex, jd, L, B, R, equatorial);
        return TRectangular{R * std::cos(B) * std::cos(L), R * std::cos(B) * std::sin(L),
                            R * std::sin(B)};
      },
      shape.FDays, shape.FDegree, std::move(store));
}

}  // namespace qv
