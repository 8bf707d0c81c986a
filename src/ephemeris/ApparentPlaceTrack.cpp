#include "ephemeris/ApparentPlaceTrack.h"

#include <cmath>
#include <limits>

#include "ephemeris/BodyCodes.h"
#include "ephemeris/Moon.h"
#include "ephemeris/PlanetApparent.h"
#include "ephemeris/PositionOptions.h"
#include "time/Rectangular.h"
#include "ephemeris/Sun.h"

namespace qv {

namespace {

// Chebyshev node k of n on [-1, 1] (Numerical Recipes, 3rd ed., eq. 5.8.4).
Real NodeAbscissa(int k, int n) { return std::cos(kPi * (k + 0.5) / n); }
}  // namespace

int TApparentPlaceTrack::NodesOf(int theoryIndex) {
  // The fit's error over a day falls like (pi / period)^nodes for each periodic term: the
  // Moon's shortest large terms (evection, variation) leave 3.4e-4" with 6 nodes, the Sun's
  // 2e-6" with 5, far below the 0.25" that moves a rise by a second; a planet near its
  // inferior conjunction keeps 8.
  switch (theoryIndex) {
    case tiMoon: return 6;
    case tiSun: return 5;
    default: return kMaxNodes;
  }
}

TApparentPlaceTrack::TApparentPlaceTrack(TEphemerisContext& context, int theoryIndex)
    : FContext(context), FTheoryIndex(theoryIndex), FNodes(NodesOf(theoryIndex)) {
  for (TDaySeries& day : FDays) day.Start = std::numeric_limits<Real>::quiet_NaN();
}

TSpherical TApparentPlaceTrack::Exact(Real jdTD) {
  TRectangular rect;
  TSpherical place;
  switch (FTheoryIndex) {
    case tiSun: SunApparentEquatorial(FContext, jdTD, rect, place); break;
    case tiMoon: MoonApparentEquatorial(FContext, jdTD, rect, place); break;
    default: {
      const TPositionOptions options;  // Earth, of date, nutation, equatorial
      PlanetApparent(FContext, FTheoryIndex, jdTD, options, rect, place);
      break;
    }
  }
  return place;
}

TApparentPlaceTrack::TSettings TApparentPlaceTrack::CurrentSettings() const {
  const TCorrectionSwitches& s = FContext.FCorrections.FSwitches;
  TSettings settings;
  settings.Switches = {FContext.FEarthApparent, FContext.FNutationEnabled, s.FMoon, s.FMercury,
                       s.FBarycentre, s.FMars, s.FJupiter, s.FUranus, s.FNeptune, s.FPluto};
  settings.FileLoaded = FContext.FCorrections.FFile.GetLoaded();
  settings.FileVersion = FContext.FCorrections.FFile.GetVersion();
  return settings;
}

const TApparentPlaceTrack::TDaySeries& TApparentPlaceTrack::Day(Real start) {
  const TSettings settings = CurrentSettings();
  for (const TDaySeries& day : FDays)
    if (day.Start == start && day.FittedUnder == settings) return day;

  // Values at the nodes; the right ascension made continuous across them.
  const int n = FNodes;
  std::array<std::array<Real, kMaxNodes>, 3> values{};
  for (int k = 0; k < n; ++k) {
    const TSpherical place = Exact(start + 0.5 + 0.5 * NodeAbscissa(k, n));
    Real ra = place.Lon;
    if (k > 0) ra -= kTwoPi * std::round((ra - values[0][k - 1]) / kTwoPi);
    values[0][k] = ra;
    values[1][k] = place.Lat;
    values[2][k] = place.Dist;
  }
  TDaySeries& day = FDays[FNextSlot];
  FNextSlot = (FNextSlot + 1) % kDaysKept;
  day.Start = start;
  day.FittedUnder = settings;
  for (int q = 0; q < 3; ++q) {
    for (int j = 0; j < n; ++j) {
      Real sum = 0;
      for (int k = 0; k < n; ++k) sum += values[q][k] * std::cos(kPi * j * (k + 0.5) / n);
      day.Coefficients[q][j] = 2.0 * sum / n;
    }
  }
  return day;
}

TSpherical TApparentPlaceTrack::At(Real jdTD) {
  const Real start = std::floor(jdTD - 0.5) + 0.5;
  const TDaySeries& day = Day(start);
  const Real x = 2.0 * (jdTD - start) - 1.0;  // [-1, 1] over the day
  Real result[3];
  for (int q = 0; q < 3; ++q) {
    // Clenshaw's recurrence for sum c_j T_j(x) - c_0 / 2.
    const auto& c = day.Coefficients[q];
    Real b1 = 0, b2 = 0;
    for (int j = FNodes - 1; j >= 1; --j) {
      const Real b0 = 2.0 * x * b1 - b2 + c[j];
      b2 = b1;
      b1 = b0;
    }
    result[q] = x * b1 - b2 + 0.5 * c[0];
  }
  return {result[0], result[1], result[2]};
}

}  // namespace qv
