#pragma once
// Evaluation of the short time polynomials of eclipse and transit elements, whose
// coefficients are stored from the constant term up (c[0] + c[1] t + c[2] t^2 ...).
#include <cstddef>

#include "time/Numeric.h"

namespace qv {

// c[0] + c[1] t + ... + c[N-1] t^(N-1) by Horner's rule, in extended precision.
template <std::size_t N>
inline Extended PolynomialAscending(Extended t, const Extended (&c)[N]) {
  Extended r = c[N - 1];
  for (std::size_t i = N - 1; i-- > 0;) r = r * t + c[i];
  return r;
}

// Derivative c[1] + 2 c[2] t + 3 c[3] t^2 of a cubic (the hourly rates X', Y').
inline Extended CubicRate(Extended t, const Extended (&c)[4]) {
  return (3.0L * c[3] * t + 2.0L * c[2]) * t + c[1];
}

}  // namespace qv
