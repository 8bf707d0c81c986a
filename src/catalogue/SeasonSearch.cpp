#include "catalogue/SeasonSearch.h"

#include <stdexcept>
#include <string>

#include "ephemeris/EventSearch.h"
#include "ephemeris/Sun.h"
#include "time/Calendars.h"

namespace qv {

namespace {

constexpr Real kTropicalYear = 365.2421896698;  // days (Meeus, ch. 27)
constexpr Real kSeasonTolerance = 1e-7;         // days (0.009 s)
// The equation of centre keeps a season within about 2 days of the uniform estimate.
constexpr Real kSeasonHalfBracket = 4.0;

// The instant after `after` (within ~kSeasonHalfBracket of the uniform-motion estimate) at
// which the Sun's apparent longitude reaches targetRad.
Real FindSolarLongitude(TEphemerisContext& ctx, Real after, Real targetRad) {
  const Real lon = SunApparentLongitude(ctx, after);
  const Real estimate = after + NormalizePositive(targetRad - lon) / kTwoPi * kTropicalYear;
  TimeFunction f = [&](Real jd) {
    return NormalizeSigned(SunApparentLongitude(ctx, jd) - targetRad);
  };
  auto root = FindRoot(f, estimate - kSeasonHalfBracket, estimate + kSeasonHalfBracket,
                       kSeasonTolerance);
  if (!root)
    throw std::runtime_error("No solar longitude crossing near JD " +
                             std::to_string(static_cast<double>(estimate)) + ".");
  return *root;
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
    TSeasonInstants next = year < yearTo ? FindSeasons(ctx, year + 1) : TSeasonInstants{};
    nextSpring = year < yearTo ? next.FSpring : FindSpringEquinox(ctx, year + 1);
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
