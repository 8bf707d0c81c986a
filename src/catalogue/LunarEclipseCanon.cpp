#include "catalogue/LunarEclipseCanon.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <unordered_set>

#include "catalogue/CanonNumbering.h"
#include "catalogue/LunarEclipseSaros.h"
#include "catalogue/LunarPhaseSearch.h"
#include "catalogue/SarosSeries.h"
#include "catalogue/SolarEclipseSearch.h"
#include "time/Calendars.h"

namespace qv {

namespace {

char QSELetter(char kind) {
  return kind ? static_cast<char>(std::tolower(static_cast<unsigned char>(kind))) : '-';
}

// Stored units: x 10^4, rounded.
std::int64_t Times10000(Real v) { return std::llround(static_cast<double>(v * 10000)); }

// Minutes to 0.1, as the canon lists them.
double TenthsOfMinutes(Real hours) { return std::round(static_cast<double>(hours * 600)) / 10; }

std::string MinutesText(Real hours) {
  if (hours <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", TenthsOfMinutes(hours));
  return text;
}

}  // namespace

char ComputedSolarEclipseKind(TEphemerisContext& ctx, long lunation) {
  if (!SolarEclipseOccurs(ctx, lunation)) return 0;
  const auto eclipse = ComputeSolarEclipse(ctx, lunation);
  return eclipse ? eclipse->FGreatest.FKind : 0;
}

std::string LunarEclipseQSE(TEphemerisContext& ctx, long lunation,
                            const TSolarEclipseKind& solarKind) {
  // The new moon of the lunation precedes its full moon; the next one follows it.
  return {QSELetter(solarKind(ctx, lunation)), QSELetter(solarKind(ctx, lunation + 1))};
}

TLunarEclipseCanonPlan PlanLunarEclipseCanon(int yearFrom, int yearTo) {
  if (yearFrom < kLunarCanonFirstYear || yearTo > kLunarCanonLastYear || yearFrom > yearTo)
    throw std::invalid_argument("Lunar eclipse canon years must satisfy " +
                                std::to_string(kLunarCanonFirstYear) + " <= from <= to <= " +
                                std::to_string(kLunarCanonLastYear) + " (" +
                                std::to_string(yearFrom) + ".." + std::to_string(yearTo) + ").");
  TLunarEclipseCanonPlan plan;
  plan.FJDFrom = EpochToJD(yearFrom);
  plan.FJDTo = EpochToJD(yearTo + 1);
  // Full moons lie within a day of the lunation's mean phase + 0.5; one lunation of slack.
  const long first = LunationNear(plan.FJDFrom) - 2;
  const long last = LunationNear(plan.FJDTo) + 1;
  plan.FSearchFrom = first - kSarosLunations;
  plan.FSearchTo = last + kSarosLunations + 1;
  // Catalogue numbers count on from the canon's number mark before the searched lunations.
  const TCanonNumbering numbering(LunarCanonNumberMarks(), plan.FSearchFrom);
  plan.FCountFrom = std::min(plan.FSearchFrom, numbering.StartLunation());
  return plan;
}

std::vector<TLunarEclipseCanonEntry> SearchLunarEclipseEntries(TEphemerisContext& ctx,
                                                               long lunationFrom, long lunationTo,
                                                               const TSolarEclipseKind& solarKind) {
  std::vector<TLunarEclipseCanonEntry> entries;
  for (long k = lunationFrom; k < lunationTo; ++k) {
    auto event = FindLunarEclipse(ctx, k);
    if (!event) continue;
    TLunarEclipseCanonEntry entry;
    entry.FEvent = std::move(*event);
    entry.FType = entry.FEvent.FType;
    if (solarKind) entry.FQSE = LunarEclipseQSE(ctx, k, solarKind);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<long> LunarEclipseLunations(TEphemerisContext& ctx, long lunationFrom,
                                        long lunationTo, Real jdFrom) {
  std::vector<long> lunations;
  for (long k = lunationFrom; k < lunationTo; ++k) {
    // Only near jdFrom does the instant itself decide.
    if (std::fabs(MeeusFullMoon(k) - jdFrom) < 3) {
      const auto e = FindLunarEclipse(ctx, k);
      if (e && e->FJD >= jdFrom) lunations.push_back(k);
    } else if (MeeusFullMoon(k) > jdFrom && LunarEclipseOccurs(ctx, k)) {
      lunations.push_back(k);
    }
  }
  return lunations;
}

long CountLunarEclipses(TEphemerisContext& ctx, long lunationFrom, long lunationTo,
                        Real jdFrom) {
  return static_cast<long>(LunarEclipseLunations(ctx, lunationFrom, lunationTo, jdFrom).size());
}

std::vector<TLunarEclipseCanonEntry> NumberLunarEclipseCanon(
    TEphemerisContext& ctx, const std::vector<TLunarEclipseCanonEntry>& searched,
    const TLunarEclipseCanonPlan& plan, const std::vector<long>& before) {
  std::unordered_set<long> eclipseLunations;
  for (const auto& e : searched) eclipseLunations.insert(e.FEvent.FLunation);
  TCanonNumbering numbering(LunarCanonNumberMarks(), plan.FSearchFrom);
  for (long k : before) numbering.Next(k);
  const Real canonStart = EpochToJD(kLunarCanonFirstYear);
  std::vector<TLunarEclipseCanonEntry> canon;
  for (const auto& e : searched) {
    if (e.FEvent.FJD < canonStart) continue;
    const int catNo = numbering.Next(e.FEvent.FLunation);
    if (e.FEvent.FJD < plan.FJDFrom || e.FEvent.FJD >= plan.FJDTo) continue;
    TLunarEclipseCanonEntry entry = e;
    const long k = e.FEvent.FLunation;
    entry.FCatNo = catNo;
    entry.FSaros = LunarSarosNumber(k);
    // A series begins and ends with small penumbral eclipses.
    if (entry.FType == "N") {
      auto member = [&](long n) {
        return eclipseLunations.count(n) > 0 || ChauvenetPenumbraReached(ctx, n);
      };
      if (!member(k - kSarosLunations)) entry.FType = "Nb";
      else if (!member(k + kSarosLunations)) entry.FType = "Ne";
    }
    canon.push_back(std::move(entry));
  }
  return canon;
}

std::vector<TLunarEclipseCanonEntry> LunarEclipseCanon(TEphemerisContext& ctx, int yearFrom,
                                                       int yearTo,
                                                       const TSolarEclipseKind& solarKind) {
  const TLunarEclipseCanonPlan plan = PlanLunarEclipseCanon(yearFrom, yearTo);
  const std::vector<long> before = LunarEclipseLunations(ctx, plan.FCountFrom, plan.FSearchFrom,
                                                         EpochToJD(kLunarCanonFirstYear));
  const auto searched = SearchLunarEclipseEntries(ctx, plan.FSearchFrom, plan.FSearchTo,
                                                  solarKind);
  return NumberLunarEclipseCanon(ctx, searched, plan, before);
}

std::vector<TCatalogueRecord> LunarEclipseCanonRecords(
    const std::vector<TLunarEclipseCanonEntry>& canon) {
  std::vector<TCatalogueRecord> rows;
  rows.reserve(canon.size());
  for (const auto& c : canon) {
    const TLunarEclipseEvent& e = c.FEvent;
    TCatalogueRecord r("Table_09");
    r.Set("JD", static_cast<double>(e.FJD));
    r.Set("deltaT", std::int64_t{std::llround(static_cast<double>(e.FDeltaT))});
    r.Set("CatNo", std::int64_t{c.FCatNo});
    r.Set("LunaNum", std::int64_t{e.FLunation});
    r.Set("SarosNum", std::int64_t{c.FSaros});
    r.Set("EclType", c.FType);
    r.Set("Gamma", Times10000(e.FGamma));
    r.Set("MagPen", Times10000(e.FMagPenumbra));
    r.Set("MagUmbra", Times10000(e.FMagUmbra));
    r.Set("DurationPen", TCatalogueValue{TenthsOfMinutes(e.FDurationPenumbra)});
    r.Set("DurationPar", MinutesText(e.FDurationPartial));
    r.Set("DurationTot", MinutesText(e.FDurationTotal));
    r.Set("Latitude", std::int64_t{std::llround(static_cast<double>(e.FLatitude))});
    r.Set("Longitude", TCatalogueValue{std::round(static_cast<double>(e.FLongitude) * 1000) / 1000});
    r.Set("QSE", c.FQSE);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<TCatalogueRecord> LunarEclipsePolynomialRecords(
    const std::vector<TLunarEclipseCanonEntry>& canon) {
  std::vector<TCatalogueRecord> rows;
  rows.reserve(canon.size());
  for (const auto& c : canon) {
    const TLunarEclipseEvent& e = c.FEvent;
    TCatalogueRecord r("Table_14");
    r.Set("CatNo", std::int64_t{c.FCatNo});
    r.Set("SarosNum", std::int64_t{c.FSaros});
    r.Set("LunaNum", std::int64_t{e.FLunation});
    r.Set("JD0", static_cast<double>(e.FJD));
    r.Set("Gamma", Times10000(e.FGamma));
    r.Set("MagPen", Times10000(e.FMagPenumbra));
    r.Set("MagUmbra", Times10000(e.FMagUmbra));
    r.Set("DurationPen", TCatalogueValue{static_cast<double>(e.FDurationPenumbra)});
    r.Set("DurationPar", TCatalogueValue{static_cast<double>(e.FDurationPartial)});
    r.Set("DurationTot", TCatalogueValue{static_cast<double>(e.FDurationTotal)});
    r.Set("EclType", c.FType);
    r.Set("QSE", c.FQSE);
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i);
      r.Set("RA" + n, TCatalogueValue{static_cast<double>(e.FRA[i])});
      r.Set("DEC" + n, TCatalogueValue{static_cast<double>(e.FDEC[i])});
      r.Set("R" + n, TCatalogueValue{static_cast<double>(e.FR[i])});
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace qv
