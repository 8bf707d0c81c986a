#pragma once
// Least-squares polynomials through sampled values. The short polynomials of the eclipse
// and transit elements (Besselian elements, transit elements, the Moon's place during a
// lunar eclipse) are fitted to places the engine computes every hour around the reference
// instant; ElementPolynomials.h evaluates them.
#include <cstddef>
#include <span>

#include "time/Numeric.h"

namespace qv {

// Most coefficients one fit takes (degree 5). Element polynomials use up to 4; higher
// degrees over hourly samples make the normal equations lose too many digits.
inline constexpr std::size_t kMaxFitCoefficients = 6;

// How the normal equations are solved. Each gives the least-squares polynomial; they
// differ only in the rounding of the last digits. Every catalogue table keeps the one its
// elements have always been computed with, so a rebuilt catalogue is the same file.
enum TFitSolution {
  // Gaussian elimination in the natural order, then back substitution. The normal matrix
  // of distinct abscissae is symmetric positive definite and needs no pivoting.
  // (Besselian elements of solar eclipses.)
  fsElimination,
  // Gauss-Jordan elimination with partial pivoting. (Transit elements.)
  fsPivotedGaussJordan,
  // At most 3 coefficients over abscissae in ascending order and symmetric about zero
  // (t[i] = -t[n-1-i]): the odd power sums vanish and the normal equations separate into
  // closed formulae. (The Moon's polynomials of lunar eclipses.)
  fsSymmetricClosedForm,
};

// Fits c[0] + c[1] t + ... + c[m-1] t^(m-1), m = coefficients.size(), to the samples
// (t[i], y[i]) by least squares and writes the coefficients from the constant term up.
// With exactly m distinct abscissae the polynomial passes through every sample. Throws
// std::invalid_argument, leaving the coefficients untouched, when t and y differ in
// length, m is 0 or above kMaxFitCoefficients, there are fewer distinct abscissae than
// coefficients, a sample is not finite, or fsSymmetricClosedForm gets more than 3
// coefficients or abscissae that are not symmetric about zero in ascending order.
void FitPolynomial(std::span<const Real> t, std::span<const Real> y,
                   std::span<Real> coefficients, TFitSolution solution = fsElimination);

}  // namespace qv
