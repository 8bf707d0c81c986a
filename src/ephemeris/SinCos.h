#pragma once
// Sine and cosine of one angle of any size.
#include <cmath>

#include "time/Numeric.h"

namespace qv {

// Sets s = sin x and c = cos x, x in radians. The C library's double routines reduce
// arguments up to about 1e8 rad (the engine's largest: unreduced mean elements and hour
// angles reach a few times 1e7) with a short Cody-Waite step and stay correctly rounded
// beyond; the compiler merges the pair into one sincos call.
inline void SinCos(Real x, Real& s, Real& c) {
  s = std::sin(x);
  c = std::cos(x);
}

}  // namespace qv
