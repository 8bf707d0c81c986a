#pragma once
// The geocentric apparent place of one body along a run of days, interpolated from a few
// full evaluations per day.
#include <array>

#include "ephemeris/EphemerisContext.h"
#include "ephemeris/Spherical.h"
#include "time/Numeric.h"

namespace qv {

// Geocentric apparent right ascension, declination and distance (equator and equinox of
// date, with nutation: the place SunHorizontal, MoonHorizontal and PlanetHorizontal
// reduce to the observer) of the Sun (theory index 9), the Moon (10) or a planet (1..8),
// at any instant, from Chebyshev series over whole TD days (0:00 to 0:00).
//
// Why: a rise/set search asks for the place at over a hundred nearby instants a day, and
// a full evaluation of the lunar theory with its nutation costs as much as a thousand
// evaluations of the series. Each day's series is fitted to a few full evaluations at
// its Chebyshev nodes when the day is first asked for (NodesOf: 6 for the Moon, 5 for the
// Sun, 8 for a planet); the last few days are kept, so a table that runs day after day
// evaluates the theory that many times a day.
//
// Accuracy (ApparentPlaceTrackTest, 1900..2100 and -2000, 2900): right ascension and
// declination within 4e-4" (the Moon) or 5e-6" (the Sun, the planets) and distance within
// 1e-10 of the full evaluation: the place moves smoothly within a day (the shortest periods of the lunar and
// nutation series are several days). Far below the 0.5" that moves a rise by a second.
//
// The series follow the context's switches and long-term correction file: a day fitted
// under other settings is fitted again. Computes with the engine context given at
// construction (it must outlive the object); not for use from several threads.
class TApparentPlaceTrack {
 public:
  static constexpr int kMaxNodes = 8;

  // Full evaluations a day's series is fitted to, for a body.
  static int NodesOf(int theoryIndex);

  TApparentPlaceTrack(TEphemerisContext& context, int theoryIndex);

  int GetTheoryIndex() const { return FTheoryIndex; }

  // RA (radians, not reduced: it may differ from the full evaluation's by 2 pi), Dec
  // (radians) and geocentric distance (AU) at a Julian day TD.
  TSpherical At(Real jdTD);

  // The full evaluation the series are fitted to (for tests and the nodes).
  TSpherical Exact(Real jdTD);

 private:
  // The context's settings a day's series were fitted under.
  struct TSettings {
    std::array<bool, 10> Switches{};
    bool FileLoaded = false;
    int FileVersion = 0;
    bool operator==(const TSettings&) const = default;
  };
  struct TDaySeries {
    Real Start = 0;  // 0:00 TD of the day; NaN while the slot is empty
    TSettings FittedUnder;
    std::array<std::array<Real, kMaxNodes>, 3> Coefficients{};  // RA, Dec, distance; FNodes each
  };
  TSettings CurrentSettings() const;
  const TDaySeries& Day(Real start);

  static constexpr int kDaysKept = 4;
  TEphemerisContext& FContext;
  int FTheoryIndex;
  int FNodes;
  std::array<TDaySeries, kDaysKept> FDays;
  int FNextSlot = 0;  // the slot a new day replaces (the one fitted longest ago)
};

}  // namespace qv
