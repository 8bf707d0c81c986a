#pragma once
// The places a search evaluated at its last two instants, and the place at the search's
// result along their chord: a secant search ends within a fraction of a minute of both,
// where the chord is off by far less than the catalogue's stored unit, so the record needs
// no evaluation of its own.
#include <optional>

#include "ephemeris/Spherical.h"
#include "time/Numeric.h"

namespace qv {

class TPlaceChord {
 public:
  // Keeps the place evaluated at jd (forgetting the one before the last).
  void Add(Real jd, const TSpherical& place);

  // The place at jd along the chord of the last two (the longitude across 0/360 taken
  // the short way), when both lie within `span` days of jd; else nothing.
  std::optional<TSpherical> At(Real jd, Real span) const;

 private:
  struct TEntry {
    Real FJD = 0;
    TSpherical FPlace;
  };
  TEntry FEntries[2];
  int FCount = 0;
};

}  // namespace qv
