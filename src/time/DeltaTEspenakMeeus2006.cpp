#include "time/DeltaTEspenakMeeus2006.h"

namespace qv {
namespace {

// Espenak & Meeus (2006) without the lunar-acceleration correction; each branch
// evaluates the published polynomial in its own argument (coefficients highest power first).
Extended PolynomialDeltaT(Extended y) {
  if (y < -500.0L) {
    const Extended u = (y - 1820.0L) / 100.0L;
    return -20.0L + 32.0L * u * u;
  }
  if (y < 500.0L) {
    return EvaluatePolynomial(y / 100.0L, {0.0090316521L, 0.022174192L, -0.1798452L, -5.952053L,
                                           33.78311L, -1014.41L, 10583.6L});
  }
  if (y < 1600.0L) {
    return EvaluatePolynomial((y - 1000.0L) / 100.0L, {0.0083572073L, -0.005050998L, -0.8503463L,
                                                       0.319781L, 71.23472L, -556.01L, 1574.2L});
  }
  if (y < 1700.0L) {
    return EvaluatePolynomial(y - 1600.0L, {1.0L / 7129.0L, -0.01532L, -0.9808L, 120.0L});
  }
  if (y < 1800.0L) {
    return EvaluatePolynomial(y - 1700.0L,
                              {-1.0L / 1174000.0L, 0.00013336L, -0.0059285L, 0.1603L, 8.83L});
  }
  if (y < 1860.0L) {
    return EvaluatePolynomial(y - 1800.0L, {0.000000000875L, -0.0000001699L, 0.0000121272L,
                                            -0.00037436L, 0.0041116L, 0.0068612L, -0.332447L,
                                            13.72L});
  }
  if (y < 1900.0L) {
    return EvaluatePolynomial(y - 1860.0L, {1.0L / 233174.0L, -0.0004473624L, 0.01680668L,
                                            -0.251754L, 0.5737L, 7.62L});
  }
  if (y < 1920.0L) {
    return EvaluatePolynomial(y - 1900.0L, {-0.000197L, 0.0061966L, -0.0598939L, 1.494119L, -2.79L});
  }
  if (y < 1941.0L) {
    return EvaluatePolynomial(y - 1920.0L, {0.0020936L, -0.076100L, 0.84493L, 21.20L});
  }
  if (y < 1961.0L) {
    return EvaluatePolynomial(y - 1950.0L, {1.0L / 2547.0L, -1.0L / 233.0L, 0.407L, 29.07L});
  }
  if (y < 1986.0L) {
    return EvaluatePolynomial(y - 1975.0L, {-1.0L / 718.0L, -1.0L / 260.0L, 1.067L, 45.45L});
  }
  if (y < 2005.0L) {
    return EvaluatePolynomial(y - 2000.0L, {0.00002373599L, 0.000651814L, 0.0017275L, -0.060374L,
                                            0.3345L, 63.86L});
  }
  if (y < 2050.0L) return EvaluatePolynomial(y - 2000.0L, {0.005589L, 0.32217L, 62.92L});
  const Extended u = (y - 1820.0L) / 100.0L;
  if (y < 2150.0L) return -20.0L + 32.0L * u * u - 0.5628L * (2150.0L - y);
  return -20.0L + 32.0L * u * u;
}

}  // namespace

Extended DeltaTEspenakMeeus2006(Extended y) {
  const Extended c = -0.000012932L * (y - 1955.0L) * (y - 1955.0L);
  return PolynomialDeltaT(y) + c;
}

}  // namespace qv
