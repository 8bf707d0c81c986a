#pragma once
// Least-squares polynomial of degree 0, 1 or 2 through (t, y) pairs, for the
// regression curve over a chart: Y = A0 + A1*T + A2*T^2.
//
// Method: T is centred on its mean and scaled by its largest deviation to u in
// [-1, 1]; the columns 1, u, u^2 are orthogonalised by modified Gram-Schmidt with one
// re-orthogonalisation pass (a thin QR), all in 80-bit long double; the triangular
// system gives the coefficients in u, which are then written in powers of T. The
// normal equations in T itself would square a condition number that reaches 1e20 for
// a parabola over 5000 years counted in days from J0000; here only the conditioning of
// the final change of basis remains (see tests/chart for the digits kept).
#include <span>

namespace qv {

struct TPolynomialFit {
  bool Valid = false;    // at least one pair was given
  int Order = 0;         // the degree asked for
  int FittedOrder = 0;   // the degree fitted: lower when fewer distinct T than Order + 1
  long double A0 = 0;
  long double A1 = 0;
  long double A2 = 0;
};

// Fits y over t by least squares with the polynomial of degree `order` (clamped to
// 0..2). With fewer distinct t values than order + 1 the highest determined degree is
// fitted instead (one distinct t gives the mean, two give the straight line through
// them) and the missing coefficients are 0. Empty input gives Valid false. Pairs with
// a non-finite t or y must not be passed.
TPolynomialFit FitPolynomial(std::span<const double> t, std::span<const double> y, int order);

}  // namespace qv
