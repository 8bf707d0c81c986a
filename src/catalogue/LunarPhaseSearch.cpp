#include "catalogue/LunarPhaseSearch.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "catalogue/MeeusLunarPhases.h"
#include "catalogue/NearEstimateSearch.h"
#include "catalogue/PlaceChord.h"
#include "ephemeris/EventSearch.h"
#include "catalogue/StoredUnits.h"
#include "ephemeris/Moon.h"
#include "ephemeris/Sun.h"

namespace qv {

namespace {

constexpr Real kSynodicMonth = 29.530588861;  // days (Meeus, eq. 49.1)
constexpr Real kPhaseTolerance = 1e-7;             // days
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

namespace {

// An upper bound of |f''| / (2 |f'|) of the elongation, per day: the Moon's longitude
// accelerates by at most about 0.5 deg/day^2 while the elongation grows by 10.8 deg/day or
// more, which gives 0.025; four times that for safety.
constexpr Real kElongationCurvature = 0.1;
// Both values of the search nearer than this to the root: the Moon's place at the root is
// interpolated between them, within 0.004" and 0.001 km (the catalogue stores 0.36" and 1 km).
constexpr Real kInterpolationSpan = 2e-3;  // days

// Mean ecliptic and equinox of date, as the catalogue stores l, b; the nutation in longitude
// would cancel in the elongation.
TPositionOptions OfDateWithoutNutation() {
  TPositionOptions options;
  options.FEcliptic = true;
  options.FNutation = false;
  return options;
}

Real ElongationAndMoon(TEphemerisContext& ctx, Real jdTD, TSpherical& moon) {
  const TPositionOptions options = OfDateWithoutNutation();
  TRectangular rect;
  TSpherical sun;
  MoonPosition(ctx, jdTD, options, rect, moon);
  SunPosition(ctx, jdTD, options, rect, sun);
  return NormalizeSigned(moon.Lon - sun.Lon);
}

// The phase found from `estimate`, and the Moon's place at it.
struct TPhaseAndMoon {
  TLunarPhaseEvent FEvent;
  TSpherical FMoon;
};

TPhaseAndMoon SearchLunarPhase(TEphemerisContext& ctx, long lunation, int type, Real estimate) {
  const Real target = type * kPi / 2;
  TPlaceChord chord;
  TimeFunction f = [&](Real jd) {
    TSpherical moon;
    const Real elongation = ElongationAndMoon(ctx, jd, moon);
    chord.Add(jd, moon);
    return NormalizeSigned(elongation - target);
  };
  auto root = FindRootNear(f, estimate, kTwoPi / kSynodicMonth, kPhaseHalfBracket, kPhaseTolerance,
                           kElongationCurvature);
  if (!root)
    throw std::runtime_error("Lunar phase " + std::to_string(type) + " of lunation " +
                             std::to_string(lunation) + " not found.");
  TPhaseAndMoon found{{type, lunation, *root}, {}};
  if (const std::optional<TSpherical> moon = chord.At(*root, kInterpolationSpan)) {
    found.FMoon = *moon;
  } else {
    TRectangular rect;
    MoonPosition(ctx, *root, OfDateWithoutNutation(), rect, found.FMoon);
  }
  return found;
}

}  // namespace

Real MoonSunElongationInLongitude(TEphemerisContext& ctx, Real jdTD) {
  TSpherical moon;
  return ElongationAndMoon(ctx, jdTD, moon);
}

TLunarPhaseEvent FindLunarPhase(TEphemerisContext& ctx, long lunation, int type) {
  // Meeus's true phase is within minutes of ours (7 at -3000): the secant then takes two
  // or three values of the elongation where the mean phase (up to 0.6 day off) takes five.
  return SearchLunarPhase(ctx, lunation, type, MeeusLunarPhase(lunation, type)).FEvent;
}

std::vector<TCatalogueRecord> LunarPhaseRecords(TEphemerisContext& ctx, long lunationFrom,
                                                long lunationTo, Real jdFrom, Real jdTo) {
  std::vector<TCatalogueRecord> rows;
  if (lunationFrom >= lunationTo) return rows;
  // Meeus's phases drift from ours by minutes over the millennia but by well under a minute
  // from one lunation to the next: each search starts from Meeus's phase moved by the
  // difference found for the same phase a lunation before, a fraction of a minute off.
  Real shift[4] = {0, 0, 0, 0};
  auto search = [&](long k, int type) {
    const Real meeus = MeeusLunarPhase(k, type);
    TPhaseAndMoon found = SearchLunarPhase(ctx, k, type, meeus + shift[type]);
    shift[type] = found.FEvent.FJD - meeus;
    return found;
  };
  TPhaseAndMoon nextNew = search(lunationFrom, 0);
  for (long k = lunationFrom; k < lunationTo; ++k) {
    const TPhaseAndMoon newMoon = nextNew;
    nextNew = search(k + 1, 0);
    for (int type = 0; type < 4; ++type) {
      const TPhaseAndMoon phase = type == 0 ? newMoon : search(k, type);
      const Real jd = phase.FEvent.FJD;
      if (jd < jdFrom || jd >= jdTo) continue;
      TCatalogueRecord r("Table_06");
      r.Set("Type", std::int64_t{type});
      r.Set("Lunation", std::int64_t{k});
      r.Set("JD", static_cast<double>(jd));
      r.Set("l", StoredLongitude(phase.FMoon.Lon));
      r.Set("b", StoredAngle(phase.FMoon.Lat));
      r.Set("r", StoredKm(phase.FMoon.Dist));
      if (type == 0) r.Set("dJD", static_cast<double>(nextNew.FEvent.FJD - newMoon.FEvent.FJD));
      rows.push_back(std::move(r));
    }
  }
  return rows;
}

}  // namespace qv
