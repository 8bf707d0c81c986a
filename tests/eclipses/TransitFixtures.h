#pragma once
// Table_13 records of two real transits. The elements were fitted to JPL DE431 (through
// the Swiss Ephemeris) by tools/transit_elements_from_swisseph.py; t in hours from
// JD0 + T0/24 (TD).
#include "FakeCatalogueRecord.h"

namespace qv::test {

inline FakeCatalogueRecord Table13Record(int body, const char* series, double jd0, int t0,
                                         const double (&x)[4], const double (&y)[4],
                                         const double (&d)[3], const double (&m)[3],
                                         const double (&d1)[3], const double (&m1)[3],
                                         const double (&r)[3], const double (&delta)[3]) {
  FakeCatalogueRecord rec{{"Body", body}, {"Series", std::string(series)}, {"JD0", jd0}, {"T0", t0}};
  for (int i = 0; i < 4; ++i) {
    rec.Set("X" + std::to_string(i), x[i]);
    rec.Set("Y" + std::to_string(i), y[i]);
  }
  for (int i = 0; i < 3; ++i) {
    const std::string k = std::to_string(i);
    rec.Set("d" + k, d[i]);
    rec.Set("M" + k, m[i]);
    rec.Set("d1" + k, d1[i]);
    rec.Set("M1" + k, m1[i]);
    rec.Set("R" + k, r[i]);
    rec.Set("delta" + k, delta[i]);
  }
  return rec;
}

// Transit of Venus of 2012 June 5/6, reference instant June 6, 1h TD.
inline FakeCatalogueRecord Venus2012Jun6() {
  return Table13Record(1, "A", 2456084.5, 1, {20.37877418, 232.6646632, 0.01607201594, -7.971795615e-05},
                       {567.5193752, -60.56020216, 0.06694509318, 3.486790761e-05},
                       {22.67326875, 0.004233999549, -5.747602171e-06},
                       {195.3353678, 14.99811312, -1.121864998e-06},
                       {22.83091251, -0.0125906516, -2.509159083e-06},
                       {195.3415098, 15.06823464, -2.715774736e-06},
                       {1.014739072, 5.615690388e-06, -2.431192541e-09},
                       {0.2887029682, 6.020395952e-07, 2.738403348e-07});
}

// Grazing transit of Mercury of 1937 May 11 (no interior contacts), reference 9h TD.
inline FakeCatalogueRecord Mercury1937May11() {
  return Table13Record(0, "A", 2428664.5, 9, {-418.5420631, 215.0524350, 0.03648817057, -0.0003188154964},
                       {-859.0153329, -105.1389936, 0.03883253896, 0.0002066626908},
                       {17.81215939, 0.01075605177, -4.318138176e-06},
                       {315.9288038, 15.00032843, -2.06275312e-06},
                       {17.57350804, -0.01840956105, -3.367863038e-06},
                       {315.8068519, 15.06300017, 2.19598131e-06},
                       {1.010275749, 9.334135896e-06, -4.026277873e-09},
                       {0.5557505698, -9.781532269e-05, 1.055652427e-06});
}

}  // namespace qv::test
