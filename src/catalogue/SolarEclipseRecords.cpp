#include "catalogue/SolarEclipseRecords.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace qv {

namespace {

std::int64_t Rounded(Real v) { return static_cast<std::int64_t>(std::llround(v)); }

bool NonCentralUmbral(const TSolarEclipseGreatest& g) {
  return g.FPathSuffix == '+' || g.FPathSuffix == '-';
}

}  // namespace

std::string PathWidthText(const TSolarCanonEntry& entry) {
  const TSolarEclipseGreatest& g = entry.FEclipse.FGreatest;
  if (g.FKind == 'P') return "";
  if (!g.FPathWidthKm) return "-";
  return std::to_string(Rounded(*g.FPathWidthKm));
}

std::string CentralDurationText(const TSolarCanonEntry& entry) {
  const TSolarEclipseGreatest& g = entry.FEclipse.FGreatest;
  if (g.FKind == 'P') return "";
  if (NonCentralUmbral(g) || !g.FCentralSeconds) return "-";
  const std::int64_t seconds = Rounded(*g.FCentralSeconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02lldm%02llds", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

TCatalogueRecord SolarCanonRecord(const TSolarCanonEntry& entry) {
  const TSolarEclipse& e = entry.FEclipse;
  const TSolarEclipseGreatest& g = e.FGreatest;
  TCatalogueRecord r("Table_08");
  r.Set("JD", TCatalogueValue(static_cast<double>(e.FJDE)));
  r.Set("deltaT", TCatalogueValue(Rounded(e.FDeltaT)));
  r.Set("CatNo", TCatalogueValue(std::int64_t{entry.FCatNo}));
  r.Set("LunaNum", TCatalogueValue(std::int64_t{e.FLunation}));
  r.Set("SarosNum", TCatalogueValue(std::int64_t{entry.FSaros}));
  r.Set("EclType", TCatalogueValue(entry.FType));
  r.Set("Mag", TCatalogueValue(Rounded(g.FMagnitude * 1e4)));
  r.Set("Gamma", TCatalogueValue(Rounded(g.FGamma * 1e4)));
  r.Set("Latitude", TCatalogueValue(Rounded(RadToDeg(g.FLatitude) * 10)));
  r.Set("Longitude", TCatalogueValue(Rounded(RadToDeg(g.FLongitude) * 10)));
  r.Set("SunAlt", TCatalogueValue(Rounded(RadToDeg(g.FSunAltitude))));
  r.Set("SunAz", TCatalogueValue(Rounded(RadToDeg(g.FSunAzimuth))));
  r.Set("PathWidth", TCatalogueValue(PathWidthText(entry)));
  r.Set("CentralDur", TCatalogueValue(CentralDurationText(entry)));
  return r;
}

TCatalogueRecord SolarElementsRecord(const TSolarCanonEntry& entry) {
  const TSolarEclipse& e = entry.FEclipse;
  const TBesselianFit& f = e.FElements;
  TCatalogueRecord r("Table_12");
  auto set = [&r](const std::string& column, Real v) {
    r.Set(column, TCatalogueValue(static_cast<double>(v)));
  };
  set("JDE", e.FJDE);
  set("JD0", f.FJD0);
  r.Set("Saros", TCatalogueValue(std::int64_t{entry.FSaros}));
  r.Set("k", TCatalogueValue(std::int64_t{e.FLunation}));
  r.Set("CatNo", TCatalogueValue(std::int64_t{entry.FCatNo}));
  r.Set("T0", TCatalogueValue(std::int64_t{f.FT0}));
  r.Set("Type", TCatalogueValue(entry.FType));
  set("Gamma", e.FGreatest.FGamma);
  set("Magnitude", e.FGreatest.FMagnitude);
  for (int i = 0; i < 4; ++i) {
    set("X" + std::to_string(i), f.FX[i]);
    set("Y" + std::to_string(i), f.FY[i]);
  }
  for (int i = 0; i < 3; ++i) {
    set("d" + std::to_string(i), f.FD[i]);
    set("L1" + std::to_string(i), f.FL1[i]);
    set("L2" + std::to_string(i), f.FL2[i]);
  }
  set("M0", f.FMu[0]);
  set("M1", f.FMu[1]);
  set("TanF1", f.FTanF1);
  set("TanF2", f.FTanF2);
  return r;
}

std::vector<TCatalogueRecord> SolarEclipseRecords(TEphemerisContext& ctx, int yearFrom,
                                                  int yearTo, bool canon, bool elements) {
  return SolarEclipseRecords(SolarEclipseCanon(ctx, yearFrom, yearTo), canon, elements);
}

std::vector<TCatalogueRecord> SolarEclipseRecords(const std::vector<TSolarCanonEntry>& entries,
                                                  bool canon, bool elements) {
  std::vector<TCatalogueRecord> records;
  if (canon)
    for (const TSolarCanonEntry& entry : entries) records.push_back(SolarCanonRecord(entry));
  if (elements)
    for (const TSolarCanonEntry& entry : entries) records.push_back(SolarElementsRecord(entry));
  return records;
}

}  // namespace qv
