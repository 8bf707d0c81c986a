#pragma once
// Table_14 records of real lunar eclipses: numbers of the NASA canon (Espenak & Meeus,
// durations converted from minutes to hours), Moon polynomials fitted to JPL DE431
// (through the Swiss Ephemeris) by tools/lunar_eclipse_polynomials_from_swisseph.py.
#include "FakeCatalogueRecord.h"

namespace qv::test {

inline FakeCatalogueRecord Table14Record(int catNo, double jd0, int saros, int lunation, int gamma,
                                         int magPen, int magUmbra, double durPenMin, double durParMin,
                                         double durTotMin, const char* type, const char* qse,
                                         const double (&ra)[3], const double (&dec)[3],
                                         const double (&r)[3]) {
  FakeCatalogueRecord rec{{"CatNo", catNo},        {"JD0", jd0},
                          {"SarosNum", saros},     {"LunaNum", lunation},
                          {"Gamma", gamma},        {"MagPen", magPen},
                          {"MagUmbra", magUmbra},  {"DurationPen", durPenMin / 60.0},
                          {"DurationPar", durParMin / 60.0}, {"DurationTot", durTotMin / 60.0},
                          {"EclType", std::string(type)},    {"QSE", std::string(qse)}};
  for (int i = 0; i < 3; ++i) {
    rec.Set("RA" + std::to_string(i), ra[i]);
    rec.Set("DEC" + std::to_string(i), dec[i]);
    rec.Set("R" + std::to_string(i), r[i]);
  }
  return rec;
}

// Total eclipse of 2022 November 8, greatest 11:00:22 TD.
inline FakeCatalogueRecord Lunar2022Nov8() {
  return Table14Record(9701, 2459891.958587963, 136, 282, 2570, 24143, 13589, 353.9, 219.8, 85.0, "T+",
                       "p-", {43.45058905, 0.5168956195, 0.000348278048},
                       {16.8518546, 0.2004577833, -0.0007244152109},
                       {0.002611353586, 1.00568887e-06, 1.616323757e-10});
}

// Partial eclipse of 2023 October 28, greatest 20:15:18 TD.
inline FakeCatalogueRecord Lunar2023Oct28() {
  return Table14Record(9703, 2460246.343958333, 146, 294, 9471, 11181, 1220, 264.6, 77.4, 0, "P", "a-",
                       {32.44845486, 0.5569536174, 0.0003894786908},
                       {14.08384929, 0.2496903233, -0.0007380244257},
                       {0.002471148145, 9.723497145e-07, 6.697699539e-09});
}

// Penumbral eclipse of 2020 January 10, greatest 19:11:11 TD.
inline FakeCatalogueRecord Lunar2020Jan10() {
  return Table14Record(9694, 2458859.299432871, 144, 247, 10726, 8956, -1160, 244.6, 0, 0, "N", "a-",
                       {111.6907772, 0.6390832361, 0.0001012434488},
                       {23.00078734, -0.03379214779, -0.001296562104},
                       {0.002483800741, -1.017738197e-06, 6.10435553e-09});
}

}  // namespace qv::test
