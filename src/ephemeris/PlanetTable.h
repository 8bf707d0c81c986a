#pragma once
// Coefficient tables of Moshier's analytical planetary theories (fitted to JPL DE404),
// one per theory index: 0 Earth-Moon barycentre, 1 Mercury .. 8 Pluto.
// The arrays are generated at build time by tools/gen_planet_tables.py from
// src/ephemeris/data/planet_*.txt.
#include "time/Numeric.h"

namespace qv {

inline constexpr int kPlanetTheoryCount = 9;
inline constexpr int kPlanetArgumentCount = 9;  // mean longitudes of Mercury .. Pluto
inline constexpr int kPlanetMaxHarmonic = 24;

// One planet's theory.
// FArgs: the argument stream, a sequence of terms ended by a negative count. A term starts
//   with n, the number of (multiplier j, argument number m = 1..9) pairs, followed by those
//   pairs and the degree d in tau. n = 0 is the polynomial term ("0 d").
// FLon, FLat, FRad: coefficient streams in arcseconds, read in step with FArgs. The
//   polynomial term holds d + 1 values, a periodic term d + 1 (cosine, sine) pairs, highest
//   power first. The radius stream is scaled: R = a + a * STR * sum.
struct TPlanetTable {
  int FMaxHarmonic[kPlanetArgumentCount];
  int FMaxPower;
  const int* FArgs;
  const Real* FLon;
  const Real* FLat;
  const Real* FRad;
  Real FDistance;  // mean distance a (AU)
};

// Indexed by theory index 0..8.
extern const TPlanetTable kPlanetTables[kPlanetTheoryCount];

}  // namespace qv
