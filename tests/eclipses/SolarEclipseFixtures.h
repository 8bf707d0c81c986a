#pragma once
// Table_12 records of real eclipses: NASA's Besselian elements (Espenak, "Five Millennium
// Canon of Solar Eclipses", elements as published with the canon), typed in as facts.
#include "FakeCatalogueRecord.h"

namespace qv::test {

// Builds a Table_12 record. jde and jd0 are Julian days (TD); the coefficient lists run
// from the constant term up.
inline FakeCatalogueRecord Table12Record(double jde, double jd0, int t0, int saros, int lunation,
                                         int catNo, const char* type, double gamma, double magnitude,
                                         const double (&x)[4], const double (&y)[4],
                                         const double (&d)[3], const double (&mu)[2],
                                         const double (&l1)[3], const double (&l2)[3],
                                         double tanF1, double tanF2) {
  FakeCatalogueRecord r{{"JDE", jde},       {"JD0", jd0},     {"Saros", saros},
                        {"k", lunation},    {"CatNo", catNo}, {"Type", std::string(type)},
                        {"T0", t0},         {"Gamma", gamma}, {"Magnitude", magnitude},
                        {"TanF1", tanF1},   {"TanF2", tanF2}};
  const char* xs[4] = {"X0", "X1", "X2", "X3"};
  const char* ys[4] = {"Y0", "Y1", "Y2", "Y3"};
  for (int i = 0; i < 4; ++i) {
    r.Set(xs[i], x[i]);
    r.Set(ys[i], y[i]);
  }
  const char* ds[3] = {"d0", "d1", "d2"};
  const char* l1s[3] = {"L10", "L11", "L12"};
  const char* l2s[3] = {"L20", "L21", "L22"};
  for (int i = 0; i < 3; ++i) {
    r.Set(ds[i], d[i]);
    r.Set(l1s[i], l1[i]);
    r.Set(l2s[i], l2[i]);
  }
  r.Set("M0", mu[0]);
  r.Set("M1", mu[1]);
  return r;
}

// Total eclipse of 2017 August 21, greatest eclipse 18:26:40 TD, t0 = 18h TD.
inline FakeCatalogueRecord Eclipse2017Aug21() {
  return Table12Record(2457987.2685185185, 2457987.25, 18, 145, 218, 9546, "T", 0.43671, 1.03059,
                       {-0.129571, 0.5406426, -0.0000294, -0.0000081},
                       {0.485416, -0.14164, -0.0000905, 0.00000205},
                       {11.86696, -0.013622, -0.000002}, {89.24543, 15.00394},
                       {0.542093, 0.0001241, -0.0000118}, {-0.004025, 0.0001234, -0.0000117},
                       0.0046222, 0.0045992);
}

// Annular eclipse of 2023 October 14, greatest eclipse 18:00:41 TD, t0 = 18h TD.
inline FakeCatalogueRecord Eclipse2023Oct14() {
  return Table12Record(2460232.2504745370, 2460232.25, 18, 134, 294, 9560, "A", 0.37534, 0.95204,
                       {0.169658, 0.4585533, 0.0000278, -0.00000543},
                       {0.334859, -0.2413671, 0.000024, 0.00000303},
                       {-8.24419, -0.014888, 0.000002}, {93.50173, 15.00353},
                       {0.564311, -0.0000891, -0.0000103}, {0.018083, -0.0000886, -0.0000103},
                       0.0046882, 0.0046648);
}

// Total eclipse of 1997 March 9, greatest eclipse 01:24:51 TD, t0 = 1h TD.
inline FakeCatalogueRecord Eclipse1997Mar9() {
  return Table12Record(2450516.5589236111, 2450516.5416666667, 1, 120, -35, 9501, "T", 0.9183, 1.04202,
                       {-0.50503, 0.5543074, 0.0000134, -0.00000934},
                       {0.803808, 0.1743586, -0.0000204, -0.00000285},
                       {-4.55016, 0.015862, 0.000001}, {192.33604, 15.00396},
                       {0.536891, 0.0000486, -0.000013}, {-0.009201, 0.0000484, -0.0000129},
                       0.0047088, 0.0046853);
}

}  // namespace qv::test
