#pragma once
// Evaluation of the short time polynomials of eclipse and transit elements, whose
// coefficients are stored from the constant term up (c[0] + c[1] t + c[2] t^2 ...).
#include <cstddef>

#include "time/Numeric.h"

namespace qv {

// c[0] + c[1] t + ... + c[N-1] t^(N-1) by Horner's rule, in the engine's working precision.
template <std::size_t N>
inline Real PolynomialAscending(Real t, const Real (&c)[N]) {
  Real r = c[N - 1];
  for (std::size_t i = N - 1; i-- > 0;) r = r * t + c[i];
  return r;
}

// Derivative c[1] + 2 c[2] t + 3 c[3] t^2 of a cubic (the hourly rates X', Y').
inline Real CubicRate(Real t, const Real (&c)[4]) {
  return (3.0 * c[3] * t + 2.0 * c[2]) * t + c[1];
}

}  // namespace qv
