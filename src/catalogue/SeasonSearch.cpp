#include "catalogue/SeasonSearch.h"

#include <stdexcept>
#include <string>

#include "catalogue/NearEstimateSearch.h"
#include "ephemeris/EventSearch.h"
#include "ephemeris/Sun.h"
#include "time/Calendars.h"

namespace qv {

namespace {

constexpr Real kTropicalYear = 365.2421896698;  // days (Meeus, ch. 27)
constexpr Real kSeasonTolerance = 1e-7;         // days (0.009 s)
// The equation of centre keeps a season within about 2 days of the uniform estimate.
constexpr Real kSeasonHalfBracket = 4.0;
// An upper bound of |f''| / (2 |f'|) of the Sun's apparent longitude, per day: the equation
// of centre, the Earth's monthly swing about the barycentre and the nutation accelerate the
// longitude by at most 2.4"/day^2 while it grows by 0.95 deg/day or more (3.5e-4); three
// times that for safety.
constexpr Real kLongitudeCurvature = 1e-3;

// The instant within kSeasonHalfBracket of `estimate` at which the Sun's apparent longitude
// reaches targetRad.
Real FindSolarLongitudeNear(TEphemerisContext& ctx, Real estimate, Real targetRad) {
  TimeFunction f = [&](Real jd) {
    return NormalizeSigned(SunApparentLongitude(ctx, jd) - targetRad);
  };
  auto root = FindRootNear(f, estimate, kTwoPi / kTropicalYear, kSeasonHalfBracket, kSeasonTolerance,
                           kLongitudeCurvature);
  if (!root)
    throw std::runtime_error("No solar longitude crossing near JD " +
                             std::to_string(static_cast<double>(estimate)) + ".");
  return *root;
}

// The instant after `after` (within ~kSeasonHalfBracket of the uniform-motion estimate) at
// which the Sun's apparent longitude reaches targetRad.
Real FindSolarLongitude(TEphemerisContext& ctx, Real after, Real targetRad) {
  const Real lon = SunApparentLongitude(ctx, after);
  const Real estimate = after + NormalizePositive(targetRad - lon) / kTwoPi * kTropicalYear;
  return FindSolarLongitudeNear(ctx, estimate, targetRad);
}

// The seasons a tropical year after `s`, each searched from its instant a year before: a
// year's length changes by minutes from one year to the next, so two values of the
// longitude find each one.
TSeasonInstants SeasonsAYearAfter(TEphemerisContext& ctx, const TSeasonInstants& s) {
  TSeasonInstants next;
  next.FSpring = FindSolarLongitudeNear(ctx, s.FSpring + kTropicalYear, 0.0);
  next.FSummer = FindSolarLongitudeNear(ctx, s.FSummer + kTropicalYear, kPi / 2);
  next.FAutumn = FindSolarLongitudeNear(ctx, s.FAutumn + kTropicalYear, kPi);
  next.FWinter = FindSolarLongitudeNear(ctx, s.FWinter + kTropicalYear, 1.5 * kPi);
  return next;
}

}  // namespace

Real SunApparentLongitude(TEphemerisContext& ctx, Real jdTD) {
  TPositionOptions options;
  options.FEcliptic = true;  // Earth, of date, nutation: the defaults
  TRectangular rect;
  TSpherical sph;
  SunPosition(ctx, jdTD, options, rect, sph);
  return sph.Lon;
}

Real FindSpringEquinox(TEphemerisContext& ctx, int year) {
  return FindSolarLongitude(ctx, EpochToJD(year), 0.0);
}

TSeasonInstants FindSeasons(TEphemerisContext& ctx, int year) {
  TSeasonInstants s;
  s.FSpring = FindSpringEquinox(ctx, year);
  s.FSummer = FindSolarLongitude(ctx, s.FSpring + 1.0, kPi / 2);
  s.FAutumn = FindSolarLongitude(ctx, s.FSummer + 1.0, kPi);
  s.FWinter = FindSolarLongitude(ctx, s.FAutumn + 1.0, 1.5 * kPi);
  return s;
}

std::vector<TCatalogueRecord> SeasonRecords(TEphemerisContext& ctx, int yearFrom, int yearTo) {
  std::vector<TCatalogueRecord> rows;
  if (yearTo < yearFrom) return rows;
  Real nextSpring = 0;
  TSeasonInstants s = FindSeasons(ctx, yearFrom);
  for (int year = yearFrom; year <= yearTo; ++year) {
    TSeasonInstants next = year < yearTo ? SeasonsAYearAfter(ctx, s) : TSeasonInstants{};
    nextSpring = year < yearTo ? next.FSpring
                               : FindSolarLongitudeNear(ctx, s.FSpring + kTropicalYear, 0.0);
    TCatalogueRecord r("Table_05");
    r.Set("YEAR", std::int64_t{year});
    r.Set("JDSpring", static_cast<double>(s.FSpring));
    r.Set("JDSummer", static_cast<double>(s.FSummer));
    r.Set("JDAutumn", static_cast<double>(s.FAutumn));
    r.Set("JDWinter", static_cast<double>(s.FWinter));
    r.Set("LSpring", static_cast<double>(s.FSummer - s.FSpring));
    r.Set("LSummer", static_cast<double>(s.FAutumn - s.FSummer));
    r.Set("LAutumn", static_cast<double>(s.FWinter - s.FAutumn));
    r.Set("LWinter", static_cast<double>(nextSpring - s.FWinter));
    r.Set("LYear", static_cast<double>(nextSpring - s.FSpring));
    rows.push_back(std::move(r));
    s = next;
  }
  return rows;
}

}  // namespace qv
