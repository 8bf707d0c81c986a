#include "catalogue/LunarPhaseSearch.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "catalogue/MeeusLunarPhases.h"
#include "catalogue/NearEstimateSearch.h"
#include "ephemeris/EventSearch.h"
#include "catalogue/StoredUnits.h"
#include "ephemeris/Moon.h"
#include "ephemeris/Sun.h"

namespace qv {

namespace {

constexpr Real kSynodicMonth = 29.530588861;  // days (Meeus, eq. 49.1)
constexpr Real kPhaseTolerance = 1e-7;        // days
// Half the interval of the bracketed search when the secant runs away: well beyond the
// estimate's error (and the 0.6 day by which the true phase departs from the mean one).
constexpr Real kPhaseHalfBracket = 1.5;

}  // namespace

Real MeanLunarPhase(Real k) {
  const Real T = k / 1236.85;
  return 2451550.09766 + kSynodicMonth * k +
         T * T * (0.00015437 + T * (-0.000000150 + T * 0.00000000073));
}

long LunationNear(Real jdTD) {
  return static_cast<long>(std::lround((jdTD - 2451550.09766) / kSynodicMonth));
}

Real MoonSunElongationInLongitude(TEphemerisContext& ctx, Real jdTD) {
  TPositionOptions options;
  options.FEcliptic = true;
  options.FNutation = false;
  TRectangular rect;
  TSpherical moon, sun;
  MoonPosition(ctx, jdTD, options, rect, moon);
  SunPosition(ctx, jdTD, options, rect, sun);
  return NormalizeSigned(moon.Lon - sun.Lon);
}

TLunarPhaseEvent FindLunarPhase(TEphemerisContext& ctx, long lunation, int type) {
  // Meeus's true phase is within minutes of ours: the secant then takes three values of
  // the elongation where the mean phase (up to 0.6 day off) takes five.
  const Real estimate = MeeusLunarPhase(lunation, type);
  const Real target = type * kPi / 2;
  TimeFunction f = [&](Real jd) {
    return NormalizeSigned(MoonSunElongationInLongitude(ctx, jd) - target);
  };
  auto root =
      FindRootNear(f, estimate, kTwoPi / kSynodicMonth, kPhaseHalfBracket, kPhaseTolerance);
  if (!root)
    throw std::runtime_error("Lunar phase " + std::to_string(type) + " of lunation " +
                             std::to_string(lunation) + " not found.");
  return {type, lunation, *root};
}

std::vector<TCatalogueRecord> LunarPhaseRecords(TEphemerisContext& ctx, long lunationFrom,
                                                long lunationTo, Real jdFrom, Real jdTo) {
  std::vector<TCatalogueRecord> rows;
  Real nextNew = lunationFrom < lunationTo ? FindLunarPhase(ctx, lunationFrom, 0).FJD : 0;
  for (long k = lunationFrom; k < lunationTo; ++k) {
    const Real newMoon = nextNew;
    nextNew = FindLunarPhase(ctx, k + 1, 0).FJD;
    for (int type = 0; type < 4; ++type) {
      const Real jd = type == 0 ? newMoon : FindLunarPhase(ctx, k, type).FJD;
      if (jd < jdFrom || jd >= jdTo) continue;
      TPositionOptions options;
      options.FEcliptic = true;
      options.FNutation = false;  // mean equinox of date, as the catalogue stores l, b
      TRectangular rect;
      TSpherical moon;
      MoonPosition(ctx, jd, options, rect, moon);
      TCatalogueRecord r("Table_06");
      r.Set("Type", std::int64_t{type});
      r.Set("Lunation", std::int64_t{k});
      r.Set("JD", static_cast<double>(jd));
      r.Set("l", StoredLongitude(moon.Lon));
      r.Set("b", StoredAngle(moon.Lat));
      r.Set("r", StoredKm(moon.Dist));
      if (type == 0) r.Set("dJD", static_cast<double>(nextNew - newMoon));
      rows.push_back(std::move(r));
    }
  }
  return rows;
}

}  // namespace qv
