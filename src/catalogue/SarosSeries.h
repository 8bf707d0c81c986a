#pragma once
// Saros series of eclipses in the standard numbering (van den Bergh, "Periodicity and
// Variation of Solar (and Lunar) Eclipses", 1955, as used by the canons of Espenak &
// Meeus): eclipses 223 lunations apart belong to the same series, and the series of
// lunation k + 358 (one inex later) is the next number. Works for solar eclipses (new
// moons) and lunar eclipses (full moons) alike; only the anchor differs.
#include <functional>
#include <map>
#include <utility>

namespace qv {

inline constexpr long kSarosLunations = 223;
inline constexpr long kInexLunations = 358;

// a modulo m in 0..m-1 (m > 0), for negative a too.
constexpr long FloorMod(long a, long m) { return ((a % m) + m) % m; }

// The inverse of the inex modulo the saros, 358 x = 1 (mod 223); it exists, 223 is prime.
inline constexpr long kInverseOfInex = [] {
  long x = 1;
  while (FloorMod(kInexLunations * x, kSarosLunations) != 1) ++x;
  return x;
}();

// One eclipse of known series: its lunation number (Meeus: 0 = new moon of 2000
// January 6; a full moon carries the number of the new moon before it) and series.
struct TSarosAnchor {
  long FLunation = 0;
  int FSeries = 0;
  // 0 for new moons (solar eclipses), 0.5 for full moons (lunar eclipses).
  double FPhase = 0;
};

// Total solar eclipse of 2017 August 21: lunation 218, Saros 145.
inline constexpr TSarosAnchor kSolarSarosAnchor{218, 145, 0.0};

// The Saros series of the eclipse at `lunation`. Solving k = k0 + 358 (s - s0) + 223 j
// fixes s only modulo 223, so the series is the solution nearest to the one whose middle
// member (the eclipse closest to the node) lies nearest in time: series follow each
// other every 376.7 lunations on average (the inex's drift of +0.04 deg against the
// Saros's -0.478 deg of node distance). Valid far beyond -3000..+4000.
int SarosSeriesNumber(long lunation, const TSarosAnchor& anchor);

// Where an eclipse stands in its series.
struct TSarosPosition {
  int FSeries = 0;
  long FFirstLunation = 0;  // first and last member of the whole series
  long FLastLunation = 0;
  bool FFirst = false;      // no eclipse 223 lunations earlier
  bool FLast = false;       // no eclipse 223 lunations later
  bool FMiddle = false;     // the middle member (odd count) or the later of the two
                            // middle members (even count)
};

// Membership of series, walked out lunation by lunation (223 apart) with a predicate
// that tells whether a lunation has an eclipse of the kind, and remembered per series.
class TSarosSeriesIndex {
 public:
  using TEclipsePredicate = std::function<bool(long lunation)>;

  TSarosSeriesIndex(TSarosAnchor anchor, TEclipsePredicate hasEclipse);

  // Position of the eclipse at `lunation` (which must have one). Walks the whole series
  // once (up to about 90 members of 18 years) the first time the series is asked for.
  TSarosPosition Locate(long lunation);

  int Series(long lunation) const { return SarosSeriesNumber(lunation, FAnchor); }

 private:
  TSarosAnchor FAnchor;
  TEclipsePredicate FHasEclipse;
  std::map<int, std::pair<long, long>> FExtents;  // series -> first, last lunation
};

}  // namespace qv
