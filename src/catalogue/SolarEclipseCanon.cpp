#include "catalogue/SolarEclipseCanon.h"

#include <algorithm>

#include "catalogue/CanonNumbering.h"
#include "catalogue/LunarPhaseSearch.h"
#include "catalogue/SarosSeries.h"
#include "time/Calendars.h"

namespace qv {

namespace {

// Julian day (TD) of January 1, 0h of an astronomical year.
Real NewYearJD(int year) { return EpochToJD(static_cast<Real>(year)); }

}  // namespace

std::string SolarEclipseTypeCode(char kind, char pathSuffix, bool sarosMiddle, bool sarosFirst,
                                 bool sarosLast) {
  // One suffix at most; the path's own suffix describes the eclipse more closely than
  // its place in the series (the canon's counts: 24 "H2", 26 "H3", 17 "Hm").
  std::string code(1, kind);
  if (pathSuffix != ' ') code += pathSuffix;
  else if (kind != 'P' && sarosMiddle) code += 'm';
  else if (kind == 'P' && sarosFirst) code += 'b';
  else if (kind == 'P' && sarosLast) code += 'e';
  return code;
}

std::vector<TSolarCanonEntry> SolarEclipseCanon(TEphemerisContext& ctx, int yearFrom,
                                                int yearTo) {
  yearFrom = std::max(yearFrom, kSolarCanonFirstYear);
  yearTo = std::min(yearTo, kSolarCanonLastYear);
  std::vector<TSolarCanonEntry> entries;
  if (yearFrom > yearTo) return entries;

  const Real canonStart = NewYearJD(kSolarCanonFirstYear);
  const Real jdFrom = NewYearJD(yearFrom);
  const Real jdTo = NewYearJD(yearTo + 1);

  // Lunations whose new moon may fall in a range: the mean new moon is within a day of
  // the true one, and an eclipse within hours of it.
  const long kFrom = LunationNear(jdFrom) - 1;
  const long kTo = LunationNear(jdTo) + 1;

  // Catalogue numbers count on from the canon's mark before the range (its first
  // eclipse at the latest, which is after canonStart): the eclipses from there on pass
  // through the numbering before the range's own.
  TCanonNumbering numbering(SolarCanonNumberMarks(), kFrom);
  for (long k = numbering.StartLunation(); k < kFrom; ++k)
    if (SolarEclipseOccurs(ctx, k)) numbering.Next(k);

  TSarosSeriesIndex saros(kSolarSarosAnchor,
                          [&ctx](long k) { return SolarEclipseOccurs(ctx, k); });
  for (long k = kFrom; k <= kTo; ++k) {
    const auto e = ComputeSolarEclipse(ctx, k);
    if (!e || e->FJDE < canonStart) continue;
    const int catNo = numbering.Next(k);
    if (e->FJDE < jdFrom) continue;
    if (e->FJDE >= jdTo) break;
    const TSarosPosition position = saros.Locate(k);
    TSolarCanonEntry entry;
    entry.FEclipse = *e;
    entry.FCatNo = catNo;
    entry.FSaros = position.FSeries;
    entry.FType = SolarEclipseTypeCode(e->FGreatest.FKind, e->FGreatest.FPathSuffix,
                                       position.FMiddle, position.FFirst, position.FLast);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace qv
